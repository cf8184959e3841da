// The barrel: the recoil slide, then the player's aim or an AI's step toward its target.
#include "battle/tank_mazle.h"

#include "engine/game_math.h"
#include "battle/turn_toward.h"

CTank_Mazle::CTank_Mazle() {
    WorldMatrix = TranslationMatrixOf(0, 0.84f, 0);
    D3DXMatrixIdentity(&AimMatrix);
    D3DXMatrixIdentity(&PositionMatrix);
    D3DXMatrixIdentity(&AimRotation);
    D3DXMatrixIdentity(&HullMatrix);
    D3DXMatrixIdentity(&RecoilMatrix);
}

void CTank_Mazle::RecoilStep() {
    // A slide counts down from the 0.3 that an idle update loads, so one idle update has to pass
    // before the first shot and between slides.
    if (Fired == 1 && Recoiling == 0) Recoiling = 1;
    if (Recoiling == 1) {
        // The offset runs 0.3, 0.2945 and so on; after 55 subtractions it is about -0.0025, which
        // ends the slide, and the next idle update zeroes it.
        RecoilOffset = RecoilLeft;
        if (RecoilLeft > 0) {
            RecoilLeft -= 0.0055f;
        } else {
            Recoiling = 0;
        }
    } else {
        RecoilLeft = 0.3f;
        RecoilOffset = 0;
    }
}

void CTank_Mazle::UpdateBarrel() {
    RecoilStep();
    RecoilMatrix = TranslationMatrixOf(0, 0.84f, -RecoilOffset);
    AimRotation = YawPitchRollDegrees(TankAimYaw - TankHeading, TankAimPitch, 0);
    HullMatrix = YawPitchRollDegrees(TankHeading, TankPitch, TankRoll);
    PositionMatrix = TranslationMatrixOf(Origin);
    // The slide is applied before the aim, so the recoil runs along the aimed barrel and not along
    // the hull.
    WorldMatrix = RecoilMatrix * AimRotation * HullMatrix * PositionMatrix;
}

void CTank_Mazle::TrackTarget(CObjectBase* owner) {
    RecoilStep();
    TurnToward(this, AimMatrix, owner, &AimRotation);
    AimMatrix = AimRotation * AimMatrix;
    const D3DXVECTOR3 rest(0, 0.84f, -RecoilOffset);
    // Turning the rest point and translating by it after the aim gives the same pose as sliding
    // first and then turning.
    D3DXVec3TransformCoord(&Tip, &rest, &AimMatrix);
    RecoilMatrix = TranslationMatrixOf(Tip);
    PositionMatrix = TranslationMatrixOf(Origin);
    WorldMatrix = AimMatrix * RecoilMatrix * PositionMatrix;
}
