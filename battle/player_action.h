// The driver of the player's tank: reads W, S, A, D, the left mouse button and the keys 1 to 4; keeps the
// drive speeds with their acceleration and coasting; moves and turns a drive matrix on the ground plane
// inside the field (±293); runs the reload timer and starts shots; plays the engine, drive and cannon
// sounds; sets the support tanks' order.
//
// The tank (CPlayer) owns one driver, sets its Owner to itself (the driver reads and clears the tank's
// Bumped through it), calls UpdateDrive once per battle update and takes over the driver's WorldMatrix
// translation, DriveHeading, Speed, ReloadTimer and FireRequest; it clears FireRequest once it has fired.
#pragma once

#include "engine/object_base.h"
#include "engine/sound.h"


class CPlayerAction : public CObjectBase {
public:
    CPlayerAction();
    ~CPlayerAction() override;
    CPlayerAction(const CPlayerAction&) = delete;
    CPlayerAction& operator=(const CPlayerAction&) = delete;

    void UpdateDrive();
    void IntroDrive();
    void ResetDrive();
    void PrepareBattle() override;
    void Silence();

    float ForwardSpeed = 0;  // 0 … 0.16 units per update
    float ReverseSpeed = 0;
    float TurnLeft = 0;  // 0 … 0.45 degrees per update
    float TurnRight = 0;
    float DriveHeading = 0;  // 0 … 359
    int EngineLoad = 0;      // |trunc(speed × 60000)|, the volume of the engine and drive noise
    SoundOwner FireSound;
    SoundOwner EngineSound;
    SoundOwner DriveSound;

private:
    void PlayDriveSounds();
    void Accelerate();
    void Move(float s);
    void Turn();
    void Fire();
    void ReadSupportOrder();
};
