// Ground contact. Each cast is one whole-mesh ray test; the mesh's BVH keeps five per tank per update
// cheap. A cast that finds nothing counts as −1, so a tank that has sunk through the surface climbs back
// 1.4 per update, and a probe beyond the mesh's edge tilts the hull hard toward that side.
#include "battle/map.h"

#include <cmath>

#include "battle/battle.h"
#include "engine/game_math.h"

namespace {

constexpr float TILT_STEP = 0.05f;

// Two tests in sequence: on the new value, so the tilt settles within one step of its target.
void Ease(float& angle, float target) {
    if (target > angle) angle += TILT_STEP;
    if (angle > target) angle -= TILT_STEP;
}

float TiltDegrees(float drop, double span) {
    return static_cast<float>(std::atan2(static_cast<double>(drop), span) * RAD_TO_DEG);
}

}  // namespace

float CastDown(CObjectBase* map, const D3DXVECTOR3& p) { return map->Intersect(p, D3DXVECTOR3(0, -1, 0)); }

void FollowTerrain(CObjectBase* map, CObjectBase* t) {
    float d = CastDown(map, t->Position);
    t->Position.y += 0.4f - d;

    float f = CastDown(map, t->Probe[0].Point);
    float r = CastDown(map, t->Probe[1].Point);
    t->TargetPitch = TiltDegrees(f - r, 4);
    Ease(t->Pitch, t->TargetPitch);

    float l = CastDown(map, t->Probe[3].Point);
    float g = CastDown(map, t->Probe[2].Point);
    t->TargetRoll = TiltDegrees(l - g, 2);
    Ease(t->Roll, t->TargetRoll);
}

void FollowTerrain(CObjectBase* t) { FollowTerrain(g_Battle.Map.get(), t); }
