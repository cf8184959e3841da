// The game's icon (icon_design.h) drawn afresh at every size from the same shapes (no downscaling), so
// the small sizes keep clean edges; the wheels are left out where they are too fine to read. The sizes
// and the scalable picture go into an icon theme tree for the desktop under the application's id, and
// one size into the data folder for the window itself.
#include "generators.h"
#include "icon_design.h"

namespace datagen {
namespace {

using namespace icon;

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

Rgba SkyAt(float y) {
    float t = Clamp01((y - kEdge0) / (SkyBottom() - kEdge0));
    if (t < kSkyMiddleAt) return Mix(Hex(kSkyTop), Hex(kSkyMiddle), t / kSkyMiddleAt);
    return Mix(Hex(kSkyMiddle), Hex(kSkyLow), (t - kSkyMiddleAt) / (1.0f - kSkyMiddleAt));
}

std::vector<Point> Scaled(const std::vector<Point>& shape, float s) {
    std::vector<Point> out;
    for (const Point& p : shape) out.push_back({p.x * s, p.y * s});
    return out;
}

Canvas DrawIcon(int size) {
    const float s = static_cast<float>(size) / kTile;
    Canvas c(size, size);
    auto tile = [s](float x, float y) {
        return SdBox(x / s, y / s, kEdge0, kEdge0, kEdge1, kEdge1, kCorner) * s;
    };

    c.Fill(0, 0, size, size, tile, [s](float, float y) { return SkyAt(y / s); });
    Canvas sun(size, size);
    sun.FillCircle(kHalo.x * s, kHalo.y * s, kHalo.r * s, Hex(kHaloColour, kHaloAlpha));
    sun.Blur(std::max(1.0f, kHaloBlur * s));
    sun.FillCircle(kSun.x * s, kSun.y * s, kSun.r * s, Hex(kSunColour));
    sun.Erase(0, 0, size, size, [&](float x, float y) { return -tile(x, y); });
    c.Draw(sun, 0, 0);
    // The sand: inside the tile and below the dune's crest.
    c.Fill(
        0, 0, size, size,
        [&](float x, float y) { return std::max(tile(x, y), (DuneTop(x / s) - y / s) * s); },
        [s](float, float y) {
            return Mix(Hex(kSandLight), Hex(kSandDark),
                       Clamp01((y / s - kSandTop) / (kSandBottom - kSandTop)));
        });

    const Rgba ink = Hex(kInk);
    c.FillRoundRect(kTracks[0] * s, kTracks[1] * s, kTracks[2] * s, kTracks[3] * s, kTracksCorner * s, ink);
    c.FillPolygon(Scaled(Hull(), s), ink);
    c.FillPolygon(Scaled(Turret(), s), ink);
    c.Line(kGunFrom.x * s, kGunFrom.y * s, kGunTo.x * s, kGunTo.y * s, std::max(1.2f, kGunWidth * s), ink);
    if (size >= kWheelsFrom)
        for (int i = 0; i < kWheels; ++i)
            c.FillCircle((kWheelX0 + kWheelStep * static_cast<float>(i)) * s, kWheelY * s, kWheelR * s,
                         Hex(kWheel));
    c.StrokeRoundRect(kEdge0 * s, kEdge0 * s, kEdge1 * s, kEdge1 * s, kCorner * s,
                      std::max(1.0f, kRimWidth * s), Hex(kRim, kRimAlpha));
    return c;
}

} // namespace

void MakeDesktopIcons(DataOut& out, const std::filesystem::path& iconTheme) {
    const std::string file = std::string(VELKARO_APP_ID);
    for (int size : kSizes) {
        std::string name = std::to_string(size) + "x" + std::to_string(size);
        Canvas icon = DrawIcon(size);
        out.PngOutside(iconTheme / "hicolor" / name / "apps" / (file + ".png"), icon);
        if (size == kWindowIconSize) out.PngOutside(out.Root() / "icon.png", icon);
    }
    out.TextOutside(iconTheme / "hicolor/scalable/apps" / (file + ".svg"), IconSvg());
}

} // namespace datagen
