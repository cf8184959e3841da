// Scripted headless runs of whole battles, checked through their traces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/battle_script.h"
#include "tests/run_game.h"
#include "tests/script_lines.h"
#include "tests/trace_reader.h"

namespace {

constexpr int KIND_SHELL = 3;

TEST(PlayerDriveScript, RampsCoastsCancelsAndStaysInTheField) {
    BattleScript battle("player_drive", "player_drive.script", 1870);
    ASSERT_BATTLE(battle);
    auto speed = [&](int f) { return battle[f].Num("objects.0.speed"); };

    EXPECT_EQ(speed(150), 0) << "coasted to rest after the intro";
    // 200 updates of W from rest.
    EXPECT_NEAR(speed(250), 0.16, 1e-5);
    EXPECT_EQ(speed(450), 0) << "coasted to rest again";
    for (int f = 451; f <= 550; ++f) ASSERT_NEAR(speed(f), 0, 1e-6) << "battle frame " << f;
    EXPECT_EQ(battle[651].Num("order"), 1) << "the support tanks hold";

    int reachedEdge = 0;
    for (int f = 1; f <= battle.Frames(); ++f) {
        double x = battle[f].Num("objects.0.x"), z = battle[f].Num("objects.0.z");
        ASSERT_LE(std::fabs(x), 293) << "battle frame " << f;
        ASSERT_LE(std::fabs(z), 293) << "battle frame " << f;
        if (x == -293 && reachedEdge == 0) reachedEdge = f;
    }
    ASSERT_GT(reachedEdge, 0) << "never reached x = -293";
    // Held against the edge for the rest of the drive, still at full speed.
    EXPECT_LT(reachedEdge, 1800);
    EXPECT_EQ(battle[1860].Num("objects.0.x"), -293);
    EXPECT_NEAR(battle[1860].Num("objects.0.speed"), 0.16, 0.001);
}

TEST(PlayerFireScript, HeldFireShootsEveryHundredSeventyFourFramesAndAShellLasts311Updates) {
    BattleScript battle("player_fire", "player_fire.script", 420);
    ASSERT_BATTLE(battle);
    EXPECT_EQ(battle[6].Num("camera.pitch"), -15);

    std::vector<int> shots; // battle frames in which the number of shells grew
    for (int f = 2; f <= battle.Frames() - 1; ++f)
        if (battle.OfKind(f, KIND_SHELL).size() > battle.OfKind(f - 1, KIND_SHELL).size()) shots.push_back(f);
    // 348 updates apart at reload level 1.
    EXPECT_EQ(shots, (std::vector<int>{10, 184, 358}));

    // The first shell leaves in the first update of frame 10; its 311th update is the second update of
    // frame 165, which marks it removed; the garage's clean-up deletes it at the start of frame 166.
    ASSERT_EQ(battle.OfKind(164, KIND_SHELL).size(), 1u);
    int shell = battle.OfKind(164, KIND_SHELL)[0];
    EXPECT_EQ(battle[164].At("objects").items[shell].Num("removed"), 0);
    EXPECT_EQ(battle[165].At("objects").items[shell].Num("removed"), 1);
    EXPECT_EQ(battle.OfKind(166, KIND_SHELL).size(), 0u);

    // The shot of the first update of frame 10 lights the flash for six updates and starts the smoke,
    // whose spawn passes in updates 4, 8, … of the shot fill its eighteen particles by update 24.
    auto effect = [&](int f, const char* field) {
        return battle[f].Num(std::string("objects.0.effects.") + field);
    };
    EXPECT_EQ(effect(9, "flash"), 0);
    EXPECT_EQ(effect(10, "flash"), 2);
    EXPECT_EQ(effect(12, "flash"), 6);
    EXPECT_EQ(effect(13, "flash"), 0);
    EXPECT_EQ(effect(9, "smoke"), 0);
    EXPECT_EQ(effect(20, "smoke"), 15);
    EXPECT_EQ(effect(21, "smoke"), 18);
}

TEST(PlayerViewScript, MouseLookToggleZoomAndOrders) {
    BattleScript battle("player_view", "player_view.script", 110);
    ASSERT_BATTLE(battle);
    auto camera = [&](int f, const char* field) { return battle[f].Num(std::string("camera.") + field); };

    EXPECT_EQ(camera(4, "yaw"), 0);
    EXPECT_EQ(camera(5, "yaw"), 10);
    EXPECT_EQ(camera(6, "yaw"), 10) << "a pixel per frame is ignored";
    EXPECT_EQ(camera(6, "pitch"), 0);

    EXPECT_EQ(camera(10, "fov"), 25);
    EXPECT_EQ(camera(20, "fov"), 60);
    EXPECT_EQ(camera(29, "outside"), 0);
    for (int f = 30; f <= 59; ++f) ASSERT_EQ(camera(f, "outside"), 1) << "battle frame " << f;
    EXPECT_EQ(camera(50, "fov"), 60) << "no zoom outside";
    EXPECT_EQ(camera(60, "outside"), 0);
    EXPECT_EQ(camera(70, "fov"), 25);
    EXPECT_EQ(camera(80, "outside"), 1);
    EXPECT_EQ(camera(80, "fov"), 60) << "going outside drops the zoom";

    EXPECT_EQ(battle[89].Num("order"), 0);
    EXPECT_EQ(battle[90].Num("order"), 3);
    EXPECT_EQ(battle[100].Num("order"), 2) << "with 1 and 3 held, 3 wins";
}

} // namespace

