// The one camera of every 3D scene: the garage orbit, the mission-start swing around the player's tank,
// and in battle the gunner's seat or the view from behind, steered by the mouse.
//
// The sequencer calls one placement step per frame (UpdateMenuOrbit, UpdateIntroView, or UpdateMouseLook
// then UpdateBattleView) and afterwards builds the projection from Fov and the view from WorldMatrix (the
// camera's placement; the view transform is its inverse). All counts here are frames, not battle updates.
// Mouse look reads the cursor's distance from CursorAnchor and puts the cursor back there every battle
// frame, so the view turns by how far the mouse moved since the last frame.
#pragma once

#include "engine/camera_view.h"
#include "engine/object_base.h"
#include "platform/base/d3dx_math.h"
#include "platform/base/win_types.h"

class CJsonLine;

class CCamera : public CObjectBase {
public:
    CCamera();

    // The game window, handed over once at start-up; cursor positions are screen coordinates.
    void SetWindow(HWND window);

    void ResetForBattle();
    void StartGunnerView();
    void UpdateMenuOrbit();
    void UpdateIntroView(CObjectBase* player);
    void UpdateMouseLook();
    // Puts the cursor back on its anchor, so that what the mouse did meanwhile never turns the view.
    void ReanchorCursor();
    void UpdateBattleView(CObjectBase* player);

    int Fov = 0;          // vertical field of view in degrees: 60, or 25 zoomed
    int OutsideView = 0;  // 1 behind and above the tank, 0 the gunner's seat
    int IntroFrames = 0;
    float IntroSwing = 0;  // degrees of yaw per intro frame, shrinking to 0
    float MenuOrbitYaw = 0;
    BYTE ToggleHeld = 0;
    BYTE ZoomHeld = 0;
    D3DXVECTOR3 EyeOffset;
    POINT CursorAnchor{};
    D3DXVECTOR2 CursorDelta;
    D3DXMATRIX FollowMatrix;
    D3DXMATRIX EyeMatrix;
    D3DXMATRIX LookMatrix;
    D3DXMATRIX HullMatrix;
    HWND Window = nullptr;
};

extern CCamera g_Camera;

// The view settings, the mouse-look angles and the camera's own state (intro swing, eye, garage orbit) as
// the trace's "camera" object.
void WriteCameraTrace(CJsonLine& json);
