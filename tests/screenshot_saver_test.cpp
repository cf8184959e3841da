// The player's screenshots: named by the second they were taken in, numbered when several fall in one
// second (or a file of that name is already there), and written whole by the saver's thread.
#include "platform/harness/internal/screenshot_saver.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ScreenshotSaver, NumbersPicturesOfOneSecondAndWritesEachWhole) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("velkaro-shots-" + std::to_string(getpid())) / "shots/")
            .string();
    std::filesystem::remove_all(folder);
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 4;
    when.tm_hour = 1;
    when.tm_min = 2;
    when.tm_sec = 3;
    ASSERT_EQ(ScreenshotName(when, 1), "velkaro-20270104-010203.png");
    ASSERT_EQ(ScreenshotName(when, 3), "velkaro-20270104-010203-3.png");

    std::vector<std::string> names;
    {
        ScreenshotSaver saver;
        // The folder is made by the first picture's writing; a file left from another run is kept.
        names.push_back(saver.Save(folder, when, std::vector<std::uint32_t>(6, 0xFF102030u), 3, 2));
        saver.Finish();
        std::ofstream(folder + "velkaro-20270104-010203-2.png") << "an earlier picture";
        names.push_back(saver.Save(folder, when, std::vector<std::uint32_t>(6, 0xFF405060u), 3, 2));
        names.push_back(saver.Save(folder, when, std::vector<std::uint32_t>(6, 0xFF708090u), 3, 2));
    } // the saver's end waits for its thread
    EXPECT_EQ(names, (std::vector<std::string>{folder + "velkaro-20270104-010203.png",
                                               folder + "velkaro-20270104-010203-3.png",
                                               folder + "velkaro-20270104-010203-4.png"}));
    const unsigned char reds[] = {0x10, 0x40, 0x70};
    for (size_t i = 0; i < names.size(); ++i) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(names[i].c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << names[i];
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(pixels[0], reds[i]);
        EXPECT_EQ(pixels[3 * 5 + 2], reds[i] + 0x20) << "the last pixel's blue";
        stbi_image_free(pixels);
    }
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path().parent_path());
}

} // namespace
