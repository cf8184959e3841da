// The game controller through whole headless runs: the script's controller is an SDL virtual one, so
// these runs go through the same SDL path as a real controller. It drives as the keys do beyond its dead
// zone, answers the title, aims in proportion to the deflection, can be pulled out mid-battle with
// nothing left held, rumbles on every hit, and a game played with it replays from its record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/battle_script.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

void ExpectSameDriving(const BattleScript& run, const BattleScript& keys, int frames) {
    for (int f = 1; f <= frames; ++f)
        for (const char* field : {"objects.0.speed", "objects.0.x", "objects.0.z", "objects.0.heading"})
            ASSERT_EQ(run[f].Num(field), keys[f].Num(field)) << field << " in battle frame " << f;
}

// The support tanks hold, so that none bumps the player; the intro's speed has coasted away by 151.
TEST(ControllerRun, LeftStickBeyondTheDeadZoneDrivesAsWFrameByFrame) {
    constexpr int FRAMES = 300;
    BattleScript keys("pad_drive_keys", "", FRAMES, "1 tap 2\n151 down W\n251 up W\n");
    ASSERT_BATTLE(keys);
    EXPECT_GT(keys[250].Num("objects.0.speed"), 0.1);
    struct Case {
        const char* name;
        int lefty;
        std::vector<std::string> args;
        bool drives;
    };
    // 7000 is 0.21 of full deflection: within the dead zone of 0.25, beyond one of 0.2.
    const Case cases[] = {
        {"pad_drive_full", -32767, {}, true},
        {"pad_drive_within", -7000, {}, false},
        {"pad_drive_beyond", -7000, {"--set", "controller.deadzone=0.2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string more =
            "1 tap 2\n151 pad axis lefty " + std::to_string(c.lefty) + "\n251 pad axis lefty 0\n";
        BattleScript stick(c.name, "", FRAMES, more, "", {}, BattleSetup{c.args, ""});
        ASSERT_BATTLE(stick);
        EXPECT_EQ(stick[200].Num("pad.axes.1"), c.drives ? c.lefty : 0)
            << "within the dead zone it is at rest";
        EXPECT_EQ(stick[260].Num("pad.axes.1"), 0);
        if (c.drives) {
            ExpectSameDriving(stick, keys, FRAMES);
        } else {
            for (int f = 151; f <= FRAMES; ++f) ASSERT_EQ(stick[f].Num("objects.0.speed"), 0) << f;
        }
    }
}

// The trace lines of a run without the controller's part, which a run with the keyboard has not.
std::vector<std::string> WithoutPad(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (std::string line : lines) {
        size_t at = line.find(",\"pad\":{");
        if (at != std::string::npos) line.erase(at, line.find('}', at) - at + 1);
        out.push_back(line);
    }
    return out;
}

TEST(ControllerRun, ATapOfAOnTheTitleActsAsEnter) {
    std::vector<std::vector<std::string>> traces;
    for (const char* tap : {"150 tap RETURN\n", "150 pad tap a\n"}) {
        GameFolder folder(std::string("pad_title_") + (tap[4] == 't' ? "enter" : "a"));
        folder.Write("input.txt", tap);
        GameRun run = folder.Run({"--headless", "--null-device", "--frames", "400", "--script", "input.txt",
                                  "--trace", "trace.jsonl"});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        traces.push_back(ReadLines(folder.Path("trace.jsonl")));
    }
    ASSERT_EQ(traces[0].size(), 400u);
    EXPECT_THAT(traces[0][399], Not(HasSubstr("\"pad\""))) << "no controller, no pad in the trace";
    EXPECT_THAT(traces[1][148], Not(HasSubstr("\"pad\""))) << "the pad shows from its first frame on";
    EXPECT_THAT(traces[1][149], HasSubstr("\"pad\":{\"connected\":1,\"buttons\":\"a\""));
    EXPECT_EQ(WithoutPad(traces[1]), traces[0]);
    std::vector<TraceValue> frames = ParseTrace(traces[0]);
    EXPECT_EQ(frames[148].Num("titleScreen.closing"), 0);
    EXPECT_EQ(frames[149].Num("titleScreen.closing"), 1) << "the title closes on the press";
}

// In the menus the controller is the menus' keys: each case's controller lines and key lines, played in
// the garage's development menu (which reads its keys from frame 783), give the same trace, which
// differs from the one without either.
TEST(ControllerRun, InTheMenusTheControllerActsAsTheMenusKeys) {
    struct Case {
        const char* name;
        const char* pad;
        const char* keys;
    };
    const Case cases[] = {
        {"dpdown", "800 pad tap dpdown\n", "800 tap DOWN\n"},
        {"dpup", "800 pad tap dpup\n", "800 tap UP\n"},
        {"stick", "800 pad axis lefty 32767\n805 pad axis lefty 0\n", "800 down DOWN\n805 up DOWN\n"},
        {"a", "800 pad tap a\n", "800 tap RETURN\n"},
        {"b", "800 pad tap b\n", "800 tap BACK\n"},
        {"start", "800 pad tap start\n", "800 tap ESCAPE\n"},
    };
    auto trace = [](const std::string& name, const std::string& lines) {
        GameFolder folder("pad_menu_" + name);
        folder.Write("input.txt", ReadFile(ScriptPath("into_development.script")) + lines);
        GameRun run = folder.Run({"--headless", "--null-device", "--frames", "900", "--script", "input.txt",
                                  "--trace", "trace.jsonl"});
        EXPECT_EQ(run.status, 0) << run.stderrText;
        return WithoutPad(ReadLines(folder.Path("trace.jsonl")));
    };
    const std::vector<std::string> untouched = trace("untouched", "");
    ASSERT_EQ(untouched.size(), 900u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> keys = trace(std::string(c.name) + "_keys", c.keys);
        EXPECT_FALSE(keys == untouched) << "the keys do something there";
        EXPECT_TRUE(trace(std::string(c.name) + "_pad", c.pad) == keys) << "the traces differ";
    }
}

// Pulled out while it drives and fires: the tank coasts to rest as after letting W go, and the gun stops
// firing. Plugged in again, it is at rest and holds nothing.
TEST(ControllerRun, PulledOutMidBattleLeavesNothingHeld) {
    const std::string script = "1 tap 2\n"
                               "151 pad axis lefty -32767\n"
                               "151 pad axis righttrigger 32767\n"
                               "152 pad down y\n"
                               "201 pad disconnect\n"
                               "401 pad connect\n";
    BattleScript battle("pad_unplugged", "", 500, script);
    ASSERT_BATTLE(battle);
    auto speed = [&](int f) { return battle[f].Num("objects.0.speed"); };
    auto reload = [&](int f) { return battle[f].Num("objects.0.reload"); };
    EXPECT_GT(speed(200), 0.05);
    EXPECT_EQ(battle[200].At("pad.buttons").text, "y");
    EXPECT_EQ(battle[200].Num("pad.connected"), 1);
    EXPECT_EQ(battle[201].Num("pad.connected"), 0);
    EXPECT_EQ(battle[201].Num("pad.axes.1"), 0);
    for (int f = 202; f <= 500; ++f) ASSERT_LE(speed(f), speed(f - 1)) << "nothing drives: frame " << f;
    EXPECT_EQ(speed(400), 0) << "coasted to rest";
    EXPECT_EQ(battle[401].Num("pad.connected"), 1);
    EXPECT_EQ(battle[401].At("pad.buttons").text, "");
    EXPECT_EQ(battle[500].Num("camera.outside"), battle[200].Num("camera.outside"))
        << "Y let go, no new toggle";
    // The trigger fired while held (a shot starts the reload timer again); once the controller was
    // pulled out the timer only runs down, though the gun is loaded long before the end.
    EXPECT_GT(reload(152), reload(150));
    for (int f = 202; f <= 500; ++f) ASSERT_LE(reload(f), reload(f - 1)) << "no shot: frame " << f;
    EXPECT_LT(reload(500), 0);
}

// Cursor counts a frame in proportion to the deflection beyond the dead zone, times the mouse's
// sensitivity, a quarter degree each: 12 at full deflection; (20000 / 32767 − 0.25) / 0.75 of 12 is
// 5.77, of which the whole counts move (rounded down, as the mouse's fractions are).
TEST(ControllerRun, RightStickAimsInProportionScaledByTheMouseSensitivity) {
    const std::string script = "5 pad axis rightx 32767\n6 pad axis rightx 0\n"
                               "11 pad axis rightx -20000\n12 pad axis rightx 0\n"
                               "21 pad axis righty 5000\n22 pad axis righty 0\n";
    struct Case {
        const char* sensitivity;
        double full, partial;
    };
    for (const Case& c : {Case{"1", 3, -1.5}, Case{"2", 6, -3}}) {
        SCOPED_TRACE(c.sensitivity);
        BattleScript battle(std::string("pad_aim_") + c.sensitivity, "", 30, script, "", {},
                            BattleSetup{{"--set", std::string("mouse.sensitivity=") + c.sensitivity}, ""});
        ASSERT_BATTLE(battle);
        auto yaw = [&](int f) { return battle[f].Num("camera.yaw"); };
        EXPECT_EQ(yaw(5) - yaw(4), c.full);
        EXPECT_EQ(yaw(6), yaw(5));
        EXPECT_EQ(yaw(11) - yaw(10), c.partial);
        EXPECT_EQ(battle[30].Num("camera.pitch"), battle[20].Num("camera.pitch")) << "within the dead zone";
    }
}

// Driven into the enemies until they hit it: every hit of the player's tank is one rumble, and none with
// rumble off.
TEST(ControllerRun, RumblesOnEveryHitOfThePlayersTank) {
    constexpr int FRAMES = 2700;
    for (bool rumble : {true, false}) {
        SCOPED_TRACE(rumble);
        BattleSetup setup{{"--set", std::string("controller.rumble=") + (rumble ? "true" : "false")}, ""};
        BattleScript battle(std::string("pad_rumble_") + (rumble ? "on" : "off"),
                            "support_orders_then_defeat.script", FRAMES, "1 pad tap x\n", "", {}, setup);
        ASSERT_BATTLE(battle);
        int hits = 0;
        for (int f = 2; f <= FRAMES; ++f) {
            hits += battle[f].Num("objects.0.hp") < battle[f - 1].Num("objects.0.hp");
            ASSERT_EQ(battle[f].Num("pad.rumbles"), rumble ? hits : 0) << "battle frame " << f;
        }
        EXPECT_GE(hits, 2);
    }
}

// A game played with the controller, recorded, plays back to the same trace: the record keeps the
// controller's lines (not the keys it held), and the dead zone they were shaped with.
TEST(ControllerRun, ARecordOfAGamePlayedWithTheControllerReplaysToTheSameTrace) {
    const std::string input =
        ReadFile(ScriptPath("into_battle.script")) +
        "1500 pad tap dpdown\n"
        "1600 pad axis lefty -20000\n1601 pad axis leftx 9000\n"
        "1650 pad axis rightx 30000\n1652 pad axis rightx -7000\n1660 pad axis rightx 0\n"
        "1700 pad axis righttrigger 32000\n1701 pad axis righttrigger 0\n"
        "1750 pad tap y\n1800 pad disconnect\n1820 down W\n1830 pad connect\n"
        "1840 pad axis lefty 32767\n1900 up W\n1950 pad axis lefty 0\n"
        "1960 pad axis lefty 4000\n1961 pad axis lefty -3500\n1962 pad axis righty 2000\n";
    constexpr int FRAMES = 2000;
    GameFolder recorded("pad_record");
    recorded.Write("input.txt", input);
    GameRun run = recorded.Run({"--headless", "--null-device", "--script", "input.txt", "--frames",
                                std::to_string(FRAMES), "--set", "controller.deadzone=0.3", "--record",
                                "record.txt", "--trace", "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string record = ReadFile(recorded.Path("record.txt"));
    EXPECT_THAT(record, HasSubstr("\n# setting controller.deadzone 0.3\n"));
    EXPECT_THAT(record, HasSubstr("\n1600 pad axis lefty -20000\n"));
    EXPECT_THAT(record, HasSubstr("\n1700 pad axis righttrigger 32000\n"));
    EXPECT_THAT(record, HasSubstr("\n1800 pad disconnect\n"));
    EXPECT_THAT(record, HasSubstr("\n1820 down W\n1830 pad connect\n"));
    EXPECT_THAT(record, Not(HasSubstr("1600 down W"))) << "what the controller held is its own lines";
    for (const char* still : {"\n1601 ", "\n1960 ", "\n1961 ", "\n1962 "})
        EXPECT_THAT(record, Not(HasSubstr(still))) << "a stick within the dead zone is at rest";

    GameFolder elsewhere("pad_replay");
    elsewhere.Write("record.txt", record);
    GameRun replay =
        elsewhere.Run({"--headless", "--null-device", "--replay", "record.txt", "--trace", "trace.jsonl"});
    ASSERT_EQ(replay.status, 0) << replay.stderrText;
    std::vector<std::string> recordedTrace = ReadLines(recorded.Path("trace.jsonl"));
    ASSERT_EQ(recordedTrace.size(), size_t(FRAMES));
    EXPECT_THAT(recordedTrace[1700], HasSubstr("\"pad\":{"));
    EXPECT_TRUE(ReadLines(elsewhere.Path("trace.jsonl")) == recordedTrace) << "the traces differ";
}

// The player's mapping file is read through the checked reader: a FIFO in its place is named once and
// the game plays on with SDL's own mappings.
TEST(ControllerRun, AMappingFileThatIsNoFileIsNamedAndTheGamePlaysOn) {
    GameFolder folder("pad_mapping_fifo");
    folder.WriteSettings("");
    const std::string mappings =
        std::filesystem::path(folder.SettingsPath()).parent_path() / "gamecontrollerdb.txt";
    ASSERT_EQ(mkfifo(mappings.c_str(), 0600), 0);
    folder.Write("input.txt", "150 pad tap a\n");
    GameRun run = folder.Run(
        {"--headless", "--null-device", "--frames", "200", "--script", "input.txt", "--trace", "trace.jsonl"},
        60);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_THAT(run.stderrText, HasSubstr(mappings + ": the controller mappings cannot be read: "));
    std::vector<TraceValue> frames = ParseTrace(ReadLines(folder.Path("trace.jsonl")));
    EXPECT_EQ(frames.at(149).Num("titleScreen.closing"), 1);
}

} // namespace
