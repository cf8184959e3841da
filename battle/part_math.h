// Small matrix builders shared by the battle's objects: the game keeps angles in degrees and converts
// with its own factor where a matrix is built.
#pragma once

#include "platform/d3dx_math.h"

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.2957763671875f;

inline D3DXMATRIX TranslationMatrixOf(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

inline D3DXMATRIX TranslationMatrixOf(const D3DXVECTOR3& v) { return TranslationMatrixOf(v.x, v.y, v.z); }

// Yaw about y, pitch about x, roll about z, all in degrees.
inline D3DXMATRIX YawPitchRollDegrees(float yaw, float pitch, float roll) {
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, yaw * DEG_TO_RAD, pitch * DEG_TO_RAD, roll * DEG_TO_RAD);
    return m;
}

inline D3DXVECTOR3 TranslationOf(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }
