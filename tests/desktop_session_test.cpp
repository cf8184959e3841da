// The windowed game on a real X server (Xvfb) with a window manager (openbox), driven by real key presses
// (xdotool) and read from outside (xprop): Alt+Enter and F11 switch the window to full screen and back as
// the window manager records it, the title never takes those Enters for its own while a plain Enter still
// starts the game, and the window carries the game's icon and its desktop entry's class. On an X server
// without a window manager, where full screen is asked for and never granted, the window's own pixels
// (read off the server's screen) show the whole picture, whatever size the window has. A game played
// there, recorded, replays headless to the same trace.
#include "tests/child_process.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// Pixels as rows of 0xRRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Pixels LoadPng(const std::string& path) {
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return Pixels{};
    for (size_t i = 0; i < static_cast<size_t>(p.width) * p.height; ++i)
        p.rgb.push_back(std::uint32_t(data[3 * i]) << 16 | std::uint32_t(data[3 * i + 1]) << 8 |
                        data[3 * i + 2]);
    stbi_image_free(data);
    return p;
}

// The screen as Xvfb keeps it in its -fbdir file: X's window dump format, a header of big-endian 32-bit
// fields, the colour map, then the rows (32 bits a pixel at depth 24). Empty when it cannot be read.
Pixels ReadXvfbScreen(const std::string& path) {
    std::string bytes = ReadFile(path);
    auto field = [&](size_t index) {
        std::uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[4 * index + i]);
        return value;
    };
    if (bytes.size() < 100) return Pixels{};
    const std::uint32_t headerSize = field(0), width = field(4), height = field(5), lsbFirst = field(7) == 0,
                        bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const size_t start = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || start + size_t(bytesPerLine) * height > bytes.size()) return Pixels{};
    Pixels screen{int(width), int(height), {}};
    screen.rgb.reserve(size_t(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            const char* p = &bytes[start + size_t(y) * bytesPerLine + 4 * x];
            std::uint32_t pixel = 0;
            for (int i = 0; i < 4; ++i)
                pixel |= std::uint32_t(static_cast<unsigned char>(p[i])) << 8 * (lsbFirst ? i : 3 - i);
            screen.rgb.push_back(pixel & 0xFFFFFF);
        }
    }
    return screen;
}

bool Near(std::uint32_t a, std::uint32_t b, int margin) {
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > margin) return false;
    return true;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The share of the screen's pixels in `where` that show `picture` scaled to fill it: each is compared
// with the picture's pixel under its centre, with a margin for the scaling's filter.
double ShareShowing(const Pixels& screen, const Rect& where, const Pixels& picture) {
    if (screen.rgb.empty() || picture.rgb.empty() || where.x < 0 || where.y < 0 ||
        where.x + where.width > screen.width || where.y + where.height > screen.height)
        return 0;
    size_t shown = 0;
    for (int y = 0; y < where.height; ++y) {
        for (int x = 0; x < where.width; ++x) {
            int px = (2 * x + 1) * picture.width / (2 * where.width);
            int py = (2 * y + 1) * picture.height / (2 * where.height);
            shown += Near(screen.At(where.x + x, where.y + y), picture.At(px, py), 40);
        }
    }
    return double(shown) / (double(where.width) * where.height);
}

// An X server of its own on a free display, with openbox on it unless it is to have no window manager.
// Its screen is kept in a file in `screenFolder`.
//
// The display's number is chosen here, not by Xvfb (-displayfd): a server that picks its own takes no
// lock file, so servers started side by side race for one number's sockets, and a client could miss its
// own server. A server given a number takes the number's lock file first, atomically; of two given one
// number the second ends at once, and the next is tried. The
// server never resets: by default it does when its last client leaves, and refuses the clients that
// come meanwhile (the window manager or the game right after the probe that found the server ready).
class XSession {
public:
    bool Start(const std::string& screenFolder, bool withWindowManager, std::string* why) {
        std::filesystem::create_directories(screenFolder);
        screenFile_ = screenFolder + "/Xvfb_screen0";
        // Side by side, each test process starts from a number of its own.
        const int first = int(getpid() % 800);
        bool started = false;
        for (int attempt = 0; attempt < 40 && !started; ++attempt)
            started = StartServer(100 + (first + attempt) % 800, screenFolder);
        if (!started) return Fail(why, "Xvfb did not start");
        if (!withWindowManager) return true;
        // Its own home: openbox writes its log and session files there, and instances side by side
        // writing the same ones could end one of them before it took its screen.
        const std::string home = screenFolder + "/openbox-home";
        std::filesystem::create_directories(home);
        ChildOptions openbox;
        openbox.argv = {"openbox"};
        openbox.env = {"DISPLAY=" + display_, "HOME=" + home, "XDG_CACHE_HOME=" + home + "/cache",
                       "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data"};
        manager_ = StartChild(openbox);
        bool managed = WaitFor(
            [&] {
                return X("xprop -root _NET_SUPPORTING_WM_CHECK").output.find("window id") !=
                       std::string::npos;
            },
            60s);
        return managed ||
               Fail(why, "openbox did not take the screen: " + ReadFile(home + "/cache/openbox/openbox.log"));
    }

    const std::string& Display() const { return display_; }
    Pixels Screen() const { return ReadXvfbScreen(screenFile_); }

    // An X tool's command line run against this display.
    CommandResult X(const std::string& command) const {
        return RunCommand("DISPLAY=" + display_ + " " + command);
    }

private:
    // Xvfb on display `number`, once it answers there; false when it ended instead (another server has
    // the number) or never answered.
    bool StartServer(int number, const std::string& screenFolder) {
        const std::string display = ":" + std::to_string(number), log = screenFolder + "/xvfb.txt";
        pid_t pid = fork();
        if (pid == 0) {
            // Its complaints of a number in use are this session's own business.
            int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1024x768x24", "-fbdir",
                   screenFolder.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        Child server(pid);
        display_ = display;
        // The server that answers is this one only while its lock file names it.
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        auto ours = [&] {
            std::string holder = ReadFile(lock);
            return std::atoi(holder.c_str()) == pid && X("xprop -root _XKB_RULES_NAMES").status == 0;
        };
        // Once ended, the server is no longer started.
        if (!WaitFor([&] { return server.Ended() || ours(); }, 20s) || !server.Started()) return false;
        server_ = std::move(server);
        return true;
    }

    static bool Fail(std::string* why, const std::string& text) {
        *why = text;
        return false;
    }

    std::string display_, screenFile_;
    Child server_, manager_; // declared first, ended last
};

class DesktopSession : public ::testing::Test {
protected:
    virtual bool WithWindowManager() const { return true; }

    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
        std::string why;
        ASSERT_TRUE(session_.Start(folder_.Path("x-screen"), WithWindowManager(), &why)) << why;
    }

    // The game in a window, on the title, up long enough that the title would take an Enter.
    // `record` lets the game make its automatic record, which tests otherwise spare it.
    void StartGame(const std::vector<std::string>& options = {"--windowed"}, bool record = false) {
        ChildOptions game;
        game.argv = {folder_.Path("velkaro"), "--lang", "ja", "--trace", folder_.Path("trace.jsonl")};
        if (!record) game.argv.push_back("--no-record");
        game.argv.insert(game.argv.end(), options.begin(), options.end());
        // In the sanitizer build the display libraries' own leftovers at exit are not the game's.
        game.env = IsolatedUserFolders(folder_.Root());
        game.env.insert(game.env.end(), {"DISPLAY=" + session_.Display(), "SDL_VIDEODRIVER=x11",
                                         "LSAN_OPTIONS=suppressions=" VELKARO_SOURCE_DIR
                                         "/tests/lsan.supp:print_suppressions=0"});
        game.unset = {"WAYLAND_DISPLAY"};
        game.folder = folder_.Path("");
        game.err = folder_.Path("stderr.txt");
        game_ = StartChild(game);
        CommandResult search =
            session_.X("timeout 60 xdotool search --sync --onlyvisible --name '^Velkaro$'");
        ASSERT_EQ(search.status, 0) << search.output << ReadFile(folder_.Path("stderr.txt"));
        window_ = search.output.substr(0, search.output.find('\n'));
        ASSERT_TRUE(WaitFor([&] { return LastFrame().At("titleScreen.counter").number > 110; }, 120s))
            << ReadFile(folder_.Path("stderr.txt"));
        if (!WithWindowManager()) return; // there is nobody to give it the focus
        CommandResult focus = session_.X("timeout 30 xdotool windowactivate --sync " + window_);
        ASSERT_EQ(focus.status, 0) << focus.output;
    }

    // Where the window's pixels are on the screen, as the X server has it.
    Rect WindowPlace() const {
        Rect r;
        std::string geometry = session_.X("xdotool getwindowgeometry " + window_).output;
        size_t position = geometry.find("Position:"), size = geometry.find("Geometry:");
        if (position == std::string::npos || size == std::string::npos) return r;
        std::sscanf(geometry.c_str() + position, "Position: %d,%d", &r.x, &r.y);
        std::sscanf(geometry.c_str() + size, "Geometry: %dx%d", &r.width, &r.height);
        return r;
    }

