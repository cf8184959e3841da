// The battle scene: the enemies' start positions from the generator, the phase protocol, the order of
// one update (terrain, update, contact), who can hit whom, the kill count and the decision of the
// mission, the end sequence's length, the draw rules and the release one object at a time.
#include <gtest/gtest.h>

#include <vector>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "engine/scene_phase.h"
#include "battle/battle.h"
#include "battle/battle_local.h"
#include "battle/bullet.h"
#include "battle/sky.h"
#include "battle/map.h"
#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/screen_fade.h"
#include "tests/ai_fixture.h"
#include "tests/ground_fixture.h"

namespace {

// A tank that only counts what the battle asks of it.
class CProbeTank : public CObjectBase {
public:
    explicit CProbeTank(int kind) { Kind = kind; }
    void Update(CRenderContext*) override { ++updates; }
    int Collide(CObjectBase* other) override {
        ++collides;
        return other == answersFor ? 1 : 0;
    }
    void Draw(CRenderContext*) override { ++draws; }
    void DrawEffects(CRenderContext*) override { ++effects; }
    void PrepareBattle() override { ++prepared; }

    int updates = 0, collides = 0, draws = 0, effects = 0, prepared = 0;
    CObjectBase* answersFor = nullptr;
};

class BattleTest : public CBattlefieldFixture {
protected:
    void SetUp() override {
        CBattlefieldFixture::SetUp();
        ResetBattle();
    }
    void TearDown() override {
        ReleaseBattle();
        ResetBattle();
        g_Battle.Map->SetMesh(nullptr);
        g_Sky.Mesh = nullptr; // the cache goes with the fixture
        CBattlefieldFixture::TearDown();
    }
    static void ResetBattle() {
        g_Battle.BattlePhase = PHASE_START;
        g_Battle.BattleClock = g_Battle.BattleClockSub = g_Battle.BannerRow = g_Battle.EffectsDelay = 0;
        g_KillCount = g_TrailingKillCount = 0;
        g_Battle.Banner->Tick = g_Battle.Banner->SubTick = g_Battle.Banner->Alpha = 0;
        g_Battle.Band->X = g_Battle.Band->Width = 0;
        g_Battle.Band->Tick = g_Battle.Band->SubTick = g_Battle.Band->Alpha = 0;
        g_BattleFade.Alpha = 0;
    }
    static CProbeTank* Probe(int kind) {
        CProbeTank* tank = new CProbeTank(kind);
        AddObject(tank);
        return tank;
    }
    // The player and three support tanks as probes, then six probe enemies.
    static std::vector<CProbeTank*> ProbeField() {
        std::vector<CProbeTank*> tanks{Probe(KIND_PLAYER)};
        for (int i = 0; i < 3; ++i) tanks.push_back(Probe(KIND_SUPPORT));
        for (int i = 0; i < 6; ++i) tanks.push_back(Probe(KIND_ENEMY));
        return tanks;
    }
};

TEST_F(BattleTest, TheFirstBattlePlacesItsEnemiesWhereTheGeneratorsFirstTwelveValuesSay) {
    StandingFriends({0, 0, -250});
    GameRandRestart();
    int values[12];
    for (int& value : values) value = GameRand();
    GameRandRestart();

    g_Battle.Init(&g_RenderContext);

    ASSERT_EQ(g_ObjectList.size(), 10u);
    for (int i = 0; i < 6; ++i) {
        auto* enemy = dynamic_cast<CEnemy*>(g_ObjectList[4 + i]);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->AI->WorldMatrix._41, static_cast<float>(values[2 * i] % 200 - 100)) << i;
        EXPECT_EQ(enemy->AI->WorldMatrix._42, 0.0f) << i;
        EXPECT_EQ(enemy->AI->WorldMatrix._43, static_cast<float>(values[2 * i + 1] % 100 + 200)) << i;
    }
}

TEST_F(BattleTest, TheFirstUpdateOnlyBlacksOutAndRunsThenTheClockAndOpeningFadeAdvance) {
    std::vector<CProbeTank*> tanks = ProbeField();
    g_Battle.Init(&g_RenderContext); // six real enemies more
    D3DXMATRIX enemyStart = g_ObjectList[10]->WorldMatrix;

    EXPECT_EQ(UpdateBattle(), PHASE_RUN);
    EXPECT_EQ(g_BattleFade.Alpha, 255);
    EXPECT_EQ(tanks[0]->updates, 0);
    EXPECT_TRUE(g_ObjectList[10]->WorldMatrix == enemyStart);

    for (int update = 1; update <= 51; ++update) UpdateBattle();
    EXPECT_EQ(g_BattleFade.Alpha, 0);
    EXPECT_EQ(tanks[0]->updates, 51);
    for (int update = 52; update <= 101; ++update) UpdateBattle();
    EXPECT_EQ(g_Battle.BattleClock, 0);
    UpdateBattle();
    EXPECT_EQ(g_Battle.BattleClock, 1); // one tick per 102 updates
    EXPECT_EQ(g_Battle.BattleClockSub, 0);
}

