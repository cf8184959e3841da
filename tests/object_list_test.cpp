// The object list's removal and collection rules, and the base object's draw, ray and transform
// operations on the null device.
#include <gtest/gtest.h>

#include <vector>

#include "engine/mesh_cache.h"
#include "engine/object_base.h"
#include "engine/object_list.h"
#include "platform/graphics/device.h"
#include "tests/xfile_fixture.h"

namespace {

// Counts deletions so a test can tell which object RemoveFirstRemoved took.
class CTracked : public CObjectBase {
public:
    // The slot behind deleted belongs to the fixture and must outlive the object, since the
    // destructor writes the id through it. Kind is set in the body because it is an inherited
    // field, which an initialiser list cannot name.
    CTracked(int kind, int* deleted, int id) : deleted_(deleted), id_(id) { Kind = kind; }
    ~CTracked() override { *deleted_ = id_; }
    int Id() const { return id_; }

private:
    int* deleted_;
    int id_;
};

// The list is one global, so each test starts by emptying it. Whatever a test leaves in it is
// owned by the list and deleted in TearDown, so an object taken out by hand must be deleted by
// hand.
class ObjectListTest : public testing::Test {
protected:
    void SetUp() override { g_ObjectList.clear(); }
    // Clearing after the deletes leaves no dangling pointers, which lets a test call this itself
    // before the framework calls it again.
    void TearDown() override {
        for (CObjectBase* object : g_ObjectList) delete object;
        g_ObjectList.clear();
    }
    CTracked* Add(int kind, int id, bool removed = false) {
        auto* object = new CTracked(kind, &lastDeleted, id);
        object->Removed = removed ? 1 : 0;
        AddObject(object);
        return object;
    }
    // The downcast holds only while every object in the list came from Add.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (CObjectBase* object : g_ObjectList) ids.push_back(static_cast<CTracked*>(object)->Id());
        return ids;
    }
    // No test uses -1 as an id, so it means that nothing has been deleted yet.
    int lastDeleted = -1;
};

// Marked objects go one per call in list order, whatever their kind: 1, then 3, then 4. The fourth
// call finds none marked and returns 0.
TEST_F(ObjectListTest, RemoveFirstRemovedDeletesOneMarkedObjectPerCall) {
    Add(KIND_PLAYER, 0);
    Add(KIND_ENEMY, 1, true);
    Add(KIND_ENEMY, 2);
    Add(KIND_SHELL, 3, true);
    Add(KIND_SHELL, 4, true);
    Add(KIND_ENEMY, 5);

    EXPECT_EQ(RemoveFirstRemoved(), 1);
    EXPECT_EQ(lastDeleted, 1);
    // 3 and 4 are marked as well but stay until their own calls, and the survivors keep their
    // order.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(RemoveFirstRemoved(), 1);
    EXPECT_EQ(lastDeleted, 3);
    EXPECT_EQ(RemoveFirstRemoved(), 1);
    EXPECT_EQ(lastDeleted, 4);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(RemoveFirstRemoved(), 0);
}

TEST_F(ObjectListTest, RemoveFirstRemovedWithNoneMarkedChangesNothing) {
    Add(KIND_PLAYER, 0);
    Add(KIND_SUPPORT, 1);
    Add(KIND_SHELL, 2);
    EXPECT_EQ(RemoveFirstRemoved(), 0);
    EXPECT_EQ(lastDeleted, -1);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));

    // Emptying the list by hand makes the next call run on an empty list rather than on one
    // without marks.
    TearDown();
    EXPECT_EQ(RemoveFirstRemoved(), 0);
}

// The tank collection takes the player, the support and both enemies in the order they were added,
// and leaves out the shell between them.
TEST_F(ObjectListTest, CollectionsKeepListOrder) {
    CObjectBase* player = Add(KIND_PLAYER, 0);
    CObjectBase* support = Add(KIND_SUPPORT, 1);
    CObjectBase* enemyA = Add(KIND_ENEMY, 2);
    CObjectBase* shell = Add(KIND_SHELL, 3);
    CObjectBase* enemyB = Add(KIND_ENEMY, 4);

    EXPECT_EQ(CollectByKind(KIND_ENEMY), (std::vector<CObjectBase*>{enemyA, enemyB}));
    EXPECT_EQ(CollectByKind(KIND_SHELL), (std::vector<CObjectBase*>{shell}));
    EXPECT_EQ(CollectTanks(), (std::vector<CObjectBase*>{player, support, enemyA, enemyB}));

    // Index 3 is the shell, the fourth object added. It leaves the list before it is deleted, or
    // TearDown would delete it a second time.
    g_ObjectList.erase(g_ObjectList.begin() + 3);
    delete shell;
    EXPECT_TRUE(CollectByKind(KIND_SHELL).empty());
}

TEST(ObjectBaseTest, StartsWithIdentityMatricesAndNoMesh) {
    CObjectBase object;
    EXPECT_TRUE(D3DXMatrixIsIdentity(&object.WorldMatrix));
    for (const D3DXMATRIX& part : object.PartMatrix) EXPECT_TRUE(D3DXMatrixIsIdentity(&part));
    EXPECT_EQ(object.Mesh, nullptr);
    EXPECT_EQ(object.HitPoints, 0);
    EXPECT_EQ(object.Removed, 0);
}

