// Shells: straight flight along the barrel with the look-ahead ray, the ground test from the third update
// on, the range, the 3-unit hit radius, who can hit whom, and hits that land before the tank's update.
#include <gtest/gtest.h>

#include <memory>

#include "app/save_file.h"
#include "battle/bullet.h"
#include "tests/tank_fixture.h"

namespace {

// Drives shells by hand in place of the battle loop: a test writes the pose and GroundDistance,
// calls Update or Collide, then reads HitState, HitKind, Removed and Age. A shell starts at
// HIT_NONE, goes to HIT_TAKEN when it meets a tank, and ends at HIT_FINISHED with Removed set.
// Poses are read by matrix row: 1 is up, 2 the barrel axis, 3 the position. Tests on BulletTest
// use bare objects, while those on PlayerFixture need a real player for hit points and the impact.
D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

void ExpectNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Sets only the kind and the x and z position, which are what the hit cases vary; the height keeps
// its default.
CObjectBase TankOfKind(int kind, float x = 0, float z = 0) {
    CObjectBase tank;
    tank.Kind = kind;
    tank.WorldMatrix._41 = x;
    tank.WorldMatrix._43 = z;
    return tank;
}

class BulletTest : public testing::Test {
protected:
    // The levels are globals and the range test leaves its last value in them, so each test starts
    // again from level 1.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) g_WeaponLevel[i] = 1;
    }
    // Flies until it is removed or `limit` updates have run, with nothing ahead; the updates it took.
    static int FlyUntilRemoved(CBullet& shell, int limit) {
        for (int update = 1; update <= limit; ++update) {
            // A negative distance means no ground ahead, so only the range can end this flight.
            shell.GroundDistance = -1;
            shell.Update(nullptr);
            if (shell.Removed == 1) return update;
        }
        // Not removed within the limit; no real update count can be -1, since counting starts at
        // 1.
        return -1;
    }
};

TEST_F(BulletTest, FliesOneUnitPerUpdateAlongItsAxisWithTheRayAbove) {
    CBullet shell;
    D3DXMATRIX pose;
    D3DXMatrixRotationYawPitchRoll(&pose, 0.7f, -0.2f, 0.1f);
    pose._41 = 5;
    pose._42 = 3;
    pose._43 = -8;
    shell.WorldMatrix = pose;
    const D3DXVECTOR3 axis = Row(pose, 2);
    const D3DXVECTOR3 up = Row(pose, 1);

    for (int i = 1; i <= 3; ++i) {
        shell.GroundDistance = -1;
        shell.Update(nullptr);
        ExpectNear(Row(shell.WorldMatrix, 3), Row(pose, 3) + axis * static_cast<float>(i));
    }
    ExpectNear(shell.RayDir, axis);
    ExpectNear(shell.RayUp, up);
    // The origin is taken from the position after the last move and raised one unit along the
    // shell's own up axis, which is tilted here, not along world y.
    ExpectNear(shell.RayOrigin, Row(shell.WorldMatrix, 3) + up);
    EXPECT_EQ(shell.Age, 3);
    EXPECT_EQ(shell.HitState, HIT_NONE);
}

TEST_F(BulletTest, AShellThatMeetsNothingIsFinishedWhenItsRangeIsUsedUp) {
    struct Case {
        int rangeLevel;
        // Each range level adds ten updates to a base of 301: level 5 gives 301 + 50 = 351.
        int lastUpdate;
    } cases[] = {{1, 311}, {5, 351}, {9, 391}};
    for (const Case& c : cases) {
        g_WeaponLevel[2] = c.rangeLevel;
        CBullet shell;
        EXPECT_EQ(FlyUntilRemoved(shell, 1000), c.lastUpdate) << c.rangeLevel;
        EXPECT_EQ(shell.HitState, HIT_FINISHED);
    }
}

TEST_F(BulletTest, GroundAheadStopsTheShellFromItsThirdUpdateOn) {
    struct Case {
        float ahead;
        // The distance counts as a landing from 0 up to but not including 5, so 4.99 lands and 5
        // flies on. Even at 0 the first two updates pass without one.
        int landsIn;  // 0: never within 10 updates
    } cases[] = {{0, 3}, {4.99f, 3}, {5, 0}, {-1, 0}};
    for (const Case& c : cases) {
        CBullet shell;
        int landed = 0;
        for (int update = 1; update <= 10 && landed == 0; ++update) {
            shell.GroundDistance = c.ahead;
            shell.Update(nullptr);
            if (shell.HitState != HIT_NONE) landed = update;
        }
        EXPECT_EQ(landed, c.landsIn) << c.ahead;
        if (landed != 0) {
            EXPECT_EQ(shell.HitKind, HITKIND_GROUND);
        }
    }
}

