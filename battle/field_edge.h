// The edge of the battlefield, the square −FIELD_EDGE ≤ x, z ≤ FIELD_EDGE, as every tank's driver keeps
// to it: a tank steps forward only while it stands inside (on the edge counts), and its position is then
// clamped back onto the edge, so it may stand on the edge but never beyond, and it leaves the edge by
// turning away from it. Only x and z count; a coordinate that is not a number is inside nothing and
// outside nothing, and no clamp changes it.
#pragma once

#include "platform/base/d3dx_math.h"

bool InsideField(const D3DXVECTOR3& p);
bool OutsideField(const D3DXVECTOR3& p);
// Clamps x and z of m's translation onto the field.
void ClampToField(D3DXMATRIX* m);
