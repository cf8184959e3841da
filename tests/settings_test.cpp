// The settings without the game around them: what a file's values become (and the one line each bad
// one gives), and the file's text after a change.
#include "engine/settings.h"
#include "engine/settings_file.h"
#include "engine/trace_json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(testing::TempDir()) /
                  ("settings_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SettingsReset();
    }
    void TearDown() override { SettingsReset(); }

    std::string Path() const { return (folder_ / "settings.toml").string(); }
    void WriteFile(const std::string& text) const { std::ofstream(Path(), std::ios::binary) << text; }
    // Loads the file and gives what it said on stderr.
    std::string Load() const {
        testing::internal::CaptureStderr();
        SettingsLoad(Path());
        return testing::internal::GetCapturedStderr();
    }

    fs::path folder_;
};

// Each bad value keeps its default with one line naming the file, its line and the setting; the good
// values around it still apply, and nothing is written.
TEST_F(SettingsFileTest, EachBadValueSaysWhereAndKeepsItsDefault) {
    const std::string text = "# mine\n"
                             "[audio]\n"
                             "music_volume = 101\n"
                             "effects_volume = 40\n"
                             "[mouse]\n"
                             "sensitivity = \"fast\"\n"
                             "invert_y = true\n"
                             "[display]\n"
                             "fullscreen = \"maybe\"\n"
                             "[keys]\n"
                             "forward = \"Up\"\n"
                             "reverse = \"Escape\"\n"
                             "fire = [\"Space\", \"No Such Key\"]\n"
                             "turn_left = \"up\"\n"
                             "zoom = [\"Mouse Right\", \"Keypad 0\"]\n"
                             "[future]\n"
                             "thing = 1\n";
    WriteFile(text);
    std::string said = Load();
    const std::string file = Path();
    const char* expected[] = {
        ":3: audio.music_volume: 101 is out of range 0 to 100; it keeps its default 100\n",
        ":6: mouse.sensitivity: \"fast\" is not a number; it keeps its default 1\n",
        ":9: display.fullscreen: \"maybe\" is not one of \"ask\", \"yes\", \"no\"; it keeps its default "
        "\"ask\"\n",
        ":12: keys.reverse: Escape opens the quit dialog and cannot be bound; it keeps its default [\"S\"]\n",
        ":13: keys.fire: \"No Such Key\" is not a key name; it keeps its default [\"Mouse Left\"]\n",
        ":17: future.thing: not a setting of this game; left as it is\n",
        ":14: keys.turn_left: \"Up\" is already the key of keys.forward; it keeps its default [\"A\"]\n",
    };
    std::string all;
    for (const char* line : expected) all += "velkaro: " + file + line;
    EXPECT_EQ(said, all);

    EXPECT_EQ(SettingInt("audio.music_volume"), 100);
    EXPECT_EQ(SettingInt("audio.effects_volume"), 40);
    EXPECT_EQ(SettingNumber("mouse.sensitivity"), 1);
    EXPECT_TRUE(SettingBool("mouse.invert_y"));
    EXPECT_EQ(SettingKeys("keys.forward"), std::vector<std::string>{"Up"});
    EXPECT_EQ(SettingKeys("keys.turn_left"), std::vector<std::string>{"A"});
    EXPECT_EQ(SettingKeys("keys.zoom"), (std::vector<std::string>{"Mouse Right", "Keypad 0"}));
    EXPECT_EQ(ReadAll(Path()), text);
}

