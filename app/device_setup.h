// The graphics device of the game and the device work that brackets every frame. InitDevice runs once at
// start-up (it asks the full-screen question); RunFrame calls the three frame steps in this order:
// BeginSceneAndClear, then (while a 3D scene is up) SetProjectionAndView, then EndSceneAndPresent.
// ReleaseDevice is the exit-time clean-up. All of it works on g_RenderContext (render_context.h).
#pragma once

#include "engine/render_context.h"
#include "platform/base/win_types.h"

// The render states that hold for the whole run, in the order start-up sets them (InitDevice calls it;
// the pixel tests start from the same states).
void SetFixedStates(IDirect3DDevice9* device);
// Light 0: the white sun the lit meshes are shaded by, switched on (lighting itself stays off).
void SetSunLight(IDirect3DDevice9* device);

// The device, or null after one of the error messages (the reason is also on stderr).
IDirect3DDevice9* InitDevice(HWND window);

// CameraMatrix := cameraMatrix, ViewMatrix := its inverse, set as D3DTS_VIEW; *out := ViewMatrix.
D3DXMATRIX* SetViewFromCamera(D3DXMATRIX* out, const D3DXMATRIX* cameraMatrix);

// BeginScene, then the back buffer cleared to opaque blue and the depth buffer to 1.
void BeginSceneAndClear(CRenderContext* ctx);
// ProjMatrix from the camera's field of view in whole degrees, set as D3DTS_PROJECTION; then the view
// from the camera's world matrix.
void SetProjectionAndView(CRenderContext* ctx, int fovDegrees, const D3DXMATRIX* cameraWorld);
// EndScene and Present; Reset with the stored parameters when Present fails.
void EndSceneAndPresent(CRenderContext* ctx);

// Font first, then the device, then Direct3D; each pointer cleared. Safe to call twice.
void ReleaseDevice();