TEST_F(BulletTest, ATankIsHitWithinThreeUnitsOfItsOrigin) {
    struct Case {
        float distance;
        // The limit is strict: 2.9 hits, exactly 3.0 misses.
        int hit;
    } cases[] = {{0, 1}, {2.9f, 1}, {3.0f, 0}, {3.5f, 0}};
    CObjectBase firer = TankOfKind(KIND_PLAYER);
    for (const Case& c : cases) {
        CBullet shell;
        shell.Owner = &firer;
        shell.WorldMatrix._41 = 100;
        CObjectBase enemy = TankOfKind(KIND_ENEMY, 100, c.distance);
        EXPECT_EQ(shell.Collide(&enemy), c.hit) << c.distance;
        EXPECT_EQ(shell.HitState, c.hit ? HIT_TAKEN : HIT_NONE) << c.distance;
        if (c.hit) {
            EXPECT_EQ(shell.HitKind, HITKIND_TANK);
            // Exploding now: no second hit from the same shell.
            EXPECT_EQ(shell.Collide(&enemy), 0);
        }
    }
}

TEST_F(BulletTest, WhoCanHitWhom) {
    const char* names[] = {"player", "support", "enemy"};
    // hits[firer][target]
    const int hits[3][3] = {{0, 1, 1}, {0, 0, 1}, {1, 1, 0}};
    for (int o = KIND_PLAYER; o <= KIND_ENEMY; ++o) {
        for (int k = KIND_PLAYER; k <= KIND_ENEMY; ++k) {
            // The firer stands about 71 units off, so its kind alone, not its place, affects the
            // result.
            CObjectBase firer = TankOfKind(o, 50, 50);
            CObjectBase target = TankOfKind(k);
            CBullet shell;
            shell.Owner = &firer;
            EXPECT_EQ(shell.Collide(&target), hits[o][k]) << names[o] << " -> " << names[k];
        }
    }
    // Never its own firer, itself or another shell, however close.
    CObjectBase firer = TankOfKind(KIND_ENEMY);
    CBullet shell;
    shell.Owner = &firer;
    CBullet other;
    other.Owner = &firer;
    EXPECT_EQ(shell.Collide(&firer), 0);
    EXPECT_EQ(shell.Collide(&shell), 0);
    EXPECT_EQ(shell.Collide(&other), 0);
}

using BulletOnPlayerTest = PlayerFixture;

TEST_F(BulletOnPlayerTest, TwoShellsBeforeOneUpdateCostOneHit) {
    CObjectBase enemy = TankOfKind(KIND_ENEMY, 0, 50);
    for (int i = 0; i < 2; ++i) {
        CBullet shell;
        shell.Owner = &enemy;
        shell.WorldMatrix = player->WorldMatrix;
        // The hit is a state, not a count: the second shell can only write the same HIT_TAKEN
        // again, and the one update that follows takes hit points once and clears it.
        if (shell.Collide(player) != 0) player->HitState = HIT_TAKEN;
    }
    Run(1);
    EXPECT_EQ(player->HitPoints, 90);
    EXPECT_EQ(player->HitState, HIT_NONE);
}

TEST_F(BulletOnPlayerTest, AHitShellPlaysItsImpactAndIsThenRemoved) {
    CObjectBase enemy = TankOfKind(KIND_ENEMY, 0, 2);
    auto shell = std::make_unique<CBullet>();
    shell->Owner = player;
    shell->Init(&ctx);
    shell->WorldMatrix = player->WorldMatrix;
    ASSERT_EQ(shell->Collide(&enemy), 1);
    int updates = 0;
    // The cap ends the loop should the shell never be removed; the check on updates below then
    // fails.
    while (shell->Removed == 0 && updates < 1000) {
        shell->Update(&ctx);
        shell->DrawEffects(&ctx);
        ++updates;
    }
    EXPECT_EQ(shell->HitState, HIT_FINISHED);
    EXPECT_LT(updates, 1000);
    // Collide came before the first Update, so an Age still at 0 shows that no update took the
    // flight path.
    EXPECT_EQ(shell->Age, 0);  // an exploding shell no longer flies
}

}  // namespace
