// The picture at more pixels than the game's 640×480: the defaults each renderer gets, the back buffer's
// size for each scale, and real runs at twice the pixels (the same picture, text rasterised at the new
// size rather than magnified) and in a window of another shape (letterboxed, the bars black).
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/display_choice.h"
#include "tests/run_game.h"

namespace {

// Checks how a display choice becomes a plan and a back buffer size, and what the running game
// then puts on screen. The plan tests call the display functions directly. The picture tests run
// the game headless in a folder of their own, load the screenshot it leaves and compare pixels,
// either between two runs or against black. Sizes are asserted before pixels are read, because a
// screenshot that fails to load yields no pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;

    // Rows follow each other without padding, three bytes a pixel: at width 640, pixel (2, 1)
    // starts at byte (640 + 2) * 3 = 1926. Nothing checks the bounds, and the pointer lasts only
    // until rgb changes.
    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Asks the decoder for three channels whatever the file holds, so the stride of 3 in At is right.
// A file that cannot be read fails no test here; it comes back with rgb empty.
Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3)) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// The mean difference, in levels, between `big` averaged down by `k` and `small`.
double MeanDifferenceDown(const Picture& big, const Picture& small, int k) {
    double sum = 0;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int total = 0;
                // The block for (x, y) starts at (x * k, y * k), so the big picture must be at
                // least k times the small one in both directions.
                for (int j = 0; j < k; ++j)
                    for (int i = 0; i < k; ++i) total += big.At(x * k + i, y * k + j)[c];
                // The average keeps its fraction: samples 10, 10, 11, 11 give 10.5, which is 0.5
                // away from a small pixel of 10.
                sum += std::abs(double(total) / (k * k) - small.At(x, y)[c]);
            }
    return sum / (double(small.width) * small.height * 3);
}

// The share of 2×2 blocks in the rectangle that are not one colour: 0 for a picture merely doubled.
double MixedBlocks(const Picture& p, int left, int top, int width, int height) {
    int blocks = 0, mixed = 0;
    // The rectangle must start on even coordinates to line up with the blocks of a doubled
    // picture. An odd last row or column is left out.
    for (int y = top; y + 1 < top + height; y += 2)
        for (int x = left; x + 1 < left + width; x += 2) {
            ++blocks;
            const std::uint8_t* a = p.At(x, y);
            // Comparing three pixels with the top left one is enough, and the break counts a block
            // once however many of them differ.
            for (const std::uint8_t* b : {p.At(x + 1, y), p.At(x, y + 1), p.At(x + 1, y + 1)})
                if (b[0] != a[0] || b[1] != a[1] || b[2] != a[2]) {
                    ++mixed;
                    break;
                }
        }
    return blocks ? double(mixed) / blocks : 0;
}

// Frame 150 is both the last one run and the one captured. A failed run is reported without
// stopping the test, since a function that returns a value cannot use ASSERT.
Picture TitleAt(const std::string& name, std::vector<std::string> display, const std::string& settings = "") {
    GameFolder folder(name);
    if (!settings.empty()) folder.WriteSettings(settings);
    std::vector<std::string> args = {"--headless", "--frames", "150", "--screenshot", "150:title.png"};
    args.insert(args.end(), display.begin(), display.end());
    GameRun run = folder.Run(args);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    return Load(folder.Path("title.png"));
}

TEST(DisplayPlan, LeavesASoftwareRendererTheAuthenticPictureAndGivesACardTheSharpOne) {
    struct Case {
        DisplayChoice choice;
        bool software;
        RenderScale scale;
        int samples, anisotropy;
    };
    // Antialiasing and anisotropy stay unset here, so its case shows a software renderer's
    // defaults surviving a chosen scale.
    DisplayChoice twice;
    twice.scale = RenderScale::Whole;
    twice.wholeScale = 2;
    DisplayChoice chosen = twice;
    chosen.antialias = 2;
    chosen.anisotropy = 4;
    const Case cases[] = {
        {DisplayChoice{}, true, RenderScale::Authentic, 0, 1},
        {DisplayChoice{}, false, RenderScale::Native, 4, 8},
        {twice, true, RenderScale::Whole, 0, 1},
        {chosen, false, RenderScale::Whole, 2, 4},
        {chosen, true, RenderScale::Whole, 2, 4},
    };
    for (const Case& c : cases) {
        DisplayPlan plan = PlanDisplay(c.choice, c.software);
        EXPECT_EQ(plan.scale, c.scale);
        EXPECT_EQ(plan.samples, c.samples);
        EXPECT_EQ(plan.anisotropy, c.anisotropy);
    }
}

