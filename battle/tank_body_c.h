// The alternative hull model (tank_body_c.x): a hull part like CTank_Body, kept for a tank dressed in it.
// No tank of the current battle uses it.
#pragma once

#include "engine/object_base.h"

class CTank_Body_c : public CObjectBase {
public:
    void Follow(CObjectBase* driver);
    void SetAim(float pitch, float yaw) override;

    D3DXMATRIX HullMatrix;
    float HeldAimPitch = 0;
    float HeldAimYaw = 0;
};
