// The AI tanks and their drivers: the bounded turns, the wander and the field square, the choice of
// target and the exact fire range, the support orders' speeds and stations, damage, burning, contact.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "ai/suport.h"
#include "ai/suport_ai.h"
#include "battle/support_order.h"
#include "engine/game_math.h"
#include "tests/ai_fixture.h"

namespace {

// Checks the AI by placing one driver or tank among plain objects, setting its public fields by
// hand, running a method and comparing the fields afterwards. CEnemyAI and CSuportAI are tested
// alone first; the CEnemy and CSuport tests then reach the driver through the tank's AI member.
// List positions carry meaning: in the shared setup the player is at 0 and supports are at 1 to 3,
// with enemies and shells appended after them. g_ObjectList, g_SupportOrder and the random
// generator are global, so the fixtures reset them around the tests that depend on them.
constexpr float TURN_TOLERANCE = 1e-3f; // acos near 1 costs a few digits

// Bearings are measured from +z toward +x, which is why sine gives x and cosine gives z: Ahead(90,
// 50) is about (50, 0, 0).
D3DXVECTOR3 Ahead(float bearingDegrees, float distance) {
    float radians = bearingDegrees * DEG_TO_RAD;
    return {std::sin(radians) * distance, 0, std::cos(radians) * distance};
}

// A heading facing −z exactly, with no stray x: the bearing it measures is +180.
D3DXMATRIX FacingBack() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    // Negating both x and z is a half turn about y. Writing -1 directly avoids the small remainder
    // that sine leaves at 180 degrees, which could tip the turn to the other side.
    m._11 = -1;
    m._33 = -1;
    return m;
}

class DriverTurnTest : public CBattlefieldFixture {};

// One goal and the turn expected from both drivers. Positive steps turn right, toward +x. The
// enemy is limited to 1 degree and the support to 2, so a goal 1.5 degrees to the left gives -1
// for the enemy and the full -1.5 for the support.
struct TurnCase {
    const char* name;
    bool facingBack;
    float goalBearing;
    float enemyStep;   // degrees of the enemy driver's turn
    float supportStep; // degrees of the support driver's turn
};

const TurnCase TURN_CASES[] = {
    {"straight ahead", false, 0, 0, 0},
    {"half a degree right", false, 0.5f, 0.5f, 0.5f},
    {"one and a half left", false, -1.5f, -1, -1.5f},
    {"right angle right", false, 90, 1, 2},
    {"right angle left", false, -90, -1, -2},
    {"exactly behind, +180", false, 180, 1, 2},
    {"facing back, goal ahead: −180", true, 0, -1, -2},
};

TEST_F(DriverTurnTest, EachTurnIsTheWholeDifferenceOrTheDriversLimit) {
    StandingFriends({0, 0, -250});
    for (const TurnCase& c : TURN_CASES) {
        SCOPED_TRACE(c.name);
        CEnemyAI enemy;
        // Ahead gives offsets from the origin, so the driver has to stand there for the goal's
        // bearing to equal the case's number.
        D3DXMatrixIdentity(&enemy.WorldMatrix);
        if (c.facingBack) enemy.HeadingMatrix = FacingBack();
        enemy.Goal = Ahead(c.goalBearing, 50);
        // Sine of a float 180 degrees is not exactly zero, so Ahead would put the goal slightly
        // off the axis. The literal keeps it exactly behind, where the expected direction is a
        // matter of convention.
        if (c.goalBearing == 180) enemy.Goal = {0, 0, -50};
        enemy.TurnToGoal();
        EXPECT_NEAR(YawDegrees(enemy.TurnMatrix), c.enemyStep, TURN_TOLERANCE);

        CSuportAI support;
        support.ListIndex = 1;
        if (c.facingBack) support.HeadingMatrix = FacingBack();
        support.Goal = enemy.Goal;
        support.TurnToGoal();
        EXPECT_NEAR(YawDegrees(support.TurnMatrix), c.supportStep, TURN_TOLERANCE);
    }
}

