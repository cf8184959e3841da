// The battle HUD's own pictures: the status panel with its bar, the radar scope and sweep, the gunner's
// monitor frame and the damage arrow.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

void MakeInterface(DataOut& out) {
    Canvas c(200, 96);
    // The panel, {0, 0, 200, 69}: drawn over a black backing, so its plate is only partly opaque.
    c.Fill(
        0, 0, 200, 69, [](float x, float y) { return SdChamferBox(x, y, 0.5f, 0.5f, 199.5f, 68.5f, 8); },
        [](float, float y) { return Mix(Hex(0x1E2A20, 0.80f), Hex(0x0C120D, 0.85f), y / 69.0f); });
    c.Fill(
        0, 0, 200, 69,
        [](float x, float y) { return std::fabs(SdChamferBox(x, y, 1.5f, 1.5f, 198.5f, 67.5f, 7)) - 0.6f; },
        [](float, float) { return WithAlpha(palette::kPhosphorDim, 0.95f); });
    // The bars land at panel (38, 6) and (38, 41), 152 × 22 each.
    const char* labels[] = {"hud.armour", "hud.loading"};
    TextStyle st;
    st.size = 13;
    st.bold = 0.5f;
    for (int i = 0; i < 2; ++i) {
        float y = 6.0f + 35.0f * static_cast<float>(i);
        c.FillRect(36, y - 2, 192, y + 24, Hex(0x050805, 0.9f));
        c.StrokeRoundRect(35.5f, y - 2.5f, 192.5f, y + 24.5f, 1, 1, WithAlpha(palette::kPhosphorDim, 0.9f));
        for (int k = 0; k <= 10; ++k) {
            float x = 38.0f + 15.2f * static_cast<float>(k);
            c.FillRect(std::round(x), y + 22, std::round(x) + 1, y + (k % 5 == 0 ? 27.0f : 25.0f),
                       WithAlpha(palette::kPhosphorDim, 0.9f));
        }
        DrawWord(out, c, labels[i], st, ScreenLook(), 19, y + 11, HAlign::Center, VAlign::Middle,
                 {2, y - 2, 35, y + 24});
    }
    // The bar graphic, x 38…190, y 72…94: lit segments, red at the empty end and green at the full end,
    // so a short bar also reads as a warning.
    for (int s = 0; s < 19; ++s) {
        float x0 = 38.0f + 8.0f * static_cast<float>(s), x1 = x0 + 6.0f;
        float t = static_cast<float>(s) / 18.0f;
        Rgba col = t < 0.5f ? Mix(Hex(0xFF4A2A), Hex(0xFFC040), t * 2.0f)
                            : Mix(Hex(0xFFC040), Hex(0x6CFF8C), (t - 0.5f) * 2.0f);
        c.Fill(
            x0, 72, x1, 94, [&](float x, float y) { return SdBox(x, y, x0, 72, x1, 94, 1); },
            [&](float, float y) {
                float hi = std::exp(-std::pow((y - 78.0f) / 5.0f, 2.0f));
                return Mix(Scale(col, 0.8f), Hex(0xFFFFFF), hi * 0.45f);
            });
    }
    out.Png("image/Battle/UI/Interface.png", c);
}

void MakeRadar(DataOut& out) {
    const float cx = 135, cy = 135;
    Canvas c(270, 270);
    // Bezel.
    c.Fill(
        0, 0, 270, 270, [&](float x, float y) { return SdCircle(x, y, cx, cy, 134); },
        [&](float x, float y) {
            float t = Clamp01(((x - cx) + (y - cy)) / 268.0f + 0.5f);
            return Mix(Hex(0x7C846A), Hex(0x1A1E15), t);
        });
    c.FillCircle(cx, cy, 127, Hex(0x0E120C));
    // Glass: deep green with a glow toward the centre.
    c.Fill(
        0, 0, 270, 270, [&](float x, float y) { return SdCircle(x, y, cx, cy, 125); },
        [&](float x, float y) {
            float r = std::hypot(x - cx, y - cy) / 125.0f;
            return Mix(Hex(0x12402A, 0.92f), Hex(0x04140B, 0.92f), r * r);
        });
    // Range rings at 100, 200 and 300 units (120 pixels of the sheet are 300 units).
    for (int i = 1; i <= 3; ++i)
        c.StrokeCircle(cx, cy, 40.0f * static_cast<float>(i), i == 3 ? 2.4f : 1.8f,
                       WithAlpha(palette::kPhosphor, i == 3 ? 0.75f : 0.45f));
    // Bearing ticks every 10°, longer every 30°.
    for (int d = 0; d < 360; d += 10) {
        float a = static_cast<float>(d) * kPi / 180.0f;
        float r0 = d % 30 == 0 ? 110.0f : 116.0f;
        c.Line(cx + r0 * std::sin(a), cy - r0 * std::cos(a), cx + 124 * std::sin(a), cy - 124 * std::cos(a),
               d % 30 == 0 ? 2.4f : 1.6f, WithAlpha(palette::kPhosphor, 0.7f));
    }
    // Cross hairs and the view sector: the aim is up.
    c.Line(cx, cy - 124, cx, cy + 124, 1.4f, WithAlpha(palette::kPhosphor, 0.3f));
    c.Line(cx - 124, cy, cx + 124, cy, 1.4f, WithAlpha(palette::kPhosphor, 0.3f));
    for (float s : {-1.0f, 1.0f}) {
        float a = s * 30.0f * kPi / 180.0f;
        c.Line(cx, cy, cx + 120 * std::sin(a), cy - 120 * std::cos(a), 1.6f,
               WithAlpha(palette::kPhosphor, 0.35f));
    }
    c.FillPolygon({{cx, cy - 131}, {cx + 7, cy - 121}, {cx - 7, cy - 121}}, palette::kAmber);
    // Our tank at the centre.
    c.FillPolygon({{cx, cy - 9}, {cx + 6, cy + 6}, {cx, cy + 3}, {cx - 6, cy + 6}}, palette::kPhosphor);
    out.Png("image/Battle/UI/radar.png", c);
}

