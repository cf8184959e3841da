// Value noise and its fractal sums (see prng.h).
#include "prng.h"

namespace datagen {
namespace {

// The quintic runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells
// join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

std::int32_t Wrap(std::int32_t v, int period) {
    if (period <= 0) return v;
    // The remainder keeps the sign of v, so a negative cell needs the period added: -1 with period
    // 4 gives -1, then 3.
    std::int32_t m = v % period;
    return m < 0 ? m + period : m;
}

// A cheaper lattice hash for the 2D noise, which the pictures call millions of times.
inline float Lattice2(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the result reaches from 0 up to, but never, 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

} // namespace

float ValueNoise2(float x, float y, std::uint32_t seed, int period) {
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    float tx = Fade(x - fx), ty = Fade(y - fy);
    // Each corner wraps separately: with period 4, cell 3 blends corner 3 with corner 0, so x = 4
    // continues as x = 0 does.
    std::int32_t x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
    std::int32_t y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    float a = Lattice2(x0, y0, seed), b = Lattice2(x1, y0, seed);
    float c = Lattice2(x0, y1, seed), d = Lattice2(x1, y1, seed);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float ValueNoise3(float x, float y, float z, std::uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy),
         iz = static_cast<std::int32_t>(fz);
    float tx = Fade(x - fx), ty = Fade(y - fy), tz = Fade(z - fz);
    float v[2];
    // Each pass blends one z layer's four corners; the two layers are then blended by tz. Nothing
    // wraps here.
    for (int k = 0; k < 2; ++k) {
        float a = HashUnit(ix, iy, iz + k, seed), b = HashUnit(ix + 1, iy, iz + k, seed);
        float c = HashUnit(ix, iy + 1, iz + k, seed), d = HashUnit(ix + 1, iy + 1, iz + k, seed);
        v[k] = Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
    }
    return Lerp(v[0], v[1], tz);
}

// Needs at least one octave, since the sum is divided by the total amplitude, which also keeps the
// result within 0 to 1.
float Fbm2(float x, float y, int octaves, std::uint32_t seed, int period) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise2(x, y, seed + static_cast<std::uint32_t>(o) * 101u, period);
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        // The period doubles with the coordinates, so the finer octaves repeat over the same tile
        // as the first.
        if (period > 0) period *= 2;
    }
    return sum / norm;
}

float Fbm3(float x, float y, float z, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise3(x, y, z, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        z *= 2.0f;
    }
    return sum / norm;
}

} // namespace datagen
