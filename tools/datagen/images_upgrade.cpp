// The development menus: the development panel and the weapon list with their highlight sheet, the
// weapon and hull upgrade panels with their lit labels, and the level mark.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

// A 251 × 156 list panel drawn at (45, 54): two entries under 126 × 35 highlights at screen (133, 90)
// and (133, 141), that is panel (88, 36) and (88, 87). Its texts: <words>.title, .tag, and .entry1,
// .entry1_tag, .entry2, .entry2_tag.
struct ListPanel {
    const char* file;
    const char* words;
};
const ListPanel kDevelop = {"image/Menu/kaihatu1.png", "develop"};
const ListPanel kWeapons = {"image/Menu/kaizou2.png", "weapons"};

std::string EntryWord(const ListPanel& p, int entry, const char* what = "") {
    return std::string(p.words) + ".entry" + std::to_string(entry + 1) + what;
}
const float kEntryX = 88, kEntryY[2] = {36, 87};
const float kEntryText = 18;

void Icon(Canvas& c, int kind, float cx, float cy) {
    Rgba g = WithAlpha(palette::kPhosphor, 0.9f);
    switch (kind) {
    case 0: // a gun
        c.FillRoundRect(cx - 20, cy - 3, cx + 20, cy + 2, 1, g);
        c.FillRoundRect(cx - 24, cy - 7, cx - 10, cy + 7, 2, g);
        c.FillRect(cx + 16, cy - 5, cx + 22, cy + 4, g);
        break;
    case 1: // a hull seen from the side
        TankSilhouette(c, cx + 1, cy + 6, 4.4f, g);
        break;
    case 2: // a shell
        c.FillRoundRect(cx - 16, cy - 5, cx + 8, cy + 5, 2, g);
        c.FillPolygon({{cx + 8, cy - 5}, {cx + 20, cy}, {cx + 8, cy + 5}}, g);
        break;
    default: // twin barrels
        c.FillRoundRect(cx - 18, cy - 6, cx + 18, cy - 2, 1, g);
        c.FillRoundRect(cx - 18, cy + 2, cx + 18, cy + 6, 1, g);
        c.FillRoundRect(cx - 22, cy - 9, cx - 12, cy + 9, 2, g);
        break;
    }
}

void MakeListPanel(DataOut& out, const ListPanel& p, int iconBase) {
    Canvas c(251, 156);
    PanelOptions po;
    po.chamfer = 12;
    po.seed = 71 + static_cast<std::uint32_t>(iconBase);
    MetalPanel(c, 0, 0, 251, 156, po);
    TextStyle head;
    head.size = 15;
    head.bold = 0.6f;
    head.tracking = 2;
    const std::string words = p.words;
    float w = DrawWord(out, c, words + ".title", head, HeaderLook(), 18, 18, HAlign::Left, VAlign::Middle,
                       {12, 6, 240, 30});
    TextStyle tag;
    tag.size = 9;
    tag.tracking = 2;
    DrawWord(out, c, words + ".tag", tag, Solid(Hex(0xB9BDA8)), 26 + w, 19, HAlign::Left, VAlign::Middle,
             {26 + w, 10, 240, 28});
    TextStyle entryTag;
    entryTag.size = 8;
    entryTag.tracking = 1;
    for (int i = 0; i < 2; ++i) {
        float y0 = kEntryY[i];
        // The entry's tag sits under its icon: right of the cell there is no room for it.
        ScreenInset(c, 14, y0 + 2, 80, y0 + 33, 3);
        Icon(c, iconBase + i, 47, y0 + 12);
        DrawWord(out, c, EntryWord(p, i, "_tag"), entryTag, Solid(WithAlpha(palette::kPhosphor, 0.75f)), 47,
                 y0 + 27, HAlign::Center, VAlign::Middle, {15, y0 + 20, 79, y0 + 34});
        ValueInset(c, kEntryX + 3, y0 + 3, kEntryX + 123, y0 + 32);
        CellWord(out, c, EntryWord(p, i), kEntryX, y0, kEntryX + 126, y0 + 35, kEntryText, LabelLook());
    }
    Groove(c, 14, 130, 237, 130);
    TextStyle hint;
    hint.size = 10;
    DrawWord(out, c, "list.hint", hint, Solid(Hex(0xB9BDA8)), 125, 142, HAlign::Center, VAlign::Middle,
             {12, 132, 239, 153});
    out.Png(p.file, c);
}

void MakeListHighlights(DataOut& out) {
    // Left column: the development menu's entries; right column: the weapon list's.
    Canvas c(252, 70);
    const ListPanel* cols[2] = {&kDevelop, &kWeapons};
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row < 2; ++row) {
            float x0 = 126.0f * static_cast<float>(col), y0 = 35.0f * static_cast<float>(row);
            HighlightCell(c, x0, y0, x0 + 126, y0 + 35);
            CellWord(out, c, EntryWord(*cols[col], row), x0, y0, x0 + 126, y0 + 35, kEntryText, LitLabelLook());
        }
    out.Png("image/Menu/kaihatuakarui.png", c);
}

// The stat labels: cells 0–2 of the lit sheet are the weapon's, 3–5 the hull's.
const char* const kStats[6] = {"stat.power",  "stat.reload",   "stat.range",
                               "stat.armour", "stat.mobility", "stat.durability"};
const float kStatText = 17;