// The support orders and a lost battle, in one run: the first battle of a run, the four orders given in
// turn (battle frames 300 … 1500), then a drive into the enemies until the player's tank burns.
namespace {

class COrdersRun {
public:
    explicit COrdersRun(const BattleScript& battle) : battle_(battle) {}

    const TraceValue& operator[](int f) const { return battle_[f]; }
    static std::string Tank(int i, const char* field) { return "objects." + std::to_string(i) + "." + field; }
    double Num(int f, int i, const char* field) const { return battle_[f].Num(Tank(i, field)); }
    // Where tank i stands relative to the player in battle frame f.
    double RelX(int f, int i) const { return Num(f, i, "x") - Num(f, 0, "x"); }
    double RelZ(int f, int i) const { return Num(f, i, "z") - Num(f, 0, "z"); }
    bool Alive(int f, int i) const { return battle_[f].Num(Tank(i, "hit")) < 2; }
    template <typename Test> int FirstFrame(int from, Test test) const {
        for (int f = from; f <= battle_.Frames(); ++f)
            if (test(battle_[f])) return f;
        return 0;
    }
    int Frames() const { return battle_.Frames(); }

private:
    const BattleScript& battle_;
};

// The game's generator replayed on its own: the classic C runtime's constants from state 1.
class CReplayedRand {
public:
    explicit CReplayedRand(long long skip = 0) {
        for (long long i = 0; i < skip; ++i) Next();
    }
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    unsigned state_ = 1;
};

// The six enemies of a battle stand where the generator's next twelve values put them (x = r % 200 −
// 100, then z = r % 100 + 200), `drawsBefore` values into the sequence. In the first running frame each
// has made one step of 0.03 and turned at most 1°.
void ExpectEnemiesWhereTheGeneratorPutsThem(const TraceValue& firstRunningFrame, long long drawsBefore) {
    CReplayedRand rand(drawsBefore);
    std::vector<const TraceValue*> enemies;
    for (const TraceValue& object : firstRunningFrame.At("objects").items)
        if (object.Num("kind") == 2) enemies.push_back(&object);
    ASSERT_EQ(enemies.size(), 6u);
    for (int e = 0; e < 6; ++e) {
        double x = rand.Next() % 200 - 100;
        double z = rand.Next() % 100 + 200;
        EXPECT_NEAR(enemies[e]->Num("x"), x, 0.03 * std::sin(0.0175) + 1e-4) << "enemy " << e;
        EXPECT_NEAR(enemies[e]->Num("z"), z + 0.03, 1e-3) << "enemy " << e;
    }
}

void ExpectAColumnBehindThePlayer(const COrdersRun& run, int f) {
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(run.RelX(f, i), 0, 1) << "support " << i;
        double leader = i == 1 ? 0 : run.RelZ(f, i - 1);
        EXPECT_LT(run.RelZ(f, i), leader) << "support " << i << " is behind the tank it follows";
    }
    EXPECT_GT(run.Num(f, 1, "speed"), 0.16) << "the first support catches up at its fast speed";
}

