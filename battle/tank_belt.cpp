// The tracks part: placed with the tank's world matrix handed in before Follow.
#include "battle/tank_belt.h"

void CTank_Belt::SetWorldMatrix(D3DXMATRIX m) { HullMatrix = m; }

void CTank_Belt::Follow(CObjectBase*) { WorldMatrix = HullMatrix; }
