// The turret: the player's placed from copied angles, an AI's turned step by step toward its target.
#include "battle/tank_top.h"

#include "engine/game_math.h"
#include "battle/turn_toward.h"

CTank_Top::CTank_Top() {
    D3DXMatrixIdentity(&PositionMatrix);
    D3DXMatrixIdentity(&TurretRotation);
    D3DXMatrixIdentity(&HullMatrix);
    // An AI's yaw steps are multiplied onto this matrix, so identity starts the turret facing +z.
    D3DXMatrixIdentity(&AimMatrix);
}

void CTank_Top::UpdateTurret() {
    // The hull matrix adds the heading back: aim 90 with heading 30 leaves 60 here and 90 in the
    // world on level ground.
    TurretRotation = YawPitchRollDegrees(TankAimYaw - TankHeading, 0, 0);
    HullMatrix = YawPitchRollDegrees(TankHeading, TankPitch, TankRoll);
    PositionMatrix = TranslationMatrixOf(Origin);
    WorldMatrix = TurretRotation * HullMatrix * PositionMatrix;
}

void CTank_Top::TrackTarget(CObjectBase* owner) {
    TurnToward(this, AimMatrix, owner, &TurretRotation);
    AimMatrix = TurretRotation * AimMatrix;
    // The heading stays out because AimMatrix already holds the world yaw; adding it would turn
    // the turret twice.
    HullMatrix = YawPitchRollDegrees(0, 0, TankRoll);
    PositionMatrix = TranslationMatrixOf(Origin);
    WorldMatrix = AimMatrix * HullMatrix * PositionMatrix;
}
