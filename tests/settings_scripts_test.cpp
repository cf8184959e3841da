// The settings through whole headless runs of the game, checked by their traces, their sound and the
// settings file they leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/battle_script.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

namespace {

// The samples of a WAV file's "data" chunk (16-bit stereo, as --audio-out writes it).
std::vector<std::int16_t> WavSamples(const std::string& bytes) {
    std::vector<std::int16_t> samples;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            size = static_cast<std::uint32_t>(std::min<size_t>(size, bytes.size() - at - 8));
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

// The loudest sample of frames [from, to] of the run (counted from 1; 16 ms of sound each).
int Loudest(const std::vector<std::int16_t>& samples, int from, int to) {
    auto sampleAt = [](int frame) { return static_cast<size_t>(frame * 0.016 * 44100) * 2; };
    int loudest = 0;
    for (size_t i = sampleAt(from - 1); i < sampleAt(to) && i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    return loudest;
}

const TraceValue& SettingsOf(const TraceValue& firstFrame) {
    return firstFrame.At("settings");
}

TEST(SettingsRun, ForwardBoundToUpDrivesWithUpAndNotW) {
    // The support tanks hold, so that none bumps the player; the intro's speed has coasted away by 151.
    const std::string script = "1 tap 2\n151 down W\n251 up W\n401 down UP\n501 up UP\n";
    BattleSetup setup;
    setup.settings = "[keys]\nforward = \"Up\" # the arrows drive\n";
    BattleScript battle("settings_forward_up", "", 600, script, "", {}, setup);
    ASSERT_BATTLE(battle);
    auto speed = [&](int f) { return battle[f].Num("objects.0.speed"); };
    EXPECT_EQ(SettingsOf(battle.RunFrame(1)).Field("keys.forward")->items.at(0).text, "Up");
    for (int f = 151; f <= 400; ++f) ASSERT_EQ(speed(f), 0) << "W does nothing: battle frame " << f;
    EXPECT_NEAR(speed(500), 0.16, 1e-5) << "200 updates of Up from rest, as of W";
}

TEST(SettingsRun, SensitivityAndInvertShapeTheMouseLook) {
    struct Case {
        const char* name;
        BattleSetup setup;
        double yaw, pitch;
    };
    // 20 counts right and down: a quarter degree a count, the pitch held between −15 and 0.
    const Case cases[] = {
        {"settings_look_default", {}, 5, 0},
        {"settings_look_doubled", {{}, "[mouse]\nsensitivity = 2\ninvert_y = true\n"}, 10, -10},
        {"settings_look_halved", {{"--set", "mouse.sensitivity=0.5"}, ""}, 2.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleScript battle(c.name, "", 10, "5 mouse 20 20\n", "", {}, c.setup);
        ASSERT_BATTLE(battle);
        EXPECT_EQ(battle[5].Num("camera.yaw"), c.yaw);
        EXPECT_EQ(battle[5].Num("camera.pitch"), c.pitch);
    }
}

TEST(SettingsRun, MusicVolumeZeroSilencesTheTitleButNotTheBattlesEffects) {
    BattleSetup setup{{"--set", "audio.music_volume=0", "--audio-out", "sound.wav"}, ""};
    BattleScript battle("settings_music_off", "", 100, "", "", {}, setup);
    ASSERT_BATTLE(battle);
    std::vector<std::int16_t> muted =
        WavSamples(ReadFile(VELKARO_BINARY_DIR "/test-runs/settings_music_off/sound.wav"));
    ASSERT_FALSE(muted.empty());
    EXPECT_EQ(Loudest(muted, 1, 100), 0) << "the title's music";
    const int battleFrame = static_cast<int>(battle[1].Num("frame"));
    EXPECT_GT(Loudest(muted, battleFrame, battleFrame + 99), 1000) << "the tank's engine";

    GameFolder folder("settings_music_on");
    GameRun run = folder.Run({"--headless", "--null-device", "--frames", "100", "--audio-out", "sound.wav"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_GT(Loudest(WavSamples(ReadFile(folder.Path("sound.wav"))), 1, 100), 1000) << "the title's music";
}

// A file that does not parse: every default, one line that says so, and the file as it was.
TEST(SettingsRun, BrokenFileStartsWithDefaultsSaysSoOnceAndStaysAsItWas) {
    const std::string broken = "[mouse]\nsensitivity = 2\n[keys\nforward = \"Up\"\n\xff\n";
    GameFolder folder("settings_broken");
    folder.WriteSettings(broken);
    folder.Write("input.txt", "20 tap ESCAPE\n");
    GameRun run =
        folder.Run({"--headless", "--null-device", "--script", "input.txt", "--trace", "trace.jsonl"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("velkaro: " + folder.SettingsPath() + ":3: "), 0u) << run.stderrText;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_EQ(ReadFile(folder.SettingsPath()), broken);
    std::vector<TraceValue> frames = ParseTrace(ReadLines(folder.Path("trace.jsonl")));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(SettingsOf(frames[0]).Field("mouse.sensitivity")->number, 1);
    EXPECT_EQ(frames[1].Field("settings"), nullptr) << "only the first line says the settings";

    // With no file at all, none is made.
    GameFolder none("settings_none");
    ASSERT_EQ(none.Run({"--headless", "--null-device", "--frames", "20"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(none.Path("user-config")));
}

// The language setting chooses the game's language when --lang does not; the record names the one chosen,
// and the mouse's settings in force, for whoever reads it.
TEST(SettingsRun, TheLanguageSettingChoosesTheGamesLanguage) {
    struct Case {
        const char* language;
        std::vector<std::string> more;
        const char* mouse;
    };
    const Case cases[] = {
        {"en", {}, "# setting mouse.sensitivity 1\n# setting mouse.invert_y false\n"},
        {"ja", {"--set", "mouse.sensitivity=2.5", "--set", "mouse.invert_y=true"},
         "# setting mouse.sensitivity 2.5\n# setting mouse.invert_y true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameFolder folder(std::string("settings_language_") + c.language);
        std::vector<std::string> args = {"--headless", "--null-device", "--frames", "5", "--set",
                                         std::string("language=") + c.language, "--record", "record.txt"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        GameRun run = folder.Run(args);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const std::string record = ReadFile(folder.Path("record.txt"));
        EXPECT_NE(record.find(std::string("\n# language ") + c.language + "\n"), std::string::npos) << record;
        EXPECT_NE(record.find(c.mouse), std::string::npos) << record;
    }
}

} // namespace