// An upgrade panel, 501 × 300 at (45, 54). Rows i = 0…2: the label cell under the 79 × 37 highlight
// (panel (94, 61 + 69i), where the game nudges rows 1 and 2 by −1 in x and row 2 by −1 in y), nine mark
// slots from x 224 every 12 at y 74 + 67i (+1 in row 2), the price written right-aligned at x 450 with
// its top at 67 + 68i, the money at 255.
// Its title and tag are <words>.title and .tag.
void MakeUpgradePanel(DataOut& out, const char* file, const std::string& words, int firstStat) {
    Canvas c(501, 300);
    PanelOptions po;
    po.chamfer = 16;
    po.seed = 81 + static_cast<std::uint32_t>(firstStat);
    po.rivetSpacing = 80;
    MetalPanel(c, 0, 0, 501, 300, po);
    HazardStripes(c, 22, 12, 479, 17, 6);
    TextStyle head;
    head.size = 20;
    head.bold = 0.8f;
    head.tracking = 3;
    float w = DrawWord(out, c, words + ".title", head, HeaderLook(), 26, 32, HAlign::Left, VAlign::Middle,
                       {20, 19, 479, 46});
    TextStyle small;
    small.size = 10;
    small.tracking = 2;
    DrawWord(out, c, words + ".tag", small, Solid(Hex(0xB9BDA8)), 40 + w, 34, HAlign::Left, VAlign::Middle,
             {40 + w, 24, 479, 44});
    TextStyle col;
    col.size = 11;
    col.bold = 0.2f;
    const Rgba head2 = Hex(0xC8CCB4);
    DrawWord(out, c, "upgrade.column_stat", col, Solid(head2), 133, 55, HAlign::Center, VAlign::Middle,
             {94, 47, 173, 63});
    DrawWord(out, c, "upgrade.column_level", col, Solid(head2), 276, 55, HAlign::Center, VAlign::Middle,
             {219, 47, 333, 63});
    DrawWord(out, c, "upgrade.column_cost", col, Solid(head2), 400, 55, HAlign::Center, VAlign::Middle,
             {344, 47, 456, 63});
    TextStyle num;
    num.size = 16;
    num.bold = 0.8f;
    for (int i = 0; i < 3; ++i) {
        float nx = i == 0 ? 0.0f : -1.0f, ny = i == 2 ? -1.0f : 0.0f;
        float ly = 61.0f + 69.0f * static_cast<float>(i);
        ScreenInset(c, 22, ly + 3, 82, ly + 34, 3);
        DrawText(c, "0" + std::to_string(i + 1), num, ScreenLook(), 52, ly + 13, HAlign::Center,
                 VAlign::Middle);
        const std::string stat = kStats[firstStat + i];
        DrawWord(out, c, stat + "_tag", small, Solid(WithAlpha(palette::kPhosphor, 0.75f)), 52, ly + 27,
                 HAlign::Center, VAlign::Middle, {23, ly + 19, 81, ly + 34});
        ValueInset(c, 96 + nx, ly + 3 + ny, 171 + nx, ly + 34 + ny);
        CellWord(out, c, stat, 94 + nx, ly + ny, 173 + nx, ly + 37 + ny, kStatText, LabelLook());
        // The empty sockets the level marks fill.
        float my = 74.0f + 67.0f * static_cast<float>(i) + (i == 2 ? 1.0f : 0.0f);
        c.FillRoundRect(219, my - 4, 333, my + 20, 3, Hex(0x0A0D09));
        for (int j = 0; j < 9; ++j) {
            float mx = 224.0f + 12.0f * static_cast<float>(j);
            c.FillRect(mx, my, mx + 8, my + 16, Hex(0x1E2A1E));
            c.FillRect(mx, my + 15, mx + 8, my + 16, Hex(0x34402F));
        }
        float py = 67.0f + 68.0f * static_cast<float>(i);
        ValueInset(c, 344, py - 5, 456, py + 23);
    }
    Groove(c, 22, 242, 479, 242);
    TextStyle money;
    money.size = 16;
    money.bold = 0.5f;
    DrawWord(out, c, "upgrade.points", money, LabelLook(), 330, 264, HAlign::Right, VAlign::Middle,
             {200, 250, 338, 278});
    ValueInset(c, 344, 250, 456, 278);
    TextStyle hint;
    hint.size = 10;
    DrawWord(out, c, "upgrade.hint", hint, Solid(Hex(0xB9BDA8)), 26, 264, HAlign::Left, VAlign::Middle,
             {22, 252, 196, 276});
    out.Png(file, c);
}

void MakeStatHighlights(DataOut& out) {
    Canvas c(474, 37);
    for (int k = 0; k < 6; ++k) {
        float x0 = 79.0f * static_cast<float>(k);
        HighlightCell(c, x0, 0, x0 + 79, 37);
        CellWord(out, c, kStats[k], x0, 0, x0 + 79, 37, kStatText, LitLabelLook());
    }
    out.Png("image/Menu/KaizouLv.png", c);
}

void MakeLevelMark(DataOut& out) {
    Canvas c(8, 16);
    c.FillRect(0, 0, 8, 16, Hex(0x3A1C04));
    c.Fill(
        0, 0, 8, 16, [](float x, float y) { return SdBox(x, y, 1, 1, 7, 15); },
        [](float, float y) { return Mix(Hex(0xFFE6A0), Hex(0xE07A1C), y / 16.0f); });
    c.FillRect(1, 1, 7, 3, Hex(0xFFF6D8, 0.8f));
    out.Png("image/Menu/StrengMark.png", c);
}

} // namespace

void MakeUpgradeImages(DataOut& out) {
    MakeLevelMark(out);
}

void MakeUpgradeWords(DataOut& out) {
    MakeListPanel(out, kDevelop, 0);
    MakeListPanel(out, kWeapons, 2);
    MakeListHighlights(out);
    MakeUpgradePanel(out, "image/Menu/Kaizou.png", "upgrade_weapon", 0);
    MakeUpgradePanel(out, "image/Menu/KaizouSya.png", "upgrade_hull", 3);
    MakeStatHighlights(out);
}

} // namespace datagen
