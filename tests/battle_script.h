// Scripted battles for the tests that check a battle through its trace: the way into a battle
// (into_battle.script), then a case's own lines counted from the first frame of the running battle: one
// probe run finds that frame, and the case's lines are shifted onto it. The first battle frame holds a
// single battle update (its first call only starts the battle); every later frame holds two.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_game.h"
#include "tests/script_lines.h"
#include "tests/trace_reader.h"

// What a run is played with beyond its script: more options (--set …) and a settings file to start from.
struct BattleSetup {
    std::vector<std::string> args;
    std::string settings; // the settings file's text; none when empty
};

inline std::vector<TraceValue> RunTraced(const std::string& name, const std::string& script, int frames,
                                         const std::string& save = "", const EnoughTest& enough = {},
                                         const BattleSetup& setup = {}) {
    GameFolder folder(name);
    folder.Write("input.txt", script);
    if (!save.empty()) folder.WriteSave(save);
    if (!setup.settings.empty()) folder.WriteSettings(setup.settings);
    // Checked by the trace alone, so nothing is drawn; the time limit still gives a busy machine room.
    std::vector<TraceValue> trace;
    bool stopped = false;
    std::vector<std::string> args = {"--headless", "--null-device", "--script",
                                     "input.txt",  "--frames",      std::to_string(frames)};
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    GameRun run = RunParsingTrace(folder, args, &trace, 900, enough, &stopped);
    if (!stopped) {
        EXPECT_EQ(run.status, 0) << run.stderrText;
    }
    return trace;
}

inline bool BattleRuns(const TraceValue& frame) {
    return frame.Num("phase.intro") == 3 && frame.Num("phase.battle") == 1;
}

// The first frame, counted from 1, in which the battle runs after the way in; 0 when it never does.
inline int FirstBattleFrame() {
    static int first = -1;
    if (first >= 0) return first;
    std::string script;
    for (const ScriptLine& line : ReadScriptLines("into_battle.script"))
        script += std::to_string(line.frame) + line.rest + "\n";
    // A short probe first, ended as soon as the battle runs; a longer one only when that was too short.
    first = 0;
    for (int length : {2000, 5000}) {
        std::vector<TraceValue> frames = RunTraced(
            std::string("battle_probe_") + testing::UnitTest::GetInstance()->current_test_info()->name(),
            script, length, "", BattleRuns);
        auto found = std::find_if(frames.begin(), frames.end(), BattleRuns);
        if (found == frames.end()) continue;
        first = static_cast<int>(found - frames.begin()) + 1;
        break;
    }
    return first;
}

// A battle run of `script` (a file of tests/scripts, or none when empty), `frames` battle frames long,
// with `more` script lines (battle frames too) after it, `save` as the progress it starts from and
// `setup` for the rest. battle[i] is battle frame i (battle[0] is the last frame before the battle). A
// probe passes `enough`: the run then ends after the first frame that passes it.
class BattleScript {
public:
    BattleScript(const std::string& name, const std::string& script, int frames, const std::string& more = "",
                 const std::string& save = "", const EnoughTest& enough = {}, const BattleSetup& setup = {}) {
        start_ = FirstBattleFrame();
        if (start_ == 0) return;
        std::string text;
        for (const ScriptLine& line : ReadScriptLines("into_battle.script"))
            if (line.frame < start_) text += std::to_string(line.frame) + line.rest + "\n";
        if (!script.empty())
            for (const ScriptLine& line : ReadScriptLines(script))
                text += std::to_string(line.frame + start_ - 1) + line.rest + "\n";
        std::istringstream extra(more);
        for (ScriptLine line; extra >> line.frame && std::getline(extra, line.rest);)
            text += std::to_string(line.frame + start_ - 1) + line.rest + "\n";
        all_ = RunTraced(name, text, start_ + frames - 1, save, enough, setup);
    }

    bool Ready() const { return start_ > 0 && static_cast<int>(all_.size()) >= start_; }
    int Frames() const { return static_cast<int>(all_.size()) - start_ + 1; }
    const TraceValue& At(int battleFrame) const { return all_.at(start_ - 2 + battleFrame); }
    const TraceValue& operator[](int battleFrame) const { return At(battleFrame); }
    // Frame f of the whole run, counted from 1.
    const TraceValue& RunFrame(int f) const { return all_.at(f - 1); }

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
