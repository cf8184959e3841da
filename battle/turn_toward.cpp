// Angles on the ground plane are measured from +z, positive toward +x, in −180 … 180; the step takes the
// short way round and is capped at 2° per update.
#include "battle/turn_toward.h"

#include "engine/game_math.h"
#include "engine/object_list.h"

namespace {

constexpr float TURN_LIMIT = 2; // degrees per update

}  // namespace

void TurnToward(CObjectBase* part, const D3DXMATRIX& aimMatrix, const CObjectBase* owner, D3DXMATRIX* step) {
    const D3DXVECTOR3 ahead(0, 0, 1);
    D3DXVECTOR3 f;
    D3DXVec3TransformNormal(&f, &ahead, &aimMatrix);
    float c = Bearing(f);

    if (owner->TargetIndex < 0 || static_cast<std::size_t>(owner->TargetIndex) >= g_ObjectList.size()) return;
    const CObjectBase* target = g_ObjectList[owner->TargetIndex];
    D3DXVECTOR3 v(target->WorldMatrix._41 - part->WorldMatrix._41, 0,
                  target->WorldMatrix._43 - part->WorldMatrix._43);
    D3DXVec3Normalize(&v, &v);
    float a = Bearing(v);

    float d = a - c;
    if (d < -180) d += 360;
    if (d > 180) d -= 360;

    // A direction that rounding pushed past ±1 gives no angle; the part then keeps last update's step.
    if (d > -TURN_LIMIT && d < TURN_LIMIT) {
        part->AimYaw += d;
        D3DXMatrixRotationY(step, d * DEG_TO_RAD);
    } else if (d <= -TURN_LIMIT) {
        part->AimYaw -= TURN_LIMIT;
        D3DXMatrixRotationY(step, -TURN_LIMIT * DEG_TO_RAD);
    } else if (d >= TURN_LIMIT) {
        part->AimYaw += TURN_LIMIT;
        D3DXMatrixRotationY(step, TURN_LIMIT * DEG_TO_RAD);
    }
}
