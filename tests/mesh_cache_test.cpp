// The mesh cache: one load per path, the materials' ambient colour, missing textures and models.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/mesh_cache.h"
#include "engine/object_base.h"
#include "platform/graphics/device.h"
#include "tests/xfile_fixture.h"

namespace {

// Runs the mesh cache on a null device, with model files written to a folder that belongs to the
// test. Each test asks GetMesh for an entry by path, then checks its contents, what it draws or
// how it answers a ray. The cache outlives a single test, so TearDown empties it before letting go
// of the device; otherwise entries made with one test's device could reach the next.
class MeshCacheTest : public testing::Test {
protected:
    void SetUp() override { device = CreateNullDevice(); }
    void TearDown() override {
        ReleaseAllMeshes();
        device->Release();
    }

    IDirect3DDevice9* device = nullptr;
    TempFolder folder;
};

TEST_F(MeshCacheTest, SamePathGivesTheSameMeshReadOnce) {
    const std::string path = folder.Write("cube.x", CubeXText());
    CMeshData* first = GetMesh(device, path);
    ASSERT_NE(first->Mesh, nullptr);
    EXPECT_EQ(first->Path, path);
    EXPECT_EQ(first->Mesh->GetNumFaces(), 12u);

    // Were the file read again, the second call would find nothing there.
    std::filesystem::remove(path);
    CMeshData* second = GetMesh(device, path);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Mesh->GetNumFaces(), 12u);
}

// Entries are told apart by the path's text, so "./" is enough to load the same file a second
// time.
TEST_F(MeshCacheTest, TwoSpellingsOfOneFileAreTwoEntries) {
    folder.Write("cube.x", CubeXText());
    CMeshData* plain = GetMesh(device, folder.PathOf("cube.x"));
    CMeshData* dotted = GetMesh(device, folder.PathOf("./cube.x"));
    EXPECT_NE(plain, dotted);
    EXPECT_EQ(dotted->Mesh->GetNumFaces(), 12u);
}

TEST_F(MeshCacheTest, MaterialsTakeTheirDiffuseAsAmbientAndMissingTexturesStayNull) {
    CMeshData* mesh = GetMesh(device, folder.Write("cube.x", CubeXText()));
    ASSERT_EQ(mesh->MaterialCount, 2u);
    // The sizes are asserted before the loop and the indexing below, which would otherwise read
    // past the end.
    ASSERT_EQ(mesh->Materials.size(), 2u);
    ASSERT_EQ(mesh->Textures.size(), 2u);
    for (const D3DMATERIAL9& material : mesh->Materials) {
        EXPECT_EQ(material.Ambient.r, material.Diffuse.r);
        EXPECT_EQ(material.Ambient.g, material.Diffuse.g);
        EXPECT_EQ(material.Ambient.b, material.Diffuse.b);
        EXPECT_EQ(material.Ambient.a, material.Diffuse.a);
    }
    EXPECT_FLOAT_EQ(mesh->Materials[0].Diffuse.r, 0.8f);
    EXPECT_FLOAT_EQ(mesh->Materials[1].Power, 4.0f);
    EXPECT_EQ(mesh->Textures[0], nullptr); // names a file that is not in the texture folder
    EXPECT_EQ(mesh->Textures[1], nullptr); // names none
}

TEST_F(MeshCacheTest, DrawMeshSetsMaterialAndDrawsEachSubsetOnce) {
    CMeshData* mesh = GetMesh(device, folder.Write("cube.x", CubeXText()));
    // Taking the records also clears them, so the list read after DrawMesh holds its draws alone.
    TakeNullDrawRecords(device);
    mesh->DrawMesh(device);
    std::vector<NullDrawRecord> drawn = TakeNullDrawRecords(device);
    ASSERT_EQ(drawn.size(), 2u);
    // Counts are in indices, three to a face: 30 + 6 = 36 covers the cube's 12 triangles.
    EXPECT_EQ(drawn[0].count, 30u); // ten faces of material 0 after sorting by material
    EXPECT_EQ(drawn[1].count, 6u);
    // Starts as neither TRUE nor FALSE, so a state that was never read back cannot pass for FALSE.
    DWORD normalize = 7;
    device->GetRenderState(D3DRS_NORMALIZENORMALS, &normalize);
    EXPECT_EQ(normalize, static_cast<DWORD>(FALSE));
}

TEST_F(MeshCacheTest, MissingModelIsCachedEmptyDrawsNothingAndNeverHits) {
    const std::string path = folder.PathOf("absent.x");
    CMeshData* missing = GetMesh(device, path);
    ASSERT_NE(missing, nullptr);
    // The failed load keeps its entry, and asking again gives the same pointer, never null.
    EXPECT_EQ(GetMesh(device, path), missing);
    EXPECT_EQ(missing->MaterialCount, 0u);

    CRenderContext ctx;
    ctx.Device = device;
    CObjectBase object;
    object.SetMesh(missing);
    TakeNullDrawRecords(device);
    object.Draw(&ctx);
    EXPECT_TRUE(TakeNullDrawRecords(device).empty());
    // The ray points straight down from above the origin; −1 is the answer for a miss, as a real
    // distance is not negative.
    EXPECT_FLOAT_EQ(object.Intersect({0, 5, 0}, {0, -1, 0}), -1.0f);
}

TEST_F(MeshCacheTest, ReleaseAllMeshesEmptiesTheCache) {
    const std::string path = folder.Write("cube.x", CubeXText());
    GetMesh(device, path);
    ReleaseAllMeshes();
    ReleaseAllMeshes(); // twice is harmless
    // Removing the file after the release tells the two cases apart: a surviving entry would still
    // report its two materials.
    std::filesystem::remove(path);
    // A fresh entry now: the file is gone, so it comes back empty.
    EXPECT_EQ(GetMesh(device, path)->MaterialCount, 0u);
}

} // namespace
