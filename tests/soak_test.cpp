// Long runs of the whole loop, title → garage → battle → result → garage → battle …, on the null device:
// every battle must start with exactly the resources the one before it started with, the memory must
// stay flat, and (in the sanitizer build) nothing may be left unreleased at exit. Both carry the ctest
// label "soak"; the hundred-thousand-frame run only goes when VELKARO_SOAK is set (make soak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/run_game.h"
#include "tests/script_lines.h"
#include "tests/trace_reader.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELKARO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKARO_UNDER_ASAN 1
#endif
#endif

namespace {

// The way into a battle, over and over: into_battle.script repeated end to end for the whole run, and W
// held from the start, so that every battle ends (the player drives into the enemies until his tank
// burns). Taps that come in a battle change nothing there; on the result screen they end it.
std::string LoopingScript(int frames) {
    const std::vector<ScriptLine> way = ReadScriptLines("into_battle.script");
    EXPECT_GE(way.size(), 2u);
    if (way.size() < 2) return {};
    const int gap = way.back().frame - way[way.size() - 2].frame;
    const int period = way.back().frame - way.front().frame + gap;
    std::string script = "1 down W\n";
    for (int shift = 0; way.front().frame + shift <= frames; shift += period)
        for (const ScriptLine& line : way)
            if (line.frame + shift <= frames) script += std::to_string(line.frame + shift) + line.rest + "\n";
    return script;
}

// The battle's phase in a trace line, read without parsing the rest of it.
int BattlePhaseOf(const std::string& line) {
    size_t phase = line.find("\"phase\":{");
    size_t battle = line.find("\"battle\":", phase);
    if (phase == std::string::npos || battle == std::string::npos) return -1;
    return std::atoi(line.c_str() + battle + 9);
}

// A line of the game's /proc status ("VmRSS", "VmHWM") in kB.
long StatusKb(pid_t game, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(game) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    return 0;
}

struct BattleStart {
    int frame;
    TraceValue live;
    long rssKb;
    long peakRssKb;
};

struct LoopRun {
    GameRun run;
    std::vector<BattleStart> battles;
};

LoopRun PlayTheLoop(const std::string& name, int frames) {
    GameFolder folder(name);
    folder.Write("input.txt", LoopingScript(frames));
    LoopRun loop;
    int lastPhase = -1;
    std::string lastLine;
    // A battle is counted as it stands after its intro's last frame: set up, and not yet updated, so that
    // a shell fired in its first update does not count as something held over.
    loop.run = folder.RunStreamingTrace(
        {"--headless", "--null-device", "--script", "input.txt", "--frames", std::to_string(frames)},
        [&](const std::string& line, pid_t game) {
            const int phase = BattlePhaseOf(line);
            if (phase == 1 && lastPhase != 1) {
                TraceValue frame;
                TraceParser(lastLine).Parse(frame);
                loop.battles.push_back(
                    {frame.Int("frame"), frame.At("live"), StatusKb(game, "VmRSS"), StatusKb(game, "VmHWM")});
            }
            lastPhase = phase;
            lastLine = line;
        });
    return loop;
}

std::string CountsOf(const TraceValue& live) {
    return "textures " + std::to_string(live.Int("textures")) + ", sprites " +
           std::to_string(live.Int("sprites")) + ", meshes " + std::to_string(live.Int("meshes")) +
           ", sound buffers " + std::to_string(live.Int("soundBuffers"));
}

// More than a minute of running: `make soak` (VELKARO_SOAK=1) runs it, the everyday test run skips it.
TEST(SoakRun, AHundredThousandFramesOfPlayKeepResourcesAndMemoryFlat) {
#ifdef VELKARO_UNDER_ASAN
    GTEST_SKIP() << "the sanitizers' own bookkeeping grows the memory; the leak run covers this build";
#endif
    if (std::getenv("VELKARO_SOAK") == nullptr) GTEST_SKIP() << "a long run: make soak";
    LoopRun loop = PlayTheLoop("soak", 100000);
    ASSERT_EQ(loop.run.status, 0) << loop.run.stderrText;
    ASSERT_GE(loop.battles.size(), 10u) << "the loop should come round to a battle again and again";
    // The first battle is the first to fire, which puts the shell's model (and its texture) in the mesh
    // cache for good; every battle from the second on must start exactly as the second did.
    const BattleStart& second = loop.battles[1];
    EXPECT_GT(second.live.Int("textures"), 0);
    for (size_t n = 1; n < loop.battles.size(); ++n) {
        SCOPED_TRACE("battle " + std::to_string(n + 1) + " at frame " +
                     std::to_string(loop.battles[n].frame));
        EXPECT_EQ(CountsOf(loop.battles[n].live), CountsOf(second.live));
    }
    for (size_t n : {2, 10, 30})
        if (n <= loop.battles.size())
            std::cout << "battle " << n << " at frame " << loop.battles[n - 1].frame << ": "
                      << CountsOf(loop.battles[n - 1].live) << "; RSS " << loop.battles[n - 1].rssKb / 1024
                      << " MB\n";
    // After two battles every kind of scene has run twice; from then on the peak must stay put.
    const long settledKb = loop.battles.size() > 2 ? loop.battles[2].peakRssKb : 0;
    std::cout << "peak RSS after two battles " << settledKb / 1024 << " MB, at the end "
              << loop.run.peakRssKb / 1024 << " MB, over " << loop.battles.size() << " battles\n";
    EXPECT_LE(loop.run.peakRssKb - settledKb, 8 * 1024);
}

// In the sanitizer build LeakSanitizer looks at what is left when the game exits; the one system
// library's leftover it may see (fontconfig's) the game suppresses itself.
TEST(SoakRun, TwentyThousandFramesOfPlayLeaveNothingUnreleased) {
    LoopRun loop = PlayTheLoop("leak_check", 20000);
    EXPECT_EQ(loop.run.status, 0) << loop.run.stderrText;
    EXPECT_EQ(loop.run.stderrText.find("LeakSanitizer"), std::string::npos) << loop.run.stderrText;
    EXPECT_GE(loop.battles.size(), 3u) << "the run should have played several battles";
}

} // namespace
