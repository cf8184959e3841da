// Whole battles, headless, driven by the scripts in tests/scripts and checked through their traces.
//
// A battle case runs into_battle.script and then its own script, whose frame numbers count from the first
// frame of the running battle: one probe run finds that frame, and the case's lines are shifted onto it.
// The first battle frame holds a single battle update (its first call only starts the battle); every
// later frame holds two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_game.h"
#include "tests/trace_reader.h"

namespace {

std::string ScriptPath(const std::string& name) {
    return std::string(VELKARO_SOURCE_DIR) + "/tests/scripts/" + name;
}

struct ScriptLine {
    int frame;
    std::string rest;  // the verb and its arguments
};

std::vector<ScriptLine> ReadScriptLines(const std::string& name) {
    std::ifstream file(ScriptPath(name));
    std::vector<ScriptLine> lines;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        ScriptLine parsed{};
        if (!(in >> parsed.frame)) continue;
        std::getline(in, parsed.rest);
        lines.push_back(parsed);
    }
    return lines;
}

std::vector<TraceValue> RunTraced(const std::string& name, const std::string& script, int frames) {
    GameFolder folder(name);
    folder.Write("input.txt", script);
    GameRun run = folder.Run({"--headless", "--script", "input.txt", "--trace", "trace.jsonl", "--frames",
                              std::to_string(frames)});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    return ParseTrace(ReadLines(folder.Path("trace.jsonl")));
}

bool BattleRuns(const TraceValue& frame) {
    return frame.Num("phase.intro") == 3 && frame.Num("phase.battle") == 1;
}

// The first frame, counted from 1, in which the battle runs after the way in; 0 when it never does.
int FirstBattleFrame() {
    static int first = -1;
    if (first >= 0) return first;
    std::string script;
    for (const ScriptLine& line : ReadScriptLines("into_battle.script"))
        script += std::to_string(line.frame) + line.rest + "\n";
    std::vector<TraceValue> frames = RunTraced("battle_probe", script, 4000);
    auto found = std::find_if(frames.begin(), frames.end(), BattleRuns);
    first = found == frames.end() ? 0 : static_cast<int>(found - frames.begin()) + 1;
    return first;
}

// A battle run of `script`, `frames` battle frames long. battle[i] is battle frame i (battle[0] is the
// last frame before the battle).
class BattleScript {
public:
    BattleScript(const std::string& name, const std::string& script, int frames) {
        start_ = FirstBattleFrame();
        if (start_ == 0) return;
        std::string text;
        for (const ScriptLine& line : ReadScriptLines("into_battle.script"))
            if (line.frame < start_) text += std::to_string(line.frame) + line.rest + "\n";
        for (const ScriptLine& line : ReadScriptLines(script))
            text += std::to_string(line.frame + start_ - 1) + line.rest + "\n";
        all_ = RunTraced(name, text, start_ + frames - 1);
    }

    bool Ready() const { return start_ > 0 && static_cast<int>(all_.size()) >= start_; }
    int Frames() const { return static_cast<int>(all_.size()) - start_ + 1; }
    const TraceValue& At(int battleFrame) const { return all_.at(start_ - 2 + battleFrame); }
    const TraceValue& operator[](int battleFrame) const { return At(battleFrame); }

    // The objects of one kind in a frame, as their indices in the trace's objects array.
    std::vector<int> OfKind(int battleFrame, int kind) const {
        std::vector<int> found;
        const TraceValue& objects = At(battleFrame).At("objects");
        for (int i = 0; i < static_cast<int>(objects.items.size()); ++i)
            if (objects.items[i].Num("kind") == kind) found.push_back(i);
        return found;
    }

private:
    int start_ = 0;
    std::vector<TraceValue> all_;
};

#define ASSERT_BATTLE(run) ASSERT_TRUE((run).Ready()) << "the run never reached a running battle"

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

    std::vector<int> shots;  // battle frames in which the number of shells grew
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

}  // namespace
