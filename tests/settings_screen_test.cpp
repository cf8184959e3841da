// The settings screen through whole headless runs: opened with F1, driven with the menu keys, checked by
// the trace (its "settingsScreen" object) and by the settings file it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/battle_script.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

namespace {

struct ScreenRun {
    std::vector<TraceValue> frames;
    std::string settingsFile; // as the run left it; empty when there is none
    GameRun run;

    const TraceValue& Frame(int f) const { return frames.at(static_cast<size_t>(f - 1)); }
    const TraceValue& Screen(int f) const { return Frame(f).At("settingsScreen"); }
};

ScreenRun RunTitle(const std::string& name, const std::string& script, int frames,
                   const std::string& settings = "") {
    GameFolder folder(name);
    folder.Write("input.txt", script);
    if (!settings.empty()) folder.WriteSettings(settings);
    ScreenRun result;
    result.run = RunParsingTrace(
        folder, {"--headless", "--null-device", "--script", "input.txt", "--frames", std::to_string(frames)},
        &result.frames);
    result.settingsFile = ReadFile(folder.SettingsPath());
    return result;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Over the title: a volume, the mouse's sensitivity and a binding changed, a wait for a key cancelled with
// Esc, a key of another action refused; every change in force and written at once, the title standing
// still under the screen.
TEST(SettingsScreen, ChangesAreInForceAtOnceAndWrittenWhileTheTitleStandsStill) {
    const std::string script =
        "120 tap F1\n"
        "125 tap DOWN\n127 tap DOWN\n129 tap DOWN\n131 tap DOWN\n133 tap DOWN\n" // the music's volume
        "135 tap LEFT\n137 tap LEFT\n"
        "140 tap UP\n142 tap UP\n144 tap UP\n146 tap UP\n148 tap UP\n150 tap RIGHT\n" // the controls page
        "152 tap DOWN\n154 tap RIGHT\n156 tap RIGHT\n"
        "160 tap UP\n162 tap RIGHT\n164 tap DOWN\n" // the keys page, forward
        "166 tap RETURN\n170 tap UP\n"
        "172 tap RETURN\n174 tap ESCAPE\n"
        "176 tap RETURN\n178 tap H\n"
        "180 tap BACK\n";
    ScreenRun r = RunTitle("settings_screen_changes", script, 190);
    ASSERT_EQ(r.run.status, 0) << r.run.stderrText;
    ASSERT_EQ(r.frames.size(), 190u);
    EXPECT_EQ(r.Frame(119).Field("settingsScreen"), nullptr) << "no trace of a screen never opened";

    // The value: a number, or the first key of a binding.
    struct Expected {
        int frame;
        const char* setting;
        double number;
        const char* key;
        int capturing;
        const char* message;
    };
    const Expected expected[] = {
        {138, "audio.music_volume", 90, "", 0, ""},
        {157, "mouse.sensitivity", 1.2, "", 0, ""},
        {168, "keys.forward", 0, "W", 1, "settings.press_key"},
        {171, "keys.forward", 0, "Up", 0, ""},
        {175, "keys.forward", 0, "Up", 0, ""},
        {179, "keys.forward", 0, "Up", 0, "settings.key_taken"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.frame);
        const TraceValue& screen = r.Screen(e.frame);
        EXPECT_EQ(screen.Int("open"), 1);
        EXPECT_EQ(screen.At("setting").text, e.setting);
        const TraceValue& value = screen.At("value");
        if (*e.key)
            EXPECT_EQ(value.items.at(0).text, e.key);
        else
            EXPECT_DOUBLE_EQ(value.number, e.number);
        EXPECT_EQ(screen.Int("capturing"), e.capturing);
        EXPECT_EQ(screen.At("message").text, e.message);
    }
    EXPECT_EQ(r.Screen(182).Int("open"), 0);
    for (const char* kind : {"live.textures", "live.sprites", "live.soundBuffers"})
        EXPECT_EQ(r.Frame(185).Num(kind), r.Frame(119).Num(kind))
            << kind << ": the screen's own are released";
    EXPECT_EQ(r.Frame(121).Num("titleScreen.counter"), r.Frame(180).Num("titleScreen.counter"));
    EXPECT_GT(r.Frame(185).Num("titleScreen.counter"), r.Frame(180).Num("titleScreen.counter"));

    EXPECT_TRUE(Contains(r.settingsFile, "music_volume = 90")) << r.settingsFile;
    EXPECT_TRUE(Contains(r.settingsFile, "sensitivity = 1.2")) << r.settingsFile;
    EXPECT_TRUE(Contains(r.settingsFile, "forward = [ \"Up\" ]") ||
                Contains(r.settingsFile, "forward = [\"Up\"]"))
        << r.settingsFile;
    EXPECT_FALSE(Contains(r.settingsFile, "view")) << "the refused key changed nothing";
}

TEST(SettingsScreen, RestoringTheDefaultsWritesThemAndKeepsThePlayersComments) {
    const std::string file = "# mine\n[audio]\nmusic_volume = 40 # quieter\n[keys]\nforward = \"Up\"\n";
    // Up from the tabs comes round to the last row.
    ScreenRun r = RunTitle("settings_screen_defaults", "120 tap F1\n125 tap UP\n130 tap RETURN\n", 140, file);
    ASSERT_EQ(r.run.status, 0) << r.run.stderrText;
    ASSERT_EQ(r.frames.size(), 140u);
    EXPECT_EQ(r.Frame(1).At("settings").Field("audio.music_volume")->number, 40);
    EXPECT_EQ(r.Screen(135).At("message").text, "settings.defaults_done");
    EXPECT_TRUE(Contains(r.settingsFile, "# mine")) << r.settingsFile;
    EXPECT_TRUE(Contains(r.settingsFile, "music_volume = 100")) << r.settingsFile;
    EXPECT_TRUE(Contains(r.settingsFile, "\"W\"")) << r.settingsFile;
}

// The key that closes the screen is still down when the game below takes over: it acts there only once
// it has been let go, so Esc held from the screen neither ends the game on the title nor opens the quit
// dialog in the garage.
TEST(SettingsScreen, EscHeldFromTheScreenActsOnTheGameBelowOnlyOnceLetGo) {
    ScreenRun title =
        RunTitle("settings_screen_esc_title", "120 tap F1\n130 down ESCAPE\n160 up ESCAPE\n", 170);
    ASSERT_EQ(title.frames.size(), 170u) << "the title ended the game: " << title.run.stderrText;
    EXPECT_EQ(title.Screen(135).Int("open"), 0);
    EXPECT_EQ(title.Frame(170).Num("phase.title"), 1);

    // Enter on the title at 120 takes the garage up by frame 700; the screen opens over it at 800.
    ScreenRun garage = RunTitle("settings_screen_esc_garage",
                                "120 tap RETURN\n800 tap F1\n810 down ESCAPE\n840 up ESCAPE\n", 850);
    ASSERT_EQ(garage.frames.size(), 850u) << garage.run.stderrText;
    ASSERT_EQ(garage.Frame(800).Num("inGame"), 1);
    EXPECT_EQ(garage.Screen(805).Int("open"), 1);
    EXPECT_EQ(garage.Screen(815).Int("open"), 0);
    for (int f = 810; f <= 850; ++f) ASSERT_EQ(garage.Frame(f).Num("quitDialog"), 0) << f;
}

// A controller's Back opens the screen, its d-pad and A drive it as the arrows and Enter do, and B closes it.
TEST(SettingsScreen, TheControllerOpensDrivesAndClosesIt) {
    ScreenRun r = RunTitle("settings_screen_pad",
                           "120 pad tap back\n125 pad tap dpright\n130 pad tap dpdown\n135 pad tap a\n"
                           "140 pad tap b\n",
                           150);
    ASSERT_EQ(r.run.status, 0) << r.run.stderrText;
    ASSERT_EQ(r.frames.size(), 150u);
    EXPECT_EQ(r.Screen(122).Int("open"), 1);
    EXPECT_EQ(r.Screen(132).At("setting").text, "mouse.sensitivity");
    EXPECT_EQ(r.Screen(137).Int("open"), 1);
    EXPECT_EQ(r.Screen(137).Num("value"), 1) << "A, as Enter, leaves a figure to Left and Right";
    EXPECT_EQ(r.Screen(145).Int("open"), 0);
}

// A record of a game in which the screen changed a setting plays back the same, and the player watching
// it keeps their own settings file: the change holds in the replay only. Forward is bound once to Up and
// once to Space, which the game reads as no key of its own, so only the record's take line tells which
// key the binding took.
TEST(SettingsScreen, AReplayPlaysTheScreensChangesWithoutWritingThem) {
    struct Case {
        const char* name;
        const char* key;     // as the script presses it
        const char* setting; // as the file then holds forward
    };
    for (const Case& c :
         {Case{"up", "UP", "forward = [\"Up\"]"}, Case{"space", "SPACE", "forward = [\"Space\"]"}}) {
        SCOPED_TRACE(c.name);
        GameFolder played(std::string("settings_screen_recorded_") + c.name);
        played.Write("input.txt", std::string("120 tap F1\n125 tap UP\n127 tap UP\n129 tap UP\n131 tap LEFT\n"
                                              // then forward bound on the keys page
                                              "133 tap UP\n135 tap UP\n137 tap UP\n139 tap UP\n141 tap UP\n"
                                              "143 tap UP\n145 tap RIGHT\n147 tap RIGHT\n"
                                              "150 tap DOWN\n152 tap RETURN\n154 tap ") +
                                      c.key + "\n160 tap BACK\n");
        GameRun run = played.Run({"--headless", "--null-device", "--script", "input.txt", "--frames", "700",
                                  "--record", "record.txt", "--trace", "trace.jsonl"});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const std::string settings = ReadFile(played.SettingsPath());
        ASSERT_TRUE(Contains(settings, "effects_volume = 95")) << settings;
        ASSERT_TRUE(Contains(settings, c.setting)) << settings;

        GameFolder watching(std::string("settings_screen_replayed_") + c.name);
        watching.Write("record.txt", ReadFile(played.Path("record.txt")));
        GameRun replay =
            watching.Run({"--headless", "--null-device", "--replay", "record.txt", "--trace", "trace.jsonl"});
        EXPECT_EQ(replay.status, 0) << replay.stderrText;
        EXPECT_TRUE(ReadLines(watching.Path("trace.jsonl")) == ReadLines(played.Path("trace.jsonl")))
            << "the replay's trace differs from the game's";
        EXPECT_FALSE(std::filesystem::exists(watching.SettingsPath()));
    }
}

// In battle: the tank stands still under the screen (coasting when it opened), W pressed while it is open
// and still held when it closes does not drive until it is pressed again, and a sensitivity set on the
// screen turns the view at once.
TEST(SettingsScreen, TheBattleStandsStillUnderItAndTakesItsChangesAtOnce) {
    std::string more = "5 down W\n15 up W\n20 tap F1\n25 tap RIGHT\n27 tap DOWN\n";
    for (int f = 29; f <= 47; f += 2) more += std::to_string(f) + " tap RIGHT\n"; // sensitivity 2
    more += "40 down W\n50 tap ESCAPE\n70 mouse 20 0\n80 up W\n90 down W\n";
    BattleScript battle("settings_screen_battle", "", 110, more);
    ASSERT_BATTLE(battle);
    EXPECT_EQ(battle[48].At("settingsScreen").Num("value"), 2);
    ASSERT_GT(battle[21].Num("objects.0.speed"), 0);
    for (int f = 22; f <= 50; ++f) {
        ASSERT_EQ(battle[f].Num("objects.0.z"), battle[21].Num("objects.0.z")) << f;
        ASSERT_EQ(battle[f].Num("clock"), battle[21].Num("clock")) << f;
    }
    for (int f = 53; f <= 80; ++f)
        ASSERT_LE(battle[f].Num("objects.0.speed"), battle[f - 1].Num("objects.0.speed"))
            << "W held over: " << f;
    EXPECT_GT(battle[100].Num("objects.0.speed"), battle[90].Num("objects.0.speed")) << "W pressed again";
    EXPECT_EQ(battle[70].Num("camera.yaw") - battle[69].Num("camera.yaw"), 10)
        << "20 counts at twice the turn";
}

} // namespace
