// The tank classes' shared steps (tank_steps.h).
#include "battle/tank_steps.h"

#include "battle/bullet.h"
#include "engine/object_list.h"

void FireShellFromBarrel(CRenderContext* ctx, CObjectBase* owner, CObjectBase* barrel) {
    CBullet* shell = new CBullet();
    shell->Owner = owner;
    shell->Init(ctx);
    // The barrel must already be placed for this update, since its pose at this moment is the
    // shell's start.
    shell->CopyTransform(barrel);
    AddObject(shell);
}

void PlaceFrontRearProbes(CObjectBase* tank, const D3DXMATRIX& hullRotation, const D3DXVECTOR3& ground) {
    const D3DXVECTOR3 front(0, 5, 2);
    const D3DXVECTOR3 rear(0, 5, -2);
    // The matrix must be a pure rotation, as any translation in it would add to the ground
    // position below. With the hull turned 90° toward +x, the front offset (0, 5, 2) becomes (2,
    // 5, 0).
    D3DXVec3TransformCoord(&tank->Probe[0].Offset, &front, &hullRotation);
    D3DXVec3TransformCoord(&tank->Probe[1].Offset, &rear, &hullRotation);
    tank->Probe[0].Point = tank->Probe[0].Offset + ground;
    tank->Probe[1].Point = tank->Probe[1].Offset + ground;
}

bool TakeHitDamage(CObjectBase* tank, std::int32_t damage) {
    tank->HitPoints -= damage;
    // Exactly 0 counts as destroyed: 30 points less 30 damage burns the tank.
    if (tank->HitPoints > 0) {
        tank->HitState = HIT_NONE;
        return false;
    }
    tank->HitState = HIT_BURNING;
    return true;
}
