// The player's language: the locale's choice, the tables of texts (read through gettext's parser, every
// language with every text) and the pictures taken in the chosen language.
#include "app/device_setup.h"
#include "app/language_choice.h"
#include "engine/game_texts.h"
#include "garage/briefing_text.h"
#include "platform/base/locale_language.h"
#include "platform/graphics/device.h"
#include "platform/graphics/font.h"
#include "platform/files/localised_file.h"
#include "platform/files/po_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

TEST(LocaleLanguage, FirstSetVariableDecidesAndOnlyJapaneseGivesJapanese) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *language;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, "ja", "ja"},
        {nullptr, nullptr, "ja_JP@cjknarrow", "ja"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "en"},
        {nullptr, nullptr, "jam", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {"", "", "ja_JP.UTF-8", "ja"},
        {"C", nullptr, "ja_JP.UTF-8", "en"},
        {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", "ja"},
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMessages ? c.lcMessages : "-") + " " +
                     (c.lang ? c.lang : "-"));
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language);
    }
}

TEST(LanguageChoice, AutoAndNothingTakeTheLocaleAndACodeIsKept) {
    EXPECT_EQ(ResolveLanguage("ja"), "ja");
    EXPECT_EQ(ResolveLanguage("en"), "en");
    EXPECT_EQ(ResolveLanguage("auto"), LocaleLanguage());
    EXPECT_EQ(ResolveLanguage(""), LocaleLanguage());
}

class PoFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder per test: ctest runs this suite's tests side by side.
        folder_ = fs::path(VELKARO_BINARY_DIR) / "test-runs" /
                  (std::string("po_file-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    fs::path folder_;
};

constexpr const char* HEADER = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

TEST_F(PoFileTest, TakesEachContextsTextAndTheSourceWhereNoneIsGiven) {
    const std::string path = Write("good.po", std::string(HEADER) +
                                                  "msgctxt \"a\"\nmsgid \"Yes\"\nmsgstr \"はい\"\n\n"
                                                  "msgctxt \"lines\"\nmsgid \"\"\n\"one\\n\"\n\"two\"\n"
                                                  "msgstr \"\"\n\"一\\n\"\n\"二\"\n\n"
                                                  "msgctxt \"untranslated\"\nmsgid \"Fire\"\nmsgstr \"\"\n\n"
                                                  "#, fuzzy\nmsgctxt \"fuzzy\"\nmsgid \"Hold\"\nmsgstr \"待機?\"\n\n"
                                                  "msgid \"no context\"\nmsgstr \"x\"\n\n"
                                                  "msgctxt \"\"\nmsgid \"empty context\"\nmsgstr \"y\"\n\n"
                                                  "#~ msgctxt \"old\"\n#~ msgid \"Old\"\n#~ msgstr \"古い\"\n");
    PoTexts texts;
    std::string error;
    ASSERT_TRUE(ReadPoTexts(path.c_str(), &texts, &error)) << error;
    EXPECT_EQ(texts, (PoTexts{{"a", "はい"}, {"lines", "一\n二"}, {"untranslated", "Fire"}, {"fuzzy", "Hold"}}));
}

TEST_F(PoFileTest, BrokenMissingAndFolderAreRefusedWithTheReason) {
    struct Case {
        std::string path, says;
    };
    const Case cases[] = {
        {Write("broken.po", std::string(HEADER) + "msgctxt \"a\"\nmsgid \"Yes\nmsgstr \"x\"\n"), "broken.po:6: end-of-line within string"},
        {(folder_ / "missing.po").string(), "No such file"},
        {folder_.string(), "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PoTexts texts{{"kept", "as it was"}};
        std::string error;
        EXPECT_FALSE(ReadPoTexts(c.path.c_str(), &texts, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(texts, (PoTexts{{"kept", "as it was"}}));
    }
}

PoTexts Table(const std::string& language) {
    PoTexts texts;
    std::string error;
    EXPECT_TRUE(ReadPoTexts((std::string(VELKARO_SOURCE_DIR) + "/po/" + language + ".po").c_str(), &texts, &error))
        << error;
    return texts;
}

// A text one table lacks would show empty in that language.
TEST(TextTables, EveryLanguageHasEveryText) {
    const PoTexts japanese = Table("ja"), english = Table("en");
    ASSERT_FALSE(japanese.empty());
    for (const auto& [context, text] : japanese) EXPECT_TRUE(english.count(context)) << context;
    for (const auto& [context, text] : english) EXPECT_TRUE(japanese.count(context)) << context;
}

class GameLanguageTest : public ::testing::Test {
protected:
    void TearDown() override { UseGameLanguage(GAME_LANGUAGE); }
};

// The tests run in the build folder, where the game's data is.
TEST_F(GameLanguageTest, EnglishTakesItsTextsAndPicturesAndJapaneseStaysTheGamesOwn) {
    UseGameLanguage("en");
    EXPECT_EQ(GameLanguage(), "en");
    EXPECT_EQ(GameText("dialog.no"), "No");
    UseGameLanguage("ja");
    EXPECT_EQ(GameText("dialog.no"), "いいえ (No)");
    EXPECT_EQ(LocalisedFile("./data/image/Menu/frame2.png"), "./data/image/Menu/frame2.png");
}

TEST_F(GameLanguageTest, AMissingTableFallsBackToJapanese) {
    testing::internal::CaptureStderr();
    UseGameLanguage("xx");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("'xx' cannot be read"), std::string::npos) << said;
    EXPECT_EQ(GameLanguage(), "ja");
    EXPECT_EQ(GameText("dialog.yes"), "はい (Yes)");
}

// Every sentence is typed out before its window closes, in every language.
TEST_F(GameLanguageTest, BriefingIsTypedOutWithinEachSentencesWindow) {
    struct Window {
        std::int32_t last; // the window's last clock
        const char* context;
    };
    const Window windows[] = {{299, "briefing.1"}, {849, "briefing.2"}, {1400, "briefing.3"}};
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        UseGameLanguage(language);
        CRenderContext ctx{};
        g_BriefingText = CBriefingText{};
        for (const Window& w : windows) {
            while (g_BriefingText.TextClock < w.last) {
                DrawBriefingText(&ctx);
                UpdateBriefingText();
            }
            DrawBriefingText(&ctx);
            EXPECT_EQ(g_BriefingText.Visible, static_cast<std::int32_t>(GameTextCp932(w.context).size()))
                << w.context;
        }
    }
}

// Where the game writes a text of its own and the box it must stay in, in screen pixels.
// The settings screen's messages and its controller's layout are written a size smaller.
constexpr int SMALL_CELL = 14;

struct GameDrawnText {
    const char* context;
    LONG x, y;               // the text's rectangle's top left
    LONG x0, y0, x1, y1;     // its box
    int cell = 0;            // the font's cell height; 0 for the game's 18 pixels
};
// The help line runs in from the right and starts over once it is 500 pixels past the left edge: it is
// seen whole only when it is at most that wide. The objective sits in the frame's dark inset; the
// briefing in the shade bar, left of the side rail.
const GameDrawnText GAME_DRAWN[] = {
    {"garage.help", 0, 437, 0, 437, 500, 470},
    {"mission.objective", 130, 135, 127, 130, 305, 176},
    {"briefing.1", 30, 335, 30, 335, 590, 420},
    {"briefing.2", 30, 335, 30, 335, 590, 420},
    {"briefing.3", 30, 335, 30, 335, 590, 420},
    // The settings screen: a row's label and its value (the first row's place; every row is as wide),
    // the message strip, the controller's layout under the controls page's rows; the title's line.
    {"settings.row.fullscreen", 74, 119, 74, 116, 326, 140},
    {"settings.row.render_scale", 74, 119, 74, 116, 326, 140},
    {"settings.row.antialias", 74, 119, 74, 116, 326, 140},
    {"settings.row.anisotropy", 74, 119, 74, 116, 326, 140},
    {"settings.row.language", 74, 119, 74, 116, 326, 140},
    {"settings.row.music_volume", 74, 119, 74, 116, 326, 140},
    {"settings.row.effects_volume", 74, 119, 74, 116, 326, 140},
    {"settings.row.sensitivity", 74, 119, 74, 116, 326, 140},
    {"settings.row.invert_y", 74, 119, 74, 116, 326, 140},
    {"settings.row.deadzone", 74, 119, 74, 116, 326, 140},
    {"settings.row.rumble", 74, 119, 74, 116, 326, 140},
    {"settings.key.forward", 74, 119, 74, 116, 326, 140},
    {"settings.key.reverse", 74, 119, 74, 116, 326, 140},
    {"settings.key.turn_left", 74, 119, 74, 116, 326, 140},
    {"settings.key.turn_right", 74, 119, 74, 116, 326, 140},
    {"settings.key.fire", 74, 119, 74, 116, 326, 140},
    {"settings.key.zoom", 74, 119, 74, 116, 326, 140},
    {"settings.key.view", 74, 119, 74, 116, 326, 140},
    {"settings.key.order_follow", 74, 119, 74, 116, 326, 140},
    {"settings.key.order_hold", 74, 119, 74, 116, 326, 140},
    {"settings.key.order_roam", 74, 119, 74, 116, 326, 140},
    {"settings.key.order_escort", 74, 119, 74, 116, 326, 140},
    {"settings.defaults", 74, 119, 74, 116, 326, 140},
    {"settings.value.on", 330, 119, 330, 116, 566, 140},
    {"settings.value.off", 330, 119, 330, 116, 566, 140},
    {"settings.value.auto", 330, 119, 330, 116, 566, 140},
    {"settings.value.ask", 330, 119, 330, 116, 566, 140},
    {"settings.value.yes", 330, 119, 330, 116, 566, 140},
    {"settings.value.no", 330, 119, 330, 116, 566, 140},
    {"settings.value.authentic", 330, 119, 330, 116, 566, 140},
    {"settings.value.native", 330, 119, 330, 116, 566, 140},
    {"settings.value.none", 330, 119, 330, 116, 566, 140},
    {"settings.waiting", 330, 119, 330, 116, 566, 140},
    {"settings.press_key", 64, 419, 64, 414, 576, 438, SMALL_CELL},
    {"settings.defaults_done", 64, 419, 64, 414, 576, 438, SMALL_CELL},
    {"settings.key_taken", 64, 419, 64, 414, 576, 438, SMALL_CELL},
    {"settings.key_reserved", 64, 419, 64, 414, 576, 438, SMALL_CELL},
    {"settings.controller", 74, 265, 74, 260, 566, 356, SMALL_CELL},
    {"title.settings_hint", 320, 455, 320, 455, 632, 480},
};
// The system's own message boxes size themselves to their texts.
const std::set<std::string> IN_MESSAGE_BOXES = {"start.fullscreen", "start.no_device", "dialog.yes", "dialog.no"};

struct InkBox {
    int x0 = 640, y0 = 480, x1 = -1, y1 = -1; // x1, y1 one past the last lit pixel; empty when x1 < 0
};

// The text with its fields filled as the longest the game fills them: a refused binding names the key and
// two actions.
std::string FilledText(const char* context) {
    std::string text = GameText(context);
    const std::pair<const char*, std::string> fields[] = {
        {"{key}", "Mouse Right"},
        {"{other}", GameText("settings.key.order_roam")},
        {"{action}", GameText("settings.key.order_escort")}};
    for (const auto& [field, value] : fields)
        if (size_t at = text.find(field); at != std::string::npos)
            text.replace(at, std::strlen(field), value);
    return text;
}

// The lit pixels' box of one text drawn white on black by the game's font, at the game's place for it.
InkBox DrawnInk(IDirect3DDevice9* device, ID3DXFont* font, const GameDrawnText& t) {
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    RECT rect = {t.x, t.y, 640, 480};
    font->DrawTextA(nullptr, Utf8ToCp932(FilledText(t.context)).c_str(), -1, &rect, DT_LEFT | DT_TOP,
                    0xFFFFFFFF);
    device->EndScene();
    std::vector<std::uint32_t> argb;
    EXPECT_TRUE(device->ReadBackBuffer(argb));
    InkBox ink;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if ((argb[static_cast<std::size_t>(y) * 640 + x] & 0xFF) > 48) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x + 1);
                ink.y1 = std::max(ink.y1, y + 1);
            }
    return ink;
}

