// Whole runs of the game, headless, driven by the scripts in tests/scripts and checked through their
// traces: the title's Enter and ESC, the intro's timeline, the quit dialog, the result screen, and that
// a script replays to the same trace.
#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/traced_run.h"

namespace {

TracedRun RunScript(const std::string& name, const std::string& script, int frames,
                    std::vector<std::string> extra = {}, const std::string& save = "") {
    return RunTracedScript(name, ReadScriptFile(script), frames, save, extra);
}

// The first frame (from 1) at which `path` has `value`, searching from frame `from`; 0 when never.
int FirstFrameWith(const std::vector<TraceValue>& frames, const std::string& path, double value,
                   int from = 1) {
    for (int frame = from; frame <= static_cast<int>(frames.size()); ++frame) {
        if (frames[frame - 1].Num(path) == value) return frame;
    }
    return 0;
}

const TraceValue& Frame(const std::vector<TraceValue>& frames, int frame) {
    return frames.at(frame - 1);
}

constexpr double PHASE_START = 0, PHASE_RUN = 1, PHASE_END = 2, PHASE_IDLE = 3;

TEST(TitleScript, EnterInTheFirstHundredUpdatesDoesNothing) {
    TracedRun traced = RunScript("title_enter_early", "title_enter_early.script", 300);
    ASSERT_EQ(traced.run.status, 0) << traced.run.stderrText;
    ASSERT_EQ(traced.frames.size(), 300u);
    for (const TraceValue& frame : traced.frames) {
        ASSERT_EQ(frame.Num("titleScreen.closing"), 0) << "frame " << frame.Int("frame");
        ASSERT_EQ(frame.Num("phase.title"), PHASE_RUN) << "frame " << frame.Int("frame");
    }
    EXPECT_EQ(Frame(traced.frames, 300).Num("titleScreen.shutter"), -320);
}

TEST(TitleScript, EscapeEndsTheProgramOnceAndWritesTheSave) {
    TracedRun traced = RunScript("title_escape", "title_escape.script", 0);
    ASSERT_EQ(traced.run.status, 0) << traced.run.stderrText;
    EXPECT_EQ(traced.frames.size(), 10u);
    ASSERT_EQ(traced.save.size(), 28u);
    EXPECT_EQ(Int32Values(traced.save), (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1, 1}));
}

// Each scripted run is one test: ctest runs every test in a process of its own, so a run shared by
// several tests would be made once per test.

void ExpectTitleTimeline(const std::vector<TraceValue>& frames) {
    // The title's update n runs in frame n.
    EXPECT_EQ(FirstFrameWith(frames, "titleScreen.closing", 1), 102);
    EXPECT_EQ(Frame(frames, 141).Num("titleScreen.shutter"), 0); // 40 updates of shutter
    EXPECT_EQ(Frame(frames, 141).Num("titleScreen.volume"), 0);
    EXPECT_EQ(Frame(frames, 641).Num("titleScreen.volume"), -10000); // 500 of music
    const int end = FirstFrameWith(frames, "phase.title", PHASE_END);
    EXPECT_EQ(end - 102 + 1, 541);
    EXPECT_EQ(Frame(frames, end).Num("inGame"), 0);
    EXPECT_EQ(Frame(frames, end + 1).Num("phase.title"), PHASE_IDLE);
    EXPECT_EQ(Frame(frames, end + 1).Num("inGame"), 1);
    EXPECT_NE(Frame(frames, end + 1).Num("phase.menu"), PHASE_IDLE);
}

void ExpectIntroTimeline(const std::vector<TraceValue>& frames) {
    // The intro's first update, in the frame that starts it, only switches it to running.
    const int first = FirstFrameWith(frames, "phase.intro", PHASE_RUN);
    ASSERT_GT(first, 0);
    EXPECT_EQ(Frame(frames, first).Num("introScreen.timer"), 0);
    EXPECT_EQ(Frame(frames, first).Num("introScreen.fade"), 255);
    EXPECT_EQ(Frame(frames, first + 1).Num("introScreen.fade"), 252);
    EXPECT_EQ(Frame(frames, first + 85).Num("introScreen.fade"), 0);
    // The banner is fully in after running update 151 and back out after 409; the bars leave by 508.
    EXPECT_EQ(Frame(frames, first + 151).Num("introScreen.bannerAlpha"), 255);
    EXPECT_EQ(Frame(frames, first + 151).Num("introScreen.bannerY"), 192);
    EXPECT_EQ(Frame(frames, first + 409).Num("introScreen.bannerY"), 90);
    EXPECT_EQ(Frame(frames, first + 508).Num("introScreen.barTop"), -70);

    const int end = FirstFrameWith(frames, "phase.intro", PHASE_END);
    ASSERT_GT(end, 0);
    EXPECT_EQ(end - first, 553);
    EXPECT_EQ(Frame(frames, end).Num("introScreen.fade"), 255);
    EXPECT_EQ(Frame(frames, end).Num("phase.battle"), PHASE_START); // no battle update during the intro
    EXPECT_EQ(Frame(frames, end + 1).Num("phase.intro"), PHASE_IDLE);
    EXPECT_EQ(Frame(frames, end + 1).Num("phase.battle"), PHASE_RUN);
}

