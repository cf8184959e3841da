// The compass measure of a direction in the world, as the marks and the radar read it: degrees from +z,
// positive toward +x, in −180 … 180. The direction is taken in three dimensions, so a height difference
// between two tanks enters the angle.
#pragma once

#include "platform/d3dx_math.h"

constexpr float BEARING_RADIANS_PER_DEGREE = 0.017453292f;
constexpr float BEARING_DEGREES_PER_RADIAN = 57.295776f;

// acos(z) in degrees, negated when x < 0: the bearing of a unit vector.
float BearingOf(const D3DXVECTOR3& unit);

// The world translation of m: where an object stands.
D3DXVECTOR3 PositionOf(const D3DXMATRIX& m);

// The rotation about the screen normal by (bearing − aimYaw) degrees: a mark that points toward a
// direction of that bearing when the view looks along aimYaw.
D3DXMATRIX RotationFromAim(float bearing, float aimYaw);
