// The sight sheet site.png (1440 × 174): reticle, hull symbol, barrel line, hit mark and radar blip in
// the top row, the compass tape below them. Each piece keeps a transparent gutter, since the pieces are
// drawn scaled and turned.
#include "generators.h"
#include "panel_style.h"

namespace datagen {
namespace {

const Rgba kLine = Hex(0x8CFFA8);
const Rgba kEdge = Hex(0x031006, 0.85f);

// A sight line: a dark one-pixel border under a bright core, readable on sand and on sky alike.
void SightLine(Canvas& c, float ax, float ay, float bx, float by, float w, Rgba col = kLine) {
    c.Line(ax, ay, bx, by, w + 2.0f, kEdge);
    c.Line(ax, ay, bx, by, w, col);
}

void Reticle(Canvas& c) {
    const float cx = 185, cy = 50.5f;
    // Horizontal stadia, heavier toward the ends, with a gap around the aiming point.
    SightLine(c, 24, cy, 150, cy, 1.4f);
    SightLine(c, 220, cy, 346, cy, 1.4f);
    SightLine(c, 24, cy, 80, cy, 3.0f);
    SightLine(c, 290, cy, 346, cy, 3.0f);
    // Lead marks under the line, every 14 pixels.
    for (int i = 1; i <= 4; ++i) {
        float dx = 14.0f * static_cast<float>(i) + 20.0f;
        float len = i % 2 == 0 ? 8.0f : 5.0f;
        SightLine(c, cx - dx, cy + 2, cx - dx, cy + 2 + len, 1.2f);
        SightLine(c, cx + dx, cy + 2, cx + dx, cy + 2 + len, 1.2f);
    }
    // The aiming chevron: its tip is the point of impact at the battle range.
    SightLine(c, cx - 13, cy + 12, cx, cy, 1.6f);
    SightLine(c, cx, cy, cx + 13, cy + 12, 1.6f);
    c.FillCircle(cx, cy, 1.3f, Hex(0xFFFFFF));
    // Range ladder below.
    SightLine(c, cx, cy + 20, cx, cy + 46, 1.2f);
    for (int i = 0; i < 3; ++i) {
        float y = cy + 26.0f + 9.0f * static_cast<float>(i);
        float half = 6.0f - 1.5f * static_cast<float>(i);
        SightLine(c, cx - half, y, cx + half, y, 1.2f);
    }
    // Outer brackets.
    for (float s : {-1.0f, 1.0f}) {
        float x = cx + s * 176.0f;
        SightLine(c, x, cy - 34, x, cy + 34, 1.6f);
        SightLine(c, x, cy - 34, x - s * 12, cy - 34, 1.6f);
        SightLine(c, x, cy + 34, x - s * 12, cy + 34, 1.6f);
    }
    TextStyle st;
    st.size = 10;
    st.bold = 0.2f;
    TextLook look = Solid(kLine);
    look.outline = 1.0f;
    look.outlineColor = kEdge;
    for (float s : {-1.0f, 1.0f}) {
        DrawText(c, "2", st, look, cx + s * 48, cy + 19, HAlign::Center, VAlign::Middle);
        DrawText(c, "4", st, look, cx + s * 76, cy + 19, HAlign::Center, VAlign::Middle);
    }
}

void HullSymbol(Canvas& c) {
    // Seen from above, front up: hull, the two tracks, the glacis chevron.
    const float ox = 371, cx = ox + 30.5f;
    for (float s : {-1.0f, 1.0f}) {
        float x0 = cx + s * 14.0f - 4.5f, x1 = cx + s * 14.0f + 4.5f;
        c.FillRoundRect(x0 - 1, 6, x1 + 1, 56, 2, kEdge);
        c.FillRoundRect(x0, 7, x1, 55, 2, WithAlpha(kLine, 0.55f));
        for (float y = 10; y < 54; y += 5) c.FillRect(x0, y, x1, y + 1.2f, Hex(0x031006, 0.5f));
    }
    c.Fill(
        ox, 0, ox + 61, 61,
        [&](float x, float y) { return std::fabs(SdBox(x, y, cx - 9, 10, cx + 9, 53, 2)) - 1.0f; },
        [](float, float) { return kLine; });
    SightLine(c, cx - 8, 17, cx, 11, 1.4f);
    SightLine(c, cx, 11, cx + 8, 17, 1.4f);
}

void BarrelLine(Canvas& c) {
    // {443, 2, 452, 55}: the gun from the turret ring upward; the turret disc sits on the hull's centre.
    const float cx = 447.5f;
    c.Line(cx, 6.0f, cx, 44, 3.6f, kEdge);
    c.Line(cx, 6.0f, cx, 44, 1.8f, palette::kAmber);
    c.FillCircle(cx, 47.5f, 3.5f, kEdge);
    c.FillCircle(cx, 47.5f, 2.6f, palette::kAmber);
}

void HitMark(Canvas& c) {
    // {469, 0, 555, 86}, centred on the reticle: four arrows closing on the target and a broken ring.
    const float cx = 512, cy = 43;
    Rgba red = Hex(0xFF5A30);
    Canvas glow(1440, 174);
    for (int k = 0; k < 4; ++k) {
        float a = kPi / 4 + static_cast<float>(k) * kPi / 2;
        float ux = std::cos(a), uy = std::sin(a);
        auto P = [&](float along, float side) {
            return Point{cx + ux * along - uy * side, cy + uy * along + ux * side};
        };
        std::vector<Point> arrow = {P(14, 0),     P(26, 7),     P(24, 2.5f), P(36, 2.5f),
                                    P(36, -2.5f), P(24, -2.5f), P(26, -7)};
        glow.FillPolygon(arrow, red);
        c.FillPolygon(arrow, Hex(0x2A0600, 0.9f));
        std::vector<Point> inner = {P(16, 0),        P(24.5f, 5),     P(22.5f, 1.4f), P(34.8f, 1.4f),
                                    P(34.8f, -1.4f), P(22.5f, -1.4f), P(24.5f, -5)};
        c.FillPolygon(inner, Hex(0xFFB080));
    }
    c.Fill(
        cx - 42, cy - 42, cx + 42, cy + 42,
        [&](float x, float y) {
            float ring = std::fabs(SdCircle(x, y, cx, cy, 38)) - 1.2f;
            float ang = std::atan2(y - cy, x - cx);
            float gap = std::fabs(std::remainder(ang, kPi / 2)) * 38.0f - 10.0f; // gaps on the axes
            return std::max(ring, -gap);
        },
        [&](float, float) { return red; });
    glow.Blur(4);
    Canvas crop = glow.Crop(469, 0, 86, 86);
    for (int y = 0; y < 86; ++y)
        for (int x = 0; x < 86; ++x) {
            Rgba g = crop.At(x, y);
            g.a *= 0.7f;
            // Keep the outermost ring of pixels clear.
            if (x == 0 || y == 0 || x == 85 || y == 85) g.a = 0;
            Rgba under = c.At(469 + x, y);
            c.At(469 + x, y) = Rgba{};
            c.Blend(469 + x, y, g);
            c.Blend(469 + x, y, under);
        }
}

void Blip(Canvas& c) {
    // {569, 0, 589, 19}: an enemy contact, pointing up (away from the scope centre once turned).
    const float ox = 569;
    c.FillPolygon({{ox + 10, 1.2f}, {ox + 18.5f, 17.5f}, {ox + 10, 13.5f}, {ox + 1.5f, 17.5f}},
                  Hex(0x300800));
    c.FillPolygon({{ox + 10, 3.2f}, {ox + 16.5f, 16.0f}, {ox + 10, 12.5f}, {ox + 3.5f, 16.0f}},
                  Hex(0xFF5A36));
}

void CompassTape(Canvas& c) {
    // Columns 180…1257, rows 101…173: heading h at column 360 + 2h for h = −90 … 449. There is no band
    // behind the marks, so the tape has no ends to show on screen.
    const int base = 164;
    TextStyle num;
    num.size = 13;
    num.bold = 0.5f;
    TextStyle card = num;
    card.size = 17;
    card.bold = 0.9f;
    TextLook look = Solid(kLine);
    look.outline = 1.2f;
    look.outlineColor = kEdge;
    TextLook north = look;
    north.top = north.bottom = palette::kAmber;
    for (int h = -90; h <= 449; ++h) {
        int x = 360 + 2 * h;
        int hh = ((h % 360) + 360) % 360;
        int len = hh % 30 == 0 ? 16 : (hh % 10 == 0 ? 10 : (hh % 5 == 0 ? 6 : 0));
        if (len == 0) continue;
        float fx = static_cast<float>(x);
        c.FillRect(fx - 1, static_cast<float>(base - len) - 1, fx + 2, static_cast<float>(base) + 2, kEdge);
        c.FillRect(fx, static_cast<float>(base - len), fx + 1, static_cast<float>(base) + 1,
                   hh % 30 == 0 ? Hex(0xD8FFE0) : kLine);
    }
    // Labels over the long ticks; their ink centres on the tick's column.
    for (int h = -90; h <= 449; h += 30) {
        int hh = ((h % 360) + 360) % 360;
        float x = static_cast<float>(360 + 2 * h) + 0.5f;
        const char* cardinal = hh == 0 ? "N" : hh == 90 ? "E" : hh == 180 ? "S" : hh == 270 ? "W" : nullptr;
        if (cardinal)
            DrawText(c, cardinal, card, hh == 0 ? north : look, x, 132, HAlign::Center, VAlign::Middle);
        else
            DrawText(c, std::to_string(hh), num, look, x, 134, HAlign::Center, VAlign::Middle);
    }
    // A thin base rule along the tape.
    c.FillRect(180, static_cast<float>(base) + 1, 1258, static_cast<float>(base) + 2, WithAlpha(kLine, 0.6f));
    c.FillRect(180, static_cast<float>(base) + 2, 1258, static_cast<float>(base) + 3, kEdge);
}

} // namespace

void MakeSightSheet(DataOut& out) {
    Canvas c(1440, 174);
    Reticle(c);
    HullSymbol(c);
    BarrelLine(c);
    HitMark(c);
    Blip(c);
    CompassTape(c);
    out.Png("image/Battle/UI/site.png", c);
}

} // namespace datagen