void ExpectStoppedWhileThePlayerDrivesOn(const COrdersRun& run, int from, int to) {
    for (int f = from; f <= to; ++f) {
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(run.Num(f, i, "speed"), 0) << "battle frame " << f << " support " << i;
            EXPECT_EQ(run.Num(f, i, "z"), run.Num(from, i, "z")) << "battle frame " << f << " support " << i;
            EXPECT_EQ(run.Num(f, i, "heading"), run.Num(from, i, "heading"))
                << "a stopped support does not turn; battle frame " << f << " support " << i;
        }
    }
    EXPECT_GT(run.Num(to, 0, "z") - run.Num(from, 0, "z"), 10);
}

// Supports 1 and 3 take stations 15 off at 135° and 225° from the player's heading (0 here: right and
// left behind it), support 2 one 30 straight behind; each brakes within 20 of its station.
void ExpectTheV(const COrdersRun& run, int f) {
    ASSERT_EQ(run.Num(f, 0, "heading"), 0);
    const double stations[3][2] = {{10.61, -10.61}, {0, -30}, {-10.61, -10.61}};
    for (int i = 1; i <= 3; ++i) {
        if (!run.Alive(f, i)) continue;
        double off = std::hypot(run.RelX(f, i) - stations[i - 1][0], run.RelZ(f, i) - stations[i - 1][1]);
        EXPECT_LT(off, 24) << "support " << i;
    }
    EXPECT_GT(run.RelX(f, 1), 5);
    EXPECT_LT(run.RelX(f, 3), -5);
    EXPECT_LT(run.RelZ(f, 2), std::min(run.RelZ(f, 1), run.RelZ(f, 3)));
}

void ExpectSlowWandering(const COrdersRun& run, int from, int to) {
    const double roaming = 0.04 + 1.5 * 0.0016; // the pace and its largest overshoot
    for (int i = 1; i <= 3; ++i) {
        if (!run.Alive(to, i)) continue;
        for (int f = from; f <= to; ++f) EXPECT_LE(run.Num(f, i, "speed"), roaming) << f << " support " << i;
        double moved = std::hypot(run.Num(to, i, "x") - run.Num(from, i, "x"),
                                  run.Num(to, i, "z") - run.Num(from, i, "z"));
        EXPECT_GT(moved, 5) << "support " << i;
        EXPECT_LT(moved, (to - from) * 2 * roaming) << "support " << i;
    }
}

