// Running gear and camouflage shared by the tank models (see models_common.h).
#include "models_common.h"

#include "canvas.h"

namespace datagen {

Material LitMaterial(const std::string& name, const std::string& texture, float fill, float specular,
                     float power) {
    Material m;
    m.name = name;
    m.texture = texture;
    m.er = m.eg = m.eb = fill;
    m.sr = m.sg = m.sb = specular;
    m.power = power;
    return m;
}

void AddTrackLoop(Mesh& m, float cx, int material) {
    // The loop's centre line: bottom run rear → front, front wheel arc upward, top run front → rear,
    // rear arc downward. Points carry their outward normal in the (y, z) plane.
    struct Station {
        float y, z, ny, nz, s;
    };
    std::vector<Station> path;
    const float len = kFrontAxleZ - kRearAxleZ, r = kTrackRadius;
    const int arc = 12;
    float s = 0;
    path.push_back({kAxleY - r, kRearAxleZ, -1, 0, s});
    s += len;
    path.push_back({kAxleY - r, kFrontAxleZ, -1, 0, s});
    for (int i = 1; i <= arc; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / arc; // −90° (down) … 90° (up), around the front
        path.push_back({kAxleY + r * std::sin(a), kFrontAxleZ + r * std::cos(a), std::sin(a), std::cos(a),
                        s + r * kPi * static_cast<float>(i) / arc});
    }
    s += r * kPi;
    path.push_back({kAxleY + r, kRearAxleZ, 1, 0, s + len});
    s += len;
    for (int i = 1; i <= arc; ++i) {
        float a = kPi / 2 + kPi * static_cast<float>(i) / arc; // 90° (up) … 270° (down), around the rear
        path.push_back({kAxleY + r * std::sin(a), kRearAxleZ + r * std::cos(a), std::sin(a), std::cos(a),
                        s + r * kPi * static_cast<float>(i) / arc});
    }
    s += r * kPi;
    const float total = s, hw = kTrackWidth * 0.5f, ht = kTrackThickness * 0.5f;
    auto add = [&](Vec3 p, Vec3 n, float u, float v) {
        Vertex vx;
        vx.p = p;
        vx.n = n;
        vx.u = u;
        vx.v = v;
        return m.AddVertex(vx);
    };
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const Station& a = path[i];
        const Station& b = path[i + 1];
        float va = a.s / total, vb = b.s / total;
        Vec3 na{0, a.ny, a.nz}, nb{0, b.ny, b.nz};
        Vec3 ca{cx, a.y, a.z}, cb{cx, b.y, b.z};
        // Outer face (the tread) and inner face (where the wheels run).
        for (int face = 0; face < 2; ++face) {
            float k = face == 0 ? ht : -ht;
            Vec3 sa = na * (face == 0 ? 1.0f : -1.0f), sb = nb * (face == 0 ? 1.0f : -1.0f);
            float u0 = face == 0 ? 0.12f : 0.2f, u1 = face == 0 ? 1.0f : 0.9f;
            std::uint32_t p0 = add(ca + na * k + Vec3{-hw, 0, 0}, sa, u0, va);
            std::uint32_t p1 = add(ca + na * k + Vec3{hw, 0, 0}, sa, u1, va);
            std::uint32_t p2 = add(cb + nb * k + Vec3{hw, 0, 0}, sb, u1, vb);
            std::uint32_t p3 = add(cb + nb * k + Vec3{-hw, 0, 0}, sb, u0, vb);
            m.AddTriangle(p0, p1, p2, material);
            m.AddTriangle(p0, p2, p3, material);
        }
        // The two sides show the links' ends: the texture's left strip.
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n{side, 0, 0};
            std::uint32_t p0 = add(ca + na * ht + Vec3{side * hw, 0, 0}, n, 0.0f, va);
            std::uint32_t p1 = add(ca + na * -ht + Vec3{side * hw, 0, 0}, n, 0.1f, va);
            std::uint32_t p2 = add(cb + nb * -ht + Vec3{side * hw, 0, 0}, n, 0.1f, vb);
            std::uint32_t p3 = add(cb + nb * ht + Vec3{side * hw, 0, 0}, n, 0.0f, vb);
            m.AddTriangle(p0, p1, p2, material);
            m.AddTriangle(p0, p2, p3, material);
        }
    }
}

void AddRoadWheel(Mesh& m, float cx, float y, float z, int material, int segments) {
    // Two discs with a gap for the track's guide horns; the discs' faces carry the wheel picture in the
    // texture's left part, the rubber rim maps to its dark right strip. Every cylinder starts on the
    // hull's side. The discs' faces toward each other close the gap between them, where no view
    // reaches; the inner disc's start and the hub's ends stay, as a low view from ahead sees them
    // through the track loop's open inner side. Left and right wheels are mirror images: `out` points
    // away from the hull.
    const float out = cx < 0 ? -1.0f : 1.0f;
    for (float off : {-0.14f, 0.06f}) {
        float x0 = cx + out * off, x1 = x0 + out * 0.12f;
        m.Cylinder({x0, y, z}, {x1, y, z}, kWheelRadius, segments, material,
                   off < 0 ? Ends::Start : Ends::End, {0.0f, 0.0f, 0.75f, 1.0f}, 1.0f);
    }
    // Hub through both discs, standing out a little on the outer side.
    m.Cylinder({cx - out * 0.18f, y, z}, {cx + out * 0.22f, y, z}, 0.09f, segments / 2, material, Ends::Both,
               {0.3f, 0.4f, 0.45f, 0.6f});
}

