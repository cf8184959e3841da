// The desert battlefield and the dusk sky.
//
// The terrain is a height field: a fine grid over the field (−320…320, 8-unit cells) where the tanks
// drive on gentle dunes, and coarser rings of cells out to ±1650, beyond the sky sphere (radius 1500 in
// battle), where the dunes grow and the sand fades into the haze at the horizon. The battle draws the
// terrain unlit, so its light is in its textures: every triangle takes one of a few brightness and haze
// versions of one seamless sand tile, chosen from its slope toward the low sun and its distance.
#include <algorithm>
#include <cmath>

#include "generators.h"
#include "models_common.h"
#include "xfile_writer.h"

namespace datagen {
namespace {

// Where the sun stands: low in the west (−x), where the sky picture puts it.
const Vec3 kSun = Normalize({-0.9f, 0.42f, 0.12f});
const Rgba kHorizon = Hex(0xC98A7E); // the sky at the horizon away from the sun
constexpr int kShades = 9;
constexpr float kShadeLo = 0.56f, kShadeStep = 0.08f;
constexpr float kHaze[] = {0.0f, 0.2f, 0.4f, 0.62f, 0.84f};
constexpr int kHazes = 5;

float Height(float x, float z) {
    float r = std::sqrt(x * x + z * z);
    // Inside the field: long, low dunes with a slight cross swell (slopes stay under about 7°).
    float dunes = 2.4f * std::sin(0.041f * x + 0.9f * std::sin(0.017f * z)) * std::cos(0.029f * z + 0.4f);
    float swell = 3.2f * (Fbm2(x / 140.0f + 11.0f, z / 140.0f + 5.0f, 3, 501) - 0.5f);
    // Beyond it the dunes grow into ranges toward the horizon.
    float far = SmoothStep(330.0f, 1400.0f, r);
    float ranges = (Fbm2(x / 260.0f + 3.0f, z / 260.0f + 9.0f, 4, 502) - 0.35f) * 70.0f;
    return dunes + swell + far * ranges;
}

std::vector<float> GridLines() {
    std::vector<float> lines;
    const float outer[] = {1650, 1250, 950, 720, 560, 450, 370};
    for (float v : outer) lines.push_back(-v);
    for (int i = -40; i <= 40; ++i) lines.push_back(8.0f * static_cast<float>(i));
    for (int i = 6; i >= 0; --i) lines.push_back(outer[i]);
    return lines;
}

// The seamless sand tile: wind ripples with a whole number of waves across the tile, warped by
// periodic noise, and fine grain.
Canvas SandTile() {
    const int n = 128;
    Canvas c(n, n);
    c.Map([&](int x, int y, Rgba) {
        float u = static_cast<float>(x) / n, v = static_cast<float>(y) / n;
        float warp = Fbm2(u * 4.0f, v * 4.0f, 3, 511, 4);
        float ripple = 0.5f + 0.5f * std::sin(2.0f * kPi * (3.0f * u + 7.0f * v) + 5.0f * warp);
        float grain = Fbm2(u * 32.0f, v * 32.0f, 2, 512, 32);
        float patch = Fbm2(u * 2.0f + 0.3f, v * 2.0f + 0.7f, 2, 513, 2);
        float k = 0.9f + 0.07f * ripple + 0.08f * (grain - 0.5f) + 0.08f * (patch - 0.5f);
        return Scale(Hex(0xC4956C), k);
    });
    return c;
}

// The tile lit to a shade level and faded to a haze level. Shadows at dusk turn violet, lit slopes
// warm orange.
Canvas ShadedSand(const Canvas& tile, int shade, int haze) {
    float b = kShadeLo + kShadeStep * static_cast<float>(shade);
    Rgba tint = b < 1.0f ? Mix(Hex(0x8C7CA8), Hex(0xFFFFFF), (b - kShadeLo) / (1.0f - kShadeLo))
                         : Mix(Hex(0xFFFFFF), Hex(0xFFC890), (b - 1.0f) / 0.4f);
    Canvas c = tile;
    c.Map([&](int, int, Rgba p) {
        Rgba lit = {p.r * b * tint.r, p.g * b * tint.g, p.b * b * tint.b, 1.0f};
        return Mix(lit, kHorizon, kHaze[haze]);
    });
    return c;
}

// The order the triangles are written in. The game draws each material's triangles in the file's
// order, and of a run that big it leaves out the stretches whose box the camera cannot see. In plain grid
// order a material's triangles lie in long rows across the whole map, so the stretches that show drag
// much of the ground beside and behind the camera along, and a triangle's neighbours on the next row come
// a whole row later, when the corners they share have left the driver's vertex cache. So they go tile by
// tile, 64 × 64 units (8 × 8 of the field's cells; the coarse rings' bigger cells one or a few to a
// tile), the tiles in rows from −z to +z and the cells within a tile row by row the same way: for the
// usual view, from the players' start up the field toward the enemies, that is near to far, and the near
// ground is drawn before the ground it hides. Only the order changes: the same triangles, each with its
// material.
std::vector<std::size_t> TileOrder(const std::vector<Vertex>& vs,
                                   const std::vector<std::array<std::uint32_t, 3>>& tris) {
    constexpr float kTile = 64.0f;
    std::vector<std::array<int, 2>> tile(tris.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        const auto& t = tris[i];
        float x = (vs[t[0]].p.x + vs[t[1]].p.x + vs[t[2]].p.x) / 3.0f;
        float z = (vs[t[0]].p.z + vs[t[1]].p.z + vs[t[2]].p.z) / 3.0f;
        tile[i] = {static_cast<int>(std::floor(z / kTile)), static_cast<int>(std::floor(x / kTile))};
    }
    std::vector<std::size_t> order(tris.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return tile[a] < tile[b]; });
    return order;
}

void MakeMap(DataOut& out) {
    std::vector<float> lines = GridLines();
    const int n = static_cast<int>(lines.size());
    Mesh m;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = lines[static_cast<std::size_t>(i)], z = lines[static_cast<std::size_t>(j)];
            Vertex v;
            v.p = {x, Height(x, z), z};
            float e = 2.0f;
            v.n = Normalize(
                {Height(x - e, z) - Height(x + e, z), 2.0f * e, Height(x, z - e) - Height(x, z + e)});
            v.u = x / 16.0f;
            v.v = z / 16.0f;
            m.AddVertex(v);
        }
    // Materials are made on demand, one per (shade, haze) pair in use, in a fixed order.
    int matIndex[kShades][kHazes];
    for (auto& row : matIndex)
        for (int& v : row) v = -1;
    std::vector<std::array<int, 2>> used;
    const auto& vs = m.Vertices();
    auto material = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vec3 pa = vs[a].p, pb = vs[b].p, pc = vs[c].p;
        Vec3 nrm = Normalize(Cross(pb - pa, pc - pa));
        if (nrm.y < 0) nrm = nrm * -1.0f;
        Vec3 mid = (pa + pb + pc) * (1.0f / 3.0f);
        // A per-triangle dither between neighbouring levels breaks the bands of equal shade.
        float dither =
            HashUnit(static_cast<std::int32_t>(mid.x * 4), static_cast<std::int32_t>(mid.z * 4), 0, 521);
        float bright = 1.0f + 1.9f * (Dot(nrm, kSun) - kSun.y);
        int shade = static_cast<int>(std::floor((bright - kShadeLo) / kShadeStep + dither));
        shade = std::max(0, std::min(kShades - 1, shade));
        float r = std::sqrt(mid.x * mid.x + mid.z * mid.z);
        float hz = Clamp01((r - 420.0f) / 1000.0f) * static_cast<float>(kHazes - 1);
        int haze = std::max(0, std::min(kHazes - 1, static_cast<int>(std::floor(hz + dither))));
        int& idx = matIndex[shade][haze];
        if (idx < 0) {
            idx = static_cast<int>(used.size());
            used.push_back({shade, haze});
        }
        return idx;
    };
    std::vector<std::array<std::uint32_t, 3>> tris;
    std::vector<int> mats;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            auto at = [&](int ii, int jj) { return static_cast<std::uint32_t>(jj * n + ii); };
            std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if ((i + j) & 1) {
                tris.push_back({a, b, c});
                tris.push_back({a, c, d});
            } else {
                tris.push_back({a, b, d});
                tris.push_back({b, c, d});
            }
        }
    for (const auto& t : tris) mats.push_back(material(t[0], t[1], t[2]));
    Canvas tile = SandTile();
    for (const auto& [shade, haze] : used) {
        std::string file = "sand_" + std::to_string(shade) + "_" + std::to_string(haze) + ".png";
        Material mat =
            LitMaterial("Sand_" + std::to_string(shade) + "_" + std::to_string(haze), file, 1.0f, 0.0f, 1.0f);
        mat.sr = mat.sg = mat.sb = 0.0f;
        m.AddMaterial(mat);
        out.Png("xfile/Texture/" + file, ShadedSand(tile, shade, haze), true);
    }
    for (std::size_t i : TileOrder(vs, tris)) m.AddTriangle(tris[i][0], tris[i][1], tris[i][2], mats[i]);
    WriteXFile(out, "xfile/Model/Map/Map_Desert.x", m, "Desert");
}