TEST_F(DriverTurnTest, WanderingTurnsAtMostOneDegreeAndNeverLeavesTheField) {
    StandingFriends({0, 0, -250});
    CEnemyAI enemy;
    D3DXMatrixTranslation(&enemy.WorldMatrix, 290, 0, 285); // by the corner, heading out
    for (int update = 0; update < 6000; ++update) {
        D3DXMATRIX before = enemy.HeadingMatrix;
        enemy.Move();
        D3DXMATRIX step;
        D3DXMATRIX inverse;
        // The heading is a pure rotation, so its transpose is its inverse. Multiplying the new
        // heading by it leaves just the rotation added in this update.
        D3DXMatrixTranspose(&inverse, &before);
        step = enemy.HeadingMatrix * inverse;
        // The extra 0.0001 absorbs rounding in the matrix product and the arc tangent. The ASSERT
        // forms end the test at the first bad update instead of reporting thousands.
        ASSERT_LE(std::fabs(YawDegrees(step)), 1.0f + 1e-4f) << "update " << update;
        ASSERT_GE(enemy.WorldMatrix._41, -293.0f);
        ASSERT_LE(enemy.WorldMatrix._41, 293.0f);
        ASSERT_GE(enemy.WorldMatrix._43, -293.0f);
        ASSERT_LE(enemy.WorldMatrix._43, 293.0f);
        ASSERT_EQ(enemy.WorldMatrix._42, 0.0f);
    }
}

TEST_F(DriverTurnTest, AGoalBeyondTheEdgePicksANewHeadingInTheNextUpdate) {
    StandingFriends({0, 0, -250});
    CEnemyAI enemy;
    D3DXMatrixTranslation(&enemy.WorldMatrix, 250, 0, 0);
    enemy.WanderHeading = 90; // 50 ahead is x = 300
    // Restarting the generator here and again after the second Move lets the test draw the same
    // first number that the driver drew. The comparison therefore also requires that neither Move
    // took a number before choosing the heading.
    GameRandRestart();
    enemy.Move();
    // The first Move just raises the timer to 1000 and keeps heading 90; the new heading and the
    // timer's return to 0 come with the second.
    EXPECT_EQ(enemy.WanderTimer, 1000);
    EXPECT_EQ(enemy.WanderHeading, 90);

    enemy.Move();
    GameRandRestart();
    EXPECT_EQ(enemy.WanderTimer, 0);
    EXPECT_EQ(enemy.WanderHeading, static_cast<float>(GameRand() % 360));
}

class EnemyAimTest : public CBattlefieldFixture {};