    // The same from the X server's own account of the window: under a window manager that frames it,
    // the place xdotool gives may be the frame's.
    Rect ClientPlace() const {
        Rect r;
        std::string info = session_.X("xwininfo -id " + window_).output;
        auto field = [&](const char* name) {
            size_t at = info.find(name);
            return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + std::strlen(name));
        };
        r.x = field("Absolute upper-left X:");
        r.y = field("Absolute upper-left Y:");
        r.width = field("Width:");
        r.height = field("Height:");
        return r;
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
        return session_.X("xprop -id " + window_ + " _NET_WM_STATE")
                   .output.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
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
        kill(game_.Pid(), SIGTERM); // the game ends on it as on a close
        return game_.Wait();
    }

    XSession session_;
    // One folder per test: ctest runs them side by side. A parameterised test's name ends in /N.
    static std::string FolderName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return "desktop_" + name;
    }
    GameFolder folder_{FolderName()};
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

class DesktopAtScale : public DesktopSession, public ::testing::WithParamInterface<const char*> {};

// At twice the game's pixels the back buffer keeps its 1280×960 whatever the window does; at the native
// scale it takes the window's size before the next frame. Either way a resize to another shape and the
// switch to full screen must show all of the picture, in the window between black bars, never a corner
// of it, a stale size or a picture stretched out of shape. F12 then saves the picture as the full screen
// shows it.
TEST_P(DesktopAtScale, AResizeAndFullScreenKeepThePictureWhole) {
    ASSERT_NO_FATAL_FAILURE(
        StartGame({"--windowed", "--render-scale", GetParam(), "--screenshot", "100:title.png"}));
    const Pixels title = LoadPng(folder_.Path("title.png"));
    ASSERT_EQ(title.width, 640) << "the picture as the 640×480 window shows it";
    const Pixels black{1, 1, {0}};
    auto showsWholePicture = [&](const Rect& window, std::string* seen) {
        Rect picture = window;
        picture.width = std::min(window.width, window.height * 4 / 3);
        picture.height = picture.width * 3 / 4;
        picture.x += (window.width - picture.width) / 2;
        picture.y += (window.height - picture.height) / 2;
        Pixels screen = session_.Screen();
        double share = ShareShowing(screen, picture, title);
        double bars = picture.x > window.x ? ShareShowing(screen, {window.x, window.y, picture.x - window.x,
                                                                   window.height},
                                                          black)
                                           : 1;
        *seen = std::to_string(window.width) + "x" + std::to_string(window.height) + ": the picture shows " +
                std::to_string(share) + " of the title, the left bar is " + std::to_string(bars) + " black";
        return share > 0.9 && bars == 1;
    };
    std::string seen;
    EXPECT_TRUE(WaitFor([&] { return showsWholePicture(ClientPlace(), &seen); }, 30s)) << seen;

    ASSERT_EQ(session_.X("xdotool windowsize " + window_ + " 800 450").status, 0);
    ASSERT_TRUE(WaitFor([&] { return ClientPlace().width == 800 && ClientPlace().height == 450; }, 30s));
    EXPECT_TRUE(WaitFor([&] { return showsWholePicture(ClientPlace(), &seen); }, 30s)) << seen;

    PressAndExpectFullScreen("F11", true);
    ASSERT_TRUE(WaitFor([&] { return ClientPlace().width == 1024; }, 30s));
    EXPECT_TRUE(WaitFor([&] { return showsWholePicture(ClientPlace(), &seen); }, 30s)) << seen;

    ASSERT_EQ(session_.X("xdotool key F12").status, 0);
    const std::string shots = folder_.Path("user-data/velkaro/screenshots");
    std::string saved;
    EXPECT_TRUE(WaitFor(
        [&] {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(shots, ec))
                saved = entry.path().string();
            return !saved.empty() && ReadFile(folder_.Path("stderr.txt")).find("screenshot saved") !=
                                         std::string::npos;
        },
        30s))
        << ReadFile(folder_.Path("stderr.txt"));
    EXPECT_EQ(LoadPng(saved).width, 1024) << saved << ": the picture as the full screen shows it";
    EXPECT_EQ(EndGame(), 0) << ReadFile(folder_.Path("stderr.txt"));
}

INSTANTIATE_TEST_SUITE_P(Scales, DesktopAtScale, ::testing::Values("2", "native"));