TEST_F(BattleTest, EveryTankIsUpdatedAndContactStopsAtTheFirstAnswer) {
    CGroundFixture ground(device, [](float, float) { return 1.0f; });
    g_Battle.Map->SetMesh(ground.Mesh());
    std::vector<CProbeTank*> tanks = ProbeField();
    for (CProbeTank* tank : tanks) tank->Position.y = 5;
    tanks[5]->Removed = 1;
    tanks[5]->Position.y = 7;
    tanks[2]->answersFor = tanks[1];

    UpdateTanks(CollectTanks());

    for (CProbeTank* tank : tanks) EXPECT_EQ(tank->updates, 1);
    EXPECT_EQ(tanks[2]->collides, 2); // the player, then support 1, which answered
    EXPECT_EQ(tanks[3]->collides, 10);
    EXPECT_FLOAT_EQ(tanks[0]->Position.y, 1.4f);
    EXPECT_EQ(tanks[5]->Position.y, 7); // removed: no longer put on the terrain
    EXPECT_EQ(tanks[5]->collides, 10);
}

// Who can hit whom: a shell hits when it flies within 3 of a live tank that is not its firer's side.
TEST_F(BattleTest, ShellsHitOnlyTheOtherSideAndThePlayersShellsHitSupportsToo) {
    struct Case {
        int owner, target;
        bool hits;
    } cases[] = {
        {KIND_PLAYER, KIND_SUPPORT, true},  {KIND_PLAYER, KIND_ENEMY, true},
        {KIND_SUPPORT, KIND_PLAYER, false}, {KIND_SUPPORT, KIND_SUPPORT, false},
        {KIND_SUPPORT, KIND_ENEMY, true},   {KIND_ENEMY, KIND_PLAYER, true},
        {KIND_ENEMY, KIND_SUPPORT, true},   {KIND_ENEMY, KIND_ENEMY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner << " target " << c.target);
        ClearList();
        CObjectBase* owner = Standing(c.owner, 100, 0, 100);
        CObjectBase* target = Standing(c.target, 0, 0, 0);
        CBullet* shell = new CBullet();
        shell->Owner = owner;
        D3DXMatrixTranslation(&shell->WorldMatrix, 2.9f, 0, 0);
        AddObject(shell);

        const ShellHits hits = ResolveShellHits(CollectByKind(KIND_SHELL), CollectTanks());

        EXPECT_EQ(target->HitState, c.hits ? HIT_TAKEN : HIT_NONE);
        EXPECT_EQ(shell->HitState, c.hits ? HIT_TAKEN : HIT_NONE);
        EXPECT_EQ(owner->HitState, HIT_NONE);
        // What the HUD is handed: who hit whom.
        ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
        if (c.hits) {
            EXPECT_EQ(hits[0].shooter, owner);
            EXPECT_EQ(hits[0].target, target);
        }
    }
}

TEST_F(BattleTest, ADestroyedTankIsNotHitAndTheShellFliesOn) {
    CObjectBase* owner = Standing(KIND_PLAYER, 100, 0, 100);
    CObjectBase* wreck = Standing(KIND_ENEMY, 0, 0, 0);
    wreck->Destroyed = 1;
    wreck->HitState = HIT_BURNING;
    CBullet* shell = new CBullet();
    shell->Owner = owner;
    AddObject(shell);

    ResolveShellHits(CollectByKind(KIND_SHELL), CollectTanks());

    EXPECT_EQ(wreck->HitState, HIT_BURNING);
    EXPECT_EQ(shell->HitState, HIT_NONE);
}

