// The mission panel: the objective frame, the briefing map with its marker sheet, and the start
// confirmation with its choice highlights.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

void MakeObjectiveFrame(DataOut& out) {
    // Drawn at (45, 54); the game writes the objective at screen (130, 135), panel (85, 81), two lines.
    Canvas c(275, 138);
    PanelOptions po;
    po.chamfer = 12;
    po.seed = 61;
    MetalPanel(c, 0, 0, 275, 138, po);
    TextStyle head;
    head.size = 15;
    head.bold = 0.6f;
    head.tracking = 2;
    float w = DrawWord(out, c, "objective.title", head, HeaderLook(), 22, 22, HAlign::Left, VAlign::Middle,
                       {14, 10, 186, 34});
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    // The tag follows a longer title along.
    const float tagX = std::max(102.0f, std::round(22 + w + 8));
    DrawWord(out, c, "objective.tag", tag, Solid(Hex(0xB9BDA8)), tagX, 23, HAlign::Left, VAlign::Middle,
             {tagX, 14, 186, 32});
    HazardStripes(c, 190, 17, 256, 27, 5);
    ScreenInset(c, 14, 40, 74, 124, 4, true);
    // A target reticle over an enemy tank: what the objective asks for.
    TankSilhouette(c, 44, 92, 5.0f, WithAlpha(palette::kRed, 0.9f), true);
    c.StrokeCircle(44, 82, 18, 1.5f, WithAlpha(palette::kPhosphor, 0.9f));
    for (int k = 0; k < 4; ++k) {
        float a = static_cast<float>(k) * kPi / 2;
        c.Line(44 + 12 * std::cos(a), 82 + 12 * std::sin(a), 44 + 24 * std::cos(a), 82 + 24 * std::sin(a),
               1.5f, WithAlpha(palette::kPhosphor, 0.9f));
    }
    ValueInset(c, 80, 74, 262, 124);
    out.Png("image/Menu/frame3.png", c);
}

void MakeBriefingFrame(DataOut& out) {
    // Drawn at (320, 54): the own unit stands at panel (115, 170), the targets at (70, 111), (115, 66)
    // and (160, 111); the arrow runs between them.
    Canvas c(275, 215);
    PanelOptions po;
    po.chamfer = 12;
    po.seed = 62;
    MetalPanel(c, 0, 0, 275, 215, po);
    TextStyle head;
    head.size = 15;
    head.bold = 0.6f;
    head.tracking = 2;
    float w = DrawWord(out, c, "area.title", head, HeaderLook(), 22, 18, HAlign::Left, VAlign::Middle,
                       {14, 6, 263, 30});
    TextStyle tag;
    tag.size = 10;
    tag.tracking = 2;
    const float tagX = std::max(102.0f, std::round(22 + w + 8));
    DrawWord(out, c, "area.tag", tag, Solid(Hex(0xB9BDA8)), tagX, 19, HAlign::Left, VAlign::Middle,
             {tagX, 10, 263, 28});
    const float mx0 = 12, my0 = 32, mx1 = 263, my1 = 203;
    ScreenInset(c, mx0, my0, mx1, my1, 4, false);
    // Dunes as contour lines, a grid and the field's edge.
    c.Fill(
        mx0, my0, mx1, my1,
        [&](float x, float y) { return SdBox(x, y, mx0 + 2, my0 + 2, mx1 - 2, my1 - 2, 3); },
        [&](float x, float y) {
            float hgt = Fbm2(x * 0.012f, y * 0.012f, 4, 63) * 9.0f;
            float f = hgt - std::floor(hgt);
            float line = std::exp(-std::pow(std::min(f, 1.0f - f) / 0.06f, 2.0f));
            return WithAlpha(palette::kPhosphorDim, 0.55f * line);
        });
    for (float x = mx0 + 15.5f; x < mx1; x += 20)
        c.Line(x, my0 + 3, x, my1 - 3, 1, WithAlpha(palette::kPhosphorDim, 0.35f));
    for (float y = my0 + 18.5f; y < my1; y += 20)
        c.Line(mx0 + 3, y, mx1 - 3, y, 1, WithAlpha(palette::kPhosphorDim, 0.35f));
    TextStyle grid;
    grid.size = 9;
    const char* cols = "ABCDEFGHIJKL";
    for (int i = 0; i < 12; ++i)
        DrawText(c, std::string(1, cols[i]), grid, Solid(WithAlpha(palette::kPhosphor, 0.6f)),
                 mx0 + 25.5f + 20.0f * static_cast<float>(i), my0 + 8, HAlign::Center, VAlign::Middle);
    // The enemy's area around the three targets.
    c.Fill(
        40, 40, 190, 140, [&](float x, float y) { return std::fabs(SdCircle(x, y, 115, 98, 62)) - 0.8f; },
        [&](float x, float y) {
            float dash = std::fmod(std::atan2(y - 98, x - 115) * 62.0f + 1000.0f, 10.0f);
            return WithAlpha(palette::kRed, dash < 6.0f ? 0.6f : 0.0f);
        });
    // North arrow in the corner.
    c.FillPolygon({{244, 44}, {249, 58}, {244, 55}, {239, 58}}, WithAlpha(palette::kPhosphor, 0.8f));
    DrawText(c, "N", grid, ScreenLook(), 244, 66, HAlign::Center, VAlign::Middle);
    out.Png("image/Menu/frame2.png", c);
}

