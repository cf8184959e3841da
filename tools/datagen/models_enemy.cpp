// The enemy tank: a low grey wedge with side skirts and a red recognition band, its tracks and road
// wheels part of the hull (the enemy's hull mesh carries them), an angular turret with a long bustle and
// a long gun with a muzzle brake. Origins as the player's parts: the turret about the hull origin's
// vertical axis, the barrel's pivot 0.84 above the hull origin.
#include "enclosed_volume.h"
#include "generators.h"
#include "models_common.h"
#include "xfile_writer.h"

namespace datagen {
namespace {

const char* const kDir = "xfile/Model/Tanks/";

// The upper hull's side view (z, y) over the tracks, and the side skirts' (their lower edge at y 0.02).
const std::vector<std::array<float, 2>> kUpperHull = {{-1.82f, 0.26f}, {2.05f, 0.26f},  {2.22f, 0.31f},
                                                      {0.6f, 0.56f},   {-1.62f, 0.56f}, {-1.86f, 0.38f}};
constexpr float kUpperHullHalfWidth = 1.06f;
const std::vector<std::array<float, 2>> kSkirt = {
    {-1.62f, 0.02f}, {1.72f, 0.02f}, {1.98f, 0.3f}, {1.9f, 0.5f}, {-1.7f, 0.5f}};
constexpr float kSkirtInner = 1.07f, kSkirtOuter = 1.14f;

// What the hull closes off around the running gear. Above the skirts' lower edge the wheels sit in a box
// walled by the skirt, the lower hull, the upper hull over them and the track's end arcs (its top stays
// under the glacis). The upper hull is solid out to the skirts: the tracks' top run lies inside it,
// apart from a hair-wide slit between hull and skirt.
std::vector<EnclosedVolume> WheelCover() {
    std::vector<EnclosedVolume> cover;
    for (float side : {-1.0f, 1.0f}) {
        float x0 = side * 0.6f, x1 = side * kSkirtOuter;
        cover.push_back(
            EnclosedVolume::Box({std::min(x0, x1), 0.02f, -1.62f}, {std::max(x0, x1), 0.387f, 1.72f}));
    }
    return cover;
}

EnclosedVolume TrackCover() {
    return EnclosedVolume::Extrusion(kUpperHull, -kSkirtInner, kSkirtInner);
}

Mesh EnemyHull() {
    Mesh m;
    int body = m.AddMaterial(LitMaterial("EnemyHull", "etank_camo.png"));
    int mark = m.AddMaterial(LitMaterial("EnemyMark", "etank_mark.png", 0.45f, 0.2f, 16.0f));
    int tread = m.AddMaterial(LitMaterial("EnemyTrack", "tank_track.png", 0.34f, 0.3f, 16.0f));
    int wheel = m.AddMaterial(LitMaterial("EnemyWheel", "etank_wheel.png", 0.32f, 0.2f, 16.0f));
    const float s = 0.5f;
    m.ExtrudeX({{-1.7f, -0.18f}, {1.45f, -0.18f}, {2.05f, 0.26f}, {-1.82f, 0.26f}}, -0.6f, 0.6f, body, s);
    // A long, shallow glacis rising to a flat deck: the wedge that marks the enemy at a distance.
    m.ExtrudeX(kUpperHull, -kUpperHullHalfWidth, kUpperHullHalfWidth, body, s);
    // Side skirts over the upper run, with the red band along them.
    for (float side : {-1.0f, 1.0f}) {
        float x0 = side * kSkirtInner, x1 = side * kSkirtOuter;
        m.ExtrudeX(kSkirt, std::min(x0, x1), std::max(x0, x1), body, s);
        m.Box({std::min(x0, x1) - 0.005f, 0.3f, -1.5f}, {std::max(x0, x1) + 0.005f, 0.4f, 1.75f}, mark, 1.0f);
    }
    // Engine louvres and the exhaust.
    for (int i = 0; i < 5; ++i) {
        float z = -1.5f + 0.16f * static_cast<float>(i);
        m.Box({-0.7f, 0.56f, z}, {0.7f, 0.6f, z + 0.08f}, body, s);
    }
    m.Box({-0.9f, 0.36f, -1.95f}, {-0.5f, 0.5f, -1.84f},
          m.AddMaterial(LitMaterial("EnemyDetail", "etank_steel.png", 0.3f, 0.2f, 16.0f)), 2.0f);
    // The running gear: the same loops and wheels as any tank, fixed in place, without what the hull
    // and skirts close off. Enemies are only ever seen across the battlefield: fewer wheel segments.
    Mesh tracks, wheels;
    tread = tracks.AddMaterial(m.Materials()[static_cast<std::size_t>(tread)]);
    wheel = wheels.AddMaterial(m.Materials()[static_cast<std::size_t>(wheel)]);
    AddTrackLoop(tracks, kTrackX, tread);
    AddTrackLoop(tracks, -kTrackX, tread);
    EraseEnclosed(tracks, {TrackCover()});
    for (int i = 0; i < 6; ++i) {
        float z = 0.44f * static_cast<float>(i) - 0.9f;
        AddRoadWheel(wheels, kTrackX, kAxleY, z, wheel, 12);
        AddRoadWheel(wheels, -kTrackX, kAxleY, z, wheel, 12);
    }
    EraseEnclosed(wheels, WheelCover());
    m.Append(tracks);
    m.Append(wheels);
    return m;
}

Mesh EnemyTurret() {
    Mesh m;
    int body = m.AddMaterial(LitMaterial("EnemyTurret", "etank_camo.png"));
    int mark = m.AddMaterial(LitMaterial("EnemyMark", "etank_mark.png", 0.45f, 0.2f, 16.0f));
    int dark = m.AddMaterial(LitMaterial("EnemyDetail", "etank_steel.png", 0.3f, 0.2f, 16.0f));
    const float s = 0.5f;
    // The turret ring: its foot on the deck, its top inside the turret.
    m.Cylinder({0, 0.56f, 0}, {0, 0.62f, 0}, 0.74f, 20, dark, Ends::None);
    // A flat hexagonal turret, pointed at the front, long at the back.
    std::vector<std::array<float, 2>> lower = {{0.0f, 1.3f},    {0.72f, 0.78f},   {0.88f, -0.55f},
                                               {0.62f, -1.42f}, {-0.62f, -1.42f}, {-0.88f, -0.55f},
                                               {-0.72f, 0.78f}};
    std::vector<std::array<float, 2>> band, upper;
    for (const auto& p : lower) {
        band.push_back({p[0] * 1.02f, p[1] * 1.02f});
        upper.push_back({p[0] * 0.82f, p[1] * 0.88f - 0.05f});
    }
    m.Loft(lower, 0.6f, lower, 0.76f, body, s);
    m.Loft(band, 0.76f, band, 0.84f, mark, 1.0f);
    m.Loft(lower, 0.84f, upper, 0.98f, body, s);
    // Sight head, machine gun, and the tall whip antennas.
    m.Box({0.26f, 0.98f, 0.0f}, {0.5f, 1.16f, 0.26f}, dark, 2.0f);
    m.Box({0.3f, 1.1f, 0.26f}, {0.46f, 1.14f, 0.3f}, mark, 2.0f);
    m.Box({-0.42f, 0.98f, -0.1f}, {-0.3f, 1.08f, 0.3f}, dark, 2.0f);
    m.Cylinder({-0.36f, 1.04f, 0.3f}, {-0.36f, 1.04f, 0.75f}, 0.02f, 6, dark, Ends::None);
    for (float x : {-0.5f, 0.5f})
        m.Cylinder({x, 0.98f, -1.2f}, {x, 2.5f, -1.32f}, 0.012f, 4, dark, Ends::None);
    return m;
}

Mesh EnemyBarrel() {
    Mesh m;
    int steel = m.AddMaterial(LitMaterial("EnemyBarrel", "etank_camo.png", 0.3f, 0.35f, 32.0f));
    int dark = m.AddMaterial(LitMaterial("EnemyBrake", "etank_steel.png", 0.28f, 0.3f, 24.0f));
    m.Loft({{-0.2f, 0.85f}, {0.2f, 0.85f}, {0.2f, 1.35f}, {-0.2f, 1.35f}}, -0.16f,
           {{-0.16f, 0.85f}, {0.16f, 0.85f}, {0.16f, 1.3f}, {-0.16f, 1.3f}}, 0.16f, steel, 0.5f);
    m.Cylinder({0, 0, 1.3f}, {0, 0, 3.9f}, 0.066f, 14, steel, Ends::None, {0, 0, 1, 1}, 5.0f);
    for (float z : {1.9f, 2.7f}) m.Cylinder({0, 0, z}, {0, 0, z + 0.18f}, 0.085f, 14, dark);
    m.Box({-0.13f, -0.08f, 3.86f}, {0.13f, 0.08f, 4.16f}, dark, 2.0f); // muzzle brake
    return m;
}

void MakeMarkTexture(DataOut& out) {
    Canvas c(64, 64);
    c.Map([](int x, int y, Rgba) {
        float n = Fbm2(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, 3, 431, 4);
        return Scale(Hex(0xC8321E), 0.8f + 0.35f * n);
    });
    out.Png("xfile/Texture/etank_mark.png", c, true);
}

} // namespace

void MakeEnemyModels(DataOut& out) {
    MakeCamoTexture(out, "etank_camo.png", 0x585E64, 0x34383E, 0x7A7E80, 441, 3.0f);
    MakeWheelTexture(out, "etank_wheel.png", 0x4A4E54);
    MakeMarkTexture(out);
    MakeSteelTexture(out, "etank_steel.png", 0x2E3034, 442);
    std::string dir = kDir;
    WriteXFile(out, dir + "ETank_Body.x", EnemyHull(), "EnemyBody");
    WriteXFile(out, dir + "ETank_Top.x", EnemyTurret(), "EnemyTop");
    WriteXFile(out, dir + "ETank_Mazle.x", EnemyBarrel(), "EnemyMazle");
}

} // namespace datagen
