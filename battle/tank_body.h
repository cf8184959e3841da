// The hull of a tank: one mesh placed with the matrix its owner builds every update.
#pragma once

#include "engine/object_base.h"

class CTank_Body : public CObjectBase {
public:
    // The owner sets HullMatrix first; the driver is passed for symmetry with the tracks and not read.
    void Follow(CObjectBase* driver);
    void SetAim(float pitch, float yaw) override;

    D3DXMATRIX HullMatrix;
    float HeldAimPitch = 0;  // what SetAim was given; the hull itself never aims
    float HeldAimYaw = 0;
};