void MakeSweep(DataOut& out) {
    // Pivot at the bottom-right corner, beam along the right edge, the trail fading to the left (the
    // sweep turns clockwise on screen, so the trail lies behind it).
    const float w = 49, h = 115;
    Canvas c(49, 115);
    c.Map([&](int x, int y, Rgba) {
        float dx = w - (static_cast<float>(x) + 0.5f), dy = h - (static_cast<float>(y) + 0.5f);
        float r = std::hypot(dx, dy);
        float ang = std::atan2(dx, dy) * 180.0f / kPi; // 0 along the beam
        float fade = std::exp(-ang / 13.0f) * (1.0f - SmoothStep(15.0f, 23.0f, ang));
        float beam = std::exp(-dx * dx / 2.5f);
        float radial = 1.0f - SmoothStep(104.0f, 114.5f, r);
        float a = Clamp01((0.7f * fade + 0.9f * beam) * radial * SmoothStep(0.0f, 6.0f, r));
        Rgba col = Mix(palette::kPhosphor, Hex(0xE0FFE8), beam);
        return WithAlpha(col, a);
    });
    out.Png("image/Battle/UI/radar2.png", c);
}

void MakeTvFrame(DataOut& out) {
    const float ix0 = 14, iy0 = 12, ix1 = 626, iy1 = 468, rad = 34;
    Canvas c(640, 480);
    // The monitor's housing around the screen.
    c.Map([&](int x, int y, Rgba) {
        float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        float d = SdBox(fx, fy, ix0, iy0, ix1, iy1, rad);
        if (d < 0.0f) {
            // Inside the glass: a dark vignette toward the rounded edge and faint scanlines.
            float edge = std::exp(d / 26.0f);
            float scan = (y & 1) ? 0.05f : 0.0f;
            return Rgba{0.02f, 0.06f, 0.03f, Clamp01(0.78f * edge + scan)};
        }
        float n = Fbm2(fx * 0.05f, fy * 0.05f, 3, 61);
        float lip = std::exp(-d / 2.0f);
        Rgba housing = Scale(Hex(0x262A22), 0.8f + 0.3f * n);
        return Mix(housing, Hex(0x6A705C), lip * 0.6f);
    });
    // Corner marks and the index under the compass tape.
    Rgba g = WithAlpha(palette::kPhosphor, 0.75f);
    for (int i = 0; i < 4; ++i) {
        float x = (i & 1) ? ix1 - 26 : ix0 + 26, y = (i & 2) ? iy1 - 24 : iy0 + 24;
        float dx = (i & 1) ? -1.0f : 1.0f, dy = (i & 2) ? -1.0f : 1.0f;
        c.Line(x, y, x + dx * 22, y, 2, g);
        c.Line(x, y, x, y + dy * 16, 2, g);
    }
    c.FillPolygon({{320, 139}, {327, 150}, {313, 150}}, Hex(0x0A1A0E, 0.8f));
    c.FillPolygon({{320, 141}, {325, 149}, {315, 149}}, palette::kAmber);
    TextStyle st;
    st.size = 12;
    st.bold = 0.3f;
    st.tracking = 1;
    DrawWord(out, c, "hud.sight", st, ScreenLook(), 72, 37, HAlign::Left, VAlign::Middle, {60, 26, 320, 48});
    DrawText(c, "CH-1", st, ScreenLook(), 568, 37, HAlign::Right, VAlign::Middle);
    out.Png("image/Battle/UI/TVframe.png", c);
}

void MakeMarker(DataOut& out) {
    // White is the colour key: only the arrow stays. It points up (outward once turned to its bearing).
    Canvas c(95, 29);
    c.FillPolygon({{10, 0.2f}, {19.6f, 9.8f}, {0.4f, 9.8f}}, Hex(0x7A1008));
    c.FillPolygon({{10, 2.2f}, {17.0f, 8.8f}, {3.0f, 8.8f}}, Hex(0xFF4A1E));
    c.FillPolygon({{10, 3.6f}, {12.6f, 6.4f}, {7.4f, 6.4f}}, Hex(0xFFB070));
    out.KeyedPicture("image/Battle/UI/marker.png", c);
}

} // namespace

void MakeBattleUiImages(DataOut& out) {
    MakeRadar(out);
    MakeSweep(out);
    MakeMarker(out);
}

void MakeBattleUiWords(DataOut& out) {
    MakeInterface(out);
    MakeTvFrame(out);
}

} // namespace datagen