// The context only borrows the device pointer; the fixture holds the one reference and drops it in
// TearDown.
class ObjectDrawTest : public testing::Test {
protected:
    void SetUp() override {
        device = CreateNullDevice();
        ctx.Device = device;
    }
    void TearDown() override { device->Release(); }

    IDirect3DDevice9* device = nullptr;
    CRenderContext ctx;
};

TEST_F(ObjectDrawTest, WithoutMeshDrawsNothingAndLeavesTheDeviceAlone) {
    // This translation differs from both of the object's matrices below, so a world transform set
    // by either draw call would show up in the comparison.
    D3DXMATRIX sentinel;
    D3DXMatrixTranslation(&sentinel, 7, 8, 9);
    device->SetTransform(D3DTS_WORLD, &sentinel);
    TakeNullDrawRecords(device);

    CObjectBase object;
    D3DXMatrixTranslation(&object.WorldMatrix, 1, 2, 3);
    D3DXMatrixTranslation(&object.PartMatrix[2], 4, 5, 6);
    object.Draw(&ctx);
    object.DrawPart(&ctx, 2);

    D3DXMATRIX world;
    device->GetTransform(D3DTS_WORLD, &world);
    EXPECT_EQ(world, sentinel);
    // Starting from 7, which is neither TRUE nor FALSE, proves that the value compared was really
    // written by the device.
    DWORD normalize = 7;
    device->GetRenderState(D3DRS_NORMALIZENORMALS, &normalize);
    EXPECT_EQ(normalize, static_cast<DWORD>(FALSE));
    EXPECT_TRUE(TakeNullDrawRecords(device).empty());
}

// The cube has two subsets, so each draw call leaves two records. Together they count 36: 6 faces
// of 2 triangles with 3 corners each. Draw uses WorldMatrix, while DrawPart uses the matrix at the
// given index.
TEST_F(ObjectDrawTest, WithMeshDrawsEverySubsetWithItsStoredMatrix) {
    TempFolder folder;
    CObjectBase object;
    object.SetMesh(GetMesh(device, folder.Write("cube.x", CubeXText())));
    D3DXMatrixTranslation(&object.WorldMatrix, 1, 2, 3);
    D3DXMatrixTranslation(&object.PartMatrix[5], 4, 5, 6);
    TakeNullDrawRecords(device);

    object.Draw(&ctx);
    std::vector<NullDrawRecord> drawn = TakeNullDrawRecords(device);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].world, object.WorldMatrix);
    EXPECT_EQ(drawn[0].count + drawn[1].count, 36u);

    object.DrawPart(&ctx, 5);
    drawn = TakeNullDrawRecords(device);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].world, object.PartMatrix[5]);
    // The cached meshes were made with the fixture's device, so they are let go before TearDown
    // releases it.
    ReleaseAllMeshes();
}

TEST_F(ObjectDrawTest, IntersectMeasuresInModelSpace) {
    TempFolder folder;
    CObjectBase object;
    object.SetMesh(GetMesh(device, folder.Write("cube.x", CubeXText())));
    // The world matrix is not applied: callers bring the ray into model space themselves.
    D3DXMatrixTranslation(&object.WorldMatrix, 100, 0, 0);

    // The cube's faces lie 1 from the origin. From y 5 the top is 5 - 1 = 4 away; from y 10 it is
    // 9 away, which a direction of length 2 covers in 4.5 steps. A result of -1 means no hit.
    struct Case {
        D3DXVECTOR3 origin, dir;
        float expected;
    } cases[] = {
        {{0, 5, 0}, {0, -1, 0}, 4.0f},  // from above, straight down
        {{0, 0, 0}, {1, 0, 0}, 1.0f},   // from inside: the first surface ahead
        {{0, 10, 0}, {0, -2, 0}, 4.5f}, // in lengths of the direction
        {{0, 5, 0}, {0, 1, 0}, -1.0f},  // pointing away
        {{5, 5, 0}, {0, -1, 0}, -1.0f}, // passing beside it
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(object.Intersect(c.origin, c.dir), c.expected);

    // An object without a mesh answers like a miss, even for a ray that hits the cube above.
    CObjectBase bare;
    EXPECT_FLOAT_EQ(bare.Intersect({0, 5, 0}, {0, -1, 0}), -1.0f);
    ReleaseAllMeshes();
}

// Row 4 holds the position and row 3 the local z axis, here about (1, 0, 0). Moving 2 along it
// gives 10 + 2 * 1 = 12 in x. The tolerance is needed because the float cosine of a quarter turn
// is not exactly 0.
TEST(ObjectBaseTest, TranslateLocalMovesAlongTheMatrixOwnAxes) {
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, D3DX_PI / 2); // +z now points along world +x
    m._41 = 10;
    TranslateLocal(&m, 0, 0, 2);
    EXPECT_NEAR(m._41, 12, 1e-5);
    EXPECT_NEAR(m._42, 0, 1e-5);
    EXPECT_NEAR(m._43, 0, 1e-5);
}

} // namespace