// Every text the game writes with its font stays in its box, in every language, at its font's size.
TEST_F(GameLanguageTest, EveryTextTheFontDrawsStaysInItsBox) {
    IDirect3DDevice9* device = CreateOffscreenDevice();
    ASSERT_NE(device, nullptr) << "no GL device on this video driver";
    SetFixedStates(device); // the game's own blending of the font's glyphs
    ID3DXFont* font = nullptr;
    ID3DXFont* small = nullptr;
    for (auto [cell, made] : {std::pair{0, &font}, std::pair{SMALL_CELL, &small}}) {
        D3DXCreateFontA(device, cell, 9, 500, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        FF_SWISS | DEFAULT_PITCH, "ＭＳ Ｐゴシック", made);
        ASSERT_NE(*made, nullptr);
    }
    for (const char* language : {"ja", "en"}) {
        UseGameLanguage(language);
        for (const GameDrawnText& t : GAME_DRAWN) {
            SCOPED_TRACE(std::string(language) + " " + t.context);
            const InkBox ink = DrawnInk(device, t.cell == SMALL_CELL ? small : font, t);
            ASSERT_GE(ink.x1, 0) << "nothing drawn";
            EXPECT_GE(ink.x0, t.x0);
            EXPECT_GE(ink.y0, t.y0);
            EXPECT_LE(ink.x1, t.x1);
            EXPECT_LE(ink.y1, t.y1);
        }
    }
    font->Release();
    small->Release();
    device->Release();
}

// The words the data generator draws into pictures: its report of each one's ink and box.
TEST(TextFit, EveryWordInAPictureStaysInItsBoxAndEveryEnglishTextHasABox) {
    std::ifstream report(std::string(VELKARO_BINARY_DIR) + "/text_fit.txt");
    ASSERT_TRUE(report) << "the data generator writes text_fit.txt beside the data folder";
    std::set<std::string> boxed(IN_MESSAGE_BOXES);
    for (const GameDrawnText& t : GAME_DRAWN) boxed.insert(t.context);
    int lines = 0;
    for (std::string line; std::getline(report, line); ++lines) {
        std::istringstream fields(line);
        std::string language, context, size, verdict;
        std::getline(fields, language, '\t');
        std::getline(fields, context, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, verdict, '\t');
        EXPECT_EQ(verdict, "fits") << line;
        if (language == "en") boxed.insert(context);
    }
    EXPECT_GT(lines, 0);
    for (const auto& [context, text] : Table("en")) EXPECT_TRUE(boxed.count(context)) << context << " has no box";
}

} // namespace