// Kills per update → the trailing count after the update and whether the mission is then decided.
TEST_F(BattleTest, TheSixthKillDecidesAtOnceUnlessTheLastTwoFallTogether) {
    struct Step {
        int destroyed; // enemies destroyed by the end of the update
        int trailing;
        bool decided;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"the sixth falls alone",
         {{1, 1, false}, {5, 2, false}, {5, 3, false}, {5, 4, false}, {5, 5, false}, {6, 6, true}}},
        {"fifth and sixth together",
         {{4, 1, false}, {4, 2, false}, {4, 3, false}, {4, 4, false}, {6, 5, false}, {6, 6, true}}},
        {"all six at once",
         {{6, 1, false}, {6, 2, false}, {6, 3, false}, {6, 4, false}, {6, 5, false}, {6, 6, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearList();
        ResetBattle();
        std::vector<CProbeTank*> tanks = ProbeField();
        for (const Step& step : c.steps) {
            for (int i = 0; i < step.destroyed; ++i) tanks[4 + i]->Destroyed = 1;
            CountKills(g_Battle);
            AdvanceTrailingCount();
            EXPECT_EQ(g_KillCount, step.destroyed);
            EXPECT_EQ(g_Battle.KillCount, step.destroyed);
            EXPECT_EQ(g_TrailingKillCount, step.trailing);
            EXPECT_EQ(MissionDecided(), step.decided);
        }
    }
}

TEST_F(BattleTest, TheBurningPlayerLosesTheMission) {
    std::vector<CProbeTank*> tanks = ProbeField();
    EXPECT_FALSE(MissionDecided());
    tanks[1]->HitState = HIT_BURNING; // a support tank lost is no defeat
    EXPECT_FALSE(MissionDecided());
    tanks[0]->HitState = HIT_BURNING;
    EXPECT_TRUE(MissionDecided());
}

// From the deciding update: banner and band wait 100 ticks of three updates, the band opens and closes
// (ticks 101 … 358 and back), then the fade rises by 3 to black; the phase ends in the update after.
TEST_F(BattleTest, TheEndSequenceLastsTwelveHundredSixtyNineUpdatesAndShowsTheOutcome) {
    struct Case {
        const char* name;
        bool lost;
        int bannerRow, clock;
    } cases[] = {{"won", false, 0, 7}, {"lost", true, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearList();
        ResetBattle();
        std::vector<CProbeTank*> tanks = ProbeField();
        g_Battle.BattlePhase = PHASE_RUN;
        g_Battle.BattleClock = 7;
        if (c.lost) tanks[0]->HitState = HIT_BURNING;
        for (int i = 4; i < 10; ++i) tanks[i]->Destroyed = tanks[i]->KillCounted = c.lost ? 0 : 1;
        g_KillCount = g_TrailingKillCount = c.lost ? 0 : 6;

        int updates = 0;
        int shownFully = 0;
        while (UpdateBattle() == PHASE_RUN && updates < 5000) {
            ++updates;
            if (g_Battle.Banner->Alpha == 255) ++shownFully;
        }
        EXPECT_EQ(updates + 1, 1269);
        EXPECT_EQ(g_BattleFade.Alpha, 255);
        EXPECT_EQ(g_Battle.BannerRow, c.bannerRow);
        EXPECT_EQ(g_Battle.BattleClock, c.clock);
        EXPECT_GT(shownFully, 600);
        EXPECT_EQ(tanks[0]->updates, 1269); // the tanks keep going meanwhile
    }
}

TEST_F(BattleTest, DrawsTheOthersTanksWhileStandingAndEffectsFromTheHundredFiftySecondDraw) {
    std::vector<CProbeTank*> tanks = ProbeField();
    tanks[6]->Removed = 1;
    for (int draw = 1; draw <= 151; ++draw) g_Battle.Draw(&g_RenderContext);
    EXPECT_EQ(tanks[0]->draws, 0); // the sequencer draws the player
    EXPECT_EQ(tanks[1]->draws, 151);
    EXPECT_EQ(tanks[6]->draws, 0);
    EXPECT_EQ(tanks[6]->effects, 0);
    g_Battle.Draw(&g_RenderContext);
    for (CProbeTank* tank : tanks) EXPECT_EQ(tank->effects, 1); // removed ones too
}

TEST_F(BattleTest, ReleaseDeletesOneFinishedObjectPerCallAndDropsTheShellsInFlight) {
    std::vector<CProbeTank*> tanks = ProbeField();
    CBullet* flying = new CBullet();
    flying->Owner = tanks[5];
    AddObject(flying);

    ReleaseBattle();
    EXPECT_EQ(g_ObjectList.size(), 10u); // the first enemy went
    EXPECT_EQ(flying->Removed, 1);
    EXPECT_EQ(flying->HitState, HIT_FINISHED);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tanks[i]->prepared, 1);

    int calls = 1;
    while (g_ObjectList.size() > 4 && calls < 20) {
        ReleaseBattle();
        ++calls;
    }
    EXPECT_EQ(calls, 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_ObjectList[static_cast<std::size_t>(i)], tanks[static_cast<std::size_t>(i)]);
    ReleaseBattle(); // nothing left to delete: harmless
    EXPECT_EQ(g_ObjectList.size(), 4u);
}

} // namespace