// Lost once the player's tank burns: banner row 2 and the clock at 0 from then on; the banner waits 100
// ticks of three updates, the band opens and closes, the fade goes to black, and the battle reports its
// end 1269 updates (634 frames) after the deciding update. The result screen then deletes the removed
// objects, at most two a frame (the battle's release and the garage's), down to the four standing tanks.
void ExpectDefeatAndItsEndSequence(const COrdersRun& run, int from) {
    const int burning = run.FirstFrame(from, [](const TraceValue& f) { return f.Num("objects.0.hit") == 2; });
    ASSERT_GT(burning, 0) << "the player's tank never burned";
    const int end = run.FirstFrame(burning, [](const TraceValue& f) { return f.Num("phase.battle") == 2; });
    ASSERT_EQ(end, burning + 634);
    ASSERT_GE(run.Frames(), end + 40);

    double bannerFull = 0, bannerLowest = 0, bandLeftmost = 0, bandDarkest = 0;
    for (int f = burning; f <= end; ++f) {
        EXPECT_EQ(run[f].Num("clock"), 0) << f;
        EXPECT_EQ(run[f].Num("battleScreen.bannerRow"), 2) << f;
        bannerFull += run[f].Num("battleScreen.bannerAlpha") == 255;
        bannerLowest = std::max(bannerLowest, run[f].Num("battleScreen.bannerY"));
        bandLeftmost = std::min(bandLeftmost, run[f].Num("battleScreen.bandX"));
        bandDarkest = std::max(bandDarkest, run[f].Num("battleScreen.bandAlpha"));
    }
    EXPECT_EQ(run[burning + 140].Num("battleScreen.bannerAlpha"), 0) << "still waiting for tick 101";
    EXPECT_GT(bannerFull, 300);
    EXPECT_EQ(bannerLowest, 192);
    EXPECT_EQ(bandLeftmost, -321);
    EXPECT_EQ(bandDarkest, 200);
    EXPECT_EQ(run[end].Num("battleScreen.fade"), 255);
    EXPECT_LT(run[end - 43].Num("battleScreen.fade"), 255);
    EXPECT_EQ(run[end + 1].Num("phase.battle"), 3);

    std::size_t before = run[end].At("objects").items.size();
    for (int f = end + 1; f <= end + 40; ++f) {
        std::size_t count = run[f].At("objects").items.size();
        EXPECT_LE(before - count, 2u) << f;
        before = count;
    }
    ASSERT_EQ(before, 4u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(run.Num(end + 40, i, "hp"), 100) << "made whole for the next battle";
}

// The bar's right edge as the status panel computes it, in single precision.
int BarRight(float fraction) {
    return static_cast<int>(fraction * 152.0f + 38.0f);
}

// The hit-point bar follows every hit of 10 until the tank burns, and each hit lights the damage mark of
// the enemy that fired, fresh (255 less a draw or two of 5).
void ExpectTheHudToFollowEveryHit(const COrdersRun& run, int burning) {
    auto hp = [&](int f) { return static_cast<int>(run.Num(f, 0, "hp")); };
    auto freshestMark = [&](int f) {
        double alpha = 0;
        for (const TraceValue& mark : run[f].At("hud.damageMarks").items)
            alpha = std::max(alpha, mark.number);
        return alpha;
    };
    EXPECT_EQ(run[1].Num("hud.hpRight"), 190);
    int hits = 0;
    for (int f = 2; f <= burning; ++f) {
        ASSERT_EQ(run[f].Num("hud.hpRight"), BarRight(static_cast<float>(hp(f)) / 100.0f)) << f;
        if (hp(f) == hp(f - 1)) continue;
        ++hits;
        ASSERT_EQ(hp(f), hp(f - 1) - 10) << "battle frame " << f;
        EXPECT_GE(freshestMark(f), 245) << "battle frame " << f;
    }
    EXPECT_EQ(hits, 10) << "from 100 hit points to none";
    EXPECT_EQ(run[burning].Num("hud.hpRight"), 38);
}

// Long enough for the player's tank, left among the enemies, to burn (after about 10 700 battle frames)
// and for the end sequence that follows.
constexpr int DEFEAT_FRAMES = 12000;

TEST(SupportOrdersScript, EachOrderMovesTheSupportsItsWayAndTheBurningPlayerLosesTheBattle) {
    BattleScript battle("support_orders_then_defeat", "support_orders_then_defeat.script", DEFEAT_FRAMES);
    ASSERT_BATTLE(battle);
    COrdersRun run(battle);
    {
        SCOPED_TRACE("enemy starts");
        // Nothing draws from the generator before the first battle.
        ExpectEnemiesWhereTheGeneratorPutsThem(run[1], 0);
    }
    {
        SCOPED_TRACE("follow");
        ExpectAColumnBehindThePlayer(run, 499);
        for (int i = 1; i <= 3; ++i) {
            const int target = static_cast<int>(run.Num(499, i, "target"));
            EXPECT_EQ(run.Num(499, target, "kind"), 2) << "support " << i << " aims at an enemy";
        }
    }
    {
        SCOPED_TRACE("hold");
        ExpectStoppedWhileThePlayerDrivesOn(run, 660, 699);
    }
    {
        SCOPED_TRACE("escort");
        ExpectTheV(run, 1299);
    }
    {
        SCOPED_TRACE("roam");
        ExpectSlowWandering(run, 1360, 1499);
    }
    {
        SCOPED_TRACE("defeat");
        ExpectDefeatAndItsEndSequence(run, 1500);
    }
    {
        SCOPED_TRACE("hud");
        const int burning =
            run.FirstFrame(1, [](const TraceValue& f) { return f.Num("objects.0.hit") == 2; });
        ASSERT_GT(burning, 0);
        ExpectTheHudToFollowEveryHit(run, burning);
    }
}

// The result screen after a lost battle, with Enter held from its first update: 44 updates of slide-in,
// 101 of waiting, 44 of slide-out and the one that pays, so it ends on its 190th; a lost mission pays
// nothing, the points kept from the save stay as they were, and the garage follows.
TEST(ResultScript, EnterHeldFromItsStartEndsOnItsUpdate190) {
    BattleScript defeat("result_probe", "support_orders_then_defeat.script", DEFEAT_FRAMES, "", "",
                        [](const TraceValue& f) { return f.Num("phase.battle") == 2; });
    ASSERT_BATTLE(defeat);
    int end = 0;
    for (int f = 1; f <= defeat.Frames() && end == 0; ++f)
        if (defeat[f].Num("phase.battle") == 2) end = f;
    ASSERT_GT(end, 0) << "the battle never ended";

    const int first = end + 1; // the result screen's first update
    BattleScript held("result_enter_held", "support_orders_then_defeat.script", first + 200,
                      std::to_string(first) + " down RETURN\n", Int32Bytes({5000, 1, 1, 1, 1, 1, 1}));
    ASSERT_BATTLE(held);
    EXPECT_EQ(held[first].Num("phase.result"), 1);
    EXPECT_EQ(held[first + 188].Num("phase.result"), 1) << "update 189 still runs";
    EXPECT_EQ(held[first + 189].Num("phase.result"), 2) << "update 190 ends the screen";
    EXPECT_EQ(held[first + 189].Num("resultScreen.reward"), 0);
    for (int f = first; f <= first + 200; ++f) EXPECT_EQ(held[f].Num("money"), 5000) << f;
    EXPECT_EQ(held[first + 190].Num("phase.menu"), 1) << "the garage runs from the next frame";
}

} // namespace