// The range is exclusive: a target at exactly 150 draws no shot. The three supports stand more
// than 380 away from the origin, so the player's distance alone decides the result.
TEST_F(EnemyAimTest, FiresOnlyInsideOneHundredFifty) {
    struct Case {
        float distance;
        bool fires;
    } cases[] = {{149.99f, true}, {150.0f, false}, {150.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ClearList();
        StandingFriends({0, 0, c.distance});
        CEnemyAI enemy;
        D3DXMatrixIdentity(&enemy.WorldMatrix);
        // A negative timer means the gun is ready, so distance is the one thing that can hold the
        // shot back. Without a shot the timer simply counts on, from -1 to -2.
        enemy.ReloadTimer = -1;
        enemy.Aim();
        EXPECT_EQ(enemy.FireRequest, c.fires ? 1 : 0);
        if (c.fires) {
            // Drawn 300 … 499, then the same update's decrement.
            EXPECT_GE(enemy.ReloadTimer, 299);
            EXPECT_LE(enemy.ReloadTimer, 498);
        } else {
            EXPECT_EQ(enemy.ReloadTimer, -2);
        }
    }
}

// Distances are 100 for the player and 20, 10 and 40 for the supports at 1 to 3. The living player
// is kept although supports are nearer. Once it burns, the choice is 1 at 20, because 2 at 10 is
// burning too, and after that 3 at 40.
TEST_F(EnemyAimTest, KeepsThePlayerUntilItBurnsThenTheNearestLivingSupport) {
    CObjectBase* player = Standing(KIND_PLAYER, 0, 0, 100);
    CObjectBase* near = Standing(KIND_SUPPORT, 0, 0, 20);
    Standing(KIND_SUPPORT, 0, 0, 10); // nearer still, but burning
    Standing(KIND_SUPPORT, 0, 0, 40);
    g_ObjectList[2]->HitState = HIT_BURNING;
    CEnemyAI enemy;
    D3DXMatrixIdentity(&enemy.WorldMatrix);

    enemy.Aim();
    EXPECT_EQ(enemy.TargetIndex, 0);

    player->HitState = HIT_BURNING;
    enemy.Aim();
    EXPECT_EQ(enemy.TargetIndex, 1);
    EXPECT_FLOAT_EQ(enemy.BestDistance, 20);

    near->HitState = HIT_BURNING;
    enemy.Aim();
    EXPECT_EQ(enemy.TargetIndex, 3);
}

TEST_F(EnemyAimTest, WithEveryFriendBurningItNeverFiresAndKeepsItsTarget) {
    StandingFriends({0, 0, 30});
    for (CObjectBase* friendly : g_ObjectList) friendly->HitState = HIT_BURNING;
    CEnemyAI enemy;
    D3DXMatrixIdentity(&enemy.WorldMatrix);
    // Starting from 2 rather than 0 makes a kept target distinguishable from one reset to the
    // player. The timer at -100 rules out reloading as the reason for not firing.
    enemy.TargetIndex = 2;
    enemy.ReloadTimer = -100;
    for (int update = 0; update < 50; ++update) enemy.Aim();
    EXPECT_EQ(enemy.FireRequest, 0);
    EXPECT_EQ(enemy.TargetIndex, 2);
}

// Places the player at the origin and the three supports far off, with the follow order as the
// starting point. The order is a global, so it is put back on both sides of a test to keep one
// test's order from reaching the next.
class SupportDriveTest : public CBattlefieldFixture {
protected:
    void SetUp() override {
        CBattlefieldFixture::SetUp();
        // The base SetUp clears the list, so the friends have to be added after it.
        StandingFriends({0, 0, 0});
        g_SupportOrder = ORDER_FOLLOW;
    }
    void TearDown() override {
        g_SupportOrder = ORDER_FOLLOW;
        CBattlefieldFixture::TearDown();
    }
};

// Roaming uses the AccelFactor it finds and does not set one. A new driver has 0 and stays at
// speed 0 for 300 updates; one following update from 40 away sets 1.5, after which roaming can
// gain speed.
TEST_F(SupportDriveTest, RoamingGainsNoSpeedUntilFollowingHasSetTheAcceleration) {
    CSuportAI support;
    support.ListIndex = 1;
    D3DXMatrixTranslation(&support.WorldMatrix, 0, 0, -10); // within 20 of the player
    g_SupportOrder = ORDER_ROAM;
    for (int update = 0; update < 300; ++update) support.Drive();
    EXPECT_EQ(support.AccelFactor, 0);
    EXPECT_EQ(support.DriveSpeed, 0);

    // Following from 40 behind sets the catching-up factor; roaming then reaches its slow pace.
    D3DXMatrixTranslation(&support.WorldMatrix, 0, 0, -40);
    g_SupportOrder = ORDER_FOLLOW;
    support.Drive();
    EXPECT_EQ(support.AccelFactor, 1.5f);
    g_SupportOrder = ORDER_ROAM;
    for (int update = 0; update < 300; ++update) support.Drive();
    // The tolerance leaves room for about two speed steps of 1.5 × 0.0008 = 0.0012 around the pace
    // of 0.04.
    EXPECT_NEAR(support.DriveSpeed, 0.04f, 0.0025f);
}

// The driver at place 3 looks down the list from its own index: 2 if that tank lives, otherwise 1,
// and the player at 0 when both burn. Both hit states are written in each pass, so no case
// inherits the one before.
TEST_F(SupportDriveTest, FollowingPicksTheFirstLivingTankAheadTowardThePlayer) {
    struct Case {
        bool firstBurning, secondBurning;
        int leaderOfThird;
    } cases[] = {{false, false, 2}, {true, false, 2}, {false, true, 1}, {true, true, 0}};
    for (const Case& c : cases) {
        g_ObjectList[1]->HitState = c.firstBurning ? HIT_BURNING : HIT_NONE;
        g_ObjectList[2]->HitState = c.secondBurning ? HIT_BURNING : HIT_NONE;
        CSuportAI third;
        third.ListIndex = 3;
        third.Drive();
        EXPECT_EQ(third.FollowIndex, c.leaderOfThird) << c.firstBurning << c.secondBurning;
    }
}

TEST_F(SupportDriveTest, FollowingCatchesUpFastFromAfarAndBrakesWithinTwenty) {
    CSuportAI support;
    support.ListIndex = 1;
    D3DXMatrixTranslation(&support.WorldMatrix, 0, 0, -60);
    float fastest = 0;
    int updates = 0;
    // The cap of 2000 updates ends the loop even if the tank never closes the gap. The 40 units to
    // cover need at least about 166 updates at top speed.
    while (-support.WorldMatrix._43 > 20 && updates < 2000) {
        support.Drive();
        fastest = std::max(fastest, support.DriveSpeed);
        ++updates;
    }
    EXPECT_GT(fastest, 0.16f);
    // The speed may pass 0.24 by one step, since a step is added whole: 0.24 + 0.0012 = 0.2412.
    EXPECT_LE(fastest, 0.24f + 1.5f * 0.0008f);
    EXPECT_LT(support.WorldMatrix._43, 0.0f);
    support.Drive(); // sees the gap within 20: brakes from the next update on
    EXPECT_FALSE(support.Accelerate);
    float speed = support.DriveSpeed;
    support.Drive();
    EXPECT_FLOAT_EQ(support.DriveSpeed, speed - 0.0008f);
}

TEST_F(SupportDriveTest, BrakingDipsBelowZeroForOneUpdateThenStops) {
    CSuportAI support;
    support.ListIndex = 1;
    support.DriveSpeed = 0.0005f;
    g_SupportOrder = ORDER_HOLD;
    support.Drive();
    EXPECT_FLOAT_EQ(support.DriveSpeed, 0.0005f - 0.0008f);
    support.Drive();
    EXPECT_EQ(support.DriveSpeed, 0);
}

TEST_F(SupportDriveTest, HoldingKeepsTurningByTheLastStepWhileItBrakesAndNotOnceStopped) {
    CSuportAI support;
    support.ListIndex = 1;
    D3DXMatrixTranslation(&support.WorldMatrix, 100, 0, 0); // the player lies 90° to the left
    support.DriveSpeed = 0.16f;
    support.Drive();
    float turned = YawDegrees(support.HeadingMatrix);
    EXPECT_NEAR(turned, -2, TURN_TOLERANCE);
    g_SupportOrder = ORDER_HOLD;
    // The one following update turned -2 degrees, and ten holding updates repeat that step: -2 -
    // 20 = -22. Braking from 0.16 at 0.0008 takes about 200 updates, so the tank is still moving
    // throughout these ten.
    for (int update = 0; update < 10; ++update) support.Drive();
    EXPECT_NEAR(YawDegrees(support.HeadingMatrix), -22, TURN_TOLERANCE);

    while (support.DriveSpeed > 0) support.Drive();
    const float stopped = YawDegrees(support.HeadingMatrix);
    for (int update = 0; update < 100; ++update) support.Drive();
    EXPECT_EQ(YawDegrees(support.HeadingMatrix), stopped) << "a stopped tank under hold stays put";
}

// With the player heading 90, the stations lie at the heading plus 135, 180 and 225 degrees. Place
// 1 goes to about (-10.6, -10.6), behind and to the right, place 2 to (-30, 0), straight behind,
// and place 3 to about (-10.6, 10.6).
TEST_F(SupportDriveTest, EscortStationsFormAVBehindThePlayer) {
    g_ObjectList[0]->Heading = 90; // facing +x: behind is −x
    g_SupportOrder = ORDER_ESCORT;
    const D3DXVECTOR3 stations[] = {Ahead(225, 15), Ahead(270, 30), Ahead(315, 15)};
    for (int index = 1; index <= 3; ++index) {
        CSuportAI support;
        support.ListIndex = index;
        support.Drive();
        const D3DXVECTOR3& want = stations[index - 1];
        EXPECT_NEAR(support.Goal.x, want.x, 1e-3f) << index;
        EXPECT_NEAR(support.Goal.z, want.z, 1e-3f) << index;
    }
}

TEST_F(SupportDriveTest, FiresAtEnemiesOnlyInsideOneHundredFifty) {
    struct Case {
        float distance;
        bool fires;
    } cases[] = {{149.99f, true}, {150.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Removes the enemy left by the previous pass, so the new one lands at index 4 again. The
        // list holds plain owning pointers, hence the delete before the pop.
        while (g_ObjectList.size() > 4) {
            delete g_ObjectList.back();
            g_ObjectList.pop_back();
        }
        // Driver and enemy are both set around z 500, far from the friends near the origin and at
        // z -280, so the gap between them is exactly the case's distance.
        Standing(KIND_ENEMY, 0, 0, 500 + c.distance);
        CSuportAI support;
        support.ListIndex = 1;
        D3DXMatrixTranslation(&support.WorldMatrix, 0, 0, 500);
        support.ReloadTimer = -1;
        support.Aim();
        EXPECT_EQ(support.TargetIndex, 4);
        EXPECT_EQ(support.FireRequest, c.fires ? 1 : 0);
    }
}

// The enemy it aimed at was deleted and a shell moved up to its index: the shell is no target.
TEST_F(SupportDriveTest, ATargetIndexThatNamesAShellTurnsToTheNearestLiveEnemy) {
    Standing(KIND_SHELL, 0, 0, 506);
    Standing(KIND_ENEMY, 0, 0, 600);
    CSuportAI support;
    support.ListIndex = 1;
    D3DXMatrixTranslation(&support.WorldMatrix, 0, 0, 500);
    support.TargetIndex = 4;
    // 6 is the shell's real distance from the driver, 506 - 500, so the stored distance looks
    // consistent and just the object's kind can show that the index is stale.
    support.BestDistance = 6;
    support.ReloadTimer = -1;
    support.Aim();
    EXPECT_EQ(support.TargetIndex, 5);
    EXPECT_EQ(support.FireRequest, 1) << "at the enemy 100 away";
}

TEST_F(SupportDriveTest, NeverFiresWhileItsTargetIsAFriend) {
    // The friends are brought to 10, 20 and 30 ahead, well within fire range. With the gun ready
    // as well, the target being a friend is the one thing left to prevent a shot.
    for (int i = 1; i <= 3; ++i)
        D3DXMatrixTranslation(&g_ObjectList[i]->WorldMatrix, 0, 0, 10.0f * static_cast<float>(i));
    CSuportAI support;
    support.ListIndex = 1;
    support.ReloadTimer = -1;
    for (int index = 0; index <= 3; ++index) {
        support.TargetIndex = index;
        support.Aim(); // no enemy in the list: the target stays a friend, 0 … 30 away
        EXPECT_EQ(support.FireRequest, 0) << index;
    }
}

// The column keeps the player's x and height and stands 10, 36 and 78 behind it. The expected z
// includes 0.16 forward, the same amount expected in WheelSpin: place 1 gets -200 - 10 + 0.16 =
// -209.84.
TEST_F(SupportDriveTest, IntroPlacesTheColumnBehindThePlayerAtCruiseSpeed) {
    D3DXMatrixTranslation(&g_ObjectList[0]->WorldMatrix, 5, 9, -200);
    const float behind[] = {10, 36, 78};
    for (int index = 1; index <= 3; ++index) {
        CSuportAI support;
        support.ListIndex = index;
        D3DXMATRIX placed = support.PlaceForIntro();
        EXPECT_FLOAT_EQ(placed._41, 5);
        EXPECT_FLOAT_EQ(placed._42, 9);
        EXPECT_FLOAT_EQ(placed._43, -200 - behind[index - 1] + 0.16f);
        EXPECT_FLOAT_EQ(support.WheelSpin, 0.16f);
    }
}

class EnemyTankTest : public CBattlefieldFixture {};

// HitState is a mark, not a count, so hits that land between two updates cost 10 points together.
// Update consumes the mark and returns it to HIT_NONE while points remain; the third marked update
// brings them to 0, and the tank burns and stops.
TEST_F(EnemyTankTest, TheThirdHitSetsItBurningAndTwoShellsBeforeAnUpdateCountOnce) {
    StandingFriends({0, 0, -250});
    CEnemy enemy;
    enemy.HitState = HIT_TAKEN; // two shells landed: the battle only marks the tank
    enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.HitPoints, 20);
    EXPECT_EQ(enemy.HitState, HIT_NONE);
    enemy.HitState = HIT_TAKEN;
    enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.HitState, HIT_NONE);
    enemy.HitState = HIT_TAKEN;
    enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.HitPoints, 0);
    EXPECT_EQ(enemy.HitState, HIT_BURNING);
    EXPECT_EQ(enemy.Destroyed, 1);
    EXPECT_EQ(enemy.Speed, 0);
}