// The dusk sky as an equirectangular picture: u around (the sun at u = 0.5, toward −x), v from the
// zenith (0) through the horizon (0.5) to the nadir (1). It wraps in u without a seam.
void MakeSkyTexture(DataOut& out) {
    const int w = 1024, h = 512;
    Canvas c(w, h);
    const float sunU = 0.5f, sunEl = 5.0f;
    Prng rng(531);
    c.Map([&](int x, int y, Rgba) {
        float u = (static_cast<float>(x) + 0.5f) / w, v = (static_cast<float>(y) + 0.5f) / h;
        float el = (0.5f - v) * 180.0f; // degrees above the horizon
        float az = std::remainder((u - sunU) * 360.0f, 360.0f);
        if (el < 0.0f) {
            // Below the horizon the terrain hides the sphere; keep it the haze colour, darkening.
            return Mix(kHorizon, Hex(0x4A3440), Clamp01(-el / 20.0f));
        }
        float t = Clamp01(el / 90.0f);
        Rgba col = t < 0.08f ? Mix(kHorizon, Hex(0xB36A78), t / 0.08f)
                             : (t < 0.35f ? Mix(Hex(0xB36A78), Hex(0x5A3F72), (t - 0.08f) / 0.27f)
                                          : Mix(Hex(0x5A3F72), Hex(0x141A3C), SmoothStep(0.35f, 1.0f, t)));
        // The sun's glow, wide along the horizon.
        float d = std::sqrt(az * az * 0.35f + (el - sunEl) * (el - sunEl));
        float glow = std::exp(-d / 28.0f) * 0.75f + std::exp(-d / 6.0f) * 0.6f;
        col = Mix(col, Hex(0xFFB060), Clamp01(glow * (1.0f - 0.5f * t)));
        float sunDisc = 1.0f - SmoothStep(2.2f, 2.8f, std::sqrt(az * az + (el - sunEl) * (el - sunEl)));
        col = Mix(col, Hex(0xFFF0C8), sunDisc);
        // Streaks of cloud low over the horizon, lit from below near the sun.
        float band = Fbm2(u * 16.0f, v * 96.0f, 4, 532, 16);
        float cloud = SmoothStep(0.58f, 0.75f, band) * SmoothStep(2.0f, 6.0f, el) *
                      (1.0f - SmoothStep(18.0f, 32.0f, el));
        Rgba cloudCol = Mix(Hex(0x6A3E5E), Hex(0xFF9A6A), Clamp01(std::exp(-std::fabs(az) / 70.0f) * 1.2f));
        col = Mix(col, cloudCol, cloud * 0.75f);
        return col;
    });
    // Early stars in the east, away from the sun.
    for (int i = 0; i < 260; ++i) {
        float x = rng.Range(0, w), y = rng.Range(0, h * 0.3f);
        float az = std::fabs(std::remainder((x / w - sunU) * 360.0f, 360.0f));
        float k = SmoothStep(60.0f, 150.0f, az) * (1.0f - y / (h * 0.3f)) * rng.Range(0.3f, 1.0f);
        c.FillCircle(x, y, 0.7f, Hex(0xFFF6E8, k));
    }
    out.Png("xfile/Texture/sky_dusk.png", c, true);
}

