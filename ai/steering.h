// What the enemy and the support drivers share about moving on the ground plane: the field's edge they
// keep to (battle/field_edge.h, the player's too), the compass measure of a direction, and one bounded
// turn of the heading toward a point.
//
// Angles are degrees; the bearing of a direction runs from −180 to 180, 0 along +z, positive toward +x.
#pragma once

#include "engine/game_math.h"
#include "platform/base/d3dx_math.h"

class CObjectBase;

// Three-dimensional distance between two points.
float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b);

// The rotation about y by which `heading` turns toward `aim` as seen from `from`: the whole difference
// when it is smaller than `limit` degrees, else ±limit. A difference that is not a number leaves *turn
// as it was.
void TurnHeadingToward(const D3DXMATRIX& heading, const D3DXVECTOR3& from, const D3DXVECTOR3& aim,
                       float limit, D3DXMATRIX* turn);
// (0, 0, speed) turned by `heading`: one step forward.
D3DXVECTOR3 ForwardStep(const D3DXMATRIX& heading, float speed);