TEST_F(EnemyTankTest, AWreckStandsStillAndIsRemovedInItsFiveHundredSecondBurningUpdate) {
    StandingFriends({0, 0, 0});
    CEnemy enemy;
    D3DXMatrixTranslation(&enemy.AI->WorldMatrix, 0, 0, 50); // in range: a live enemy would fire
    // 10 points are what one hit takes, so the next update starts the burning.
    enemy.HitPoints = 10;
    enemy.HitState = HIT_TAKEN;
    enemy.ReloadTimer = -1;
    // A long reload keeps the driver from firing in the update that sets the tank burning. It is
    // set to -1 afterwards, so a shot during the burning would show up as a fifth object in the
    // list.
    enemy.AI->ReloadTimer = 1000;
    enemy.Update(&g_RenderContext); // burning update 1
    ASSERT_EQ(enemy.HitState, HIT_BURNING);
    D3DXMATRIX wreck = enemy.WorldMatrix;
    enemy.AI->ReloadTimer = -1;
    // The update that started the fire counts as the first, so this loop ends after burning update
    // 501 with the wreck still present; the single call below is number 502.
    for (int burning = 2; burning <= 501; ++burning) enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.Removed, 0);
    EXPECT_EQ(g_ObjectList.size(), 4u); // it never fired
    EXPECT_TRUE(enemy.WorldMatrix == wreck);
    enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.HitState, HIT_FINISHED);
    EXPECT_EQ(enemy.Removed, 1);
}

