// Pictures of the screens around the battle: the title art, the mission banners (with the title's
// prompt in the same sheet) and the result panel.
#include "generators.h"
#include "panel_style.h"
#include "worded.h"

namespace datagen {
namespace {

// The dusk sky of the title: indigo above, rose in the middle, a burning band at the horizon.
Rgba DuskSky(float x, float y, float horizon, float sunX, float sunY) {
    float t = Clamp01(y / horizon);
    Rgba top = Hex(0x141433), mid = Hex(0x5B3767), low = Hex(0xD9664A), edge = Hex(0xFFB36B);
    Rgba c = t < 0.55f ? Mix(top, mid, SmoothStep(0.0f, 0.55f, t))
                       : (t < 0.85f ? Mix(mid, low, SmoothStep(0.55f, 0.85f, t))
                                    : Mix(low, edge, SmoothStep(0.85f, 1.0f, t)));
    float d = std::hypot((x - sunX) * 0.8f, y - sunY);
    float glow = std::exp(-d / 140.0f) * 0.55f + std::exp(-d / 45.0f) * 0.5f;
    c = Mix(c, Hex(0xFFD08A), Clamp01(glow));
    // Long thin clouds lit from below by the sun.
    float band = Fbm2(x * 0.004f, y * 0.045f, 5, 77);
    float cloud = SmoothStep(0.56f, 0.72f, band) * SmoothStep(40.0f, 120.0f, y) *
                  (1.0f - SmoothStep(250.0f, 290.0f, y));
    Rgba lit = Mix(Hex(0x7A3C5C), Hex(0xFF9860), Clamp01(y / horizon * 1.1f - 0.1f + glow * 0.5f));
    return Mix(c, lit, cloud * 0.8f);
}

float DuneLine(float x, float base, float amp, float freq, std::uint32_t seed) {
    return base - amp * (0.6f * std::sin(x * freq + static_cast<float>(seed)) +
                         0.8f * (Fbm2(x * freq * 0.6f, 0.5f, 4, seed) - 0.5f));
}

void MakeTitle(DataOut& out) {
    const float horizon = 300.0f, sunX = 150.0f, sunY = 268.0f;
    Canvas c(640, 480);
    c.Map([&](int x, int y, Rgba) {
        return DuskSky(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, horizon, sunX, sunY);
    });
    // A few early stars high up.
    Prng rng(5);
    for (int i = 0; i < 70; ++i) {
        float x = rng.Range(0, 640), y = rng.Range(0, 150), b = rng.Range(0.2f, 0.8f) * (1.0f - y / 150.0f);
        c.FillCircle(x, y, rng.Range(0.4f, 0.9f), Hex(0xFFF4E0, b));
    }
    // The sun, half sunk.
    c.FillCircle(sunX, sunY, 46, Hex(0xFFE2A0));
    c.FillCircle(sunX, sunY, 40, Hex(0xFFF2CC));
    // Far dunes in haze, then nearer ridges, each darker and warmer.
    struct Layer {
        float base, amp, freq;
        Rgba top, bottom;
        std::uint32_t seed;
    };
    const Layer layers[] = {
        {292, 8, 0.011f, Hex(0xB8646A), Hex(0x9A5462), 3},
        {305, 12, 0.008f, Hex(0x7E4257), Hex(0x5E3248), 4},
        {318, 22, 0.006f, Hex(0x4A2538), Hex(0x2E1826), 6},
    };
    for (const Layer& l : layers) {
        std::vector<float> lines(640);
        for (int x = 0; x < 640; ++x)
            lines[static_cast<std::size_t>(x)] =
                DuneLine(static_cast<float>(x) + 0.5f, l.base, l.amp, l.freq, l.seed);
        c.Map([&](int x, int y, Rgba p) {
            float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            float line = lines[static_cast<std::size_t>(x)];
            float cov = Clamp01(fy - line + 0.5f);
            if (cov <= 0.0f) return p;
            Rgba s = Mix(l.top, l.bottom, Clamp01((fy - line) / 60.0f));
            // The crest catches the last light on the sun's side.
            s = Mix(s, Hex(0xFF9A66),
                    std::exp(-(fy - line) / 2.0f) * 0.5f * std::exp(-std::fabs(fx - sunX) / 260.0f));
            return Mix(p, s, cov);
        });
    }
    // Our tank on the ridge, black against the glow, facing the sun.
    const float ridge = DuneLine(440, 318, 22, 0.006f, 6);
    TankSilhouette(c, 440, ridge - 2, 21, Hex(0x0E0A10), true);
    // Foreground: one great dune, its sunlit flank at the lower left, its shadow side at the right.
    c.Map([&](int x, int y, Rgba p) {
        float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        float crest = 356.0f + 0.00055f * (fx - 120.0f) * (fx - 120.0f) -
                      40.0f * std::exp(-std::pow((fx - 60.0f) / 160.0f, 2.0f));
        float cov = Clamp01(fy - crest + 0.5f);
        if (cov <= 0.0f) return p;
        // The flank's normal turns from the sun (left) to away from it (right).
        float lit = Clamp01(1.0f - (fx - 40.0f) / 300.0f + (fy - 440.0f) / 300.0f);
        float ripple =
            0.5f + 0.5f * std::sin(fx * 0.11f + fy * 0.42f + 6.0f * Fbm2(fx * 0.01f, fy * 0.02f, 3, 9));
        Rgba shade = Mix(Hex(0x3A1F2E), Hex(0x5A3038), Clamp01((fy - crest) / 120.0f));
        Rgba sun = Mix(Hex(0xF2B57C), Hex(0xFFD4A0), Clamp01((fy - 380.0f) / 100.0f));
        Rgba s = Mix(shade, sun, SmoothStep(0.25f, 0.75f, lit));
        s = Scale(s, 0.93f + 0.09f * ripple);
        s = Mix(s, Hex(0xFFC88C), std::exp(-(fy - crest) / 2.5f) * 0.55f * (1.0f - SmoothStep(150, 420, fx)));
        return Mix(p, s, cov);
    });

    // The name: wide slanted capitals in gunmetal gold, under a soft shadow.
    TextStyle logo;
    logo.size = 96;
    logo.bold = 3.0f;
    logo.slant = 0.18f;
    logo.stretchX = 1.12f;
    logo.tracking = 2;
    TextLook look;
    look.top = Hex(0xFFE7A6);
    look.bottom = Hex(0xC8641E);
    look.outline = 3.0f;
    look.outlineColor = Hex(0x1B0E0A);
    look.shadowColor = Hex(0x000000, 0.6f);
    look.shadowDx = 5;
    look.shadowDy = 6;
    look.shadowBlur = 4;
    look.glow = 10;
    look.glowColor = Hex(0xFF8040, 0.4f);
    look.bevel = 2.5f;
    DrawText(c, "VELKARO", logo, look, 320, 118, HAlign::Center, VAlign::Middle);
    // The title bar under the name.
    c.Fill(
        110, 170, 530, 176, [&](float x, float y) { return SdBox(x, y, 110, 170, 530, 176, 3); },
        [&](float x, float) { return Hex(0xFFB060, 0.85f * std::sin((x - 110) / 420.0f * kPi)); });
    TextStyle sub;
    sub.size = 20;
    sub.bold = 0.6f;
    sub.tracking = 6;
    TextLook subLook = LabelLook();
    subLook.top = Hex(0xFFF0D8);
    subLook.bottom = Hex(0xFFC890);
    DrawWord(out, c, "title.subtitle", sub, subLook, 320, 196, HAlign::Center, VAlign::Middle, {40, 180, 600, 212});
    out.Png("image/Title/titlebase.png", c, true);
}

// Its texts: <words> in large letters, <words>_sub under it.
struct Banner {
    const char* words;
    Rgba top, bottom, line;
};

void DrawBanner(DataOut& out, Canvas& c, int row, const Banner& b) {
    const float y0 = 70.0f * static_cast<float>(row), cy = y0 + 35.0f;
    // Two thin rules that fade out toward the ends; the band behind the banner gives the contrast.
    for (float ly : {y0 + 5.0f, y0 + 64.0f})
        c.Fill(
            4, ly - 1, 536, ly + 1, [&](float x, float y) { return SdBox(x, y, 4, ly - 1, 536, ly + 1); },
            [&](float x, float) {
                return WithAlpha(b.line, 0.9f * std::pow(std::sin((x - 4) / 532.0f * kPi), 0.7f));
            });
    TextStyle en;
    en.size = 34;
    en.bold = 1.6f;
    en.slant = 0.15f;
    en.tracking = 4;
    TextLook look;
    look.top = b.top;
    look.bottom = b.bottom;
    look.outline = 2.0f;
    look.outlineColor = Hex(0x120C08);
    look.glow = 6;
    look.glowColor = WithAlpha(b.line, 0.45f);
    look.bevel = 1.5f;
    const std::string words = b.words;
    DrawWord(out, c, words, en, look, 270, cy - 7, HAlign::Center, VAlign::Middle, {6, y0 + 7, 534, y0 + 46});
    TextStyle jp;
    jp.size = 15;
    jp.bold = 0.5f;
    jp.tracking = 12;
    TextLook jl = LabelLook();
    jl.top = jl.bottom = Mix(b.top, Hex(0xFFFFFF), 0.4f);
    DrawWord(out, c, words + "_sub", jp, jl, 270, cy + 20, HAlign::Center, VAlign::Middle,
             {6, y0 + 45, 534, y0 + 63});
}

void MakeMissionSheet(DataOut& out) {
    Canvas c(540, 405);
    DrawBanner(out, c, 0, {"banner.complete", Hex(0xFFF3B0), Hex(0xE0A030), Hex(0xFFD060)});
    DrawBanner(out, c, 1, {"banner.start", Hex(0xFFE2A0), Hex(0xF08A30), Hex(0xFFB050)});
    DrawBanner(out, c, 2, {"banner.failed", Hex(0xFFB0A0), Hex(0xD02A1A), Hex(0xFF5A3A)});
    // The title's prompt, cell {176, 236, 628, 274}, drawn with its left edge at screen x 230: nothing
    // left of sheet x 176 is ever shown, so the plate starts just inside it and the text is centred on
    // the plate (screen x about 342), clear of the sheet's transparent right edge.
    const float cx = 292.0f, cy = 255.0f;
    c.Fill(
        180, 238, 404, 272, [&](float x, float y) { return SdBox(x, y, 180, 238, 404, 272, 6); },
        [&](float x, float) {
            float e = std::min(x - 180.0f, 404.0f - x) / 40.0f;
            return Hex(0x0A0604, 0.62f * SmoothStep(0.0f, 1.0f, e));
        });
    TextStyle st;
    st.size = 19;
    st.bold = 0.9f;
    st.tracking = 2.5f;
    TextLook look;
    look.top = Hex(0xFFF0C0);
    look.bottom = Hex(0xFFB050);
    look.outline = 1.2f;
    look.outlineColor = Hex(0x1A0A04);
    look.glow = 4;
    look.glowColor = Hex(0xFF9040, 0.5f);
    DrawWord(out, c, "title.prompt", st, look, cx, cy, HAlign::Center, VAlign::Middle, {182, 240, 402, 270});
    out.Png("image/Battle/Other/Mission.png", c);
}

void MakeResultFrame(DataOut& out) {
    Canvas c(450, 380);
    PanelOptions po;
    po.chamfer = 18;
    po.seed = 41;
    po.rivetSpacing = 70;
    MetalPanel(c, 0, 0, 450, 380, po);
    HazardStripes(c, 24, 14, 426, 20, 7);
    TextStyle head;
    head.size = 30;
    head.bold = 1.2f;
    head.tracking = 6;
    TextLook hl = HeaderLook();
    hl.bevel = 1.2f;
    DrawWord(out, c, "result.title", head, hl, 225, 46, HAlign::Center, VAlign::Middle, {24, 24, 426, 66});
    TextStyle sub;
    sub.size = 12;
    sub.tracking = 5;
    DrawWord(out, c, "result.tag", sub, Solid(Hex(0xC8CCB4)), 225, 74, HAlign::Center, VAlign::Middle,
             {30, 66, 420, 85});
    // A strip of instrument screen with the returning column.
    ScreenInset(c, 30, 88, 420, 136, 4, true);
    for (int i = 0; i < 4; ++i)
        TankSilhouette(c, 92.0f + 58.0f * static_cast<float>(i), 126, 6.0f,
                       WithAlpha(palette::kPhosphor, 0.85f), false);
    TextStyle sc;
    sc.size = 13;
    sc.bold = 0.3f;
    DrawWord(out, c, "result.rtb", sc, ScreenLook(), 404, 112, HAlign::Right, VAlign::Middle,
             {300, 92, 416, 132});
    // Four lines; the game writes each value right-aligned at panel x 365 with its top at 153, 207,
    // 261 and 315.
    const char* labels[] = {"result.time", "result.kills", "result.rank", "result.points"};
    TextStyle lab;
    lab.size = 18;
    lab.bold = 0.5f;
    TextStyle tag;
    tag.size = 9;
    tag.tracking = 1.5f;
    for (int i = 0; i < 4; ++i) {
        float top = 153.0f + 54.0f * static_cast<float>(i);
        c.FillRect(34, top - 2, 40, top + 20, palette::kAmberDeep);
        const std::string label = labels[i];
        DrawWord(out, c, label, lab, LabelLook(), 50, top + 9, HAlign::Left, VAlign::Middle,
                 {44, top - 4, 192, top + 20});
        DrawWord(out, c, label + "_tag", tag, Solid(Hex(0xA8AC94)), 50, top + 26, HAlign::Left, VAlign::Middle,
                 {44, top + 20, 192, top + 33});
        ValueInset(c, 196, top - 6, 376, top + 24);
        Groove(c, 34, top + 36, 416, top + 36);
    }
    TextStyle hint;
    hint.size = 12;
    DrawWord(out, c, "result.hint", hint, Solid(Hex(0xC8CCB4)), 225, 362, HAlign::Center, VAlign::Middle,
             {24, 350, 426, 376});
    out.Png("image/Result/ResultFrame.png", c);
}

} // namespace

void MakeScreenImages(DataOut& out) {
    MakeTitle(out);
    MakeMissionSheet(out);
    MakeResultFrame(out);
}

} // namespace datagen
