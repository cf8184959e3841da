// The player's and the support tanks' model: hull, turret, barrel, tracks and the wheel pair, the hull's
// burnt-out variant, and the shell. An olive, rounded design, told apart from the enemies' grey wedges.
//
// Origins as the tank parts place them: the hull's origin 0.4 above the ground (the track's outer face
// at y −0.4); the turret turns about the hull origin's vertical axis; the barrel's origin is its pivot,
// drawn 0.84 above the hull origin, pointing along +z; the wheel mesh's origin is on the axle.
#include "enclosed_volume.h"
#include "generators.h"
#include "models_common.h"
#include "xfile_writer.h"

namespace datagen {
namespace {

const char* const kDir = "xfile/Model/Tanks/";
// The wheels are seen closest of all in the mission's opening shots and the garage.
constexpr int kWheelSegments = 20;
// The view from behind the tank, the mission's opening shots and the garage's turntable all look at the
// tank from a few units off and above its deck, from any side.
constexpr float kViewDistance = 6.0f, kViewHeight = 2.0f;
// The gunner's eye in the barrel's frame: 0.3 to its left, 0.2 over its axis, 1.4 ahead of its pivot
// (up to 0.3 further while the gun recoils). There the barrel fills a good part of the screen.
constexpr Vec3 kGunnerEye{-0.3f, 0.2f, 1.4f};

// The upper hull's side view (z, y), across the full width over the tracks: the fenders hide the tracks'
// top run and the upper half of their end arcs.
const std::vector<std::array<float, 2>> kUpperHull = {{-1.74f, 0.3f}, {1.86f, 0.3f},   {2.02f, 0.4f},
                                                      {1.42f, 0.62f}, {-1.56f, 0.62f}, {-1.8f, 0.44f}};
constexpr float kUpperHullHalfWidth = 1.1f;

Mesh Hull(const std::string& texture) {
    Mesh m;
    int body = m.AddMaterial(LitMaterial("Hull", texture));
    int dark = m.AddMaterial(LitMaterial("HullDetail", "tank_steel.png", 0.3f, 0.15f, 12.0f));
    const float s = 0.5f; // camouflage repeats every 2 units
    // Lower hull between the tracks, with a sloped lower glacis.
    m.ExtrudeX({{-1.6f, -0.2f}, {1.42f, -0.2f}, {1.86f, 0.3f}, {-1.74f, 0.3f}}, -0.6f, 0.6f, body, s);
    // Upper hull over the tracks: upper glacis, flat deck, sloped rear plate.
    m.ExtrudeX(kUpperHull, -kUpperHullHalfWidth, kUpperHullHalfWidth, body, s);
    // Engine deck: a raised grille plate and two exhausts at the back.
    m.Box({-0.62f, 0.62f, -1.45f}, {0.62f, 0.68f, -0.72f}, dark, 2.0f);
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        m.Box({x - 0.1f, 0.68f, -1.4f}, {x + 0.1f, 0.7f, -0.78f}, body, s);
    for (float x : {-0.7f, 0.7f})
        m.Cylinder({x, 0.5f, -1.82f}, {x, 0.5f, -1.9f}, 0.07f, 10, dark, Ends::Both,
                   {0.3f, 0.4f, 0.45f, 0.6f});
    // Driver's hatch and vision block on the glacis.
    m.Loft({{0.18f, 1.02f}, {0.58f, 1.02f}, {0.58f, 1.36f}, {0.18f, 1.36f}}, 0.62f,
           {{0.22f, 1.06f}, {0.54f, 1.06f}, {0.54f, 1.3f}, {0.22f, 1.3f}}, 0.67f, body, s);
    // Headlights and stowage bins on the fenders.
    for (float x : {-0.9f, 0.9f}) {
        m.Cylinder({x, 0.66f, 1.44f}, {x, 0.66f, 1.56f}, 0.06f, 10, dark, Ends::Both,
                   {0.3f, 0.4f, 0.45f, 0.6f});
        m.Box({x - 0.14f, 0.62f, -0.5f}, {x + 0.14f, 0.8f, 0.2f}, body, s);
    }
    // Tow hooks.
    for (float x : {-0.4f, 0.4f}) m.Box({x - 0.05f, 0.05f, 1.78f}, {x + 0.05f, 0.15f, 1.92f}, dark, 2.0f);
    m.FacingFirst(EyesAround(kViewDistance, kViewHeight));
    return m;
}

Mesh Turret() {
    Mesh m;
    int body = m.AddMaterial(LitMaterial("Turret", "tank_camo.png"));
    int dark = m.AddMaterial(LitMaterial("TurretDetail", "tank_steel.png", 0.3f, 0.15f, 12.0f));
    const float s = 0.5f;
    // Turret ring, then a rounded, sloped cast turret (faceted: ten sides). The ring's ends lie inside
    // the hull and the turret, as does the cupola's foot; the hatch's underside lies on the cupola's top.
    m.Cylinder({0, 0.6f, 0}, {0, 0.68f, 0}, 0.78f, 20, dark, Ends::None);
    std::vector<std::array<float, 2>> lower, upper;
    const float lowerR[10][2] = {{0.0f, 1.0f},    {0.62f, 0.82f}, {0.9f, 0.3f},     {0.92f, -0.35f},
                                 {0.72f, -0.95f}, {0.0f, -1.12f}, {-0.72f, -0.95f}, {-0.92f, -0.35f},
                                 {-0.9f, 0.3f},   {-0.62f, 0.82f}};
    for (const auto& p : lowerR) {
        lower.push_back({p[0], p[1]});
        upper.push_back({p[0] * 0.8f, p[1] * 0.82f - 0.06f});
    }
    m.Loft(lower, 0.66f, upper, 1.04f, body, s);
    // Gun mantlet: tall enough to cover the barrel's root up to its highest elevation.
    m.Loft({{-0.3f, 0.82f}, {0.3f, 0.82f}, {0.3f, 1.14f}, {-0.3f, 1.14f}}, 0.7f,
           {{-0.26f, 0.82f}, {0.26f, 0.82f}, {0.26f, 1.1f}, {-0.26f, 1.1f}}, 1.16f, body, s);
    // Commander's cupola with its hatch, the loader's hatch, the antenna.
    m.Cylinder({-0.34f, 1.0f, -0.3f}, {-0.34f, 1.16f, -0.3f}, 0.22f, 14, body, Ends::End,
               {0.3f, 0.4f, 0.45f, 0.6f});
    m.Cylinder({-0.34f, 1.16f, -0.3f}, {-0.34f, 1.2f, -0.3f}, 0.17f, 14, dark, Ends::End,
               {0.3f, 0.4f, 0.45f, 0.6f});
    m.Box({0.18f, 1.0f, -0.5f}, {0.5f, 1.07f, -0.18f}, body, s);
    m.Cylinder({0.55f, 1.0f, -0.8f}, {0.55f, 2.2f, -0.86f}, 0.012f, 4, dark, Ends::None);
    // Smoke dischargers on both cheeks.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 3; ++i) {
            float z = 0.42f - 0.12f * static_cast<float>(i);
            m.Cylinder({side * 0.66f, 0.92f, z}, {side * 0.86f, 0.98f, z + 0.05f}, 0.045f, 8, dark,
                       Ends::Both, {0.3f, 0.4f, 0.45f, 0.6f});
        }
    // Stowage bustle at the rear.
    m.Box({-0.6f, 0.72f, -1.26f}, {0.6f, 0.96f, -0.98f}, body, s);
    m.FacingFirst(EyesAround(kViewDistance, kViewHeight));
    return m;
}

Mesh Barrel() {
    Mesh m;
    int steel = m.AddMaterial(LitMaterial("Barrel", "tank_camo.png", 0.3f, 0.35f, 32.0f));
    int dark = m.AddMaterial(LitMaterial("Muzzle", "tank_steel.png", 0.25f, 0.3f, 24.0f));
    // From the mantlet's root forward; the sleeve hides the root when the gun recoils.
    // Slim: the gunner's camera sits just above and left of it and looks along it.
    m.Cylinder({0, 0, 0.8f}, {0, 0, 1.45f}, 0.1f, 14, steel);
    m.Cylinder({0, 0, 1.45f}, {0, 0, 3.55f}, 0.056f, 14, steel, Ends::None, {0, 0, 1, 1}, 4.0f);
    m.Cylinder({0, 0, 2.3f}, {0, 0, 2.6f}, 0.075f, 14, steel); // fume extractor
    m.Cylinder({0, 0, 3.42f}, {0, 0, 3.62f}, 0.07f, 14, dark); // muzzle
    m.FacingFirst({kGunnerEye});
    return m;
}

Mesh Tracks() {
    Mesh m;
    int tread = m.AddMaterial(LitMaterial("Track", "tank_track.png", 0.34f, 0.3f, 16.0f));
    AddTrackLoop(m, kTrackX, tread);
    AddTrackLoop(m, -kTrackX, tread);
    EraseEnclosed(m, {EnclosedVolume::Extrusion(kUpperHull, -kUpperHullHalfWidth, kUpperHullHalfWidth)});
    m.FacingFirst(EyesAround(kViewDistance, kViewHeight));
    return m;
}

Mesh WheelPair() {
    Mesh m;
    int wheel = m.AddMaterial(LitMaterial("Wheel", "tank_wheel.png", 0.32f, 0.2f, 16.0f));
    AddRoadWheel(m, kTrackX, 0, 0, wheel, kWheelSegments);
    AddRoadWheel(m, -kTrackX, 0, 0, wheel, kWheelSegments);
    m.FacingFirst(EyesAround(kViewDistance, kViewHeight));
    return m;
}

Mesh Shell() {
    // A tracer round: the material glows, so it shows in flight against sand and sky alike.
    Mesh m;
    Material tracer = LitMaterial("Tracer", "shell.png", 0.9f, 0.6f, 40.0f);
    tracer.er = 1.0f;
    tracer.eg = 0.78f;
    tracer.eb = 0.45f;
    int mat = m.AddMaterial(tracer);
    m.Cylinder({0, 0, -0.28f}, {0, 0, 0.22f}, 0.07f, 12, mat);
    m.Cone({0, 0, 0.22f}, {0, 0, 0.5f}, 0.07f, 12, mat);
    return m;
}

void MakeShellTexture(DataOut& out) {
    Canvas c(64, 64);
    c.Map([](int, int y, Rgba) {
        float t = static_cast<float>(y) / 63.0f;
        Rgba brass = Mix(Hex(0xFFE6A0), Hex(0xD9A040), t);
        return y > 52 ? Hex(0xFF7040) : brass;
    });
    out.Png("xfile/Texture/shell.png", c, true);
}

void MakeBurntTexture(DataOut& out) {
    Canvas c(256, 256);
    c.Map([](int x, int y, Rgba) {
        float fx = static_cast<float>(x) / 64.0f, fy = static_cast<float>(y) / 64.0f;
        float n = Fbm2(fx, fy, 5, 421, 4), r = Fbm2(fx * 2 + 3, fy * 2 + 1, 3, 422, 8);
        Rgba soot = Mix(Hex(0x121010), Hex(0x3A322C), n);
        return Mix(soot, Hex(0x6A3418), SmoothStep(0.55f, 0.75f, r) * 0.7f);
    });
    out.Png("xfile/Texture/tank_burnt.png", c, true);
}

} // namespace

void MakeTankModels(DataOut& out) {
    MakeCamoTexture(out, "tank_camo.png", 0x5F6639, 0x3F4526, 0x8A8558, 411, 0.0f);
    MakeTrackTexture(out, "tank_track.png", 412);
    MakeWheelTexture(out, "tank_wheel.png", 0x5A6036);
    MakeShellTexture(out);
    MakeSteelTexture(out, "tank_steel.png", 0x3A3E2C, 413);
    MakeBurntTexture(out);
    std::string dir = kDir;
    WriteXFile(out, dir + "tank_body.x", Hull("tank_camo.png"), "TankBody");
    WriteXFile(out, dir + "tank_body_c.x", Hull("tank_burnt.png"), "TankBodyBurnt");
    WriteXFile(out, dir + "tank_top.x", Turret(), "TankTop");
    WriteXFile(out, dir + "tank_mazle.x", Barrel(), "TankMazle");
    WriteXFile(out, dir + "tank_belt.x", Tracks(), "TankBelt");
    WriteXFile(out, dir + "tank_wheel.x", WheelPair(), "TankWheel");
    WriteXFile(out, dir + "tank_ammo.x", Shell(), "TankAmmo");
}

} // namespace datagen
