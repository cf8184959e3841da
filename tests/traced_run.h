// One headless run of the game from a script text, checked by its trace and its save file:
//
//   TracedRun run = RunTracedScript("hull_buy", script, 900, Int32Bytes({1200, 1, 1, 1, 1, 1, 1}));
//   ASSERT_EQ(run.run.status, 0) << run.run.stderrText;
//   EXPECT_EQ(run.At(850).Num("money"), 0);
//
// Script lines of tests/scripts files can be read with ReadScriptFile and put in front of a case's own.
// Runs without --screenshot use the null device: nothing is drawn, the trace is the same; runs with one
// draw only the screenshots' frames (and the frame before each).
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/run_game.h"
#include "tests/trace_reader.h"

struct TracedRun {
    GameRun run;
    std::vector<TraceValue> frames; // frames[i] is frame i + 1
    std::string save;               // the save after the run
    std::string folder;

    // Frame n, counted from 1.
    const TraceValue& At(int frame) const { return frames.at(frame - 1); }
    // The first frame from `from` on in which `path` has `value`; 0 when none.
    int FirstWith(const std::string& path, double value, int from = 1) const {
        for (int frame = from; frame <= static_cast<int>(frames.size()); ++frame)
            if (At(frame).Num(path) == value) return frame;
        return 0;
    }
};

// The path of a file in tests/scripts, and its text.
inline std::string ScriptPath(const std::string& name) {
    return std::string(VELKARO_SOURCE_DIR) + "/tests/scripts/" + name;
}
inline std::string ReadScriptFile(const std::string& name) {
    return ReadFile(ScriptPath(name));
}

// `frames` ≤ 0 lets the run go on until the script ends the game; `save` (when not empty) is written as
// the progress the run starts from. A probe that only looks for one moment passes `enough`: the run ends
// after the first frame that passes it (run.status is then 0 all the same; nothing is saved).
inline TracedRun RunTracedScript(const std::string& name, const std::string& script, int frames,
                                 const std::string& save = "", std::vector<std::string> extra = {},
                                 const EnoughTest& enough = {}) {
    GameFolder folder(name);
    folder.Write("input.txt", script);
    if (!save.empty()) folder.WriteSave(save);
    std::vector<std::string> args = {"--headless", "--script", "input.txt"};
    if (frames > 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(frames));
    }
    args.insert(args.end(), extra.begin(), extra.end());
    // Runs checked by their trace alone need no pixels: the null device spares them the drawing; runs
    // with a screenshot draw only the frames it needs.
    bool shots = std::find(extra.begin(), extra.end(), "--screenshot") != extra.end();
    args.push_back(shots ? "--draw-shots-only" : "--null-device");
    TracedRun traced;
    bool stopped = false;
    traced.run = RunParsingTrace(folder, args, &traced.frames, 900, enough, &stopped);
    if (stopped) traced.run.status = 0;
    traced.save = ReadFile(folder.SavePath());
    traced.folder = folder.Path("");
    return traced;
}
