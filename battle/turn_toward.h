// The bounded yaw step an AI turret and barrel share: turn the part's accumulated aim toward the owner's
// current target by the short way round, at most 2° per update.
#pragma once

#include "engine/object_base.h"

// Compares the direction of `aimMatrix` with the direction from the part's own world position to
// g_ObjectList[owner->TargetIndex] on the ground plane; adds the step to part->AimYaw and writes it as a
// rotation about y into *step. A step that is not a number leaves both alone; so does a target index
// outside the list.
void TurnToward(CObjectBase* part, const D3DXMATRIX& aimMatrix, const CObjectBase* owner, D3DXMATRIX* step);
