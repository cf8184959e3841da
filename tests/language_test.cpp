// The player's language: the locale's choice, the tables of texts (read through gettext's parser, every
// language with every text) and the pictures taken in the chosen language.
#include "app/language_choice.h"
#include "engine/game_texts.h"
#include "garage/briefing_text.h"
#include "platform/base/locale_language.h"
#include "platform/files/localised_file.h"
#include "platform/files/po_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

} // namespace
