// The garage's top menu: the frame with its two items, the side rails, the item highlights and the
// caption strip under the menu.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

// The items' cells in the frame (the frame is drawn at (200, −30); the highlights land at (246.1, 43.2)
// and (347, 43)), and the labels both pictures print in them.
struct Item {
    float x0, y0, x1, y1;
    const char* label;
    const char* tag;
};
const Item kItems[2] = {{46.1f, 73.2f, 113.1f, 107.2f, "menu.mission", "MISSION"},
                        {147, 73, 273, 108, "menu.develop", "DEVELOP"}};
const float kItemText = 19.0f;

void MakeFrame(DataOut& out) {
    Canvas c(420, 133);
    PanelOptions po;
    po.chamfer = 22;
    po.seed = 51;
    po.rivetInset = 11;
    // The top 30 rows stay above the screen: the plate runs on past them.
    MetalPanel(c, 0, -40, 420, 133, po);
    HazardStripes(c, 26, 31, 394, 35, 5);
    TextStyle head;
    head.size = 15;
    head.bold = 0.6f;
    head.tracking = 3;
    float w = DrawWord(out, c, "menu.title", head, HeaderLook(), 30, 52, HAlign::Left, VAlign::Middle,
                       {24, 40, 326, 64});
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    // The tag follows a longer title along.
    const float tagX = std::max(92.0f, std::round(30 + w + 8));
    DrawWord(out, c, "menu.title_tag", tag, Solid(Hex(0xB9BDA8)), tagX, 53, HAlign::Left, VAlign::Middle,
             {tagX, 44, 322, 62});
    // Status lamps at the right of the header.
    for (int i = 0; i < 4; ++i) {
        float x = 330.0f + 16.0f * static_cast<float>(i);
        c.FillCircle(x, 52, 4.2f, Hex(0x101410));
        c.FillCircle(x, 52, 3.0f, i == 0 ? palette::kPhosphor : WithAlpha(palette::kPhosphorDim, 0.9f));
    }
    // The recessed strip that holds the items.
    ScreenInset(c, 24, 66, 396, 114, 5);
    for (const Item& it : kItems) {
        c.FillRoundRect(it.x0 + 1, it.y0 + 1, it.x1 - 1, it.y1 - 1, 4, Hex(0x26302A, 0.9f));
        c.StrokeRoundRect(it.x0 + 1.5f, it.y0 + 1.5f, it.x1 - 1.5f, it.y1 - 1.5f, 4, 1,
                          WithAlpha(palette::kPhosphorDim, 0.8f));
        CellWord(out, c, it.label, it.x0, it.y0, it.x1, it.y1, kItemText, LabelLook());
    }
    TextStyle small;
    small.size = 10;
    small.tracking = 1.5f;
    DrawWord(out, c, "menu.select", small, ScreenLook(), 338, 90, HAlign::Center, VAlign::Middle,
             {278, 76, 392, 104});
    out.Png("image/Menu/MenuFrame.png", c);
}

void MakeHighlights(DataOut& out) {
    Canvas c(202, 69);
    const float cells[2][4] = {{0, 0, 67, 34}, {0, 34, 126, 69}};
    for (int i = 0; i < 2; ++i) {
        const float* r = cells[i];
        HighlightCell(c, r[0], r[1], r[2], r[3]);
        CellWord(out, c, kItems[i].label, r[0], r[1], r[2], r[3], kItemText, LitLabelLook());
    }
    out.Png("image/Menu/menuakarui.png", c);
}

void MakeSide(DataOut& out) {
    Canvas c(45, 480);
    PanelOptions po;
    po.chamfer = 6;
    po.seed = 52;
    po.rivets = false;
    MetalPanel(c, 0, 0, 45, 480, po);
    HazardStripes(c, 6, 8, 39, 56, 7);
    HazardStripes(c, 6, 424, 39, 472, 7);
    Groove(c, 22, 64, 22, 416);
    for (int i = 0; i < 8; ++i) Rivet(c, 11, 80.0f + 46.0f * static_cast<float>(i), 2.6f);
    for (int i = 0; i < 8; ++i) Rivet(c, 34, 80.0f + 46.0f * static_cast<float>(i), 2.6f);
    for (int i = 0; i < 5; ++i) {
        float y = 150.0f + 40.0f * static_cast<float>(i);
        c.FillRoundRect(16, y, 29, y + 22, 3, Hex(0x0C100C));
        c.FillRoundRect(18, y + 2, 27, y + 20, 2,
                        i == 2 ? palette::kAmber : WithAlpha(palette::kPhosphorDim, 0.9f));
    }
    out.Png("image/Menu/MenuSide.png", c);
}

void MakeCaptions(DataOut& out) {
    // Row n (640 × 80) explains item n; it is drawn at (30, 325) over the dark shade bar, and the side
    // rail covers it from screen x 595 (its x 565) on. Each row's texts are caption.<row>.title, .tag,
    // .line1 and .line2.
    const char* const rows[4] = {"caption.mission", "caption.develop", "caption.weapon", "caption.hull"};
    Canvas c(640, 320);
    TextStyle title;
    title.size = 19;
    title.bold = 0.7f;
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    TextStyle body;
    body.size = 15;
    body.bold = 0.2f;
    for (int i = 0; i < 4; ++i) {
        float y = 80.0f * static_cast<float>(i);
        c.FillRect(8, y + 8, 12, y + 32, palette::kAmber);
        const std::string row = rows[i];
        float w = DrawWord(out, c, row + ".title", title, HeaderLook(), 20, y + 20, HAlign::Left, VAlign::Middle,
                           {16, y + 6, 560, y + 34});
        DrawWord(out, c, row + ".tag", tag, Solid(Hex(0xA8AC94)), 30 + w, y + 22, HAlign::Left, VAlign::Middle,
                 {30 + w, y + 10, 560, y + 34});
        DrawWord(out, c, row + ".line1", body, LabelLook(), 20, y + 44, HAlign::Left, VAlign::Middle,
                 {16, y + 34, 560, y + 55});
        DrawWord(out, c, row + ".line2", body, LabelLook(), 20, y + 65, HAlign::Left, VAlign::Middle,
                 {16, y + 55, 560, y + 76});
    }
    out.Png("image/Menu/MenuTutorial.png", c);
}

} // namespace

void MakeMenuImages(DataOut& out) {
    MakeSide(out);
}

void MakeMenuWords(DataOut& out) {
    MakeFrame(out);
    MakeHighlights(out);
    MakeCaptions(out);
}

} // namespace datagen
