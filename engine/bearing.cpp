// Bearings and the screen turn that follows from them (bearing.h).
#include "engine/bearing.h"

#include <cmath>

float BearingOf(const D3DXVECTOR3& unit) {
    float angle = std::acos(unit.z) * BEARING_DEGREES_PER_RADIAN;
    return unit.x < 0 ? -angle : angle;
}

D3DXVECTOR3 PositionOf(const D3DXMATRIX& m) {
    return D3DXVECTOR3(m._41, m._42, m._43);
}

D3DXMATRIX RotationFromAim(float bearing, float aimYaw) {
    D3DXMATRIX rotation;
    D3DXMatrixRotationZ(&rotation, (bearing - aimYaw) * BEARING_RADIANS_PER_DEGREE);
    return rotation;
}
