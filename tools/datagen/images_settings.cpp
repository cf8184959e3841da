// The settings screen: its panel (header, the three pages' tabs, the recessed field its rows are written
// into at run time, the message strip and the key hint) and the frames over the chosen row and tab.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

// The pages' tabs, left to right; the game places the tab frame at the same cells.
constexpr float kTabX[3] = {24, 200, 376};
constexpr float kTabWidth = 160;
constexpr float kTabTop = 52, kTabBottom = 82;
const char* const kTabs[3] = {"settings.page.display", "settings.page.controls", "settings.page.keys"};

void MakePanel(DataOut& out) {
    Canvas c(560, 440);
    PanelOptions po;
    po.chamfer = 16;
    po.seed = 37;
    MetalPanel(c, 0, 0, 560, 440, po);
    HazardStripes(c, 24, 10, 536, 15, 5);
    TextStyle head;
    head.size = 15;
    head.bold = 0.6f;
    head.tracking = 3;
    float w = DrawWord(out, c, "settings.title", head, HeaderLook(), 28, 33, HAlign::Left, VAlign::Middle,
                       {24, 20, 330, 46});
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    const float tagX = std::round(28 + w + 10);
    DrawWord(out, c, "settings.title_tag", tag, Solid(Hex(0xB9BDA8)), tagX, 34, HAlign::Left, VAlign::Middle,
             {tagX, 24, 470, 44});
    for (int i = 0; i < 4; ++i) {
        float x = 480.0f + 16.0f * static_cast<float>(i);
        c.FillCircle(x, 33, 4.2f, Hex(0x101410));
        c.FillCircle(x, 33, 3.0f, i == 3 ? palette::kAmber : WithAlpha(palette::kPhosphorDim, 0.9f));
    }
    for (int i = 0; i < 3; ++i) {
        ValueInset(c, kTabX[i] + 3, kTabTop + 3, kTabX[i] + kTabWidth - 3, kTabBottom - 3);
        CellWord(out, c, kTabs[i], kTabX[i], kTabTop, kTabX[i] + kTabWidth, kTabBottom, 14, LabelLook());
    }
    // The rows' field (twelve rows of 24 pixels from y 96) and the message strip under it.
    ScreenInset(c, 18, 88, 542, 392, 5);
    for (int row = 1; row < 12; ++row) {
        float y = 96.0f + 24.0f * static_cast<float>(row);
        c.FillRect(30, y, 530, y + 1, WithAlpha(palette::kPhosphorDim, 0.25f));
    }
    ValueInset(c, 18, 394, 542, 418);
    TextStyle small;
    small.size = 11;
    DrawWord(out, c, "settings.hint", small, Solid(Hex(0xB9BDA8)), 280, 429, HAlign::Center, VAlign::Middle,
             {18, 420, 542, 438});
    out.Png("image/Common/Settings.png", c);
}

// White inside and outside: the colour key keeps only the border.
void MakeFrame(DataOut& out, const std::string& path, int width, int height) {
    Canvas c(width, height);
    CornerFrame(c);
    out.KeyedPicture(path, c);
}

} // namespace

void MakeSettingsImages(DataOut& out) {
    MakeFrame(out, "image/Common/SettingsRowFrame.bmp", 520, 24);
    MakeFrame(out, "image/Common/SettingsTabFrame.bmp", 160, 30);
}

void MakeSettingsWords(DataOut& out) {
    MakePanel(out);
}

} // namespace datagen
