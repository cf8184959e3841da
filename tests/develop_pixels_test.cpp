// The hull upgrade panel on screen, from a real run: the panel, its lit label, the level marks and the
// orange prices land where the layout puts them, to the pixel.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/traced_run.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool Loaded() const { return !rgba.empty(); }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    if (unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4)) {
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
    }
    return p;
}

int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
    return d;
}

bool Orange(const std::uint8_t* p) {
    return p[0] > 180 && p[1] > 60 && p[1] < 170 && p[2] < 90;
}

std::string Data(const std::string& name) {
    return std::string(VELKARO_BINARY_DIR) + "/data/image/Menu/" + name;
}

void ExpectPanelAndLitLabel(const Picture& shot) {
    Picture panel = Load(Data("KaizouSya.png")), labels = Load(Data("KaizouLv.png"));
    ASSERT_TRUE(panel.Loaded() && labels.Loaded());
    // The panel's rim, all round, at (45, 54).
    for (int u = 0; u < 501; ++u)
        for (int v : {1, 298}) {
            if (panel.At(u, v)[3] != 255) continue;
            ASSERT_LE(Distance(shot.At(45 + u, 54 + v), panel.At(u, v)), 1) << u << "," << v;
        }
    // The hull's first lit label (cell 3 of the sheet) at (139, 115), blended at opacity 200 over the
    // panel's own label cell beneath it.
    int worst = 0;
    for (int v = 0; v < 37; ++v)
        for (int u = 0; u < 79; ++u) {
            const std::uint8_t* lit = labels.At(237 + u, v);
            const std::uint8_t* under = panel.At(94 + u, 61 + v);
            const float a = lit[3] / 255.0f * 200 / 255.0f;
            std::uint8_t expected[3];
            for (int i = 0; i < 3; ++i)
                expected[i] = static_cast<std::uint8_t>(lit[i] * a + under[i] * (1 - a) + 0.5f);
            worst = std::max(worst, Distance(shot.At(139 + u, 115 + v), expected));
        }
    EXPECT_LE(worst, 6) << "a pixel off gives over 200";
}

// Rows at levels 2, 8 and 9.
void ExpectMarks(const Picture& shot) {
    Picture mark = Load(Data("StrengMark.png"));
    ASSERT_TRUE(mark.Loaded());
    const int levels[3] = {2, 8, 9};
    const int rowTop[3] = {128, 195, 263};
    for (int row = 0; row < 3; ++row)
        for (int j = 0; j < 9; ++j) {
            const int x = 269 + 12 * j, y = rowTop[row];
            const bool lit = j < levels[row];
            EXPECT_EQ(Distance(shot.At(x, y), mark.At(0, 0)) <= 1, lit) << "row " << row << " mark " << j;
            EXPECT_EQ(Distance(shot.At(x + 4, y + 8), mark.At(4, 8)) <= 1, lit)
                << "row " << row << " mark " << j;
            EXPECT_GT(Distance(shot.At(x - 1, y), mark.At(0, 0)), 1) << "row " << row << " mark " << j;
            EXPECT_GT(Distance(shot.At(x, y - 1), mark.At(0, 0)), 1) << "row " << row << " mark " << j;
        }
}

// The prices (2400, 9600 and "-----") and the points stay inside their value boxes, right-aligned
// against x 495.
void ExpectTextsInTheirBoxes(const Picture& shot) {
    struct Box {
        int top, bottom;
    };
    const Box boxes[4] = {{116, 144}, {184, 212}, {252, 280}, {304, 332}}; // the four insets, on screen
    for (const Box& box : boxes) {
        int left = 640, right = -1, count = 0;
        for (int y = box.top - 10; y < box.bottom + 10; ++y)
            for (int x = 380; x < 560; ++x) // right of the level marks
                if (Orange(shot.At(x, y))) {
                    ASSERT_GE(y, box.top) << "x " << x;
                    ASSERT_LT(y, box.bottom) << "x " << x;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++count;
                }
        EXPECT_GT(count, 10) << "box from y " << box.top;
        EXPECT_GE(left, 389) << "box from y " << box.top;
        EXPECT_LE(right, 495) << "box from y " << box.top;
        EXPECT_GE(right, 488) << "box from y " << box.top;
    }
}

} // namespace

// Hull levels 2, 8 and 9; the panel has been open for 50 updates, so row 0's highlight is at its
// brightest (200).
TEST(HullPanelOnScreen, PanelLabelMarksAndPricesLandOnTheirPixels) {
    const std::string save = Int32Bytes({20000, 1, 2, 1, 8, 1, 9});
    TracedRun run = RunTracedScript(
        "hull_panel_pixels", ReadScriptFile("into_development.script") + "790 tap DOWN\n800 tap RETURN\n",
        876, save, {"--screenshot", "876:hull.png"});
    ASSERT_EQ(run.run.status, 0) << run.run.stderrText;
    ASSERT_EQ(run.At(876).Int("garage.hullMenu.item"), 0);
    ASSERT_EQ(run.At(876).Num("garage.hullMenu.y"), 54);
    Picture shot = Load(run.folder + "/hull.png");
    ASSERT_TRUE(shot.Loaded());
    {
        SCOPED_TRACE("panel and lit label");
        ExpectPanelAndLitLabel(shot);
    }
    {
        SCOPED_TRACE("level marks");
        ExpectMarks(shot);
    }
    {
        SCOPED_TRACE("prices and points");
        ExpectTextsInTheirBoxes(shot);
    }
}