// The smoke columns and the random sequence over two battles: the defeat run, then Enter every second
// through the result screen and the garage into the next battle.
namespace {

// The smoke column's rule on its own: while its tank burns, a delay counts to 20 and the next burning
// update wakes the first of ten free puffs (two values of the sequence); every puff in use rises 0.02 a
// step, in single precision, and is freed in the update after it reached 6.
struct CColumnRule {
    int delay = 0;
    float rise[10] = {};
    bool used[10] = {};
    int spawns = 0;

    void Update(bool burning) {
        if (burning) {
            if (delay < 20) {
                ++delay;
            } else {
                for (int i = 0; i < 10; ++i)
                    if (!used[i]) {
                        used[i] = true;
                        ++spawns;
                        break;
                    }
                delay = 0;
            }
        }
        for (int i = 0; i < 10; ++i) {
            if (!used[i]) continue;
            if (rise[i] >= 6)
                used[i] = false, rise[i] = 0;
            else
                rise[i] += 0.02f;
        }
    }
    int InUse() const { return static_cast<int>(std::count(used, used + 10, true)); }
};

// One tank's column followed through the trace. A frame holds two updates; in the frame in which the
// tank starts or stops burning, or the battle starts or stops running, the trace does not say which of
// them burned, so each split is tried and the one that leaves the column as the trace shows it is kept.
// In every other burning frame both updates burn, and the rule must match as it stands.
class CColumnFollower {
public:
    // False when no split of this frame leads to the traced column.
    bool Frame(const TraceValue& tank, bool wasBurning, bool battleSteady) {
        const bool burning = tank.Num("hit") == 2;
        const int delay = tank.Int("effects.fumeDelay"), inUse = tank.Int("effects.fume");
        if (!burning && !wasBurning) return true; // nothing spawns; the column only dies down
        std::vector<std::vector<bool>> splits;
        if (burning && wasBurning && battleSteady)
            splits = {{true, true}};
        else
            splits = {{true, true}, {false, true}, {true, false}, {false, false}};
        for (const std::vector<bool>& split : splits) {
            CColumnRule tried = rule_;
            for (bool b : split) tried.Update(b);
            if (tried.delay == delay && tried.InUse() == inUse) {
                rule_ = tried;
                return true;
            }
        }
        return false;
    }
    int Spawns() const { return rule_.spawns; }

private:
    CColumnRule rule_;
};

TEST(SmokeColumnScript, BurningTanksDrawTwoValuesPerPuffAndTheNextBattlesEnemiesStandWhereTheSequenceSays) {
    std::string enterEverySecond;
    for (int f = DEFEAT_FRAMES - 600; f <= DEFEAT_FRAMES + 3000; f += 60)
        enterEverySecond += std::to_string(f) + " tap RETURN\n";
    BattleScript run("smoke_columns_two_battles", "support_orders_then_defeat.script", DEFEAT_FRAMES + 3600,
                     enterEverySecond);
    ASSERT_BATTLE(run);

    int firstEnd = 0, secondIntro = 0, secondStart = 0;
    for (int f = 1; f <= run.Frames() && secondStart == 0; ++f) {
        if (firstEnd == 0 && run[f].Num("phase.battle") != 1) firstEnd = f;
        if (firstEnd > 0 && secondIntro == 0 && run[f].Num("phase.intro") != 3) secondIntro = f;
        if (secondIntro > 0 && BattleRuns(run[f])) secondStart = f;
    }
    ASSERT_GT(firstEnd, 0) << "the first battle never ended";
    ASSERT_GT(secondStart, 0) << "the second battle never ran";

    // The columns of the first battle: the player's and the support tanks' by their places in the list,
    // the enemies' by where their wrecks stand (a wreck does not move, and finished ones leave the list).
    std::map<std::string, CColumnFollower> columns;
    std::map<std::string, bool> burningBefore;
    std::map<std::string, int> burnedFrames;
    for (int f = 1; f < firstEnd; ++f) {
        const std::vector<TraceValue>& objects = run[f].At("objects").items;
        const bool steady = f > 1 && run[f - 1].Num("phase.battle") == 1 && run[f].Num("phase.battle") == 1;
        for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
            const TraceValue& tank = objects[i];
            if (tank.Num("kind") == KIND_SHELL) continue;
            std::string key = i < 4 ? std::to_string(i)
                                    : std::to_string(tank.Num("x")) + "," + std::to_string(tank.Num("z"));
            if (i >= 4 && tank.Num("hit") < 2) continue; // a live enemy's column is still empty
            bool wasBurning = burningBefore[key];
            if (tank.Num("hit") == 2) ++burnedFrames[key];
            ASSERT_TRUE(columns[key].Frame(tank, wasBurning, steady))
                << "battle frame " << f << ", tank " << i << ": the column is not where the rule puts it";
            burningBefore[key] = tank.Num("hit") == 2;
        }
    }
    EXPECT_GE(burnedFrames.size(), 5u) << "the run burns several tanks";
    EXPECT_GT(burnedFrames["0"], 300) << "the player's tank burns through the end of the battle";
    int puffs = 0;
    for (const auto& [key, column] : columns) puffs += column.Spawns();
    EXPECT_GT(puffs, 50);