TEST_F(EnemyTankTest, FiresAShellFromItsBarrelIntoTheList) {
    StandingFriends({0, 0, 0});
    // Created with new because it goes into g_ObjectList, whose entries the fixture deletes.
    CEnemy* enemy = new CEnemy();
    D3DXMatrixTranslation(&enemy->AI->WorldMatrix, 0, 0, 100);
    enemy->AI->ReloadTimer = -1;
    AddObject(enemy);
    enemy->Update(&g_RenderContext);
    // The request passes from driver to tank: the tank shows it after the update, while the
    // driver's own is already cleared. Four friends and the enemy fill places 0 to 4, so the shell
    // arrives at 5.
    EXPECT_EQ(enemy->FireRequest, 1);
    EXPECT_EQ(enemy->AI->FireRequest, 0);
    ASSERT_EQ(g_ObjectList.size(), 6u);
    CObjectBase* shell = g_ObjectList[5];
    EXPECT_EQ(shell->Kind, KIND_SHELL);
    EXPECT_EQ(shell->Owner, enemy);
}

TEST_F(EnemyTankTest, ANewEnemyStandsAtItsDriversStartBeforeItsFirstUpdate) {
    CEnemy enemy;
    EXPECT_EQ(enemy.WorldMatrix._41, enemy.AI->WorldMatrix._41);
    EXPECT_EQ(enemy.WorldMatrix._43, enemy.AI->WorldMatrix._43);
    EXPECT_GE(enemy.WorldMatrix._43, 200) << "the enemies start 200 to 299 ahead, never at the origin";
}