TEST_F(SettingsFileTest, AFileThatDoesNotParseIsEveryDefaultAndOneLine) {
    const std::string text = "[mouse]\nsensitivity = 2\n[keys\nforward = \"Up\"\n";
    WriteFile(text);
    std::string said = Load();
    EXPECT_EQ(said.rfind("velkaro: " + Path() + ":3: ", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with("; every setting keeps its default\n")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(SettingNumber("mouse.sensitivity"), 1);
    EXPECT_EQ(ReadAll(Path()), text);

    // A change writes a new file and keeps the broken one beside it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SettingChange("mouse.sensitivity", 3.0), "");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadAll(Path() + ".broken"), text);
    EXPECT_EQ(ReadAll(Path()), "[mouse]\nsensitivity = 3.0\n");
}

// Only a regular file is read: a FIFO in its place would stop the game before its first frame.
TEST_F(SettingsFileTest, WhatIsNoRegularFileIsSaidAndNotWaitedOn) {
    ASSERT_EQ(mkfifo(Path().c_str(), 0644), 0);
    std::string said = Load();
    EXPECT_EQ(said.rfind("velkaro: " + Path() + ": ", 0), 0u) << said;
    EXPECT_TRUE(said.ends_with("; every setting keeps its default\n")) << said;
    EXPECT_EQ(SettingNumber("mouse.sensitivity"), 1);
}

// A change touches the value's own characters, adds a missing one in its section, and leaves the
// player's comments, layout and unknown keys as they were.
TEST(SettingsText, AChangeKeepsEverythingElseOfTheFile) {
    struct Case {
        const char* name;
        SettingValue value;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"mouse.sensitivity", 2.5, "# look\n[mouse]\nsensitivity = 1 # slow\nother = 3\n",
         "# look\n[mouse]\nsensitivity = 2.5 # slow\nother = 3\n"},
        {"keys.forward", std::vector<std::string>{"Up"},
         "[keys]\nforward = [\"W\",\n    \"Keypad 8\"] # both\n", "[keys]\nforward = [\"Up\"] # both\n"},
        {"mouse.invert_y", true, "[mouse] # the mouse\nsensitivity = 2\n\n[audio]\nmusic_volume = 5\n",
         "[mouse] # the mouse\nsensitivity = 2\ninvert_y = true\n\n[audio]\nmusic_volume = 5\n"},
        {"audio.music_volume", std::int64_t{0}, "# nothing yet\n",
         "# nothing yet\n\n[audio]\nmusic_volume = 0\n"},
        {"audio.music_volume", std::int64_t{0}, "", "[audio]\nmusic_volume = 0\n"},
        {"language", std::string("en"), "# top\n[mouse]\nsensitivity = 2\n",
         "language = \"en\"\n# top\n[mouse]\nsensitivity = 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(WithSetting(c.before, c.name, c.value), c.after);
    }
}

// Where the text cannot be edited in place (a section made of dotted keys), it is written again: the
// comments go, every value stays, also a text holding ''' that the library's own quoting would break.
TEST(SettingsText, WhatCannotBeEditedInPlaceKeepsEveryValue) {
    std::string after = WithSetting("mouse.sensitivity = 2 # dotted\nunknown = \"kept '''\\n\"\n",
                                    "mouse.invert_y", true);
    SettingsFileRead read = ReadSettingsText(after);
    ASSERT_TRUE(read.parsed) << after;
    std::map<std::string, SettingValue> values;
    for (const SettingsFileEntry& e : read.entries) values[e.name] = *e.value;
    EXPECT_EQ(values["mouse.sensitivity"], SettingValue(std::int64_t{2}));
    EXPECT_EQ(values["mouse.invert_y"], SettingValue(true));
    EXPECT_EQ(values["unknown"], SettingValue(std::string("kept '''\n")));
}

// A text the library reads but would write back past its own nesting limit (a long dotted key inside an
// inline table) still leaves a file that reads, with the player's settings in it.
TEST(SettingsText, WhatCannotBeWrittenBackKeepsTheSettings) {
    std::string deep = "a";
    for (int i = 0; i < 300; ++i) deep += ".a";
    const std::string before = "mouse.sensitivity = 2\nkeys.deep = { " + deep + " = 0 }\n";
    ASSERT_TRUE(ReadSettingsText(before).parsed);
    const std::string after = WithSetting(before, "keys.forward", std::vector<std::string>{"Up"});
    SettingsFileRead read = ReadSettingsText(after);
    ASSERT_TRUE(read.parsed) << read.error;
    std::map<std::string, SettingValue> values;
    for (const SettingsFileEntry& e : read.entries) values[e.name] = *e.value;
    EXPECT_EQ(values["mouse.sensitivity"], SettingValue(std::int64_t{2}));
    EXPECT_EQ(values["keys.forward"], SettingValue(std::vector<std::string>{"Up"}));
}

TEST_F(SettingsFileTest, ChangesAreCheckedAppliedAndWritten) {
    WriteFile("[keys] # mine\nforward = \"Up\"\n");
    Load();
    static std::vector<std::string> told;
    told.clear();
    SettingsSetObserver([](const char* name) { told.push_back(name); });

    EXPECT_EQ(SettingChange("keys.view", std::string("Up")), "\"Up\" is already the key of keys.forward");
    EXPECT_EQ(SettingChange("keys.view", std::string("Escape")),
              "Escape opens the quit dialog and cannot be bound");
    EXPECT_EQ(SettingChange("audio.music_volume", std::int64_t{-1}), "-1 is out of range 0 to 100");
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(ReadAll(Path()), "[keys] # mine\nforward = \"Up\"\n") << "nothing refused is written";

    EXPECT_EQ(SettingChange("keys.view", std::string("v")), "");
    EXPECT_EQ(SettingKeys("keys.view"), std::vector<std::string>{"V"});
    EXPECT_EQ(told, std::vector<std::string>{"keys.view"});
    EXPECT_EQ(ReadAll(Path()), "[keys] # mine\nforward = \"Up\"\nview = [\"V\"]\n");
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename(), "settings.toml") << "no temporary file is left behind";

    SettingsRestoreDefaults();
    EXPECT_EQ(SettingKeys("keys.forward"), std::vector<std::string>{"W"});
    EXPECT_EQ(ReadAll(Path()), "[keys] # mine\nforward = [\"W\"]\nview = [\"H\"]\n");
    SettingsSetObserver(nullptr);
}

// --set holds for the run: it wins over the file, is checked as strictly, and is never written.
TEST_F(SettingsFileTest, CommandLineValuesHoldForTheRunOnly) {
    WriteFile("[mouse]\nsensitivity = 2\n");
    Load();
    std::string error;
    EXPECT_TRUE(SettingsOverride("mouse.sensitivity=0.5", &error)) << error;
    EXPECT_TRUE(SettingsOverride("keys.forward=Keypad 8", &error)) << error;
    EXPECT_TRUE(SettingsOverride("mouse.invert_y=true", &error)) << error;
    EXPECT_EQ(SettingNumber("mouse.sensitivity"), 0.5);
    EXPECT_EQ(SettingKeys("keys.forward"), std::vector<std::string>{"Keypad 8"});
    EXPECT_TRUE(SettingBool("mouse.invert_y"));
    EXPECT_FALSE(SettingsOverride("mouse.speed=2", &error));
    EXPECT_EQ(error, "--set mouse.speed=2: no setting is called mouse.speed");
    EXPECT_FALSE(SettingsOverride("keys.view=S", &error));
    EXPECT_EQ(error, "--set keys.view=S: \"S\" is already the key of keys.reverse");
    EXPECT_EQ(ReadAll(Path()), "[mouse]\nsensitivity = 2\n");
}

TEST_F(SettingsFileTest, TheTraceNamesEverySettingInForce) {
    std::string error;
    ASSERT_TRUE(SettingsOverride("keys.fire=[\"Space\", \"Mouse Left\"]", &error)) << error;
    std::string line;
    CJsonLine json(line);
    WriteSettingsTrace(json);
    EXPECT_NE(line.find("\"settings\":{\"display.fullscreen\":\"ask\",\"audio.music_volume\":100,"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("\"mouse.sensitivity\":1,\"mouse.invert_y\":false,\"keys.forward\":[\"W\"]"),
              std::string::npos);
    EXPECT_NE(line.find("\"keys.fire\":[\"Space\",\"Mouse Left\"]"), std::string::npos);
}

} // namespace