    // Every value drawn before the second battle is armed (at the start of its intro's first frame), the
    // columns' two per puff among them, puts its enemies.
    const auto drawn = static_cast<long long>(run[secondIntro - 1].Num("randDraws"));
    EXPECT_GE(drawn, 12 + 2 * puffs);
    ExpectEnemiesWhereTheGeneratorPutsThem(run[secondStart], drawn);
}

} // namespace

// The battle HUD through the trace: the status bars against the player's state, the pieces each view
// shows, and the resources every battle takes and gives back.
namespace {

TEST(HudScript, TheReloadBarIsEmptyAfterAShotAndRefillsOver348Updates) {
    BattleScript battle("hud_reload", "hud_reload.script", 260);
    ASSERT_BATTLE(battle);
    auto reload = [&](int f) { return battle[f].Int("objects.0.reload"); };
    auto bar = [&](int f) { return battle[f].Int("hud.reloadRight"); };

    EXPECT_EQ(bar(9), 190) << "loaded before the shot";
    ASSERT_GT(reload(10), 340) << "the shot leaves in frame 10";
    EXPECT_EQ(bar(10), 38);
    int half = 0, full = 0;
    for (int f = 10; f <= battle.Frames(); ++f) {
        const float left = static_cast<float>(std::max(reload(f), 0));
        ASSERT_EQ(bar(f), BarRight(1.0f - left / 348.0f)) << "battle frame " << f;
        if (f > 10) {
            ASSERT_GE(bar(f), bar(f - 1)) << "battle frame " << f;
        }
        if (half == 0 && reload(f) <= 174) half = f;
        if (full == 0 && reload(f) <= 0) full = f;
    }
    EXPECT_EQ(bar(half), 114);
    EXPECT_EQ(full - 10, 173) << "346 updates after the end of the shot's frame";
    for (int f = full; f <= battle.Frames(); ++f) ASSERT_EQ(bar(f), 190) << "battle frame " << f;
}

// H held from battle frame 30 to 40 takes the view outside until the tap in frame 60 brings it back.
// The battle draws with the view its frame began with: the camera's flag of the frame before.
TEST(HudScript, TheOutsideViewShowsOnlyThePanelAndDamageMarksAndStopsTheSweep) {
    BattleScript battle("hud_view", "player_view.script", 90);
    ASSERT_BATTLE(battle);
    const std::vector<int> everything(9, 1);
    const std::vector<int> panelAndMarks = {0, 0, 0, 0, 0, 0, 0, 1, 1};
    auto shown = [&](int f) {
        std::vector<int> pieces;
        for (const TraceValue& piece : battle[f].At("hud.shown").items)
            pieces.push_back(static_cast<int>(piece.number));
        return pieces;
    };
    auto sweep = [&](int f) { return battle[f].Num("hud.sweep"); };
    for (int f = 2; f <= 79; ++f) {
        ASSERT_EQ(battle[f].Num("hud.draws"), battle[f - 1].Num("hud.draws") + 1) << "battle frame " << f;
        const bool outside = battle[f - 1].Num("camera.outside") == 1;
        EXPECT_EQ(shown(f), outside ? panelAndMarks : everything) << "battle frame " << f;
        const double turned = std::fmod(sweep(f) - sweep(f - 1) + 361, 361);
        EXPECT_EQ(turned, outside ? 0 : 1) << "battle frame " << f;
    }
    ASSERT_EQ(battle[44].Num("camera.outside"), 1) << "the script expects the outside view here";
    EXPECT_LT(battle[45].Num("device.spriteDraws"), battle[25].Num("device.spriteDraws") - 7)
        << "the frame, reticle, barrel line, hull symbol, compass, scope, sweep and hit mark are gone";
}

// Two battles from the title, each left through the quit dialog: each loads its own HUD and gives it
// back, so the device holds the same resources at the same point of either battle and on the title
// after either. Probes find the frames where the title starts again and the second battle runs, since
// the way in counts its frames from the title's first.
class TwoBattles {
public:
    // `name` names the runs' folders: tests running at once each need their own.
    explicit TwoBattles(const std::string& name) {
        BattleScript probe(name + "_quit_probe", "hud_quit_to_title.script", 140);
        if (!probe.Ready() || (back_ = TitleAgain(probe, 100)) == 0) return;
        const std::string again = Shifted("into_battle.script", back_);
        BattleScript second(name + "_second_probe", "hud_quit_to_title.script", back_ + 1500, again);
        if (!second.Ready() || (second_ = SecondBattle(second)) == 0) return;
        run_ = std::make_unique<BattleScript>(name + "_two_battles", "hud_quit_to_title.script", second_ + 200,
                                              again + Shifted("hud_quit_to_title.script", second_));
        if (run_->Ready()) backAgain_ = TitleAgain(*run_, second_ + 100);
    }
    bool Ready() const { return run_ && run_->Ready() && backAgain_ > 0; }
    const BattleScript& Run() const { return *run_; }
    int Back() const { return back_; }
    int Second() const { return second_; }
    int BackAgain() const { return backAgain_; }

private:
    // The script's lines with their frames moved to start at battle frame `first`.
    static std::string Shifted(const std::string& name, int first) {
        std::string text;
        for (const ScriptLine& line : ReadScriptLines(name))
            text += std::to_string(line.frame + first - 1) + line.rest + "\n";
        return text;
    }
    static int TitleAgain(const BattleScript& run, int from) {
        for (int f = from; f <= run.Frames(); ++f)
            if (run[f].Num("phase.title") != 3) return f;
        return 0;
    }
    // The battle's phase stays as it was while the title and the garage run; the next intro resets it.
    int SecondBattle(const BattleScript& run) const {
        int f = back_ + 1;
        while (f <= run.Frames() && run[f].Num("phase.intro") == 3) ++f;
        for (; f <= run.Frames(); ++f)
            if (BattleRuns(run[f])) return f;
        return 0;
    }

