// The game's icon: a tank in silhouette against the dusk over the dunes, on a rounded tile. It is drawn
// afresh at every size from the same shapes (no downscaling), so the small sizes keep clean edges; the
// wheels, too fine to read below 32 pixels, are left out there. The sizes go into an icon theme tree
// for the desktop, and one copy into the data folder for the window itself.
#include "generators.h"

namespace datagen {
namespace {

// Every shape is laid out on a 256-pixel tile and scaled.
constexpr float kTile = 256.0f;
constexpr float kEdge0 = 12.0f, kEdge1 = 244.0f, kCorner = 44.0f;
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

// Where the sand meets the sky, in tile units: a long dune rising to the right.
float DuneTop(float x) {
    return 178.0f - 16.0f * std::sin((x - 30.0f) / kTile * 3.1415927f) - 6.0f * std::sin(x / 37.0f);
}

Rgba SkyAt(float y) {
    float t = Clamp01((y - kEdge0) / (DuneTop(128.0f) - kEdge0));
    if (t < 0.55f) return Mix(Hex(0x24183F), Hex(0x8A3B4E), t / 0.55f);
    return Mix(Hex(0x8A3B4E), Hex(0xF08A3C), (t - 0.55f) / 0.45f);
}

Canvas DrawIcon(int size) {
    const float s = static_cast<float>(size) / kTile;
    Canvas c(size, size);
    auto tile = [s](float x, float y) { return SdBox(x / s, y / s, kEdge0, kEdge0, kEdge1, kEdge1, kCorner) * s; };

    c.Fill(0, 0, size, size, tile, [s](float, float y) { return SkyAt(y / s); });
    // The sun low over the dune, with a soft halo.
    Canvas sun(size, size);
    sun.FillCircle(176 * s, 150 * s, 46 * s, Hex(0xFFB45A, 0.55f));
    sun.Blur(std::max(1.0f, 14.0f * s));
    sun.FillCircle(176 * s, 150 * s, 30 * s, Hex(0xFFD98A));
    sun.Erase(0, 0, size, size, [&](float x, float y) { return -tile(x, y); });
    c.Draw(sun, 0, 0);
    // The sand: inside the tile and below the dune's crest.
    c.Fill(
        0, 0, size, size,
        [&](float x, float y) { return std::max(tile(x, y), (DuneTop(x / s) - y / s) * s); },
        [s](float, float y) { return Mix(Hex(0x6B3A26), Hex(0x2E1A14), Clamp01((y / s - 170.0f) / 74.0f)); });

    // The tank, facing right: tracks, hull, turret and a long gun.
    const Rgba ink = Hex(0x120E0C);
    c.FillRoundRect(38 * s, 166 * s, 212 * s, 204 * s, 18 * s, ink);
    c.FillPolygon({{50 * s, 146 * s}, {198 * s, 146 * s}, {220 * s, 170 * s}, {32 * s, 170 * s}}, ink);
    c.FillPolygon({{92 * s, 146 * s}, {98 * s, 118 * s}, {150 * s, 114 * s}, {166 * s, 146 * s}}, ink);
    c.Line(150 * s, 128 * s, 234 * s, 114 * s, std::max(1.2f, 9.0f * s), ink);
    if (size >= 32)
        for (int i = 0; i < 6; ++i)
            c.FillCircle((62.0f + 25.0f * static_cast<float>(i)) * s, 185 * s, 8 * s, Hex(0x4A3A2E));
    // A dark rim keeps the tile's edge on a light panel.
    c.StrokeRoundRect(kEdge0 * s, kEdge0 * s, kEdge1 * s, kEdge1 * s, kCorner * s, std::max(1.0f, 4.0f * s),
                      Hex(0x0E0A18, 0.7f));
    return c;
}

} // namespace

void MakeDesktopIcons(DataOut& out, const std::filesystem::path& iconTheme) {
    for (int size : kSizes) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        Canvas icon = DrawIcon(size);
        out.PngOutside(iconTheme / "hicolor" / name / "apps" / "velkaro.png", icon);
        if (size == kWindowIconSize) out.PngOutside(out.Root() / "icon.png", icon);
    }
}

} // namespace datagen
