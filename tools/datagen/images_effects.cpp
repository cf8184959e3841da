// The particle pictures of the battle. The tinted ones (smoke puffs, clouds, ruts) are light and neutral
// so the vertex colour gives their colour; the additive ones (flash, fire) carry their own colour and
// fall to black and zero alpha well inside their edges, so no quad ever shows its square.
#include "generators.h"
#include "panel_style.h"
#include "tasks.h"

namespace datagen {
namespace {

// Black body-ish ramp for flames and flashes: 0 dark red … 1 white.
Rgba HeatColor(float h) {
    h = Clamp01(h);
    if (h < 0.35f) return Mix(Hex(0x5A0A00), Hex(0xE0420A), h / 0.35f);
    if (h < 0.7f) return Mix(Hex(0xE0420A), Hex(0xFFB02A), (h - 0.35f) / 0.35f);
    return Mix(Hex(0xFFB02A), Hex(0xFFF8E0), (h - 0.7f) / 0.3f);
}

void MakeMuzzleFlash(DataOut& out) {
    // Laid out in the unit square: the game stretches the 869 × 721 picture onto a square quad.
    const int w = 869, h = 721;
    Prng rng(301);
    const int rays = 7;
    float rayAngle[rays], rayLen[rays], rayWidth[rays];
    for (int i = 0; i < rays; ++i) {
        rayAngle[i] = (static_cast<float>(i) + rng.Range(-0.3f, 0.3f)) * 2.0f * kPi / rays;
        rayLen[i] = rng.Range(0.55f, 0.92f);
        rayWidth[i] = rng.Range(0.16f, 0.28f);
    }
    Canvas c(w, h);
    c.Map([&](int x, int y, Rgba) {
        float u = (static_cast<float>(x) + 0.5f) / w * 2.0f - 1.0f,
              v = (static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f;
        float r = std::sqrt(u * u + v * v);
        float th = std::atan2(v, u);
        float ray = 0.0f;
        for (int i = 0; i < rays; ++i) {
            if (r > rayLen[i]) continue;
            float d = std::remainder(th - rayAngle[i], 2.0f * kPi);
            float width = rayWidth[i] * (1.0f - 0.7f * Clamp01(r / rayLen[i]));
            ray = std::max(ray, std::exp(-d * d / (width * width)) *
                                    (1.0f - SmoothStep(0.2f * rayLen[i], rayLen[i], r)));
        }
        if (r > 0.98f) return Rgba{};
        float flicker = 0.75f + 0.5f * Fbm2(th * 3.0f + 10.0f, r * 6.0f, 2, 302);
        float billow = Fbm2(u * 5.0f + 20.0f, v * 5.0f + 20.0f, 3, 303);
        float ball = 1.0f - SmoothStep(0.12f, 0.48f, r + 0.3f * (billow - 0.5f));
        float heat = std::exp(-r * r / 0.02f) + 0.75f * ball * (0.7f + 0.5f * billow) +
                     0.35f * std::exp(-r / 0.2f) + 0.75f * ray * flicker;
        heat *= 1.0f - SmoothStep(0.78f, 0.97f, r);
        Rgba col = HeatColor(0.35f + 0.65f * Clamp01(heat));
        return WithAlpha(col, Clamp01(heat * 1.1f));
    });
    out.Png("image/Battle/Effect/muzzleflash.png", c);
}

// Density of a billowing cloud built from puffs, with noise eating its edge.
struct Puff {
    float x, y, r;
};

float CloudDensity(const std::vector<Puff>& puffs, float x, float y, std::uint32_t seed, float scale) {
    float d = 0.0f;
    for (const Puff& p : puffs) {
        float q = ((x - p.x) * (x - p.x) + (y - p.y) * (y - p.y)) / (p.r * p.r);
        if (q < 4.0f) d += std::exp(-q * 1.6f);
    }
    float n = Fbm2(x * scale, y * scale, 5, seed);
    return d * (0.45f + 0.9f * n);
}

void MakeSmokeUp(DataOut& out) {
    const int w = 334, h = 400;
    Prng rng(311);
    std::vector<Puff> puffs;
    // Puffs heaped in a tall oval, heavier at the bottom, rounding off into billows at the top.
    for (int i = 0; i < 30; ++i) {
        float a = rng.Range(0, 2 * kPi), rr = std::sqrt(rng.Unit());
        float py = 215 + 125 * rr * std::sin(a);
        float spread = 0.75f + 0.25f * (py - 90) / 250;
        puffs.push_back({167 + 95 * spread * rr * std::cos(a), py, rng.Range(34, 54)});
    }
    Canvas c(w, h);
    c.Map([&](int x, int y, Rgba) {
        float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        float d = CloudDensity(puffs, fx, fy, 312, 0.018f);
        float edge = SmoothStep(0.0f, 14.0f, std::min(std::min(fx, w - fx), std::min(fy, h - fy)));
        float a = SmoothStep(0.25f, 0.95f, d) * edge;
        // Light from above: the tops of the puffs are lighter, the underside greyer.
        float above = CloudDensity(puffs, fx - 6, fy - 10, 312, 0.018f);
        float shade = Clamp01(0.95f - 0.25f * Clamp01(above - d));
        return Rgba{shade, shade, shade * 0.98f, a};
    });
    out.Png("image/Battle/Effect/smokeup.png", c);
}

void MakeImpactSmoke(DataOut& out) {
    // 8 × 8 frames of 32 × 32: a flash and fireball in the first frames, turning to smoke that swells,
    // greys and thins out. Every frame stays two pixels clear of its cell's edge.
    Canvas c(256, 256);
    for (int f = 0; f < 64; ++f) {
        float t = static_cast<float>(f) / 63.0f;
        int ox = (f % 8) * 32, oy = (f / 8) * 32;
        float radius = 6.0f + 9.0f * std::pow(t, 0.4f);
        float fire = Clamp01(1.0f - t * 3.0f);
        float fade = 1.0f - SmoothStep(0.55f, 1.0f, t);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float px = static_cast<float>(x) + 0.5f - 16.0f,
                      py = static_cast<float>(y) + 0.5f - 16.0f + 3.0f * t;
                float r = std::sqrt(px * px + py * py) / radius;
                float n = Fbm3(px * 0.22f, py * 0.22f - t * 1.5f, t * 2.0f, 4, 321);
                float dens = (1.0f - SmoothStep(0.3f, 1.0f, r + 0.8f * (n - 0.5f))) * fade;
                float edge = SmoothStep(0.0f, 2.5f,
                                        std::min(std::min(static_cast<float>(x), 31.0f - x),
                                                 std::min(static_cast<float>(y), 31.0f - y)));
                float a = Clamp01(dens * 1.3f) * edge;
                float core = Clamp01(fire * (1.2f - r) * 1.6f);
                Rgba smoke =
                    Mix(Hex(0x2A2624), Hex(0x8A847C), SmoothStep(0.15f, 0.8f, t) * (0.6f + 0.6f * n));
                Rgba col = Mix(smoke, HeatColor(0.4f + 0.6f * core), Clamp01(core * 1.4f));
                c.At(ox + x, oy + y) = WithAlpha(col, a);
            }
    }
    out.Png("image/Battle/Effect/Smoke.png", c);
}

void MakeFire(DataOut& out) {
    // 4 × 2 frames of 128 × 128 that loop: two noise fields scrolling up, cross-faded over the cycle.
    Canvas c(512, 256);
    const int frames = 8;
    for (int f = 0; f < frames; ++f) {
        float t = static_cast<float>(f) / frames;
        int ox = (f % 4) * 128, oy = (f / 4) * 128;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                float u = (static_cast<float>(x) + 0.5f) / 64.0f - 1.0f;  // −1 … 1
                float v = 1.0f - (static_cast<float>(y) + 0.5f) / 128.0f; // 0 at the bottom
                auto field = [&](float phase, std::uint32_t seed) {
                    return Fbm2(u * 2.8f, (v - phase) * 3.6f, 4, seed);
                };
                float n = Lerp(field(t * 1.2f, 331), field((t - 1.0f) * 1.2f, 331), t);
                float sway = Lerp(field(t * 0.6f, 332), field((t - 1.0f) * 0.6f, 332), t);
                // A teardrop that sways and breaks into tongues as it rises.
                float width =
                    0.62f * std::pow(Clamp01(1.0f - v), 0.75f) * SmoothStep(-0.05f, 0.18f, v) + 0.02f;
                float d = std::fabs(u + 0.45f * (sway - 0.5f) * v) / width;
                float body = 1.0f - SmoothStep(0.35f, 1.0f, d);
                float heat = Clamp01(body * Clamp01(n * 1.9f - v * 1.25f + 0.15f) * 1.5f);
                float edge = SmoothStep(0.0f, 4.0f,
                                        std::min(std::min(static_cast<float>(x), 127.0f - x),
                                                 std::min(static_cast<float>(y), 127.0f - y)));
                c.At(ox + x, oy + y) = WithAlpha(HeatColor(heat), Clamp01(heat * 1.4f) * edge);
            }
    }
    out.Png("image/Battle/Effect/Fire.png", c);
}

void MakeWhiteSmoke(DataOut& out) {
    Canvas c(256, 256);
    c.Map([&](int x, int y, Rgba) {
        float u = (static_cast<float>(x) + 0.5f) / 128.0f - 1.0f,
              v = (static_cast<float>(y) + 0.5f) / 128.0f - 1.0f;
        float r = std::sqrt(u * u + v * v);
        float n = Fbm2(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 5, 341);
        float a = (1.0f - SmoothStep(0.15f, 0.95f, r + 0.35f * (n - 0.5f))) * (0.55f + 0.6f * n);
        a *= 1.0f - SmoothStep(0.85f, 0.99f, r);
        float shade = 0.88f + 0.12f * n - 0.08f * Clamp01(v);
        return Rgba{shade, shade, shade, Clamp01(a)};
    });
    out.Png("image/Battle/Effect/WhiteSmoke.png", c);
}

void MakeRut(DataOut& out) {
    // Each ribbon segment maps the whole picture: u across the track, v along a few centimetres of it.
    // So the imprint is a profile across u (soft edges, the grousers' grooves), and it must match itself
    // from v = 1 to v = 0 where segments meet.
    Canvas c(180, 180);
    c.Map([&](int x, int y, Rgba) {
        float u = (static_cast<float>(x) + 0.5f) / 180.0f;
        float v = (static_cast<float>(y) + 0.5f) / 180.0f;
        float edges = SmoothStep(0.0f, 0.12f, u) * SmoothStep(0.0f, 0.12f, 1.0f - u);
        float grooves = 0.0f;
        for (float g : {0.22f, 0.5f, 0.78f}) grooves += std::exp(-std::pow((u - g) / 0.045f, 2.0f));
        float n = Fbm2(u * 8.0f, v * 4.0f, 3, 351, 4);
        float a = edges * (0.55f + 0.35f * grooves + 0.2f * (n - 0.5f));
        float shade = 0.92f - 0.25f * grooves;
        return Rgba{shade, shade, shade, Clamp01(a)};
    });
    out.Png("image/Battle/Effect/Rut.png", c);
}

} // namespace

void MakeEffectImages(DataOut& out) {
    RunAll({[&] { MakeMuzzleFlash(out); }, [&] { MakeSmokeUp(out); }, [&] { MakeImpactSmoke(out); },
            [&] { MakeFire(out); }, [&] { MakeWhiteSmoke(out); }, [&] { MakeRut(out); }});
}

} // namespace datagen
