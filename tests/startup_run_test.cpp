// Whole runs of the built game, headless: the first frames' picture, the ways a run ends (ESC, the
// frame limit, a bad command line or script), and the save file written at the end.
#include "tests/run_game.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

namespace {

const std::vector<std::int32_t> DEFAULT_PROGRESS = {0, 1, 1, 1, 1, 1, 1};

// With every picture missing, nothing covers the frame's clear: the screenshot shows opaque blue but
// for the version text along the bottom edge (which also shows the picture is the right way up).
TEST(StartupRun, WithoutItsDataTheGameStartsAndShowsTheClearedFrame) {
    GameFolder folder("startup_blue", GameFolder::WITHOUT_DATA);
    GameRun run = folder.Run({"--headless", "--frames", "3", "--screenshot", "2:out.png"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("titlebase.png"), std::string::npos) << "a missing file is named";

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(folder.Path("out.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << run.stderrText;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const int textTop = 455;
    int wrongAbove = 0, blueBelow = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + (y * width + x) * 4;
            bool blue = p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255;
            if (y < textTop)
                wrongAbove += !blue;
            else
                blueBelow += blue;
        }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(wrongAbove, 0);
    EXPECT_LT(blueBelow, 640 * (480 - textTop)) << "the text stands at the bottom";
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), DEFAULT_PROGRESS)
        << "the first run saves the defaults";
}

TEST(StartupRun, EscapeOnTheFirstScreenEndsTheRunAndSaves) {
    GameFolder folder("startup_escape");
    folder.Write("input.txt", "# leave at once\n5 tap ESCAPE\n");
    GameRun run = folder.Run({"--headless", "--frames", "100", "--script", "input.txt", "--stats"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("stats over 5 frames"), std::string::npos) << run.stderrText;
    EXPECT_EQ(ReadFile(folder.SavePath()).size(), 28u);
}

TEST(StartupRun, ProgressOfTheLastRunIsLoadedAndSavedAgain) {
    GameFolder folder("startup_progress");
    const std::vector<std::int32_t> progress = {5000, 2, 5, 3, 6, 4, 7};
    folder.Write("data/data.dat", Int32Bytes(progress));
    GameRun run = folder.Run({"--headless", "--frames", "2"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), progress);
}

TEST(StartupRun, BadCommandLineOrScriptEndsWithStatusTwoAndNoSave) {
    GameFolder folder("startup_bad");
    GameRun unknown = folder.Run({"--headless", "--turbo"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.stderrText.find("usage: velkaro"), std::string::npos) << unknown.stderrText;

    folder.Write("input.txt", "1 down W\n2 tap Q\n");
    GameRun badScript = folder.Run({"--headless", "--script", "input.txt"});
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.stderrText.find("input.txt:2: unknown key 'Q'"), std::string::npos)
        << badScript.stderrText;
    EXPECT_FALSE(std::filesystem::exists(folder.SavePath()));
}

} // namespace
