// The road wheels: one spin shared by all six, each wheel at its own place along the hull.
#include "battle/tank_wheel.h"

#include "engine/game_math.h"

namespace {

D3DXMATRIX WheelPlace(int i) { return TranslationMatrixOf(0, 0.04f, 0.44f * static_cast<float>(i) - 0.9f); }

}  // namespace

CTank_Wheel::CTank_Wheel() {
    for (int i = 0; i < 6; ++i) {
        WheelOffset[i] = WheelPlace(i);
        PartMatrix[i] = WheelOffset[i];
    }
    D3DXMatrixIdentity(&SpinMatrix);
    D3DXMatrixIdentity(&HullMatrix);
}

void CTank_Wheel::SetWorldMatrix(D3DXMATRIX m) { HullMatrix = m; }

void CTank_Wheel::SetSpin(float speed) { SpinSpeed = speed; }

void CTank_Wheel::UpdateWheels() {
    SpinMatrix = YawPitchRollDegrees(0, SpinSpeed * 18, 0) * SpinMatrix;
    for (int i = 0; i < 6; ++i) {
        WheelOffset[i] = WheelPlace(i);
        PartMatrix[i] = SpinMatrix * WheelOffset[i] * HullMatrix;
    }
}