// A start at 299 is pulled back to the limit of 293 at once rather than driven there. The matrix
// and the separate Position must agree after the same update.
TEST_F(EnemyTankTest, AStartBeyondTheFieldIsBroughtInsideInTheFirstUpdate) {
    StandingFriends({0, 0, -250});
    CEnemy enemy;
    D3DXMatrixTranslation(&enemy.AI->WorldMatrix, 10, 0, 299);
    enemy.Update(&g_RenderContext);
    EXPECT_EQ(enemy.WorldMatrix._43, 293.0f);
    EXPECT_EQ(enemy.Position.z, 293.0f);
}

// The limit of 4 is exclusive, and a destroyed tank answers 0 even at a gap of 3.
TEST_F(EnemyTankTest, CollideAnswersForLiveTanksCloserThanFour) {
    CEnemy enemy;
    CObjectBase* other = Standing(KIND_PLAYER, 0, 0, 0);
    struct Case {
        float gap;
        int destroyed;
        int answer;
    } cases[] = {{3.9f, 0, 1}, {4.0f, 0, 0}, {3.0f, 1, 0}};
    for (const Case& c : cases) {
        D3DXMatrixTranslation(&enemy.WorldMatrix, c.gap, 0, 0);
        enemy.Destroyed = c.destroyed;
        EXPECT_EQ(enemy.Collide(other), c.answer) << c.gap;
    }
    // The last case left the tank destroyed, which would give 0 by itself. Clearing it makes the
    // final check depend on the tank recognising itself at distance 0.
    enemy.Destroyed = 0;
    EXPECT_EQ(enemy.Collide(&enemy), 0);
}

