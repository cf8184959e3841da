// The harness: reading scripts (every verb, comments, bad lines with their line numbers), reading the
// command line, the --stats figures, and a script played frame by frame into the input state and the
// window's messages, with the --frames limit.
#include "platform/harness/harness.h"
#include "platform/harness/harness_options.h"
#include "platform/harness/internal/harness_stats.h"
#include "platform/window/input.h"
#include "platform/harness/internal/script_reader.h"
#include "platform/window/window.h"

#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

// GetAsyncKeyState sets the top bit while a key is held and may set the low bit for a press since
// the last call. Masking with this constant keeps the held state and drops the low bit.
constexpr SHORT DOWN = static_cast<SHORT>(0x8000);

TEST(ScriptReader, ReadsEveryVerbInFrameOrder) {
    // The lines are deliberately out of order (frames 10, 2, 3, 2, 4, 1) and mix in a whole-line
    // comment, a blank line, a trailing comment, leading spaces and a CRLF ending. None of these
    // may change what is read.
    const char* text = "# a comment line\n"
                       "\n"
                       "10 close\n"
                       "2 down W A   # drive and turn\n"
                       "3 mouse -12 5\n"
                       "2 tap LBUTTON\n"
                       "  4 up W\r\n"
                       "1 down RETURN BACK ESCAPE LEFT RIGHT UP DOWN SPACE TAB Q 0 9 F1 F12 RBUTTON\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "s.txt", &events, &error)) << error;
    // Eight lines give six events, since the comment line and the blank one produce nothing.
    ASSERT_EQ(events.size(), 6u);

    // The text's last line comes out first: events are ordered by frame, not by their place in the
    // file.
    EXPECT_EQ(events[0].frame, 1);
    // Keys are the physical keys of those names.
    auto codes = [](std::initializer_list<const char*> names) {
        // Expected codes are looked up by key name, so the test does not depend on the numbers
        // behind them.
        std::vector<int> found;
        for (const char* name : names) found.push_back(InputCodeFromName(name));
        return found;
    };
    // The script has its own words for some keys: BACK must give the code of Backspace and RBUTTON
    // that of Mouse Right.
    EXPECT_EQ(events[0].keys, codes({"Return", "Backspace", "Escape", "Left", "Right", "Up", "Down", "Space", "Tab",
                                     "Q", "0", "9", "F1", "F12", "Mouse Right"}));
    EXPECT_EQ(events[1].verb, ScriptVerb::DOWN);
    EXPECT_EQ(events[1].keys, codes({"W", "A"}));
    EXPECT_EQ(events[2].verb, ScriptVerb::TAP) << "one frame keeps the file's order";
    EXPECT_EQ(events[2].keys, std::vector<int>{INPUT_MOUSE_LEFT});
    EXPECT_EQ(events[3].verb, ScriptVerb::MOUSE);
    EXPECT_EQ(events[3].dx, -12);
    EXPECT_EQ(events[3].dy, 5);
    EXPECT_EQ(events[4].verb, ScriptVerb::UP);
    EXPECT_EQ(events[4].frame, 4);
    EXPECT_EQ(events[5].verb, ScriptVerb::CLOSE);
    EXPECT_EQ(events[5].frame, 10);
    // The line number is the one in the file, counting the comment and the blank line above it,
    // and it stays with the event after the reordering.
    EXPECT_EQ(events[5].line, 3);
}

