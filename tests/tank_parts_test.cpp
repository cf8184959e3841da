// The tank parts: the barrel's recoil slide, the player's aimed barrel, the AI's bounded turn toward its
// target (the short way round, 2° per update, the exact half-turn cases), and the road wheels' spin.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/tank_mazle.h"
#include "battle/tank_top.h"
#include "battle/tank_wheel.h"
#include "engine/game_math.h"
#include "engine/object_list.h"

namespace {

D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

TEST(RecoilTest, AShotThrowsTheBarrelBackForFiftySixUpdates) {
    CTank_Mazle barrel;
    barrel.UpdateBarrel();  // at rest: the slide is loaded
    barrel.Fired = 1;
    barrel.UpdateBarrel();
    EXPECT_FLOAT_EQ(barrel.RecoilOffset, 0.3f);
    barrel.Fired = 0;

    int recoiling = 1;
    float last = barrel.RecoilOffset;
    while (barrel.RecoilOffset != 0 && recoiling < 100) {
        // A second shot during the slide does not restart it.
        barrel.Fired = recoiling == 10 ? 1 : 0;
        barrel.UpdateBarrel();
        if (barrel.RecoilOffset != 0) {
            EXPECT_NEAR(last - barrel.RecoilOffset, 0.0055f, 1e-5f);
            last = barrel.RecoilOffset;
            ++recoiling;
        }
    }
    EXPECT_EQ(recoiling, 56);
    EXPECT_NEAR(last, -0.0025f, 1e-5f);
    EXPECT_EQ(barrel.Recoiling, 0);
    EXPECT_FLOAT_EQ(barrel.RecoilLeft, 0.3f);
}

TEST(PlayerBarrelTest, PointsAtTheAimAndRecoilsAlongItsOwnAxis) {
    CTank_Mazle barrel;
    barrel.Origin = {10, 2, -5};
    barrel.TankHeading = 30;
    barrel.TankAimYaw = 75;
    barrel.TankAimPitch = -15;
    barrel.UpdateBarrel();
    const D3DXMATRIX rest = barrel.WorldMatrix;

    // World yaw 75 and 15° above the level hull.
    D3DXVECTOR3 axis = Row(rest, 2);
    EXPECT_NEAR(std::asin(axis.y) * 57.29578f, 15, 1e-3);
    EXPECT_NEAR(std::atan2(axis.x, axis.z) * 57.29578f, 75, 1e-3);
    // The pivot 0.84 up turns with the aim.
    D3DXVECTOR3 pivot = Row(rest, 3) - barrel.Origin;
    EXPECT_NEAR(D3DXVec3Length(&pivot), 0.84f, 1e-5f);

    barrel.Fired = 1;
    barrel.UpdateBarrel();
    D3DXVECTOR3 back = Row(rest, 3) - Row(barrel.WorldMatrix, 3);
    D3DXVECTOR3 expected = axis * 0.3f;
    EXPECT_NEAR(back.x, expected.x, 1e-5);
    EXPECT_NEAR(back.y, expected.y, 1e-5);
    EXPECT_NEAR(back.z, expected.z, 1e-5);
}

// An owner aiming at g_ObjectList[1], a target placed around the origin.
class TurnTowardTest : public testing::Test {
protected:
    void SetUp() override {
        g_ObjectList = {&owner, &target};
        owner.TargetIndex = 1;
    }
    void TearDown() override { g_ObjectList.clear(); }
    void PlaceTarget(float x, float z) {
        target.WorldMatrix._41 = x;
        target.WorldMatrix._43 = z;
    }

    CObjectBase owner;
    CObjectBase target;
};

TEST_F(TurnTowardTest, ATargetAheadLeavesTheTurretAlone) {
    CTank_Top turret;
    PlaceTarget(0, 20);
    turret.TrackTarget(&owner);
    EXPECT_EQ(turret.AimYaw, 0);
    EXPECT_EQ(Row(turret.AimMatrix, 2), D3DXVECTOR3(0, 0, 1));
}

TEST_F(TurnTowardTest, NinetyDegreesTakeFortyFiveUpdatesAndTheBarrelKeepsUp) {
    CTank_Top turret;
    CTank_Mazle barrel;
    PlaceTarget(-20, 0);
    for (int i = 1; i <= 44; ++i) {
        turret.TrackTarget(&owner);
        barrel.TrackTarget(&owner);
        EXPECT_NEAR(turret.AimYaw, -2.0f * static_cast<float>(i), 1e-3f);
    }
    turret.TrackTarget(&owner);
    barrel.TrackTarget(&owner);
    EXPECT_NEAR(turret.AimYaw, -90, 1e-3);
    EXPECT_NEAR(barrel.AimYaw, -90, 1e-3);
    D3DXVECTOR3 axis = Row(barrel.AimMatrix, 2);
    EXPECT_NEAR(axis.x, -1, 1e-5);
    EXPECT_NEAR(axis.z, 0, 1e-3);
    // The AI barrel sits on the turret ring, level.
    EXPECT_NEAR(barrel.WorldMatrix._42, 0.84, 1e-5);
}

TEST_F(TurnTowardTest, AHalfTurnGoesTheWayOfTheSignAtFullRate) {
    struct Case {
        const char* name;
        float aimZ;     // the turret's axis: +z (angle 0) or −z (angle 180)
        float targetZ;  // target straight ahead or straight behind
        float step;
    } cases[] = {
        {"d = 180", 1, -20, 2},
        {"d = -180", -1, 20, -2},
    };
    for (const Case& c : cases) {
        CTank_Top turret;
        turret.AimMatrix._11 = c.aimZ;
        turret.AimMatrix._33 = c.aimZ;
        PlaceTarget(0, c.targetZ);
        turret.TrackTarget(&owner);
        EXPECT_FLOAT_EQ(turret.AimYaw, c.step) << c.name;
        D3DXVECTOR3 axis = Row(turret.AimMatrix, 2);
        EXPECT_NEAR(axis.x, c.aimZ * std::sin(c.step * DEG_TO_RAD), 1e-6) << c.name;
    }
}

TEST(WheelTest, SpinFollowsTheSpeedAndTheWheelsRideTheHull) {
    struct Case {
        float speed;
        float degreesPerUpdate;
    } cases[] = {{0, 0}, {0.16f, 2.88f}, {-0.1f, -1.8f}};
    for (const Case& c : cases) {
        CTank_Wheel wheel;
        D3DXMATRIX hull;
        D3DXMatrixTranslation(&hull, 5, 1, 7);
        wheel.SetWorldMatrix(hull);
        wheel.SetSpin(c.speed);
        for (int i = 0; i < 10; ++i) wheel.UpdateWheels();

        // The spin turns +z toward −y for a positive angle (row vectors, left-handed pitch).
        D3DXVECTOR3 axle = Row(wheel.SpinMatrix, 2);
        float angle = std::atan2(-axle.y, axle.z) * 57.29578f;
        EXPECT_NEAR(angle, c.degreesPerUpdate * 10, 1e-3) << c.speed;
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(wheel.PartMatrix[i]._41, 5, 1e-5);
            EXPECT_NEAR(wheel.PartMatrix[i]._42, 1.04, 1e-5);
            EXPECT_NEAR(wheel.PartMatrix[i]._43, 7 + 0.44 * i - 0.9, 1e-5);
        }
    }
}

}  // namespace
