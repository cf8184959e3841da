// The steps the tank classes take alike, each called where that class's own step list takes it: a shell
// fired from the barrel, the front and rear ground probes of a hull that only pitches, one hit's damage.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "platform/base/d3dx_math.h"

// A new shell owned by `owner` leaves with `barrel`'s pose and joins the battle list.
void FireShellFromBarrel(CRenderContext* ctx, CObjectBase* owner, CObjectBase* barrel);
// Probes 0 (front) and 1 (rear) of `tank`: the hull points (0, 5, ±2) turned by `hullRotation`, standing on
// `ground`. The side probes are left alone, so such a hull never rolls.
void PlaceFrontRearProbes(CObjectBase* tank, const D3DXMATRIX& hullRotation, const D3DXVECTOR3& ground);
// Takes `damage` off the hit points: back to fighting while some remain; otherwise the tank burns and the
// answer is true, for the caller's explosion.
bool TakeHitDamage(CObjectBase* tank, std::int32_t damage);