TEST(ScriptReader, ReadsTheControllersLinesBySdlsNames) {
    const char* text = "7 pad down a dpup rightshoulder\n"
                       "8 pad tap start\n"
                       "8 pad up a\n"
                       "9 pad axis righttrigger 32767\n"
                       "9 pad axis lefty -32768\n"
                       "10 pad disconnect\n"
                       "11 pad connect\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(text, "s.txt", &events, &error)) << error;
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].verb, ScriptVerb::PAD_DOWN);
    // One "pad down" line can press several buttons, kept in the order written; "pad tap" takes
    // exactly one, as the bad lines below show.
    EXPECT_EQ(events[0].keys, (std::vector<int>{SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}));
    EXPECT_EQ(events[1].verb, ScriptVerb::PAD_TAP);
    EXPECT_EQ(events[1].keys, std::vector<int>{SDL_CONTROLLER_BUTTON_START});
    EXPECT_EQ(events[2].verb, ScriptVerb::PAD_UP);
    EXPECT_EQ(events[3].verb, ScriptVerb::PAD_AXIS);
    EXPECT_EQ(events[3].axis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // The two axis values here are the ends of the signed 16-bit range, so both limits are
    // accepted; 32768 is refused in the bad lines below.
    EXPECT_EQ(events[3].value, 32767);
    EXPECT_EQ(events[4].axis, SDL_CONTROLLER_AXIS_LEFTY);
    EXPECT_EQ(events[4].value, -32768);
    EXPECT_EQ(events[5].verb, ScriptVerb::PAD_DISCONNECT);
    EXPECT_EQ(events[6].verb, ScriptVerb::PAD_CONNECT);
}

// The key a waiting binding took, by SDL's name, spaces and any case allowed.
TEST(ScriptReader, ReadsTheKeyABindingTookBySdlsName) {
    std::vector<ScriptEvent> events;
    std::string error;
    // After "take" the rest of the line is a single key name, so the spaces inside it do not part
    // two keys. The trailing comment is still cut off first.
    ASSERT_TRUE(ParseScript("3 take Space\n4 take left   shift # held\n5 take Mouse Left\n", "s.txt", &events,
                            &error))
        << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].verb, ScriptVerb::TAKE);
    EXPECT_EQ(events[0].keys, std::vector<int>{InputCodeFromName("Space")});
    // The script wrote "left   shift": the run of spaces counts as one and case is ignored. The
    // other key verbs are stricter, and "up w" is an error.
    EXPECT_EQ(events[1].keys, std::vector<int>{InputCodeFromName("Left Shift")});
    EXPECT_EQ(events[2].keys, std::vector<int>{INPUT_MOUSE_LEFT});
}

TEST(ScriptReader, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each case pairs a line with a piece of the message it must cause. Several sit just past a
    // limit: frame 0 when frames count from 1, F13 after F12, 32768 one above the largest axis
    // value. Others are near misses in spelling, such as a lower-case w or the zero-padded F01.
    const Case cases[] = {
        {"0 tap W", "frame number"},     {"-3 down W", "frame number"},
        {"x down W", "frame number"},    {"3", "verb"},
        {"3 press W", "unknown verb"},   {"3 down", "at least one key"},
        {"3 down F13", "unknown key 'F13'"}, {"3 up w", "unknown key 'w'"},
        {"3 down F01", "unknown key 'F01'"}, {"3 down SHIFT", "unknown key 'SHIFT'"},
        {"3 tap W A", "one key"},        {"3 mouse 1", "DX DY"},
        {"3 mouse 1 2 3", "DX DY"},      {"3 mouse x 2", "DX DY"},
        {"3 close now", "nothing"},
        {"3 pad", "followed by down"},   {"3 pad press a", "followed by down"},
        {"3 pad down", "at least one button"}, {"3 pad down guide", "unknown controller button 'guide'"},
        {"3 pad tap a b", "one button"}, {"3 pad axis lefty", "an axis and a value"},
        {"3 pad axis leftz 5", "unknown controller axis 'leftz'"},
        {"3 pad axis lefty 32768", "-32768 to 32767"}, {"3 pad axis lefty 1.5", "-32768 to 32767"},
        {"3 pad connect now", "nothing"},
        {"3 take", "name of a key"},
        {"3 take Hyper Space", "names no key SDL knows: 'Hyper Space'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<ScriptEvent> events;
        std::string error;
        std::string text = std::string("# header\n1 down W\n\n") + c.line + "\n5 up W\n";
        EXPECT_FALSE(ParseScript(text, "input.txt", &events, &error));
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file name and line.
        EXPECT_EQ(error.rfind("input.txt:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ScriptReader, MissingFileIsAnError) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ReadScriptFile("no/such/script.txt", &events, &error));
    EXPECT_NE(error.find("no/such/script.txt"), std::string::npos);
}

HarnessOptions Parse(std::vector<const char*> args, std::string* error) {
    // Argument 0 is the program's name, as in main, so the tests can list just the options.
    args.insert(args.begin(), "velkaro");
    HarnessOptions options;
    bool ok = ParseHarnessOptions(static_cast<int>(args.size()), args.data(), &options, error);
    // A refusal that left no message would look like success to the tests, which look at the error
    // text alone. The placeholder makes it visible.
    if (!ok && error->empty()) *error = "(no reason)";
    return options;
}

TEST(HarnessOptions, ReadsEveryOption) {
    std::string error;
    HarnessOptions o = Parse({"--headless", "--frames", "300", "--script", "in.txt", "--trace", "t.jsonl",
                              "--screenshot", "2:a.png", "--screenshot", "40:shots/b.png", "--audio-out",
                              "s.wav", "--stats", "--fullscreen"},
                             &error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.script, "in.txt");
    EXPECT_EQ(o.trace, "t.jsonl");
    // --screenshot may be repeated, and the requests are kept in the order given; each value is
    // split at the colon into frame and path.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 2);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 40);
    EXPECT_EQ(o.screenshots[1].path, "shots/b.png");
    EXPECT_EQ(o.audioOut, "s.wav");
    EXPECT_TRUE(o.stats);
    // The choice of window is stored as a message box's answer: --fullscreen gives IDYES,
    // --windowed gives IDNO, and with neither it stays 0, as the checks further down show.
    EXPECT_EQ(o.answer, IDYES);
    EXPECT_FALSE(o.nullDevice);
    EXPECT_TRUE(Parse({"--headless", "--null-device"}, &error).nullDevice);
    HarnessOptions records = Parse({"--record", "r.txt", "--replay", "old.txt", "--no-record"}, &error);
    EXPECT_EQ(records.record, "r.txt");
    EXPECT_EQ(records.replay, "old.txt");
    EXPECT_TRUE(records.noRecord);

    // --render-scale takes either a number or a word. The 3 here selects the Whole mode and is
    // stored beside it in wholeScale, while "native" and "authentic" each select a mode of their
    // own.
    HarnessOptions display = Parse({"--size", "1280x960", "--render-scale", "3", "--antialias", "8",
                                    "--anisotropy", "16"},
                                   &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(display.width, 1280);
    EXPECT_EQ(display.height, 960);
    EXPECT_EQ(display.display.scale, RenderScale::Whole);
    EXPECT_EQ(display.display.wholeScale, 3);
    EXPECT_EQ(display.display.antialias, 8);
    EXPECT_EQ(display.display.anisotropy, 16);
    EXPECT_EQ(Parse({"--render-scale", "native"}, &error).display.scale, RenderScale::Native);
    EXPECT_EQ(Parse({"--render-scale", "authentic"}, &error).display.scale, RenderScale::Authentic);

    EXPECT_EQ(Parse({"--fullscreen", "--windowed"}, &error).answer, IDNO) << "the last answer counts";
    // The joined form --option=value must read the same as two separate arguments. For the
    // screenshot, the first equals sign ends the option, then the colon parts 3 from a=b.png.
    HarnessOptions joined = Parse({"--frames=5", "--screenshot=3:a=b.png", "--trace=t.jsonl"}, &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(joined.frames, 5);
    ASSERT_EQ(joined.screenshots.size(), 1u);
    EXPECT_EQ(joined.screenshots[0].path, "a=b.png") << "only the first equals sign parts option and value";
    EXPECT_EQ(joined.trace, "t.jsonl");
    // With no options at all, 0 frames, answer 0 and an empty language are the values that mean
    // "not given". A frame count of 0 cannot be asked for, since --frames 0 is refused below.
    HarnessOptions none = Parse({}, &error);
    EXPECT_FALSE(none.headless);
    EXPECT_EQ(none.frames, 0);
    EXPECT_EQ(none.answer, 0);
    EXPECT_EQ(none.language, "");
    EXPECT_EQ(Parse({"--lang", "en"}, &error).language, "en");
    EXPECT_EQ(Parse({"--lang", "auto"}, &error).language, "auto");
}

TEST(HarnessOptions, RejectsWhatItDoesNotKnow) {
    // The cases cover unknown options and stray words, missing or empty values in both forms, a
    // value given to a plain switch, and numbers out of range (anisotropy 17 fails where 16 passed
    // above). Two pairs are refused only for being together: --null-device with --screenshot, and
    // --replay with --script.
    const std::vector<std::vector<const char*>> bad = {
        {"--fast"},
        {"game.dat"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "1x"},
        {"--screenshot", "5"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "3:"},
        {"--script"},
        {"--windowed", "--trace"},
        {"--size", "1280"},
        {"--size", "0x480"},
        {"--size", "1280x960x2"},
        {"--render-scale", "5"},
        {"--render-scale", "0"},
        {"--render-scale", "huge"},
        {"--antialias", "3"},
        {"--anisotropy", "0"},
        {"--anisotropy", "17"},
        {"--null-device", "--screenshot", "3:a.png"},
        {"--frames="},
        {"--frames=0"},
        {"--trace="},
        {"--trace", ""},
        {"--headless=yes"},
        {"--fast=1"},
        {"--lang"},
        {"--lang", "EN"},
        {"--lang", "../x"},
        {"--lang", "e"},
        {"--record"},
        {"--replay", "r.txt", "--script", "s.txt"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        // A new string for each case, so a message left by the previous one cannot make this one
        // pass.
        std::string error;
        Parse(args, &error);
        EXPECT_NE(error, "");
    }
}

TEST(HarnessStats, SummarisesIntervalsAndCounters) {
    HarnessStats stats;
    D3DDeviceCounters counters;
    // Frames end at 0.200 s, then every 16 ms but for one 30 ms hitch.
    double t = 0.200;
    // 101 frames make 100 intervals. The step added after frame 60 is the long one, so the sorted
    // list holds 99 intervals of 16 ms and one of 30 ms. The 99th percentile is therefore still 16
    // and the 100th is 30.
    for (int frame = 1; frame <= 101; ++frame) {
        // The peak of 40 draws lies in frame 50, away from the slow interval, so the summary's
        // maximum must come from the counters themselves.
        counters.glDraws = frame == 50 ? 40 : 3;
        stats.Record(counters, t - 0.004, t);
        t += frame == 60 ? 0.030 : 0.016;
    }
    EXPECT_DOUBLE_EQ(stats.FirstFrameSeconds(), 0.200);
    EXPECT_NEAR(stats.IntervalPercentileMs(50), 16.0, 1e-9);
    EXPECT_NEAR(stats.IntervalPercentileMs(99), 16.0, 1e-9) << "one hitch in a hundred is the 100th";
    EXPECT_NEAR(stats.IntervalPercentileMs(100), 30.0, 1e-9);
    // Work is the time from a frame's start to its end, here 4 ms throughout; the long interval
    // after frame 60 is waiting and must not count as work.
    EXPECT_NEAR(stats.WorkPercentileMs(99), 4.0, 1e-9);
    std::string summary = stats.Summary();
    EXPECT_NE(summary.find("101 frames"), std::string::npos) << summary;
    EXPECT_NE(summary.find("max     40"), std::string::npos) << summary;
}

TEST(HarnessStats, GivesEachSceneItsOwnFiguresInTheOrderTheyRan) {
    HarnessStats stats;
    D3DDeviceCounters counters;
    double t = 0.1;
    for (int frame = 1; frame <= 30; ++frame) {
        const char* scene = frame <= 10 ? "title" : frame <= 20 ? "battle" : "title";
        counters.triangles = frame <= 10 ? 100 : 5000;
        double work = frame <= 10 ? 0.002 : 0.012;
        // Frames 1 to 10 are recorded as title, 11 to 20 as battle and 21 to 30 as result. Title
        // frames take 2 ms and the rest 12 ms, so a percentile that mixed the scenes would miss
        // the values checked below.
        stats.Record(counters, t - work, t, frame <= 20 ? scene : "result");
        t += 0.016;
    }
    EXPECT_NEAR(stats.SceneWorkPercentileMs("title", 50), 2.0, 1e-9);
    EXPECT_NEAR(stats.SceneWorkPercentileMs("battle", 99), 12.0, 1e-9);
    EXPECT_EQ(stats.SceneWorkPercentileMs("garage", 50), 0) << "a scene that never ran has no figures";
    std::string summary = stats.Summary();
    // The spaces around each name match it as a label in the summary's table, and comparing the
    // positions checks that the scenes are listed in the order they ran, not alphabetically.
    size_t title = summary.find("  title "), battle = summary.find("  battle "), result = summary.find("  result ");
    ASSERT_NE(title, std::string::npos) << summary;
    EXPECT_LT(title, battle) << summary;
    EXPECT_LT(battle, result) << summary;
    EXPECT_NE(summary.find("triangles     5000"), std::string::npos) << summary;
}

// A script played through the harness hooks the way the frame loop calls them.
class HarnessRun : public ::testing::Test {
protected:
    static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) return 0;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // Runs once, before the first SetUp, because the headless mode and the window class must both
    // be in place when a window is created.
    static void SetUpTestSuite() {
        WindowUseHeadless();
        WNDCLASSEXA c{};
        c.lpfnWndProc = Proc;
        c.lpszClassName = "HarnessWindow";
        RegisterClassExA(&c);
    }

    void SetUp() override {
        // Key state belongs to the process, not to a window, so a script that leaves a key down
        // would otherwise affect the next test.
        InputReset();
        window_ = CreateWindowExA(0, "HarnessWindow", "Velkaro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override { DestroyWindow(window_); }

    void Start(const std::string& script, std::vector<const char*> args) {
        // One file per test process: ctest runs this fixture's tests side by side.
        std::string path = ::testing::TempDir() + "harness_run_script_" + std::to_string(getpid()) + ".txt";
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before HarnessStart reads it.
        std::ofstream(path) << script;
        args.insert(args.begin(), "velkaro");
        args.push_back("--script");
        args.push_back(path.c_str());
        // -1 means the harness is ready and the program should go on; any other result is an exit
        // status, such as the 2 for bad input tested below.
        ASSERT_EQ(HarnessStart(static_cast<int>(args.size()), const_cast<char**>(args.data())), -1);
    }

    // True when a close request waits in the queue (and takes it out).
    bool CloseRequested() {
        // The loop empties the queue, and the result stays true if a close was followed by other
        // messages. Nothing is dispatched, so WM_CLOSE never reaches DefWindowProcA, which would
        // destroy the window before TearDown does.
        MSG msg{};
        bool closing = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) closing |= msg.message == WM_CLOSE;
        return closing;
    }

    HWND window_ = nullptr;
};

TEST_F(HarnessRun, PlaysTheScriptAroundEachFrame) {
    Start("1 down W\n2 tap LBUTTON\n2 mouse 5 -2\n3 up W\n3 tap H\n5 close\n", {"--headless"});
    struct Expect {
        bool w, lbutton, h;
        int cursorX;
    };
    // What the game would see in frames 1 to 4, polling once per frame.
    const Expect frames[] = {
        {true, false, false, 0}, {true, true, false, 5}, {false, false, true, 5}, {false, false, false, 5}};
    // Script mouse lines are relative, so the cursor starts from a known 0. The "5 -2" of frame 2
    // then reads as x = 5, and it stays there in frames 3 and 4, where nothing moves it.
    SetCursorPos(0, 0);
    // Preparing comes before the game polls its input, so frame 1 needs this call ahead of the
    // loop. The call at the end of the loop body prepares the following frame, and the last one
    // applies frame 5's close.
    HarnessPrepareFrame(window_);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        const Expect& e = frames[frame - 1];
        EXPECT_EQ((GetAsyncKeyState('W') & DOWN) != 0, e.w);
        // The button tapped in frame 2 must read as held in that frame and as released in frame 3,
        // with no "up" line in the script.
        EXPECT_EQ((GetAsyncKeyState(VK_LBUTTON) & DOWN) != 0, e.lbutton);
        // Compared with zero instead of masked, so a press-since-last-call bit counts as well.
        // Frame 4 then requires that nothing of frame 3's tap remains.
        EXPECT_EQ(GetAsyncKeyState('H') != 0, e.h);
        POINT p{};
        GetCursorPos(&p);
        EXPECT_EQ(p.x, e.cursorX);
        EXPECT_FALSE(CloseRequested());
        HarnessFinishFrame(window_, nullptr);
        HarnessPrepareFrame(window_);
    }
    // Finished frames are counted, not prepared ones: frame 5 has been prepared by now but does
    // not count yet.
    EXPECT_EQ(HarnessFrameCount(), 4);
    EXPECT_TRUE(CloseRequested()) << "close comes before frame 5";
}

int g_observed = 0;

TEST_F(HarnessRun, FrameLimitClosesAfterItsFrameAndObserverSeesEveryFrame) {
    // The script is empty, so a close request can come only from the limit of 3 frames.
    Start("", {"--headless", "--frames", "3", "--stats"});
    g_observed = 0;
    // The observer writes to a variable at namespace scope, so the lambda needs no capture.
    HarnessSetFrameObserver([](int frame) { g_observed = frame; });
    IDirect3DDevice9* device = CreateNullDevice();
    HarnessPrepareFrame(window_);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(CloseRequested()) << frame;
        HarnessFinishFrame(window_, device);
        // The observer has already run when HarnessFinishFrame returns, and it receives the number
        // of the frame just finished, counted from 1.
        EXPECT_EQ(g_observed, frame);
        HarnessPrepareFrame(window_);
    }
    EXPECT_TRUE(CloseRequested());
    // The observer is set for the whole harness, not for this fixture, so it is taken out before
    // another test can run with it.
    HarnessSetFrameObserver(nullptr);
    ::testing::internal::CaptureStderr();
    // The --stats figures are printed to stderr here, at the end of the run, which is why the
    // capture starts just before this call.
    HarnessFinish();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("stats over 3 frames"), std::string::npos);
    device->Release();
}

TEST_F(HarnessRun, BadScriptOrCommandLineEndsWithStatusTwo) {
    std::string path = ::testing::TempDir() + "harness_bad_script.txt";
    std::ofstream(path) << "1 down W\n2 jump\n";
    const char* badScript[] = {"velkaro", "--script", path.c_str()};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HarnessStart(3, const_cast<char**>(badScript)), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(path + ":2: unknown verb 'jump'"),
              std::string::npos);

    const char* badOption[] = {"velkaro", "--turbo"};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HarnessStart(2, const_cast<char**>(badOption)), 2);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("unknown option --turbo"), std::string::npos);
    // A wrong option also prints the usage text after naming the option.
    EXPECT_NE(said.find("usage: velkaro"), std::string::npos);
}

} // namespace
