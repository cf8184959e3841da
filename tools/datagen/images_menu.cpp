// The garage's top menu: the frame with its two items, the side rails, the item highlights and the
// caption strip under the menu.
#include "generators.h"
#include "panel_style.h"

namespace datagen {
namespace {

// The items' cells in the frame (the frame is drawn at (200, −30); the highlights land at (246.1, 43.2)
// and (347, 43)), and the labels both pictures print in them.
struct Item {
    float x0, y0, x1, y1;
    const char* label;
    const char* tag;
};
const Item kItems[2] = {{46.1f, 73.2f, 113.1f, 107.2f, "作戦", "MISSION"},
                        {147, 73, 273, 108, "開発・改造", "DEVELOP"}};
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
    DrawText(c, "格納庫", head, HeaderLook(), 30, 52, HAlign::Left, VAlign::Middle);
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    DrawText(c, "HANGAR  MAIN MENU", tag, Solid(Hex(0xB9BDA8)), 92, 53, HAlign::Left, VAlign::Middle);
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
        CellLabel(c, it.label, it.x0, it.y0, it.x1, it.y1, kItemText, LabelLook());
    }
    TextStyle small;
    small.size = 10;
    small.tracking = 1.5f;
    DrawText(c, "◀ ▶  選択", small, ScreenLook(), 338, 90, HAlign::Center, VAlign::Middle);
    out.Png("image/Menu/MenuFrame.png", c);
}

void MakeHighlights(DataOut& out) {
    Canvas c(202, 69);
    const float cells[2][4] = {{0, 0, 67, 34}, {0, 34, 126, 69}};
    for (int i = 0; i < 2; ++i) {
        const float* r = cells[i];
        HighlightCell(c, r[0], r[1], r[2], r[3]);
        CellLabel(c, kItems[i].label, r[0], r[1], r[2], r[3], kItemText, LitLabelLook());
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
    // Row n (640 × 80) explains item n; it is drawn at (30, 325) over the dark shade bar.
    struct Caption {
        const char* title;
        const char* tag;
        const char* line1;
        const char* line2;
    };
    const Caption rows[4] = {
        {"作戦", "MISSION", "作戦目標とブリーフィングを確認し、出撃します。",
         "敵戦車部隊を撃破し、作戦地域を確保せよ。"},
        {"開発・改造", "DEVELOP", "獲得したポイントを使って、戦車を強化します。",
         "主砲の性能と車体の性能を、段階的に改造できます。"},
        {"武装", "WEAPON", "使用する武装を選び、その性能を改造します。",
         "装填速度と射程は、次の作戦から反映されます。"},
        {"車体", "HULL", "車体の装甲・機動・耐久を改造します。", "改造にはポイントが必要です。"},
    };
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
        float w = DrawText(c, rows[i].title, title, HeaderLook(), 20, y + 20, HAlign::Left, VAlign::Middle);
        DrawText(c, rows[i].tag, tag, Solid(Hex(0xA8AC94)), 30 + w, y + 22, HAlign::Left, VAlign::Middle);
        DrawText(c, rows[i].line1, body, LabelLook(), 20, y + 44, HAlign::Left, VAlign::Middle);
        DrawText(c, rows[i].line2, body, LabelLook(), 20, y + 65, HAlign::Left, VAlign::Middle);
    }
    out.Png("image/Menu/MenuTutorial.png", c);
}

} // namespace

void MakeMenuImages(DataOut& out) {
    MakeFrame(out);
    MakeHighlights(out);
    MakeSide(out);
    MakeCaptions(out);
}

} // namespace datagen
