// The generator's own random numbers and noise: every picture, mesh and sound draws from these, seeded
// by a constant per file, so the data comes out the same bytes on every build and every machine.
#pragma once

#include <cmath>
#include <cstdint>

namespace datagen {

// SplitMix64: tiny, fast, and good enough for textures and noise; unsigned arithmetic only, so it is
// free of undefined behaviour under the sanitizers.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [0, n).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// A hash of lattice coordinates to [0, 1): the basis of the value noise below.
inline float HashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [0, 1]. `period` > 0 makes it wrap in x and y with that many lattice cells, so
// a texture made from it tiles without a seam.
float ValueNoise2(float x, float y, std::uint32_t seed, int period = 0);
float ValueNoise3(float x, float y, float z, std::uint32_t seed);

// Fractal sums of the noise above (octaves halve in size and amplitude), normalised to about [0, 1].
float Fbm2(float x, float y, int octaves, std::uint32_t seed, int period = 0);
float Fbm3(float x, float y, float z, int octaves, std::uint32_t seed);

inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

constexpr float kPi = 3.14159265358979f;

} // namespace datagen
