// The game's icon as shapes on a 256-unit tile: a tank in silhouette against the dusk over the dunes, on
// a rounded tile. The raster sizes (desktop_icons.cpp) and the scalable picture (icon_svg.cpp) are both
// drawn from these, so that every size shows the same icon.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace datagen::icon {

constexpr float kTile = 256.0f;
// The rounded tile, and the dark rim that keeps its edge on a light panel.
constexpr float kEdge0 = 12.0f, kEdge1 = 244.0f, kCorner = 44.0f;
constexpr float kRimWidth = 4.0f;
constexpr std::uint32_t kRim = 0x0E0A18;
constexpr float kRimAlpha = 0.7f;

// Where the sand meets the sky, in tile units: a long dune rising to the right.
inline float DuneTop(float x) {
    return 178.0f - 16.0f * std::sin((x - 30.0f) / kTile * 3.1415927f) - 6.0f * std::sin(x / 37.0f);
}

// The sky from the tile's top edge to the dune's crest in the middle: night blue, dusk red, the glow.
constexpr std::uint32_t kSkyTop = 0x24183F, kSkyMiddle = 0x8A3B4E, kSkyLow = 0xF08A3C;
constexpr float kSkyMiddleAt = 0.55f;
inline float SkyBottom() {
    return DuneTop(128.0f);
}

// The sun low over the dune, with a soft halo.
struct Circle {
    float x, y, r;
};
constexpr Circle kHalo{176.0f, 150.0f, 46.0f}, kSun{176.0f, 150.0f, 30.0f};
constexpr std::uint32_t kHaloColour = 0xFFB45A, kSunColour = 0xFFD98A;
constexpr float kHaloAlpha = 0.55f, kHaloBlur = 14.0f; // the blur's radius: twice its standard deviation

// The sand below the crest, darkening toward the bottom.
constexpr float kSandTop = 170.0f, kSandBottom = 244.0f;
constexpr std::uint32_t kSandLight = 0x6B3A26, kSandDark = 0x2E1A14;

// The tank, facing right, in one ink: tracks, hull, turret and a long gun (round-ended).
constexpr std::uint32_t kInk = 0x120E0C;
constexpr float kTracks[4] = {38.0f, 166.0f, 212.0f, 204.0f}; // x0, y0, x1, y1
constexpr float kTracksCorner = 18.0f;
inline const std::vector<Point>& Hull() {
    static const std::vector<Point> hull = {{50, 146}, {198, 146}, {220, 170}, {32, 170}};
    return hull;
}
inline const std::vector<Point>& Turret() {
    static const std::vector<Point> turret = {{92, 146}, {98, 118}, {150, 114}, {166, 146}};
    return turret;
}
constexpr Point kGunFrom{150.0f, 128.0f}, kGunTo{234.0f, 114.0f};
constexpr float kGunWidth = 9.0f;

// The road wheels, too fine to read below kWheelsFrom pixels.
constexpr int kWheels = 6, kWheelsFrom = 32;
constexpr float kWheelX0 = 62.0f, kWheelStep = 25.0f, kWheelY = 185.0f, kWheelR = 8.0f;
constexpr std::uint32_t kWheel = 0x4A3A2E;

} // namespace datagen::icon
