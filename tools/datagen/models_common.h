// What the tank models share: the running gear's geometry (the wheels and tracks are placed where the
// tank parts expect them), the materials' common settings and the textures of the running gear.
#pragma once

#include "canvas.h"
#include "data_out.h"
#include "mesh_builder.h"

namespace datagen {

// Road wheels: six along z from −0.9 to 1.30 on axles 0.04 above the hull origin, tracks centred at
// x ±0.85; the hull origin stands 0.4 above the ground, so the track's outer face runs along y −0.4.
constexpr float kTrackX = 0.85f;
constexpr float kAxleY = 0.04f;
constexpr float kRearAxleZ = -0.9f, kFrontAxleZ = 1.30f;
constexpr float kWheelRadius = 0.34f;
constexpr float kTrackRadius = 0.40f; // centre line of the track around the end wheels
constexpr float kTrackThickness = 0.08f;
constexpr float kTrackWidth = 0.42f;

// A lit material with an emissive fill so the side away from the light is never black.
Material LitMaterial(const std::string& name, const std::string& texture, float fill = 0.32f,
                     float specular = 0.25f, float power = 24.0f);

// One track loop around the end wheels at x = cx. v runs once around the loop (0 … 1), increasing from
// the rear to the front along the ground, so scrolling v forward moves the tread backward under the
// tank as it drives; u runs across the track.
void AddTrackLoop(Mesh& m, float cx, int material);

// A road wheel pair's halves at x = cx (left or right), axle along x through (y, z); `segments` around
// the discs, half as many around the hub. The two discs' faces toward each other are left out: no view
// reaches them.
void AddRoadWheel(Mesh& m, float cx, float y, float z, int material, int segments);

// Eight places around a model, `distance` from its origin's vertical axis and `height` over its origin:
// where the game's cameras see it from when its faces are ordered for them (Mesh::FacingFirst).
std::vector<Vec3> EyesAround(float distance, float height);

// Textures of the running gear.
void MakeTrackTexture(DataOut& out, const std::string& file, std::uint32_t seed);
void MakeWheelTexture(DataOut& out, const std::string& file, std::uint32_t baseColor);
// A tiling camouflage: `colors` are base, dark blotch, light blotch.
void MakeCamoTexture(DataOut& out, const std::string& file, std::uint32_t base, std::uint32_t dark,
                     std::uint32_t light, std::uint32_t seed, float stripes);

// Plain painted steel, tiling, for small parts.
void MakeSteelTexture(DataOut& out, const std::string& file, std::uint32_t color, std::uint32_t seed);

// The desert's seamless sand tile at one of the terrain's shade and haze levels.
Canvas DesertSand(int shade, int haze);

} // namespace datagen
