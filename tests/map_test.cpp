// Ground contact: the height kept above the terrain, the tilt easing toward the slope under the probes,
// a tank off the mesh climbing back, the real desert under the whole field, and the desert off screen
// left out of a frame.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/map.h"
#include "engine/mesh_cache.h"
#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"
#include "tests/gfx_fixture.h"
#include "tests/ground_fixture.h"
#include "tests/shared_device.h"

namespace {

// A level tank standing at (x, y, z) with its four probes where an unturned hull puts them.
CObjectBase TankAt(float x, float y, float z) {
    CObjectBase tank;
    tank.Position = {x, y, z};
    const D3DXVECTOR3 offsets[4] = {{0, 5, 2}, {0, 5, -2}, {1, 5, 0}, {-1, 5, 0}};
    for (int k = 0; k < 4; ++k) tank.Probe[k].Point = tank.Position + offsets[k];
    return tank;
}

class TerrainTest : public testing::Test {
protected:
    void SetUp() override { device = CreateNullDevice(); }
    void TearDown() override { device->Release(); }

    IDirect3DDevice9* device = nullptr;
    CMap map;
};

TEST_F(TerrainTest, FlatGroundHoldsTheTankLevelAndPointFourAbove) {
    CGroundFixture ground(device, [](float, float) { return 2.0f; });
    map.SetMesh(ground.Mesh());
    CObjectBase tank = TankAt(3, 7, -4);

    FollowTerrain(&map, &tank);

    EXPECT_FLOAT_EQ(tank.Position.y, 2.4f);
    EXPECT_EQ(tank.TargetPitch, 0);
    EXPECT_EQ(tank.TargetRoll, 0);
    // Already at its target: the two easing tests cancel out.
    EXPECT_FLOAT_EQ(tank.Pitch, 0);
    EXPECT_FLOAT_EQ(tank.Roll, 0);
}

TEST_F(TerrainTest, TiltEasesByAFiftiethOfADegreePerUpdateThenSettles) {
    // Falling toward +z and rising toward +x: the nose dips, the left side is lower.
    CGroundFixture ground(device, [](float x, float z) { return -0.1f * z + 0.2f * x; });
    map.SetMesh(ground.Mesh());
    CObjectBase tank = TankAt(0, 10, 0);
    const float pitchTarget = static_cast<float>(std::atan2(0.4, 4.0) * 57.2957763671875);
    const float rollTarget = static_cast<float>(std::atan2(0.4, 2.0) * 57.2957763671875);

    int updates = 0;
    while (std::fabs(tank.Pitch - pitchTarget) >= 0.05f && updates < 1000) {
        float before = tank.Pitch;
        FollowTerrain(&map, &tank);
        ++updates;
        EXPECT_NEAR(tank.Pitch - before, 0.05f, 1e-4f) << "update " << updates;
    }
    EXPECT_NEAR(tank.TargetPitch, pitchTarget, 1e-3f);
    EXPECT_NEAR(tank.TargetRoll, rollTarget, 1e-3f);

    for (int i = 0; i < 300; ++i) FollowTerrain(&map, &tank);
    EXPECT_NEAR(tank.Pitch, pitchTarget, 0.05f);
    EXPECT_NEAR(tank.Roll, rollTarget, 0.05f);
}

TEST_F(TerrainTest, OffTheMeshATankClimbsBackOutLevel) {
    CGroundFixture ground(device, [](float, float) { return 0.0f; });
    map.SetMesh(ground.Mesh());
    // Sunk below the surface, probes too: no cast finds terrain below.
    CObjectBase tank = TankAt(0, -3, 0);
    for (CGroundProbe& probe : tank.Probe) probe.Point.y = -3;
    tank.Pitch = 1;

    for (int i = 1; i <= 3; ++i) {
        FollowTerrain(&map, &tank);
        EXPECT_FLOAT_EQ(tank.Position.y, -3 + 1.4f * static_cast<float>(i));
        EXPECT_EQ(tank.TargetPitch, 0);
        EXPECT_EQ(tank.TargetRoll, 0);
        EXPECT_FLOAT_EQ(tank.Pitch, 1 - 0.05f * static_cast<float>(i));
    }
    // Above the surface again, the next cast finds it.
    FollowTerrain(&map, &tank);
    EXPECT_FLOAT_EQ(tank.Position.y, 0.4f);
}

TEST_F(TerrainTest, AProbeBeyondTheEdgeCountsAsMinusOne) {
    CGroundFixture ground(device, [](float, float) { return 0.0f; });
    map.SetMesh(ground.Mesh());
    CObjectBase tank = TankAt(0, 1, 49); // the front probe stands past z = 50

    FollowTerrain(&map, &tank);

    // Front −1, rear 6 above the ground: a steep nose-up target.
    EXPECT_NEAR(tank.TargetPitch, std::atan2(-1 - 6, 4) * 57.2957763671875, 1e-3);
}

TEST(TerrainDataTest, TheDesertLiesUnderTheWholeField) {
    CMap map;
    map.SetMesh(GetMesh(SharedNullDevice(), "./data/xfile/Model/Map/Map_Desert.x"));
    ASSERT_NE(map.Mesh->Mesh, nullptr);
    ASSERT_GT(map.Mesh->Mesh->GetNumFaces(), 0u) << "the desert mesh did not load";
    for (float x : {-293.0f, -150.0f, 0.0f, 150.0f, 293.0f}) {
        for (float z : {-293.0f, -210.0f, 0.0f, 150.0f, 293.0f}) {
            float d = CastDown(&map, {x, 500, z});
            // Gentle dunes: the ground within 100 of y = 0 everywhere.
            EXPECT_GT(d, 400) << x << ", " << z;
            EXPECT_LT(d, 600) << x << ", " << z;
        }
    }
}

// The GL device leaves out the runs of a material's triangles whose box the camera cannot see; that pays
// only when each material's triangles come patch by patch, not in rows across the map that the views
// between the axes cut. Turning once around at the players' start, at eye height, well over half the
// desert's triangles must be left out.
class TerrainViewTest : public OffscreenDeviceTest {};

TEST_F(TerrainViewTest, MostOfTheDesertOffScreenNeverReachesGl) {
    ID3DXMesh* loaded = nullptr;
    DWORD materials = 0;
    ASSERT_EQ(D3DXLoadMeshFromXA("./data/xfile/Model/Map/Map_Desert.x", D3DXMESH_MANAGED, device, nullptr,
                                 nullptr, nullptr, &materials, &loaded),
              D3D_OK);
    ID3DXMesh* desert = nullptr;
    ASSERT_EQ(loaded->Optimize(D3DXMESHOPT_ATTRSORT | D3DXMESHOPT_COMPACT, nullptr, nullptr, nullptr, nullptr,
                               &desert),
              D3D_OK);
    loaded->Release();
    D3DXVECTOR3 above(0, 500, -250), down(0, -1, 0);
    BOOL hit = FALSE;
    float drop = 0;
    D3DXIntersect(desert, &above, &down, &hit, nullptr, nullptr, nullptr, &drop, nullptr, nullptr);
    ASSERT_TRUE(hit);
    D3DXMATRIX projection, world;
    D3DXMatrixPerspectiveFovLH(&projection, D3DXToRadian(60), 4.0f / 3.0f, 0.2f, 2000);
    D3DXMatrixIdentity(&world);
    std::uint32_t triangles = 0, culled = 0;
    for (float yaw : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}) {
        D3DXVECTOR3 eye{0, 500 - drop + 3, -250}, up{0, 1, 0};
        D3DXVECTOR3 at{eye.x + std::sin(D3DXToRadian(yaw)), eye.y - 0.05f,
                       eye.z + std::cos(D3DXToRadian(yaw))};
        D3DXMATRIX view;
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        ClearBlue();
        device->SetTransform(D3DTS_VIEW, &view);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_WORLD, &world);
        for (DWORD m = 0; m < materials; ++m) desert->DrawSubset(m);
        Finish();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        D3DDeviceCounters counters = device->FrameCounters();
        EXPECT_EQ(counters.triangles, desert->GetNumFaces());
        triangles += counters.triangles;
        culled += counters.culledTriangles;
    }
    // Row by row across the map, about half of it (51 %) is left out; tile by tile, 61 %.
    EXPECT_GT(culled, triangles / 20 * 11) << culled << " of " << triangles << " left out";
    desert->Release();
}

} // namespace
