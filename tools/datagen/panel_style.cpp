// The shared panel look (see panel_style.h).
#include "panel_style.h"

namespace datagen {

// Draws the plates, recessed screens, rivets, stripes, frames and label styles of the menu
// pictures straight onto the caller's Canvas. Shaded shapes pair a signed distance function,
// negative inside, with a lambda that picks the colour at a point, and Canvas::Fill combines the
// two within a bounding box. Depth comes from painting order: a larger or shifted shape goes down
// first and the next one leaves just a rim of it showing, so reordering the calls changes the
// look. Plates, insets and rivets share a light from the top left.
float SdChamferBox(float px, float py, float x0, float y0, float x1, float y1, float chamfer) {
    float box = SdBox(px, py, x0, y0, x1, y1);
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // At a square corner |dx| + |dy| reaches hx + hy, so subtracting chamfer cuts that length off
    // both edges, and 0.7071 turns the sum into a distance from the slanted line. For a 100 by 40
    // box with chamfer 10 the corner point gives (50 + 20 - 60) * 0.7071 = 7.07, well outside.
    float diag = (std::fabs(px - cx) + std::fabs(py - cy) - (hx + hy - chamfer)) * 0.70710678f;
    // Taking the larger distance intersects the box with the diamond formed by the four cuts.
    return std::max(box, diag);
}

void MetalPanel(Canvas& c, float x0, float y0, float x1, float y1, const PanelOptions& o) {
    auto dist = [&](float x, float y) { return SdChamferBox(x, y, x0, y0, x1, y1, o.chamfer); };
    // Shrinking the cut by 0.6 of the bevel keeps the rim as wide on the slants as on the straight
    // sides: the slanted edge moves in by (2 - 0.6) * 0.7071, about 0.99 bevels. The default bevel
    // 3 and chamfer 10 give an inner cut of 8.2.
    auto distInner = [&](float x, float y) {
        return SdChamferBox(x, y, x0 + o.bevel, y0 + o.bevel, x1 - o.bevel, y1 - o.bevel,
                            std::max(0.0f, o.chamfer - o.bevel * 0.6f));
    };
    // Outer dark edge, then the rims, then the brushed face.
    c.Fill(x0, y0, x1, y1, dist, [&](float, float) { return palette::kSteelDark; });
    // Adding 1 to the distance pulls the outline in by a pixel, which leaves the dark edge visible
    // around the rim.
    c.Fill(
        x0, y0, x1, y1, [&](float x, float y) { return dist(x, y) + 1.0f; },
        [&](float x, float y) {
            // Lit from the top left: the rim's shade follows which side of the diagonal it is on.
            float t = Clamp01(((x - x0) / (x1 - x0) + (y - y0) / (y1 - y0)) * 0.5f);
            // t is 0 at the top left corner, 1 at the bottom right and 0.5 at the other two
            // whatever the proportions, so the change from lit to shaded falls around those two
            // corners.
            float k = SmoothStep(0.35f, 0.65f, t);
            return Mix(Mix(palette::kSteelLight, o.face, 0.2f), Mix(palette::kSteelDark, o.face, 0.45f), k);
        });
    c.Fill(x0, y0, x1, y1, distInner, [&](float x, float y) {
        // Noise that varies 45 times faster down than across comes out as long horizontal streaks.
        float brushed = Fbm2(x * 0.02f, y * 0.9f, 3, o.seed);
        float mottled = Fbm2(x * 0.015f, y * 0.015f, 4, o.seed + 7);
        float k = 0.86f + 0.10f * brushed + 0.12f * (mottled - 0.5f);
        float v = Clamp01((y - y0) / (y1 - y0));
        Rgba face = Scale(o.face, k * (1.06f - 0.12f * v));
        return face;
    });
    if (o.rivets) {
        float in = o.rivetInset;
        std::vector<Point> spots = {
            {x0 + in, y0 + in}, {x1 - in, y0 + in}, {x0 + in, y1 - in}, {x1 - in, y1 - in}};
        // A large cut would crowd the corner rivets, so they slide toward the centre by 0.35 of
        // the chamfer: with the defaults from 9 to 12.5 pixels in.
        if (o.chamfer > 6.0f)
            for (Point& p : spots) {
                p.x += (p.x < (x0 + x1) * 0.5f ? 1.0f : -1.0f) * o.chamfer * 0.35f;
                p.y += (p.y < (y0 + y1) * 0.5f ? 1.0f : -1.0f) * o.chamfer * 0.35f;
            }
        if (o.rivetSpacing > 0.0f) {
            // Truncation makes the real gap at least the requested spacing. A 200 pixel plate with
            // inset 9 and spacing 40 gives 182 / 40 = 4 gaps of 45.5 and three rivets per edge;
            // with n below 2 none are added.
            int n = static_cast<int>((x1 - x0 - 2 * in) / o.rivetSpacing);
            for (int i = 1; i < n; ++i) {
                float x = x0 + in + (x1 - x0 - 2 * in) * static_cast<float>(i) / static_cast<float>(n);
                spots.push_back({x, y0 + in * 0.7f});
                spots.push_back({x, y1 - in * 0.7f});
            }
        }
        for (const Point& p : spots) Rivet(c, p.x, p.y, 2.6f);
    }
}

void ScreenInset(Canvas& c, float x0, float y0, float x1, float y1, float radius, bool grid) {
    // Lit lower-right lip, dark upper-left lip: the screen sits below the plate.
    c.FillRoundRect(x0 - 1, y0 - 1, x1 + 1, y1 + 1, radius + 1,
                    Mix(palette::kSteelDark, Hex(0x000000), 0.3f));
    // Starting one pixel further right and down than the dark shape, this leaves a dark line at
    // the top and left. The screen fill then stops one pixel short of it at the right and bottom.
    c.FillRoundRect(x0, y0, x1 + 1, y1 + 1, radius, Mix(palette::kSteelLight, palette::kSteel, 0.5f));
    c.Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, radius); },
        [&](float x, float y) {
            float ex = std::min(x - x0, x1 - x), ey = std::min(y - y0, y1 - y);
            // The first term darkens toward the nearest edge, the second adds more under the top
            // lip: about 0.2 of full brightness remains at the top edge, 0.5 at the bottom.
            float shadow =
                1.0f - 0.5f * std::exp(-std::min(ex, ey) / 4.0f) - 0.3f * std::exp(-(y - y0) / 3.0f);
            // Rows are counted in canvas coordinates, so scanlines of neighbouring screens line
            // up.
            float scan = (static_cast<int>(y) & 1) ? 0.92f : 1.0f;
            // A broad band of light peaks at 1.2 a little above the middle, at 45% of the height.
            float glow = 0.8f + 0.4f * std::exp(-std::pow(((y - y0) / (y1 - y0) - 0.45f) * 2.2f, 2.0f));
            Rgba s = Scale(palette::kScreen, shadow * scan * glow);
            if (grid) {
                float gx = std::fmod(x - x0, 16.0f), gy = std::fmod(y - y0, 16.0f);
                if (gx < 1.0f || gy < 1.0f) s = Mix(s, palette::kPhosphorDim, 0.35f);
            }
            return s;
        });
}