// Uses real CSuport tanks where the driver tests use a bare CSuportAI, so tank and driver are
// exercised together. The hold order keeps the tanks standing unless a test gives them speed or
// another order.
class SupportTankTest : public CBattlefieldFixture {
protected:
    // Support tanks in list places 1 and 2, the player at the origin, a stand-in at place 3.
    void SetUp() override {
        CBattlefieldFixture::SetUp();
        Standing(KIND_PLAYER, 0, 0, 0);
        for (int i = 1; i <= 2; ++i) {
            CSuport* support = new CSuport();
            AddObject(support);
            support->ListIndex = i;
            // Tank and driver keep separate copies of the index, and both have to name the tank's
            // real place in the list.
            support->AI->ListIndex = i;
        }
        Standing(KIND_SUPPORT, 200, 0, 200);
        g_SupportOrder = ORDER_HOLD;
    }
    void TearDown() override {
        g_SupportOrder = ORDER_FOLLOW;
        CBattlefieldFixture::TearDown();
    }
    // The cast is valid for places 1 and 2 alone; places 0 and 3 hold plain CObjectBase objects.
    CSuport* Support(int i) { return static_cast<CSuport*>(g_ObjectList[i]); }
};

// A hit costs a support 50 of its 100 points, so the second one destroys it. PrepareBattle has to
// undo the damage, the burning and the push, because the same tank object goes on into the next
// battle.
TEST_F(SupportTankTest, TwoHitsDestroyAndTheNextBattleMakesItWhole) {
    CSuport* support = Support(1);
    support->HitState = HIT_TAKEN;
    support->Update(&g_RenderContext);
    EXPECT_EQ(support->HitPoints, 50);
    EXPECT_EQ(support->HitState, HIT_NONE);
    support->HitState = HIT_TAKEN;
    support->Update(&g_RenderContext);
    EXPECT_EQ(support->HitState, HIT_BURNING);
    EXPECT_EQ(support->Destroyed, 1);

    support->PrepareBattle();
    EXPECT_EQ(support->HitPoints, 100);
    EXPECT_EQ(support->HitState, HIT_NONE);
    EXPECT_EQ(support->Destroyed, 0);
    EXPECT_EQ(support->AI->TargetIndex, 5);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&support->PushMatrix));
}

