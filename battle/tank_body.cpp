// The hull part: it only takes over the matrix its owner built.
#include "battle/tank_body.h"

void CTank_Body::Follow(CObjectBase*) { WorldMatrix = HullMatrix; }

void CTank_Body::SetAim(float pitch, float yaw) {
    HeldAimPitch = pitch;
    HeldAimYaw = yaw;
}