void ValueInset(Canvas& c, float x0, float y0, float x1, float y1) {
    // Here the light lip goes first and the dark one covers it up to x1 and y1, which again leaves
    // light at the lower right.
    c.FillRoundRect(x0, y0, x1 + 1, y1 + 1, 3, Mix(palette::kSteelLight, palette::kSteel, 0.4f));
    c.FillRoundRect(x0 - 1, y0 - 1, x1, y1, 3, palette::kSteelDark);
    c.Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1, 2); },
        [&](float, float y) {
            float t = Clamp01((y - y0) / (y1 - y0));
            return Mix(Hex(0x050806), Hex(0x141A12), t);
        });
}

void Rivet(Canvas& c, float cx, float cy, float r) {
    c.FillCircle(cx + 0.6f, cy + 0.8f, r + 0.6f, Hex(0x000000, 0.45f));
    c.Fill(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return SdCircle(x, y, cx, cy, r); },
        [&](float x, float y) {
            // The shade runs along the diagonal and is 0.5 at the centre; it clamps where the two
            // offsets sum to r or -r, so the extreme corners of the disc are flat light and flat
            // dark.
            float t = Clamp01(((x - cx) + (y - cy)) / (2.0f * r) + 0.5f);
            return Mix(Hex(0xC9CDB5), Hex(0x3A3E30), t);
        });
}

void HazardStripes(Canvas& c, float x0, float y0, float x1, float y1, float stripe, bool mirrored) {
    c.Fill(
        x0, y0, x1, y1, [&](float x, float y) { return SdBox(x, y, x0, y0, x1, y1); },
        [&](float x, float y) {
            // fmod keeps the sign of its argument, so 500 whole periods are added to keep it
            // positive without moving the pattern. This holds while the sum stays above -1000 *
            // stripe, and stripe must be greater than zero.
            float s = std::fmod((mirrored ? -x : x) + y + 1000.0f * stripe, 2.0f * stripe);
            float edge = std::min(std::fabs(s - stripe), std::min(s, 2.0f * stripe - s));
            float k = Clamp01(edge); // a one-pixel soft edge between the stripes
            Rgba yellow = Scale(palette::kHazard, 0.9f + 0.15f * Fbm2(x * 0.1f, y * 0.1f, 2, 91));
            Rgba black = Hex(0x1A1A16);
            Rgba a = s < stripe ? yellow : black, b = s < stripe ? black : yellow;
            // On a boundary k is 0 and both sides give an even mix, so the colours meet without a
            // step; one pixel away the stripe's own colour is pure.
            return Mix(b, a, 0.5f + 0.5f * k);
        });
}

void Groove(Canvas& c, float x0, float y0, float x1, float y1) {
    // The lit line is shifted only downward, so it shows beneath a horizontal groove but would be
    // mostly covered by a vertical one.
    c.Line(x0, y0 + 1, x1, y1 + 1, 1.0f, WithAlpha(palette::kSteelLight, 0.55f));
    c.Line(x0, y0, x1, y1, 1.0f, Hex(0x0E100C, 0.8f));
}

void TankSilhouette(Canvas& c, float x, float y, float scale, Rgba color, bool left) {
    // Maps metres, u toward the front and v upward, to canvas pixels, where y grows downward. At
    // (100, 50) with scale 10, P(5.3, 1.8) is (153, 32), or (47, 32) when facing left. The tracks
    // are symmetric and skip it.
    auto P = [&](float u, float v) { return Point{x + (left ? -u : u) * scale, y - v * scale}; };
    // Tracks: a long rounded band with the road wheels' bumps.
    c.Fill(
        x - 3.2f * scale, y - 0.6f * scale, x + 3.2f * scale, y + 0.6f * scale,
        [&](float px, float py) {
            return SdBox(px, py, x - 2.6f * scale, y - 0.5f * scale, x + 2.6f * scale, y + 0.5f * scale,
                         0.48f * scale);
        },
        [&](float, float) { return color; });
    // Hull with a sloped glacis toward the front.
    c.FillPolygon(
        {P(-2.8f, 0.35f), P(2.3f, 0.35f), P(3.1f, 0.75f), P(2.2f, 1.25f), P(-2.7f, 1.25f), P(-2.9f, 0.8f)},
        color);
    // Turret, mantlet and the long gun.
    c.FillPolygon(
        {P(-1.6f, 1.2f), P(1.0f, 1.2f), P(1.55f, 1.55f), P(1.2f, 2.0f), P(-1.2f, 2.05f), P(-1.75f, 1.65f)},
        color);
    c.FillPolygon({P(1.3f, 1.5f), P(4.9f, 1.56f), P(4.9f, 1.74f), P(1.3f, 1.82f)}, color);
    c.FillPolygon({P(4.7f, 1.5f), P(5.3f, 1.5f), P(5.3f, 1.8f), P(4.7f, 1.8f)}, color);
    // Commander's hatch and antenna.
    c.FillPolygon({P(-0.9f, 2.0f), P(-0.2f, 2.0f), P(-0.3f, 2.25f), P(-0.8f, 2.25f)}, color);
    // The width never drops below a pixel, so the antenna survives at small scales.
    c.Line(P(-1.3f, 2.0f).x, P(-1.3f, 2.0f).y, P(-1.6f, 3.6f).x, P(-1.6f, 3.6f).y,
           std::max(1.0f, 0.05f * scale), color);
}

void CornerFrame(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.StrokeRoundRect(2.5f, 2.5f, w - 2.5f, h - 2.5f, 3, 3, palette::kAmber);
    c.StrokeRoundRect(1.0f, 1.0f, w - 1.0f, h - 1.0f, 4, 1.2f, palette::kAmberDeep);
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks right and bit 1 picks bottom, while dx and dy point inward: i = 2 is
        // the bottom left corner, with arms going right and up.
        float x = (i & 1) ? w - 1.0f : 1.0f, y = (i & 2) ? h - 1.0f : 1.0f;
        float dx = (i & 1) ? -1.0f : 1.0f, dy = (i & 2) ? -1.0f : 1.0f;
        c.Line(x, y, x + dx * 14, y, 2.5f, Hex(0xFFE0A0));
        c.Line(x, y, x, y + dy * 9, 2.5f, Hex(0xFFE0A0));
    }
}

void HighlightCell(Canvas& c, float x0, float y0, float x1, float y1) {
    float ix0 = x0 + 1.5f, iy0 = y0 + 1.5f, ix1 = x1 - 1.5f, iy1 = y1 - 1.5f;
    c.Fill(
        ix0, iy0, ix1, iy1, [&](float x, float y) { return SdBox(x, y, ix0, iy0, ix1, iy1, 4); },
        [&](float x, float y) {
            // Negated, the distance becomes depth inside the cell, so the rim is full at the edge
            // and fades to about a third 1.6 pixels in.
            float d = -SdBox(x, y, ix0, iy0, ix1, iy1, 4);
            float rim = std::exp(-d / 1.6f);
            // The opacity of the plate is 0.42 along the middle row and about 0.27 at the top and
            // bottom.
            float inner =
                0.22f + 0.2f * std::exp(-std::pow((y - (iy0 + iy1) * 0.5f) / (iy1 - iy0) * 2.4f, 2.0f));
            Rgba fill = WithAlpha(Mix(palette::kAmberDeep, palette::kAmber, 0.5f), inner);
            return Mix(fill, Hex(0xFFE2A8, 0.95f), rim);
        });
}

TextLook LabelLook() {
    TextLook l;
    l.top = Hex(0xF1F3E6);
    l.bottom = Hex(0xB9BDA8);
    l.shadowColor = Hex(0x000000, 0.75f);
    l.shadowDx = 1;
    l.shadowDy = 1;
    l.shadowBlur = 0.6f;
    return l;
}

TextLook LitLabelLook() {
    TextLook l;
    l.top = Hex(0xFFFFFF);
    l.bottom = Hex(0xFFE6B0);
    l.glow = 2.5f;
    l.glowColor = Hex(0xFFC060, 0.7f);
    l.outline = 1.0f;
    l.outlineColor = Hex(0x4A2004, 0.95f);
    return l;
}

TextLook HeaderLook() {
    TextLook l;
    l.top = Hex(0xFFD27A);
    l.bottom = Hex(0xE88A2A);
    l.shadowColor = Hex(0x000000, 0.8f);
    l.shadowDx = 1;
    l.shadowDy = 1;
    l.shadowBlur = 0.8f;
    return l;
}

TextLook ScreenLook() {
    TextLook l;
    l.top = l.bottom = palette::kPhosphor;
    l.glow = 2.0f;
    l.glowColor = WithAlpha(palette::kPhosphor, 0.45f);
    return l;
}

void CellLabel(Canvas& c, const std::string& text, float x0, float y0, float x1, float y1, float size,
               const TextLook& look) {
    TextStyle st;
    st.size = size;
    // The centre is rounded to whole pixels, so equal cells, text and size give the same placement
    // whichever look is passed.
    st.bold = 0.4f;
    DrawText(c, text, st, look, std::round((x0 + x1) * 0.5f), std::round((y0 + y1) * 0.5f), HAlign::Center,
             VAlign::Middle);
}

} // namespace datagen
