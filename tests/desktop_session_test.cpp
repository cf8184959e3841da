// The windowed game on a real X server (Xvfb) with a window manager (openbox), driven by real key presses
// (xdotool) and read from outside (xprop): Alt+Enter and F11 switch the window to full screen and back as
// the window manager records it, the title never takes those Enters for its own while a plain Enter still
// starts the game, and the window carries the game's icon and its desktop entry's class.
#include "tests/child_process.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Polls until `done` holds or the time is up; true when it held.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

// An X server of its own on a free display (Xvfb picks it and writes it to a pipe), with openbox on it.
class XSession {
public:
    bool Start(std::string* why) {
        int fds[2];
        if (pipe(fds) != 0) return Fail(why, "no pipe");
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], 3);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        server_ = Child(pid);
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&readable, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return Fail(why, "Xvfb did not start");
        display_ = ":" + number;
        ChildOptions openbox;
        openbox.argv = {"openbox"};
        openbox.env = {"DISPLAY=" + display_};
        manager_ = StartChild(openbox);
        bool managed = WaitFor([&] { return X("xprop -root _NET_SUPPORTING_WM_CHECK").output.find("window id") !=
                                            std::string::npos; },
                               60s);
        return managed || Fail(why, "openbox did not take the screen");
    }

    const std::string& Display() const { return display_; }

    // An X tool's command line run against this display.
    CommandResult X(const std::string& command) const { return RunCommand("DISPLAY=" + display_ + " " + command); }

private:
    static bool Fail(std::string* why, const char* text) {
        *why = text;
        return false;
    }

    std::string display_;
    Child server_, manager_; // declared first, ended last
};

class DesktopSession : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string why;
        ASSERT_TRUE(session_.Start(&why)) << why;
    }

    // The game in a window, on the title, up long enough that the title would take an Enter.
    void StartGame() {
        ChildOptions game;
        game.argv = {folder_.Path("velkaro"), "--windowed", "--trace", folder_.Path("trace.jsonl")};
        // In the sanitizer build the display libraries' own leftovers at exit are not the game's.
        game.env = {"DISPLAY=" + session_.Display(), "SDL_VIDEODRIVER=x11",
                    "XDG_DATA_HOME=" + folder_.Path("user-data"),
                    "LSAN_OPTIONS=suppressions=" VELKARO_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0"};
        game.unset = {"WAYLAND_DISPLAY"};
        game.folder = folder_.Path("");
        game.err = folder_.Path("stderr.txt");
        game_ = StartChild(game);
        CommandResult search = session_.X("timeout 60 xdotool search --sync --onlyvisible --name '^Velkaro$'");
        ASSERT_EQ(search.status, 0) << search.output << ReadFile(folder_.Path("stderr.txt"));
        window_ = search.output.substr(0, search.output.find('\n'));
        ASSERT_TRUE(WaitFor([&] { return LastFrame().At("titleScreen.counter").number > 110; }, 120s))
            << ReadFile(folder_.Path("stderr.txt"));
        CommandResult focus = session_.X("timeout 30 xdotool windowactivate --sync " + window_);
        ASSERT_EQ(focus.status, 0) << focus.output;
    }

    TraceValue LastFrame() const {
        std::vector<std::string> lines = ReadLines(folder_.Path("trace.jsonl"));
        // The last line may be half written.
        for (size_t i = lines.size(); i-- > 0;) {
            std::vector<TraceValue> frame = ParseTrace({lines[i]});
            if (frame[0].type == TraceValue::OBJECT) return frame[0];
        }
        return {};
    }

    bool FullScreen() const {
        return session_.X("xprop -id " + window_ + " _NET_WM_STATE").output.find("_NET_WM_STATE_FULLSCREEN") !=
               std::string::npos;
    }

    // Types the keys and waits for the window manager to show the window in the expected state.
    void PressAndExpectFullScreen(const std::string& keys, bool expected) {
        CommandResult typed = session_.X("xdotool key " + keys);
        ASSERT_EQ(typed.status, 0) << typed.output;
        EXPECT_TRUE(WaitFor([&] { return FullScreen() == expected; }, 20s))
            << keys << " should leave the window " << (expected ? "full screen" : "in a window");
    }

    // Lets the game run a few more frames, so that any key it was given has been polled.
    void LetFramesPass(int count) {
        double now = LastFrame().At("frame").number;
        ASSERT_TRUE(WaitFor([&] { return LastFrame().At("frame").number >= now + count; }, 60s));
    }

    int EndGame() {
        kill(game_.Pid(), SIGTERM); // SDL turns it into a quit, which the game ends on as on a close
        return game_.Wait();
    }

    XSession session_;
    // One folder per test: ctest runs them side by side.
    GameFolder folder_{std::string("desktop_") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Child game_;
    std::string window_;
};

TEST_F(DesktopSession, AltEnterAndF11SwitchFullScreenAndTheTitleNeverSeesThatEnter) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_FALSE(FullScreen()) << "--windowed opens a window";
    for (const char* keys : {"alt+Return", "F11"}) {
        PressAndExpectFullScreen(keys, true);
        PressAndExpectFullScreen(keys, false);
    }
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(10));
    for (const TraceValue& frame : ParseTrace(ReadLines(folder_.Path("trace.jsonl"))))
        ASSERT_EQ(frame.At("titleScreen.closing").number, 0)
            << "the title took an Alt+Enter for its Enter at frame " << frame.At("frame").number;

    // The same Enter without Alt is the title's: the check above could have failed.
    ASSERT_EQ(session_.X("xdotool key Return").status, 0);
    EXPECT_TRUE(WaitFor([&] { return LastFrame().At("titleScreen.closing").number == 1; }, 30s));
    EXPECT_EQ(EndGame(), 0) << ReadFile(folder_.Path("stderr.txt"));
}

// The icon, and the class that ties the window to the desktop entry (org.velkaro.Velkaro.desktop).
TEST_F(DesktopSession, TheWindowCarriesTheGameIconAndItsDesktopEntryClass) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    CommandResult icon = session_.X("xprop -id " + window_ + " _NET_WM_ICON");
    EXPECT_NE(icon.output.find("Icon (64 x 64)"), std::string::npos) << icon.output.substr(0, 200);
    CommandResult windowClass = session_.X("xprop -id " + window_ + " WM_CLASS");
    EXPECT_NE(windowClass.output.find("\"org.velkaro.Velkaro\""), std::string::npos) << windowClass.output;
    EXPECT_EQ(EndGame(), 0) << ReadFile(folder_.Path("stderr.txt"));
}

} // namespace