std::vector<Vec3> EyesAround(float distance, float height) {
    std::vector<Vec3> eyes;
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4;
        eyes.push_back({distance * std::sin(a), height, -distance * std::cos(a)});
    }
    return eyes;
}

void MakeTrackTexture(DataOut& out, const std::string& file, std::uint32_t seed) {
    // 64 × 512: 32 links along v. u 0…0.1 is the links' edge, 0.12…1 their face with a grouser bar
    // across and the guide horn in the middle. It tiles along v.
    Canvas c(64, 512);
    c.Map([&](int x, int y, Rgba) {
        float u = (static_cast<float>(x) + 0.5f) / 64.0f;
        float lv = std::fmod(static_cast<float>(y) + 0.5f, 16.0f) / 16.0f; // position within a link
        float n = Fbm2(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, 3, seed, 32);
        float k;
        if (u < 0.11f) {
            k = 0.35f + 0.25f * std::exp(-std::pow((lv - 0.5f) / 0.2f, 2.0f)); // pin ends
        } else {
            float grouser = std::exp(-std::pow((lv - 0.45f) / 0.14f, 2.0f));
            float gap = SmoothStep(0.0f, 0.08f, lv) * SmoothStep(0.0f, 0.08f, 1.0f - lv);
            float horn = std::exp(-std::pow((u - 0.56f) / 0.05f, 2.0f)) *
                         std::exp(-std::pow((lv - 0.5f) / 0.25f, 2.0f));
            k = (0.32f + 0.35f * grouser + 0.25f * horn) * (0.35f + 0.65f * gap);
        }
        k *= 0.8f + 0.4f * n;
        Rgba steel = Mix(Hex(0x3A3630), Hex(0x8A8070), Clamp01(k));
        Rgba dust = Hex(0x9A8260);
        return Mix(steel, dust, 0.25f * Clamp01(n * 1.2f - 0.3f));
    });
    out.Png("xfile/Texture/" + file, c, true);
}

void MakeWheelTexture(DataOut& out, const std::string& file, std::uint32_t baseColor) {
    // 128 × 128: the wheel's face as a disc in u 0…0.75 (a 96 × 128 ellipse the disc maps onto), the
    // rubber for the rims in the right strip.
    Canvas c(128, 128);
    Rgba base = Hex(baseColor);
    c.Map([&](int x, int y, Rgba) {
        float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        if (fx > 96.0f) return Scale(Hex(0x23211E), 0.9f + 0.2f * Fbm2(fx * 0.3f, fy * 0.3f, 2, 401));
        float dx = (fx - 48.0f) / 48.0f, dy = (fy - 64.0f) / 64.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        float ang = std::atan2(dy, dx);
        Rgba col;
        if (r > 0.82f)
            col = Hex(0x23211E); // tyre
        else if (r > 0.74f)
            col = Scale(base, 0.7f);
        else {
            // Dished steel with eight lightening holes and a bolted hub.
            float dish = 0.85f + 0.15f * r;
            col = Scale(base, dish);
            float hole = std::fabs(std::remainder(ang, kPi / 4)) * r;
            if (r > 0.42f && r < 0.62f && hole < 0.07f) col = Hex(0x141310);
            if (r < 0.26f) col = Scale(base, 1.1f);
            float bolt = std::fabs(std::remainder(ang + kPi / 8, kPi / 3)) * r;
            if (r > 0.14f && r < 0.2f && bolt < 0.03f) col = Hex(0xC8C4B0);
        }
        return col;
    });
    out.Png("xfile/Texture/" + file, c, true);
}

void MakeCamoTexture(DataOut& out, const std::string& file, std::uint32_t base, std::uint32_t dark,
                     std::uint32_t light, std::uint32_t seed, float stripes) {
    // 256 × 256, tiling: blotches from periodic noise, worn edges, a little dust.
    Canvas c(256, 256);
    c.Map([&](int x, int y, Rgba) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        float n1 = Fbm2(fx, fy, 4, seed, 4);
        float n2 = Fbm2(fx + 7.3f, fy + 3.1f, 4, seed + 1, 4);
        float grain = Fbm2(fx * 8.0f, fy * 8.0f, 2, seed + 2, 32);
        float band = stripes > 0 ? std::sin((fx + fy * 0.35f + 0.6f * n2) * kPi * stripes) : -1.0f;
        Rgba col = Hex(base);
        col = Mix(col, Hex(dark), SmoothStep(0.52f, 0.56f, n1) * 0.9f);
        col = Mix(col, Hex(light), SmoothStep(0.58f, 0.62f, n2) * 0.8f);
        if (stripes > 0) col = Mix(col, Hex(dark), SmoothStep(0.55f, 0.7f, band) * 0.85f);
        col = Scale(col, 0.9f + 0.2f * grain);
        col = Mix(col, Hex(0xA89070), 0.12f * SmoothStep(0.4f, 0.8f, grain));
        return col;
    });
    out.Png("xfile/Texture/" + file, c, true);
}

void MakeSteelTexture(DataOut& out, const std::string& file, std::uint32_t color, std::uint32_t seed) {
    Canvas c(64, 64);
    c.Map([&](int x, int y, Rgba) {
        float u = static_cast<float>(x) / 16.0f, v = static_cast<float>(y) / 16.0f;
        float n = Fbm2(u, v, 3, seed, 4), g = Fbm2(u * 4, v * 4, 2, seed + 1, 16);
        return Scale(Hex(color), 0.85f + 0.2f * n + 0.08f * (g - 0.5f));
    });
    out.Png("xfile/Texture/" + file, c, true);
}

} // namespace datagen
