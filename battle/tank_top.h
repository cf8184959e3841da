// The turret of a tank. The player's is placed from the angles the player copies in (UpdateTurret); an AI
// tank's turns by itself toward g_ObjectList[owner->TargetIndex], at most 2° per update (TrackTarget),
// keeping its accumulated yaw in AimMatrix and in the base AimYaw.
#pragma once

#include "engine/object_base.h"

class CTank_Top : public CObjectBase {
public:
    CTank_Top();

    void UpdateTurret();
    void TrackTarget(CObjectBase* owner);

    D3DXMATRIX PositionMatrix;
    D3DXMATRIX TurretRotation;  // player: yaw relative to the hull; AI: this update's yaw step
    D3DXMATRIX HullMatrix;
    D3DXMATRIX AimMatrix;
    D3DXVECTOR3 Origin;  // the tank's position, written by the owner every update
    float TankPitch = 0;
    float TankHeading = 0;
    float TankRoll = 0;
    float TankAimYaw = 0;
};