TEST(DisplayPlan, TheCommandLineChoosesOverTheSettingsWhatItNames) {
    DisplayChoice settings;
    settings.scale = RenderScale::Whole;
    settings.wholeScale = 3;
    settings.antialias = 8;
    DisplayChoice commandLine;
    commandLine.anisotropy = 4;
    // The second argument wins, but only in the fields it sets: here just the anisotropy, so the
    // other three come from the settings.
    DisplayChoice both = DisplayChoiceOver(settings, commandLine);
    EXPECT_EQ(both.scale, RenderScale::Whole);
    EXPECT_EQ(both.wholeScale, 3);
    EXPECT_EQ(both.antialias, 8);
    EXPECT_EQ(both.anisotropy, 4);
    commandLine.scale = RenderScale::Authentic;
    commandLine.antialias = 0; // chosen, though it is no multisampling
    both = DisplayChoiceOver(settings, commandLine);
    EXPECT_EQ(both.scale, RenderScale::Authentic);
    EXPECT_EQ(both.antialias, 0);
}

TEST(DisplayPlan, BackBufferTakesTheScalesPixelsOrThePictureAreaOfTheWindow) {
    struct Case {
        RenderScale scale;
        int whole, windowWidth, windowHeight;
        PixelSize pixels;
    };
    // Native fits a 4:3 picture into the window: 1080 * 4 / 3 = 1440 wide, or 1280 * 3 / 4 = 960
    // high. The other two scales ignore the window.
    const Case cases[] = {
        {RenderScale::Authentic, 1, 1920, 1080, {640, 480}}, {RenderScale::Whole, 3, 640, 480, {1920, 1440}},
        {RenderScale::Native, 1, 1920, 1080, {1440, 1080}}, // pillar-boxed
        {RenderScale::Native, 1, 1280, 1200, {1280, 960}},  // letter-boxed
        {RenderScale::Native, 1, 400, 300, {640, 480}},     // never fewer than the game's
    };
    for (const Case& c : cases) {
        DisplayPlan plan;
        plan.scale = c.scale;
        plan.wholeScale = c.whole;
        EXPECT_EQ(BackBufferSizeFor(plan, c.windowWidth, c.windowHeight), c.pixels)
            << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(RenderScale, TwiceThePixelsShowTheSamePictureWithTextDrawnAtTheirSize) {
    Picture authentic = TitleAt("scale_title_1", {"--render-scale", "authentic"});
    Picture twice = TitleAt("scale_title_2", {"--size", "1280x960", "--render-scale", "2"});
    ASSERT_EQ(authentic.width, 640);
    ASSERT_EQ(twice.width, 1280);
    ASSERT_EQ(twice.height, 960);
    // Less than one level out of 255 on average leaves room for finer edges but not for a shifted
    // or recoloured picture.
    EXPECT_LT(MeanDifferenceDown(twice, authentic, 2), 1.0);
    // The version line in the bottom left corner: rasterised at twice the size, its glyphs' edges fall
    // inside the blocks a doubled picture would fill with one colour.
    EXPECT_GT(MixedBlocks(twice, 0, 880, 240, 80), 0.05);
}

TEST(RenderScale, TheSettingsFileChoosesTheScaleAndTheCommandLineChoosesOverIt) {
    const std::string twice = "[display]\nrender_scale = \"2\"\n";
    // The baseline has the same window size as the other two runs, so only the render scale can
    // set them apart.
    Picture magnified = TitleAt("scale_setting_none", {"--size", "1280x960", "--render-scale", "authentic"});
    Picture chosen = TitleAt("scale_setting_2", {"--size", "1280x960"}, twice);
    Picture over = TitleAt("scale_setting_over", {"--size", "1280x960", "--render-scale", "authentic"}, twice);
    ASSERT_EQ(chosen.width, 1280);
    ASSERT_EQ(magnified.width, 1280);
    EXPECT_NE(chosen.rgb, magnified.rgb) << "drawn at 1280x960, not the 640x480 picture magnified";
    // Byte equality also relies on two separate runs drawing frame 150 identically.
    EXPECT_EQ(over.rgb, magnified.rgb);
}

TEST(RenderScale, AWindowOfAnotherShapeShowsThePictureBetweenBlackBars) {
    Picture shown = TitleAt("scale_letterbox", {"--size", "1000x600", "--render-scale", "authentic"});
    ASSERT_EQ(shown.width, 1000);
    ASSERT_EQ(shown.height, 600);
    // At 600 high the picture is 800 wide, leaving (1000 - 800) / 2 = 100 columns each side.
    // Columns 99 and 900 are the bars' innermost, so a picture one pixel too wide would show
    // there.
    int barPixels = 0, blackBarPixels = 0;
    for (int y = 0; y < 600; ++y)
        for (int x : {0, 50, 99, 900, 950, 999}) {
            ++barPixels;
            const std::uint8_t* p = shown.At(x, y);
            blackBarPixels += p[0] == 0 && p[1] == 0 && p[2] == 0;
        }
    EXPECT_EQ(blackBarPixels, barPixels);
    const std::uint8_t* inside = shown.At(500, 300);
    EXPECT_GT(inside[0] + inside[1] + inside[2], 0) << "the picture fills the middle";
}

} // namespace
