// The drivers' shared ground-plane rules. Everything stays in single precision with the game's own
// degree factors, so a driver's path is the same on every machine.
#include "ai/steering.h"

#include "engine/object_base.h"

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    D3DXVECTOR3 d = b - a;
    return D3DXVec3Length(&d);
}

void TurnHeadingToward(const D3DXMATRIX& heading, const D3DXVECTOR3& from, const D3DXVECTOR3& aim,
                       float limit, D3DXMATRIX* turn) {
    const D3DXVECTOR3 ahead(0, 0, 1);
    D3DXVECTOR3 forward;
    D3DXVec3TransformNormal(&forward, &ahead, &heading);
    float current = Bearing(forward);

    D3DXVECTOR3 wanted(aim.x - from.x, 0, aim.z - from.z);
    D3DXVec3Normalize(&wanted, &wanted);
    float d = Bearing(wanted) - current;
    if (d < -180) d += 360;
    if (d > 180) d -= 360;

    // Three separate tests, not an else chain: a difference that is not a number matches none of them.
    if (d > -limit && d < limit) D3DXMatrixRotationY(turn, d * DEG_TO_RAD);
    if (d <= -limit) D3DXMatrixRotationY(turn, -limit * DEG_TO_RAD);
    if (d >= limit) D3DXMatrixRotationY(turn, limit * DEG_TO_RAD);
}

D3DXVECTOR3 ForwardStep(const D3DXMATRIX& heading, float speed) {
    D3DXVECTOR3 step(0, 0, speed);
    D3DXVec3TransformCoord(&step, &step, &heading);
    return step;
}
