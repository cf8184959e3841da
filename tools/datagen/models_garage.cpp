// The garage: a hangar around the origin, where the player's tank stands on a turntable plate, its big
// door open on the desert at dusk (the side the garage camera faces first). The camera circles the
// origin at 6.4 units, so nothing stands within 8 units of it.
//
// The game draws the model translated by (1, −2.2, 0): it is built here in world coordinates (the floor
// at y −0.4) and shifted by (−1, 2.2, 0) before it is written.
#include "generators.h"
#include "models_common.h"
#include "panel_style.h"
#include "worded.h"
#include "xfile_writer.h"

namespace datagen {
namespace {

constexpr float kFloor = -0.4f;
constexpr float kHalf = 14.0f; // the hall runs from −14 to 14 in x and z
constexpr float kRoof = 9.0f;
constexpr float kDoorHalf = 8.5f, kDoorTop = 6.8f;
// The garage camera's orbit: it circles the origin 5.88 off its axis, 2.56 up, the only place the hall is
// ever seen from.
constexpr float kOrbitRadius = 5.88f, kOrbitHeight = 2.56f;

// Leaves out the faces that turn their back to every point of the camera's orbit: the walls' outer
// sides, the undersides of what stands on the floor, the tops of what is above the camera. Each belongs
// to a closed solid whose near faces hide it, but a software rasteriser would still pay for it.
void EraseUnseenFromOrbit(Mesh& m) {
    m.EraseTriangles([](const Vertex& a, const Vertex& b, const Vertex& c) {
        Vec3 n = Cross(b.p - a.p, c.p - a.p);
        if (Dot(n, a.n + b.n + c.n) < 0) n = n * -1.0f;
        n = Normalize(n);
        // The orbit point farthest in front of the face's plane, with a hair to spare.
        float front = kOrbitRadius * std::sqrt(n.x * n.x + n.z * n.z) + n.y * kOrbitHeight - Dot(n, a.p);
        return front < -1e-3f;
    });
}

// The sign on the back wall, with the unit's name in the language the pictures are made in.
void MakeSign(DataOut& out) {
    Canvas sign(512, 128, Hex(0x2A2E26));
    PanelOptions po;
    po.chamfer = 10;
    po.seed = 607;
    MetalPanel(sign, 0, 0, 512, 128, po);
    TextStyle big;
    big.size = 56;
    big.bold = 2.0f;
    big.slant = 0.15f;
    big.tracking = 6;
    TextLook look = HeaderLook();
    look.bevel = 2.0f;
    DrawText(sign, "VELKARO", big, look, 290, 52, HAlign::Center, VAlign::Middle);
    TextStyle small;
    small.size = 18;
    small.tracking = 10;
    DrawWord(out, sign, "garage.sign", small, LabelLook(), 290, 102, HAlign::Center, VAlign::Middle,
             {116, 88, 504, 120});
    std::vector<Point> star;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = (i & 1) ? 18.0f : 44.0f;
        star.push_back({64 + r * std::cos(a), 66 + r * std::sin(a)});
    }
    sign.FillPolygon(star, palette::kAmber);
    out.Png("xfile/Texture/garage_sign.png", sign, true);
}

void MakeGarageTextures(DataOut& out) {
    Canvas floor(256, 256);
    floor.Map([](int x, int y, Rgba) {
        float u = static_cast<float>(x) / 256.0f, v = static_cast<float>(y) / 256.0f;
        float n = Fbm2(u * 8, v * 8, 4, 601, 8), stain = Fbm2(u * 2 + 0.5f, v * 2, 3, 602, 2);
        Rgba c = Scale(Hex(0x8A8678), 0.82f + 0.2f * n);
        c = Mix(c, Hex(0x3A3630), SmoothStep(0.6f, 0.8f, stain) * 0.5f);
        // Expansion joints at the tile's edges: a grid of slabs.
        if (x < 2 || y < 2) c = Scale(c, 0.6f);
        return c;
    });
    out.Png("xfile/Texture/garage_floor.png", floor, true);

    Canvas wall(256, 256);
    wall.Map([](int x, int y, Rgba) {
        float u = static_cast<float>(x) / 256.0f, v = static_cast<float>(y) / 256.0f;
        float rib = 0.5f + 0.5f * std::sin(u * 2 * kPi * 8); // corrugation
        float n = Fbm2(u * 4, v * 4, 4, 603, 4);
        Rgba c = Scale(Hex(0x5E6656), 0.75f + 0.25f * rib + 0.12f * (n - 0.5f));
        c = Mix(c, Hex(0x6A4A30),
                SmoothStep(0.62f, 0.8f, Fbm2(u * 3, v * 6, 3, 604, 3)) * 0.4f); // rust streaks
        return c;
    });
    out.Png("xfile/Texture/garage_wall.png", wall, true);

    Canvas plate(256, 256);
    plate.Map([](int x, int y, Rgba) {
        float dx = (static_cast<float>(x) + 0.5f) / 128.0f - 1.0f,
              dy = (static_cast<float>(y) + 0.5f) / 128.0f - 1.0f;
        float r = std::sqrt(dx * dx + dy * dy);
        float ang = std::atan2(dy, dx);
        Rgba steel = Scale(Hex(0x5A5E58), 0.85f + 0.15f * Fbm2(dx * 6 + 9, dy * 6 + 9, 3, 605));
        // Tread-plate diamonds, and a ring of hazard paint at the rim.
        float d = std::fabs(std::sin((dx + dy) * 40.0f)) * std::fabs(std::sin((dx - dy) * 40.0f));
        steel = Scale(steel, 0.92f + 0.16f * SmoothStep(0.6f, 0.9f, d));
        if (r > 0.88f && r < 0.96f) {
            float stripe = std::fmod(ang / (2 * kPi) * 48.0f + 100.0f, 2.0f);
            steel = stripe < 1.0f ? Hex(0xD8A028) : Hex(0x1E1E1A);
        }
        if (r > 0.97f) steel = Hex(0x2A2C28);
        return steel;
    });
    out.Png("xfile/Texture/garage_plate.png", plate, true);

    Canvas crate(128, 128);
    crate.Map([](int x, int y, Rgba) {
        float u = static_cast<float>(x) / 128.0f, v = static_cast<float>(y) / 128.0f;
        float n = Fbm2(u * 4, v * 16, 3, 606, 4);
        Rgba c = Scale(Hex(0x5C6238), 0.8f + 0.25f * n);
        if (x < 8 || x > 119 || y < 8 || y > 119) c = Scale(c, 0.7f); // frame boards
        if (std::fabs(u - v) < 0.05f || std::fabs(u + v - 1.0f) < 0.05f) c = Scale(c, 0.75f);
        return c;
    });
    TextStyle st;
    st.size = 18;
    st.bold = 1.0f;
    DrawText(crate, "AMMO", st, Solid(Hex(0xE0D8B0, 0.85f)), 64, 64, HAlign::Center, VAlign::Middle);
    out.Png("xfile/Texture/garage_crate.png", crate, true);

    out.Png("xfile/Texture/garage_apron.png", DesertSand(5, 0), true);
    MakeSteelTexture(out, "garage_steel.png", 0x4A4E44, 608);
}

Mesh Garage() {
    Mesh m;
    // Materials are drawn in this order: what stands on the floor and before the walls comes first, so
    // the floor and walls behind it fail the depth test there; the desert outside the door comes last.
    int plate = m.AddMaterial(LitMaterial("Plate", "garage_plate.png", 0.5f, 0.3f, 24.0f));
    int crate = m.AddMaterial(LitMaterial("Crate", "garage_crate.png", 0.45f, 0.05f, 6.0f));
    int steel = m.AddMaterial(LitMaterial("Steel", "garage_steel.png", 0.4f, 0.3f, 20.0f));
    Material lampMat = LitMaterial("Lamp", "shell.png", 1.0f, 0.0f, 1.0f);
    int lamp = m.AddMaterial(lampMat);
    int sign = m.AddMaterial(LitMaterial("Sign", "garage_sign.png", 0.6f, 0.2f, 16.0f));
    Material inside = LitMaterial("Floor", "garage_floor.png", 0.5f, 0.1f, 8.0f);
    int floor = m.AddMaterial(inside);
    int wall = m.AddMaterial(LitMaterial("Wall", "garage_wall.png", 0.45f, 0.1f, 8.0f));
    int sand = m.AddMaterial(LitMaterial("Apron", "garage_apron.png", 0.85f, 0.0f, 1.0f));

    // Floor (4 units per slab) and the turntable plate under the tank.
    m.Polygon(
        {{-kHalf, kFloor, -kHalf}, {kHalf, kFloor, -kHalf}, {kHalf, kFloor, kHalf}, {-kHalf, kFloor, kHalf}},
        floor, 0.25f, {0, 1, 0});
    m.Cylinder({0, kFloor, 0}, {0, kFloor + 0.015f, 0}, 3.2f, 40, plate, Ends::Both, {0, 0, 1, 1});
    // The desert outside the door, far enough to hide the lower half of the sky.
    m.Polygon({{-700, kFloor - 0.05f, -kHalf},
               {700, kFloor - 0.05f, -kHalf},
               {700, kFloor - 0.05f, -700},
               {-700, kFloor - 0.05f, -700}},
              sand, 1.0f / 16.0f, {0, 1, 0});
    m.Polygon({{-700, kFloor - 0.05f, -kHalf},
               {-kHalf, kFloor - 0.05f, -kHalf},
               {-kHalf, kFloor - 0.05f, 700},
               {-700, kFloor - 0.05f, 700}},
              sand, 1.0f / 16.0f, {0, 1, 0});
    m.Polygon({{kHalf, kFloor - 0.05f, -kHalf},
               {700, kFloor - 0.05f, -kHalf},
               {700, kFloor - 0.05f, 700},
               {kHalf, kFloor - 0.05f, 700}},
              sand, 1.0f / 16.0f, {0, 1, 0});
    m.Polygon({{-kHalf, kFloor - 0.05f, kHalf},
               {kHalf, kFloor - 0.05f, kHalf},
               {kHalf, kFloor - 0.05f, 700},
               {-kHalf, kFloor - 0.05f, 700}},
              sand, 1.0f / 16.0f, {0, 1, 0});
    // Walls (their inner faces lit from inside), the door opening in the −z wall.
    const float t = 0.3f, s = 0.25f;
    m.Box({-kHalf - t, kFloor, kHalf}, {kHalf + t, kRoof, kHalf + t}, wall, s);
    m.Box({-kHalf - t, kFloor, -kHalf}, {-kHalf, kRoof, kHalf}, wall, s);
    m.Box({kHalf, kFloor, -kHalf}, {kHalf + t, kRoof, kHalf}, wall, s);
    m.Box({-kHalf - t, kFloor, -kHalf - t}, {-kDoorHalf, kRoof, -kHalf}, wall, s);
    m.Box({kDoorHalf, kFloor, -kHalf - t}, {kHalf + t, kRoof, -kHalf}, wall, s);
    m.Box({-kDoorHalf, kDoorTop, -kHalf - t}, {kDoorHalf, kRoof, -kHalf}, wall, s);
    // The rolled-up door above the opening and its frame.
    m.Cylinder({-kDoorHalf, kDoorTop + 0.5f, -kHalf + 0.5f}, {kDoorHalf, kDoorTop + 0.5f, -kHalf + 0.5f},
               0.5f, 16, steel);
    for (float x : {-kDoorHalf, kDoorHalf})
        m.Box({x - 0.25f, kFloor, -kHalf - 0.2f}, {x + 0.25f, kDoorTop, -kHalf + 0.3f}, steel, 1.0f);
    // Roof, trusses and lamps.
    m.Box({-kHalf - t, kRoof, -kHalf - t}, {kHalf + t, kRoof + 0.3f, kHalf + t}, wall, s);
    for (int i = -3; i <= 3; ++i) {
        float z = 4.0f * static_cast<float>(i);
        m.Box({-kHalf, kRoof - 0.6f, z - 0.15f}, {kHalf, kRoof, z + 0.15f}, steel, 1.0f);
        if (i % 2 == 0)
            for (float x : {-6.0f, 6.0f}) {
                m.Box({x - 0.6f, kRoof - 1.0f, z - 0.25f}, {x + 0.6f, kRoof - 0.6f, z + 0.25f}, steel, 1.0f);
                m.Box({x - 0.5f, kRoof - 1.04f, z - 0.2f}, {x + 0.5f, kRoof - 1.0f, z + 0.2f}, lamp, 1.0f);
            }
    }
    // Pillars along the side walls.
    for (int i = -2; i <= 2; ++i)
        for (float x : {-kHalf + 0.3f, kHalf - 0.3f}) {
            float z = 5.5f * static_cast<float>(i);
            m.Box({x - 0.3f, kFloor, z - 0.3f}, {x + 0.3f, kRoof, z + 0.3f}, steel, 1.0f);
        }
    // The unit's sign on the back wall.
    {
        // Seen from inside, looking toward +z, +x is on the right (the world is left-handed), so the
        // picture runs left to right toward +x and reads as it is drawn.
        const float z = kHalf - 0.02f;
        const float corners[4][4] = {{5, 6.7f, 1, 0}, {-5, 6.7f, 0, 0}, {-5, 4.2f, 0, 1}, {5, 4.2f, 1, 1}};
        std::uint32_t idx[4];
        for (int i = 0; i < 4; ++i) {
            Vertex v;
            v.p = {corners[i][0], corners[i][1], z};
            v.n = {0, 0, -1};
            v.u = corners[i][2];
            v.v = corners[i][3];
            idx[i] = m.AddVertex(v);
        }
        m.AddTriangle(idx[0], idx[1], idx[2], sign);
        m.AddTriangle(idx[0], idx[2], idx[3], sign);
    }
    // Stores along the walls: crates, drums, a workbench.
    const float crates[][4] = {{-11.5f, 9.5f, 1.2f, 0}, {-10.2f, 9.5f, 1.2f, 0},  {-11.5f, 9.5f, 1.2f, 1},
                               {-11.2f, 7.8f, 1.0f, 0}, {11.0f, -9.0f, 1.2f, 0},  {11.0f, -10.4f, 1.2f, 0},
                               {11.0f, -9.6f, 1.2f, 1}, {-11.0f, -10.5f, 1.1f, 0}};
    for (const auto& c : crates) {
        float h = c[2], y0 = kFloor + c[3] * h;
        m.Box({c[0] - h / 2, y0, c[1] - h / 2}, {c[0] + h / 2, y0 + h, c[1] + h / 2}, crate, 1.0f / h);
    }
    for (int i = 0; i < 5; ++i) {
        float x = 10.0f + 0.9f * static_cast<float>(i % 3), z = 9.0f + 0.9f * static_cast<float>(i / 3);
        m.Cylinder({x, kFloor, z}, {x, kFloor + 1.2f, z}, 0.4f, 14, steel);
    }
    m.Box({-4.0f, kFloor, 12.6f}, {4.0f, kFloor + 1.0f, 13.6f}, steel, 1.0f);
    m.Box({-4.0f, kFloor + 1.0f, 12.4f}, {4.0f, kFloor + 1.1f, 13.8f}, crate, 0.5f);
    EraseUnseenFromOrbit(m);
    m.Translate({-1.0f, 2.2f, 0.0f});
    return m;
}

} // namespace

void MakeGarageModel(DataOut& out) {
    MakeGarageTextures(out);
    WriteXFile(out, "xfile/Model/Garage/Garage.x", Garage(), "Garage");
}

void MakeGarageWords(DataOut& out) {
    MakeSign(out);
}

} // namespace datagen