void MakeBriefingMarkers(DataOut& out) {
    // White-keyed. The unit and the arrow are tinted green and orange by the game, so they are drawn in
    // light greys (never pure white, which the key would remove); the destroyed mark keeps its red.
    Canvas c(60, 29);
    const Rgba light = Hex(0xF0F0F0), mid = Hex(0xA8A8A8), dark = Hex(0x3C3C3C);
    // Unit {0, 0, 17, 26}: an armour symbol on a staff.
    c.FillRect(7.5f, 14, 9.5f, 25.5f, mid);
    c.FillRect(0.5f, 1.5f, 16.5f, 14.5f, dark);
    c.FillRect(1.5f, 2.5f, 15.5f, 13.5f, light);
    c.StrokeRoundRect(4.0f, 5.0f, 13.0f, 11.0f, 3.0f, 1.4f, dark);
    c.FillRect(4.5f, 24, 12.5f, 26, mid);
    // Arrow {17, 0, 31, 14}, pointing up.
    c.FillPolygon(
        {{24, 0.5f}, {30.5f, 8}, {26.5f, 8}, {26.5f, 13.5f}, {21.5f, 13.5f}, {21.5f, 8}, {17.5f, 8}}, dark);
    c.FillPolygon({{24, 2.2f},
                   {28.6f, 7.2f},
                   {25.7f, 7.2f},
                   {25.7f, 12.6f},
                   {22.3f, 12.6f},
                   {22.3f, 7.2f},
                   {19.4f, 7.2f}},
                  light);
    // Destroyed mark {31, 0, 60, 29}: a struck-out target.
    const float cx = 45.5f, cy = 14.5f;
    c.StrokeCircle(cx, cy, 11.5f, 3.0f, Hex(0x5A0A04));
    c.StrokeCircle(cx, cy, 11.5f, 1.6f, Hex(0xFF3A20));
    c.Line(cx - 11, cy - 11, cx + 11, cy + 11, 4.0f, Hex(0x5A0A04));
    c.Line(cx + 11, cy - 11, cx - 11, cy + 11, 4.0f, Hex(0x5A0A04));
    c.Line(cx - 10, cy - 10, cx + 10, cy + 10, 2.2f, Hex(0xFF3A20));
    c.Line(cx + 10, cy - 10, cx - 10, cy + 10, 2.2f, Hex(0xFF3A20));
    out.KeyedPicture("image/Menu/BriefingMarker.bmp", c);
}

// The two choices of the start confirmation, in panel coordinates (the panel is centred on the
// screen: cells at screen x 228 and 331, y 240.5).
const float kChoiceX[2] = {42, 145};
const float kChoiceY = 58.5f;
const char* const kChoice[2] = {"answer.yes", "answer.no"};

void MakeConfirm(DataOut& out) {
    Canvas c(268, 116);
    PanelOptions po;
    po.chamfer = 12;
    po.seed = 64;
    MetalPanel(c, 0, 0, 268, 116, po);
    HazardStripes(c, 14, 8, 254, 13, 5);
    TextStyle q;
    q.size = 18;
    q.bold = 0.6f;
    DrawWord(out, c, "confirm.question", q, HeaderLook(), 134, 34, HAlign::Center, VAlign::Middle,
             {14, 18, 254, 52});
    for (int i = 0; i < 2; ++i) {
        float x0 = kChoiceX[i], y0 = kChoiceY;
        ValueInset(c, x0 + 4, y0 + 4, x0 + 75, y0 + 33);
        CellWord(out, c, kChoice[i], x0, y0, x0 + 79, y0 + 37, 17, LabelLook());
    }
    out.Png("image/Menu/frame4.png", c);
}

void MakeConfirmHighlights(DataOut& out) {
    Canvas c(158, 40);
    for (int i = 0; i < 2; ++i) {
        float x0 = 79.0f * static_cast<float>(i);
        HighlightCell(c, x0, 0, x0 + 79, 37);
        CellWord(out, c, kChoice[i], x0, 0, x0 + 79, 37, 17, LitLabelLook());
    }
    out.Png("image/Menu/KetteiAkarui.png", c);
}

} // namespace

void MakeBriefingImages(DataOut& out) {
    MakeBriefingMarkers(out);
}

void MakeBriefingWords(DataOut& out) {
    MakeObjectiveFrame(out);
    MakeBriefingFrame(out);
    MakeConfirm(out);
    MakeConfirmHighlights(out);
}

} // namespace datagen
