// The six road wheels of a tank side by side (one mesh holds the left and the right wheel): all spin by
// the same angle, 18° per unit of the tank's speed per update, and are drawn through PartMatrix[0..5].
#pragma once

#include "engine/object_base.h"

class CTank_Wheel : public CObjectBase {
public:
    CTank_Wheel();

    virtual void SetWorldMatrix(D3DXMATRIX m);
    virtual void SetSpin(float speed);
    void UpdateWheels();

    D3DXMATRIX WheelOffset[6];
    D3DXMATRIX SpinMatrix;
    D3DXMATRIX HullMatrix;
    float SpinSpeed = 0;
};