TEST_F(SupportTankTest, TwoSupportsThreeApartArePushedOneUnitEachAndStop) {
    D3DXMatrixTranslation(&Support(1)->WorldMatrix, 10, 0, 50);
    D3DXMatrixTranslation(&Support(2)->WorldMatrix, 13, 0, 50);
    Support(1)->AI->DriveSpeed = 0.1f;
    Support(2)->AI->DriveSpeed = 0.1f;

    // Support contact answers 0 and leaves its result in PushMatrix and Bumped instead. The tanks
    // at x 10 and 13 are pushed to -1 and +1 along the line between them, which widens the gap
    // from 3 to 5.
    EXPECT_EQ(Support(1)->Collide(Support(2)), 0);
    EXPECT_EQ(Support(2)->Collide(Support(1)), 0);
    EXPECT_FLOAT_EQ(Support(1)->PushMatrix._41, -1);
    EXPECT_FLOAT_EQ(Support(2)->PushMatrix._41, 1);
    EXPECT_EQ(Support(1)->Bumped, 1);

    g_SupportOrder = ORDER_FOLLOW; // would accelerate: the bump wins
    Support(1)->AI->Drive();
    Support(2)->AI->Drive();
    EXPECT_EQ(Support(1)->AI->DriveSpeed, 0);
    EXPECT_EQ(Support(2)->AI->DriveSpeed, 0);
    // Drive uses up the bump: it stops the tank once and clears the mark, so a later update can
    // accelerate again.
    EXPECT_EQ(Support(1)->Bumped, 0);
}

// The push is applied on top of the driver's position when the tank updates. Tank 1 is drawn at 50
// - 1 = 49 while its driver stays at 50, so the push does not alter the path the driver is
// following.
TEST_F(SupportTankTest, ThePushMovesTheDrawnTankButNotItsDriver) {
    D3DXMatrixTranslation(&Support(1)->AI->WorldMatrix, 10, 0, 50);
    D3DXMatrixTranslation(&Support(1)->WorldMatrix, 10, 0, 50);
    D3DXMatrixTranslation(&Support(2)->WorldMatrix, 10, 0, 53);
    Support(1)->Collide(Support(2));
    Support(1)->Update(&g_RenderContext);
    EXPECT_FLOAT_EQ(Support(1)->AI->WorldMatrix._43, 50);
    EXPECT_FLOAT_EQ(Support(1)->WorldMatrix._43, 49);
}

// Draw moves the scroll by 0.6 of the speed, so 0.1 takes 0.5 to 0.56. Past either end it jumps to
// the opposite end and drops the remainder: 0.98 + 0.06 gives 0, not 0.04, and 0.02 - 0.06 gives
// 1.
TEST_F(SupportTankTest, TracksScrollWithTheSpeedAndWrap) {
    CSuport* support = Support(1);
    struct Case {
        float speed, before, after;
    } cases[] = {{0, 0.5f, 0.5f}, {0.1f, 0.5f, 0.56f}, {-0.1f, 0.02f, 1}, {0.1f, 0.98f, 0}};
    for (const Case& c : cases) {
        support->Speed = c.speed;
        support->TrackScroll = c.before;
        support->Draw(&g_RenderContext);
        EXPECT_FLOAT_EQ(support->TrackScroll, c.after) << c.speed << " from " << c.before;
    }
}

} // namespace