    int back_ = 0;
    int second_ = 0;
    int backAgain_ = 0;
    std::unique_ptr<BattleScript> run_;
};

// Sprites belong to scenes alone, so their count repeats exactly; textures also come with meshes (kept
// in the mesh cache once loaded) and with shells in flight, which differ between the two battles, so
// for them the amount each release gives back is compared.
TEST(HudScript, TwoBattlesInARowEachLoadAndReleaseTheirWholeSet) {
    TwoBattles battles("hud");
    ASSERT_TRUE(battles.Ready()) << "the runs never went battle, title, battle, title";
    const BattleScript& run = battles.Run();
    auto sprites = [&](int f) { return run[f].Num("live.sprites"); };
    auto textures = [&](int f) { return run[f].Num("live.textures"); };
    for (int f = 1; f <= 90; ++f) {
        const int again = battles.Second() + f - 1;
        ASSERT_EQ(sprites(again), sprites(f)) << "battle frame " << f << " of either battle";
        ASSERT_EQ(run[again].At("hud.shown").items.size(), 9u);
        for (const TraceValue& piece : run[again].At("hud.shown").items) ASSERT_EQ(piece.number, 1) << again;
    }
    for (int f = 20; f <= 60; ++f) {
        ASSERT_EQ(sprites(battles.Back() + f), run.RunFrame(f).Num("live.sprites")) << "title frame " << f;
        ASSERT_EQ(sprites(battles.BackAgain() + f), run.RunFrame(f).Num("live.sprites"))
            << "title frame " << f;
    }
    EXPECT_GE(sprites(battles.Back() - 1) - sprites(battles.Back()), 9) << "at least the HUD's nine";
    EXPECT_EQ(textures(battles.Back() - 1) - textures(battles.Back()),
              textures(battles.BackAgain() - 1) - textures(battles.BackAgain()));
}

// Every mission starts its camera afresh: the second intro swings round the tank frame by frame as the
// first did, though the first battle and the garage moved the camera in between.
TEST(IntroCameraScript, TheSecondMissionsIntroSwingsAsTheFirstDid) {
    TwoBattles battles("intro_camera");
    ASSERT_TRUE(battles.Ready()) << "the runs never went battle, title, battle, title";
    const BattleScript& run = battles.Run();
    // Before the first mission the intro's phase has never run and reads as starting: the garage and the
    // title being over tells the intro apart.
    auto inIntro = [](const TraceValue& frame) {
        return frame.Num("phase.intro") != 3 && frame.Num("phase.menu") == 3 && frame.Num("phase.title") == 3;
    };
    int first = 1;
    while (!inIntro(run.RunFrame(first))) ++first;
    int second = battles.Back();
    while (!inIntro(run[second])) ++second;
    int frames = 0;
    for (; inIntro(run.RunFrame(first + frames)); ++frames) {
        const TraceValue& was = run.RunFrame(first + frames);
        const TraceValue& now = run[second + frames];
        ASSERT_TRUE(inIntro(now)) << "the second intro ended after " << frames << " frames";
        for (const char* field : {"fov", "outside", "yaw", "pitch", "introFrames", "swing", "eye.x", "eye.y",
                                  "eye.z"}) {
            const std::string path = std::string("camera.") + field;
            ASSERT_EQ(now.Num(path), was.Num(path)) << path << " in intro frame " << frames + 1;
        }
    }
    EXPECT_FALSE(inIntro(run[second + frames])) << "the second intro runs longer than the first";
    EXPECT_GT(frames, 300) << "the whole swing was compared";
    EXPECT_EQ(run.RunFrame(first).Num("camera.introFrames"), 1);
}

} // namespace
