// Common pictures: the 1×1 black, the blast-door shutter and the quit dialog with its answer frame.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

// One blast door: heavy ribbed steel, its meeting edge painted with hazard stripes. `left` tells which
// half, so the stripes and the lock teeth face the centre.
void DoorHalf(Canvas& c, int x0, bool left) {
    const float w = 320.0f, h = 480.0f;
    const float fx0 = static_cast<float>(x0), fx1 = fx0 + w;
    std::uint32_t seed = left ? 11u : 12u;
    c.Fill(
        fx0, 0, fx1, h, [&](float x, float y) { return SdBox(x, y, fx0, 0, fx1, h); },
        [&](float x, float y) {
            float brushed = Fbm2(x * 0.01f, y * 0.6f, 3, seed);
            float grime = Fbm2(x * 0.02f, y * 0.02f, 5, seed + 3);
            float streak = Fbm2(x * 0.15f, y * 0.01f, 3, seed + 5);
            float k =
                0.70f + 0.12f * brushed + 0.25f * (grime - 0.5f) - 0.10f * SmoothStep(0.55f, 0.8f, streak);
            k *= 0.85f + 0.25f * (1.0f - y / h);
            return Scale(Hex(0x596050), k);
        });
    // Horizontal ribs: raised bars lit from above.
    for (int i = 0; i < 5; ++i) {
        float y = 40.0f + 100.0f * static_cast<float>(i);
        float bx0 = fx0 + (left ? 14.0f : 44.0f), bx1 = fx1 - (left ? 44.0f : 14.0f);
        c.FillRect(bx0, y + 2, bx1, y + 24, Hex(0x000000, 0.35f));
        c.FillRectGradient(bx0, y, bx1, y + 20, Hex(0x9AA184), Hex(0x2C3026));
        c.FillRectGradient(bx0 + 2, y + 3, bx1 - 2, y + 17, Hex(0x6F775F), Hex(0x434937));
        for (float bx = bx0 + 12; bx < bx1 - 6; bx += 38) Rivet(c, bx, y + 10, 3.2f);
    }
    // Frame around the door leaf.
    c.StrokeRoundRect(fx0 + 5, 5, fx1 - 5, h - 5, 4, 3, Hex(0x1A1D15, 0.9f));
    // The meeting edge: hazard stripes and the lock teeth.
    float sx0 = left ? fx1 - 34 : fx0, sx1 = left ? fx1 : fx0 + 34;
    HazardStripes(c, sx0, 0, sx1, h, 14.0f, !left);
    c.FillRect(left ? fx1 - 36 : fx0 + 34, 0, left ? fx1 - 34 : fx0 + 36, h, Hex(0x15170F));
    for (int i = 0; i < 8; ++i) {
        float y = 30.0f + 60.0f * static_cast<float>(i);
        float ex = left ? fx1 : fx0;
        float dir = left ? -1.0f : 1.0f;
        std::vector<Point> tooth = {{ex, y}, {ex + dir * 10, y + 8}, {ex + dir * 10, y + 22}, {ex, y + 30}};
        if ((i & 1) == (left ? 0 : 1)) c.FillPolygon(tooth, Hex(0x2A2D24));
    }
    c.FillRect(left ? fx1 - 1 : fx0, 0, left ? fx1 : fx0 + 1, h, Hex(0x050505));
}

void MakeShutter(DataOut& out) {
    Canvas c(640, 480);
    DoorHalf(c, 0, true);
    DoorHalf(c, 320, false);
    // The emblem spans both halves: whole only when the doors are shut.
    const float cx = 320, cy = 240;
    c.FillCircle(cx + 2, cy + 3, 78, Hex(0x000000, 0.5f));
    c.Fill(
        cx - 76, cy - 76, cx + 76, cy + 76, [&](float x, float y) { return SdCircle(x, y, cx, cy, 76); },
        [&](float x, float y) {
            float t = Clamp01((y - (cy - 76)) / 152.0f);
            return Mix(Hex(0x8D937A), Hex(0x30352A), t + 0.1f * Fbm2(x * 0.05f, y * 0.05f, 3, 21));
        });
    c.FillCircle(cx, cy, 64, Hex(0x22261D));
    c.StrokeCircle(cx, cy, 58, 3, palette::kAmberDeep);
    // A five-pointed star: the insignia of our armoured corps.
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = (i & 1) ? 19.0f : 48.0f;
        star.push_back({cx + r * std::cos(a), cy - 6 + r * std::sin(a)});
    }
    c.FillPolygon(star, palette::kAmber);
    TextStyle st;
    st.size = 17;
    st.bold = 0.8f;
    st.tracking = 3;
    TextLook look = HeaderLook();
    DrawText(c, "VELKARO", st, look, cx, cy + 42, HAlign::Center, VAlign::Middle);
    c.FillRect(319, 0, 321, 480, Hex(0x050505));
    out.Png("image/Common/Shutter.png", c, true);
}

void MakeQuitDialog(DataOut& out) {
    Canvas c(250, 180);
    PanelOptions po;
    po.chamfer = 14;
    po.seed = 31;
    MetalPanel(c, 0, 0, 250, 180, po);
    HazardStripes(c, 16, 10, 234, 16, 6);
    TextStyle head;
    head.size = 13;
    head.bold = 0.3f;
    head.tracking = 2;
    DrawWord(out, c, "quit.title", head, HeaderLook(), 125, 30, HAlign::Center, VAlign::Middle,
             {16, 18, 234, 42});
    ScreenInset(c, 18, 44, 232, 92, 4);
    TextStyle q;
    q.size = 17;
    q.bold = 0.4f;
    DrawWord(out, c, "quit.line1", q, ScreenLook(), 125, 58, HAlign::Center, VAlign::Middle, {20, 46, 230, 69});
    DrawWord(out, c, "quit.line2", q, ScreenLook(), 125, 79, HAlign::Center, VAlign::Middle, {20, 68, 230, 91});
    // The answers, centred where the frame sits: yes at (65, 122), no at (180, 122).
    const float ys = 122;
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? 65.0f : 180.0f;
        ValueInset(c, x - 44, ys - 12, x + 44, ys + 12);
        CellWord(out, c, i == 0 ? "answer.yes" : "answer.no", x - 44, ys - 12, x + 44, ys + 12, 17, LabelLook());
    }
    Groove(c, 20, 150, 230, 150);
    TextStyle small;
    small.size = 10;
    DrawWord(out, c, "quit.hint", small, Solid(Hex(0xB9BDA8)), 125, 163, HAlign::Center, VAlign::Middle,
             {16, 153, 234, 176});
    out.Bmp("image/Common/EndGame.bmp", c);
}

void MakeQuitFrame(DataOut& out) {
    // White inside and outside: the colour key keeps only the border.
    Canvas c(102, 32);
    CornerFrame(c);
    out.KeyedPicture("image/Common/EndGameFrame.bmp", c);
}

} // namespace

void MakeCommonImages(DataOut& out) {
    out.Bmp("image/Common/blackbase.bmp", Canvas(1, 1, Hex(0x000000)));
    MakeShutter(out);
    MakeQuitFrame(out);
}

void MakeCommonWords(DataOut& out) {
    MakeQuitDialog(out);
}

} // namespace datagen
