// The game's angle and matrix helpers, in one place. The game keeps every angle in degrees and turns
// it into radians with its own single-precision factor only where a matrix is built, so these are the
// very float operations every object has always used: a path or a picture never changes with them.
//
// Ground-plane bearings run from −180 to 180 degrees, 0 along +z, positive toward +x.
#pragma once

#include <cmath>

#include "platform/base/d3dx_math.h"

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.2957763671875f;

// The battlefield is the square −FIELD_EDGE ≤ x, z ≤ FIELD_EDGE.
constexpr float FIELD_EDGE = 293.0f;

// Yaw about y, pitch about x, roll about z, all in degrees.
inline D3DXMATRIX YawPitchRollDegrees(float yaw, float pitch, float roll) {
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, yaw * DEG_TO_RAD, pitch * DEG_TO_RAD, roll * DEG_TO_RAD);
    return m;
}

// The same direction in [0, 360), however many turns away a is: a flick of the mouse in one slow frame
// may carry an angle round several times. Where a single turn is enough this is the one subtraction or
// addition of 360 it always was, so no path moves; what rounds up to 360 itself is 0, and so is NaN.
// Adding 0 makes the -0 that fmod leaves of a negative whole turn a plain 0 and changes nothing else.
inline float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    return a < 360 ? a + 0.0f : 0.0f;
}

inline D3DXMATRIX TranslationMatrixOf(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

inline D3DXMATRIX TranslationMatrixOf(const D3DXVECTOR3& v) { return TranslationMatrixOf(v.x, v.y, v.z); }

// The translation row of m: an object's world position.
inline D3DXVECTOR3 TranslationOf(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

// acos(z) in degrees, negated when x < 0: the bearing of a unit vector on the ground plane.
inline float Bearing(const D3DXVECTOR3& unit) {
    float angle = std::acos(unit.z) * RAD_TO_DEG;
    return unit.x < 0 ? -angle : angle;
}

// The rotation about the screen normal by (bearing − aimYaw) degrees: a mark that points toward a
// direction of that bearing when the view looks along aimYaw (the radar's blips, the damage marks).
inline D3DXMATRIX RotationFromAim(float bearing, float aimYaw) {
    D3DXMATRIX m;
    D3DXMatrixRotationZ(&m, (bearing - aimYaw) * DEG_TO_RAD);
    return m;
}