void ExpectObjectsListed(const TraceValue& frame) {
    // During the intro: the player and the three support tanks, then the mission's six enemies.
    ASSERT_EQ(frame.At("objects").items.size(), 10u);
    EXPECT_EQ(frame.Num("objects.0.kind"), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frame.Num("objects." + std::to_string(i) + ".kind"), 1) << i;
    for (int i = 4; i < 10; ++i) EXPECT_EQ(frame.Num("objects." + std::to_string(i) + ".kind"), 2) << i;
    EXPECT_EQ(frame.At("weapon").items.size(), 3u);
    EXPECT_EQ(frame.At("camera.fov").type, TraceValue::NUMBER);
}

TEST(EnterHeldScript, TitleAndIntroFollowTheirTimelines) {
    TracedRun traced = RunScript("enter_held", "enter_held.script", 1500, {"--screenshot", "1086:intro.png"},
                                 Int32Bytes({1234, 1, 1, 1, 1, 1, 1}));
    ASSERT_EQ(traced.run.status, 0) << traced.run.stderrText;
    ASSERT_EQ(traced.frames.size(), 1500u);
    ExpectTitleTimeline(traced.frames);
    ExpectIntroTimeline(traced.frames);
    ExpectObjectsListed(Frame(traced.frames, 1140));
    EXPECT_EQ(Frame(traced.frames, 1140).Num("money"), 1234);
}

TEST(QuitDialogScript, OpensOnEscapeFreezesTheBattleAndAnswersNoThenYes) {
    TracedRun traced = RunScript("quit_dialog", "quit_dialog.script", 0, {"--screenshot", "1483:quit.png"});
    ASSERT_EQ(traced.run.status, 0) << traced.run.stderrText;
    const std::vector<TraceValue>& frames = traced.frames;
    ASSERT_EQ(frames.size(), 1541u) << "ESC on the title ends the run";
    EXPECT_EQ(traced.save.size(), 28u);
    ASSERT_EQ(Frame(frames, 1471).Num("phase.battle"), PHASE_RUN) << "the script expects the battle here";
    ASSERT_EQ(Frame(frames, 1471).Num("phase.intro"), PHASE_IDLE);

    // Opened at the end of frame 1471 with the frame on yes; frames 1472 to 1491 update nothing.
    EXPECT_EQ(Frame(frames, 1470).Num("quitDialog"), 0);
    EXPECT_EQ(Frame(frames, 1471).Num("quitDialog"), 1);
    EXPECT_EQ(Frame(frames, 1471).Num("quitCursor"), 260);
    const TraceValue& opened = Frame(frames, 1471);
    for (int frame = 1472; frame <= 1491; ++frame) {
        const TraceValue& now = Frame(frames, frame);
        ASSERT_EQ(now.Num("clock"), opened.Num("clock")) << frame;
        ASSERT_EQ(now.Num("clockSub"), opened.Num("clockSub")) << frame;
        ASSERT_EQ(now.Num("camera.yaw"), opened.Num("camera.yaw")) << frame;
        ASSERT_EQ(now.Num("camera.pitch"), opened.Num("camera.pitch")) << frame;
        ASSERT_EQ(now.At("objects").items.size(), opened.At("objects").items.size()) << frame;
        for (size_t i = 0; i < opened.At("objects").items.size(); ++i) {
            const std::string at = "objects." + std::to_string(i);
            for (const char* field : {".x", ".y", ".z", ".heading", ".speed", ".reload", ".hp"})
                ASSERT_EQ(now.Num(at + field), opened.Num(at + field)) << frame << " " << at << field;
        }
    }
    EXPECT_EQ(Frame(frames, 1476).Num("quitDialog"), 1); // ESC again keeps it open
    EXPECT_EQ(Frame(frames, 1481).Num("quitCursor"), 375);

    // No: closed in the answering frame; the battle goes on from the next.
    EXPECT_EQ(Frame(frames, 1491).Num("quitDialog"), 0);
    EXPECT_NE(Frame(frames, 1492).Num("clockSub"), Frame(frames, 1491).Num("clockSub"));
    EXPECT_EQ(Frame(frames, 1492).Num("camera.yaw"), Frame(frames, 1470).Num("camera.yaw"));

    // Reopened on no, moved to yes, answered yes: the title starts again in the next frame.
    EXPECT_EQ(Frame(frames, 1501).Num("quitDialog"), 1);
    EXPECT_EQ(Frame(frames, 1501).Num("quitCursor"), 375);
    EXPECT_EQ(Frame(frames, 1511).Num("quitCursor"), 260);
    EXPECT_EQ(Frame(frames, 1521).Num("phase.title"), PHASE_IDLE);
    EXPECT_EQ(Frame(frames, 1522).Num("phase.title"), PHASE_RUN);
    EXPECT_EQ(Frame(frames, 1522).Num("titleScreen.counter"), 1);
    EXPECT_EQ(Frame(frames, 1522).Num("quitDialog"), 0);
    EXPECT_EQ(Frame(frames, 1522).Num("inGame"), 0);
}

