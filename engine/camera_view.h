// What the battle camera publishes for those who draw toward it: the particle effects turn their quads
// to face the camera with one of these. They live here, below the battle and the effects alike; the
// battle's camera (battle/camera.cpp) alone writes them, every frame, and everyone else only reads.
#pragma once

#include "platform/base/d3dx_math.h"

extern D3DXMATRIX g_CameraOrientation;  // rotation of the battle camera, for camera-facing effects
extern float g_CameraPitch;  // mouse-look pitch in degrees, −15 … 0 in battle (negative looks up)
extern float g_CameraYaw;    // mouse-look yaw in degrees, world terms, 0 along +z
extern float g_ViewPitch;    // the pitch the battle view uses: g_CameraPitch in the gunner's seat, 0 outside