void MakeSky(DataOut& out) {
    // Radius 15 (the battle draws it ×100, the garage ×50); seen from inside, normals point inward.
    // The sphere is a bowl turned over: below the horizon only a band shows, where a view over a far
    // valley passes the ranges; any steeper view down meets the ground (or the garage's floor and
    // apron) long before the sphere, so the stacks under the band are left out.
    Mesh m;
    Material mat = LitMaterial("Sky", "sky_dusk.png", 1.0f, 0.0f, 1.0f);
    int sky = m.AddMaterial(mat);
    const int stacks = 24, slices = 48;
    const int keptStacks = stacks / 2 + 2; // down to 15° below the horizon
    const float radius = 15.0f;
    for (int j = 0; j <= keptStacks; ++j)
        for (int i = 0; i <= slices; ++i) {
            float v = static_cast<float>(j) / stacks, u = static_cast<float>(i) / slices;
            float el = (0.5f - v) * kPi, az = u * 2.0f * kPi;
            // u = 0.5 points along −x, where the sky picture has its sun.
            Vec3 dir{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
            Vertex vx;
            vx.p = dir * radius;
            vx.n = dir * -1.0f;
            vx.u = (j == 0 || j == stacks) ? u + 0.5f / slices : u;
            vx.v = v;
            m.AddVertex(vx);
        }
    for (int j = 0; j < keptStacks; ++j)
        for (int i = 0; i < slices; ++i) {
            auto at = [&](int ii, int jj) { return static_cast<std::uint32_t>(jj * (slices + 1) + ii); };
            if (j > 0) m.AddTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), sky);
            if (j < stacks - 1) m.AddTriangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), sky);
        }
    WriteXFile(out, "xfile/Model/SkySphere/Sky_Dusk.x", m, "SkyDusk");
}

} // namespace

Canvas DesertSand(int shade, int haze) {
    return ShadedSand(SandTile(), shade, haze);
}

void MakeTerrainModels(DataOut& out) {
    MakeMap(out);
    MakeSkyTexture(out);
    MakeSky(out);
}

} // namespace datagen
