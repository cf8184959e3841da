// The gun barrel of a tank, 0.84 above the hull origin along +z, with its recoil. Its WorldMatrix is the
// start pose of every shell the tank fires. The player's barrel follows the copied-in aim (UpdateBarrel);
// an AI barrel turns with the same bounded step as the AI turret and has no elevation (TrackTarget).
//
// Recoil: the owner writes Fired every update; a shot throws the barrel back 0.3 and it slides forward by
// 0.0055 per update, 56 updates in all. A shot during the slide does not restart it.
#pragma once

#include "engine/object_base.h"

class CTank_Mazle : public CObjectBase {
public:
    CTank_Mazle();

    void UpdateBarrel();
    void TrackTarget(CObjectBase* owner);

    float TankPitch = 0;
    float TankHeading = 0;
    float TankRoll = 0;
    float TankAimPitch = 0;
    float TankAimYaw = 0;
    D3DXMATRIX AimMatrix;  // AI: accumulated world yaw
    float RecoilOffset = 0;
    float RecoilLeft = 0;
    BYTE Fired = 0;
    BYTE Recoiling = 0;
    D3DXMATRIX PositionMatrix;
    D3DXMATRIX AimRotation;  // player: yaw relative to the hull and pitch; AI: this update's yaw step
    D3DXMATRIX HullMatrix;
    D3DXMATRIX RecoilMatrix;
    D3DXVECTOR3 Origin;
    D3DXVECTOR3 Tip;

private:
    void RecoilStep();
};
