// The alternative hull part: the same contract as CTank_Body.
#include "battle/tank_body_c.h"

void CTank_Body_c::Follow(CObjectBase*) { WorldMatrix = HullMatrix; }

void CTank_Body_c::SetAim(float pitch, float yaw) {
    HeldAimPitch = pitch;
    HeldAimYaw = yaw;
}