// A game played with real key presses, mouse moves and clicks, recorded, and closed as a player closes
// it; then played back headless from its record: the replay's trace is the game's, frame for frame and
// field for field, and so is the replay of the automatic record the game made of itself.
TEST_F(DesktopSession, AGamePlayedInTheWindowReplaysHeadlessToTheSameTrace) {
    ASSERT_NO_FATAL_FAILURE(StartGame({"--windowed", "--record", folder_.Path("record.txt")}, true));
    auto key = [&](const std::string& keys) { ASSERT_EQ(session_.X("xdotool " + keys).status, 0) << keys; };
    auto battleRuns = [&] { return LastFrame().At("phase.battle").number == 1; };
    // Enter at the title, then Enter as the garage listens: the mission, the question, and yes.
    for (int press = 0; press < 40 && !battleRuns(); ++press) {
        ASSERT_NO_FATAL_FAILURE(key("key Return"));
        ASSERT_NO_FATAL_FAILURE(LetFramesPass(60));
    }
    ASSERT_TRUE(WaitFor(battleRuns, 120s)) << "the battle never began";
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(30));
    ASSERT_NO_FATAL_FAILURE(key("keydown w"));
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(40));
    ASSERT_NO_FATAL_FAILURE(key("mousemove_relative -- 60 -10"));
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(5));
    ASSERT_NO_FATAL_FAILURE(key("mousemove_relative -- -25 4"));
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(20));
    ASSERT_NO_FATAL_FAILURE(key("click 1"));
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(40));
    ASSERT_NO_FATAL_FAILURE(key("keyup w"));
    ASSERT_NO_FATAL_FAILURE(LetFramesPass(20));
    // The window manager's close (Alt+F4 in openbox), as the player's click on the close button.
    ASSERT_NO_FATAL_FAILURE(key("key alt+F4"));
    ASSERT_EQ(game_.Wait(), 0) << ReadFile(folder_.Path("stderr.txt"));

    const std::vector<std::string> played = ReadLines(folder_.Path("trace.jsonl"));
    const std::string record = ReadFile(folder_.Path("record.txt"));
    for (const char* line : {" down W\n", " mouse ", " down LBUTTON\n", " close\n"})
        EXPECT_NE(record.find(line), std::string::npos) << "the record has no '" << line << "'";
    std::vector<std::string> automatic = folder_.AutomaticRecords();
    ASSERT_EQ(automatic.size(), 1u);
    EXPECT_EQ(ReadFile(automatic[0]), record);

    GameFolder replays("desktop_replayed");
    for (const char* name : {"record.txt", "automatic.txt"}) {
        SCOPED_TRACE(name);
        replays.Write(name, name == std::string("record.txt") ? record : ReadFile(automatic[0]));
        GameRun replay = replays.Run({"--headless", "--replay", name, "--trace", "trace.jsonl"});
        ASSERT_EQ(replay.status, 0) << replay.stderrText;
        std::vector<std::string> replayed = ReadLines(replays.Path("trace.jsonl"));
        ASSERT_EQ(replayed.size(), played.size());
        for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(replayed[i], played[i]) << "frame " << i + 1;
    }
}

class DesktopWithoutWindowManager : public DesktopSession {
protected:
    bool WithWindowManager() const override { return false; }
};

// With nobody to grant full screen the window keeps its 640×480 while SDL reports the screen's size; the
// picture must fill the window as it is, not show a corner scaled to the screen. Then the window is given
// another shape, and the picture follows it with black bars at the sides.
TEST_F(DesktopWithoutWindowManager, FullScreenThatIsNeverGrantedStillShowsTheWholePictureInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(StartGame({"--fullscreen", "--screenshot", "100:title.png"}));
    const Pixels title = LoadPng(folder_.Path("title.png"));
    ASSERT_EQ(title.width, 640) << ReadFile(folder_.Path("stderr.txt"));
    const Rect window = WindowPlace();
    ASSERT_EQ(window.width, 640) << "the switch was not to be granted";
    ASSERT_EQ(window.height, 480);
    // The title's only moving part, the blinking line, leaves more than nine in ten pixels as they were.
    double share = 0;
    EXPECT_TRUE(WaitFor([&] { return (share = ShareShowing(session_.Screen(), window, title)) > 0.9; }, 30s))
        << "the window shows " << share << " of the title";

    ASSERT_EQ(session_.X("xdotool windowsize " + window_ + " 800 450").status, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowPlace().width == 800 && WindowPlace().height == 450; }, 30s));
    const Rect picture{window.x + 100, window.y, 600, 450};
    const Pixels black{1, 1, {0}};
    double left = 0, right = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            Pixels screen = session_.Screen();
            share = ShareShowing(screen, picture, title);
            left = ShareShowing(screen, {window.x, window.y, 100, 450}, black);
            right = ShareShowing(screen, {window.x + 700, window.y, 100, 450}, black);
            return share > 0.9 && left == 1 && right == 1;
        },
        30s))
        << "in an 800×450 window the picture shows " << share << " of the title, the bars are " << left
        << " and " << right << " black";
    EXPECT_EQ(EndGame(), 0) << ReadFile(folder_.Path("stderr.txt"));
}

} // namespace