// An ordinary Enter press, held for a few frames, that answers no closes the dialog and no more: the
// garage below sees it only once it has been let go, wherever the dialog was opened, and the next press
// is the garage's again.
TEST(QuitDialogScript, TheEnterThatAnswersNoIsNotTheGaragesUntilLetGo) {
    struct Case {
        const char* name;
        const char* script;
        const char* acted; // what the held press would set in the garage, and the next press does
    } cases[] = {
        {"quit_no_start_question",
         "110 tap RETURN\n720 tap RETURN\n780 tap RETURN\n800 tap ESCAPE\n810 tap RIGHT\n"
         "820 down RETURN\n826 up RETURN\n880 tap RETURN\n",
         "garage.mission.start"},
        {"quit_no_top_menu",
         "110 tap RETURN\n760 tap ESCAPE\n770 tap RIGHT\n780 down RETURN\n786 up RETURN\n880 tap RETURN\n",
         "garage.itemChosen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TracedRun traced = RunTracedScript(c.name, c.script, 890);
        ASSERT_EQ(traced.run.status, 0) << traced.run.stderrText;
        const std::vector<TraceValue>& frames = traced.frames;
        const int closed = FirstFrameWith(frames, "quitDialog", 0, FirstFrameWith(frames, "quitDialog", 1));
        ASSERT_GT(closed, 0) << "the dialog opened and closed";
        EXPECT_GE(FirstFrameWith(frames, c.acted, 1, closed), 880) << "closed in frame " << closed;
        EXPECT_EQ(Frame(frames, 881).Num(c.acted), 1) << "a press after the release acts as ever";
    }
}

TEST(TraceScript, TheSameScriptGivesTheSameTraceByteForByte) {
    // Through the garage into the first intro frames, past the enemies' random placing.
    GameFolder first("trace_replay_a");
    GameFolder second("trace_replay_b");
    const std::vector<std::string> args = {
        "--headless", "--frames",   "900", "--script", ScriptPath("enter_held.script"),
        "--trace",    "trace.jsonl", "--null-device"};
    ASSERT_EQ(first.Run(args).status, 0);
    ASSERT_EQ(second.Run(args).status, 0);
    const std::string a = ReadFile(first.Path("trace.jsonl"));
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == ReadFile(second.Path("trace.jsonl")));
    // Every line is one well-formed object carrying its frame number.
    std::vector<TraceValue> frames = ParseTrace(ReadLines(first.Path("trace.jsonl")));
    ASSERT_EQ(frames.size(), 900u);
    for (int i = 0; i < 900; ++i) ASSERT_EQ(frames[i].Num("frame"), i + 1);
}

// The test's reader waits before its first line until the game is held up writing into the full pipe,
// then sends SIGTERM, which the game takes as a close: the interrupted write goes on once there is room,
// the frame ends, and the run ends as a closed window does, its trace whole.
TEST(TraceScript, ASignalWhileTheTraceWaitsForItsReaderLosesNoFrame) {
    GameFolder folder("trace_signal");
    auto waitsInPipeWrite = [](pid_t game) {
        std::string where;
        std::ifstream("/proc/" + std::to_string(game) + "/wchan") >> where;
        return where.find("pipe_write") != std::string::npos; // anon_pipe_write on newer kernels
    };
    auto hasEnded = [](pid_t game) {
        std::string pid, name, state;
        std::ifstream("/proc/" + std::to_string(game) + "/stat") >> pid >> name >> state;
        return state == "Z";
    };
    bool signalled = false;
    std::vector<std::string> lines;
    GameRun run = folder.RunStreamingTrace(
        {"--headless", "--null-device", "--frames", "100000"}, [&](const std::string& line, pid_t game) {
            // A signal during a write that has put part of the line in the pipe only cuts it short; the
            // write of the rest then waits with nothing written, which a second signal interrupts.
            for (int round = 0; !signalled && round < 3; ++round) {
                auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!waitsInPipeWrite(game) && !hasEnded(game) &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                kill(game, SIGTERM);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            signalled = true;
            lines.push_back(line);
        });
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("cannot write the trace"), std::string::npos) << run.stderrText;
    std::vector<TraceValue> frames = ParseTrace(lines);
    ASSERT_GT(frames.size(), 1u);
    ASSERT_LT(frames.size(), 100000u);
    for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(frames[i].Num("frame"), double(i + 1)) << lines[i];
}

} // namespace
