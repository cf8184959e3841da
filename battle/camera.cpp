// The camera's placement steps. Angles are degrees, turned into radians only where a matrix is built;
// products are row-vector order, so in EyeMatrix × LookMatrix × … the eye offset is applied first, in the
// look frame, and the look frame is then carried to the tank.
#include "battle/camera.h"

#include "engine/game_math.h"
#include "engine/object_list.h"
#include "engine/trace_json.h"
#include "platform/window/input.h"

CCamera g_Camera;

namespace {

constexpr int KEY_H = 0x48;

bool PlayerBurning() {
    return !g_ObjectList.empty() && g_ObjectList[0]->HitState == HIT_BURNING;
}

}  // namespace

CCamera::CCamera() {
    D3DXMatrixIdentity(&FollowMatrix);
    D3DXMatrixIdentity(&EyeMatrix);
    D3DXMatrixIdentity(&LookMatrix);
    D3DXMatrixIdentity(&HullMatrix);
    D3DXMatrixIdentity(&g_CameraOrientation);
    CursorAnchor = {520, 240};
    EyeOffset = {0, 0, 0};
    g_CameraYaw = 0;
    IntroSwing = 1.061f;
    MenuOrbitYaw = 170;
    OutsideView = 1;
    Fov = 60;
    ShowCursor(TRUE);
}

void CCamera::SetWindow(HWND window) { Window = window; }

void CCamera::ResetForBattle() {
    CursorAnchor = {520, 240};
    IntroFrames = 0;
    EyeOffset = {0, 0.3f, 0};
    g_CameraPitch = 0;
    g_CameraYaw = 170;
    IntroSwing = 1.061f;
    OutsideView = 1;
    Fov = 60;
    MenuOrbitYaw = 170;
}

void CCamera::StartGunnerView() {
    g_ViewPitch = 0;
    g_CameraYaw = 0;
    g_CameraPitch = 0;
    EyeOffset = {0, 0, 0};
    OutsideView = 0;
    Fov = 60;
    MenuOrbitYaw = 170;
    SetCursorPos(CursorAnchor.x, CursorAnchor.y);
}

void CCamera::UpdateMenuOrbit() {
    Fov = 60;
    EyeMatrix = TranslationMatrixOf(0, 0.4f, -6.4f);
    D3DXMatrixRotationYawPitchRoll(&LookMatrix, MenuOrbitYaw * DEG_TO_RAD, 0.34906584f, 0);
    WorldMatrix = EyeMatrix * LookMatrix;
    MenuOrbitYaw -= 0.1f;
    if (MenuOrbitYaw < 0) MenuOrbitYaw = 359.9f;
}

void CCamera::UpdateIntroView(CObjectBase* player) {
    IntroFrames += 1;
    if (IntroFrames >= 150) {
        if (IntroSwing > 0) {
            EyeOffset.y += 0.01f;
            IntroSwing -= 0.003f;
            EyeOffset.z -= 0.01f;
            g_CameraYaw += IntroSwing;
            g_CameraPitch += 0.15f;
        } else {
            EyeOffset.z += 0.2f;
        }
    }
    EyeMatrix = TranslationMatrixOf(EyeOffset.x, EyeOffset.y - g_CameraPitch / 20, EyeOffset.z - 5);
    LookMatrix = YawPitchRollDegrees(g_CameraYaw, g_CameraPitch, 0);
    WorldMatrix = EyeMatrix * LookMatrix * player->WorldMatrix;
}

void CCamera::ReanchorCursor() {
    SetCursorPos(CursorAnchor.x, CursorAnchor.y);
}

void CCamera::UpdateMouseLook() {
    POINT p{};
    GetCursorPos(&p);

    // A pixel of jitter per frame is ignored so that a resting mouse does not creep the view.
    float dx = static_cast<float>(p.x - CursorAnchor.x);
    CursorDelta.x = dx;
    if (dx > 1 || dx < -1) {
        // Wrapped by whole turns, so that every movement turns the view by exactly its amount and the
        // compass, which reads the yaw as a place on its strip, always finds it there.
        g_CameraYaw = WrapDegrees(g_CameraYaw + dx * 0.25f);
    }

    float dy = static_cast<float>(p.y - CursorAnchor.y);
    CursorDelta.y = dy;
    if (dy > 1 || dy < -1) {
        g_CameraPitch += dy * 0.25f;
        if (g_CameraPitch > 0) {
            g_CameraPitch = 0;
        } else if (g_CameraPitch < -15) {
            g_CameraPitch = -15;
        }
    }

    if (PlayerBurning()) {
        OutsideView = 1;
    } else if (GetAsyncKeyState(KEY_H) != 0) {
        if (ToggleHeld == 0) OutsideView = OutsideView == 0 ? 1 : 0;
        ToggleHeld = 1;
    } else {
        ToggleHeld = 0;
    }

    if (OutsideView == 0) {
        EyeOffset = {-0.3f, 1.04f, 1.4f};
        g_ViewPitch = g_CameraPitch;
    } else {
        EyeOffset = {0, 2, -6};
        g_ViewPitch = 0;
        Fov = 60;
    }

    if ((GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0) {
        if (ZoomHeld == 0) {
            Fov = (Fov == 60 && OutsideView == 0) ? 25 : 60;
            ZoomHeld = 1;
        }
    } else {
        ZoomHeld = 0;
    }
}

void CCamera::UpdateBattleView(CObjectBase* player) {
    EyeMatrix = TranslationMatrixOf(EyeOffset.x, EyeOffset.y, EyeOffset.z);
    D3DXVECTOR3 at = TranslationOf(player->WorldMatrix);
    FollowMatrix = TranslationMatrixOf(at.x, at.y, at.z);
    LookMatrix = YawPitchRollDegrees(g_CameraYaw - player->Heading, g_ViewPitch, 0);
    // Outside, the camera rides level: the hull's tilt would rock the whole view.
    if (OutsideView == 0) {
        HullMatrix = YawPitchRollDegrees(player->Heading, player->Pitch, player->Roll);
    } else {
        HullMatrix = YawPitchRollDegrees(player->Heading, 0, 0);
    }
    g_CameraOrientation = LookMatrix * HullMatrix;
    WorldMatrix = EyeMatrix * g_CameraOrientation * FollowMatrix;
    SetCursorPos(CursorAnchor.x, CursorAnchor.y);
}

void WriteCameraTrace(CJsonLine& json) {
    json.Open("camera");
    json.Int("fov", g_Camera.Fov);
    json.Int("outside", g_Camera.OutsideView);
    json.Float("yaw", g_CameraYaw);
    json.Float("pitch", g_CameraPitch);
    // The camera's own state, which the view above only shows in part: where the intro's swing stands,
    // where the eye sits and where the garage orbit has got to.
    json.Int("introFrames", g_Camera.IntroFrames);
    json.Float("swing", g_Camera.IntroSwing);
    json.Float("orbitYaw", g_Camera.MenuOrbitYaw);
    json.Open("eye");
    json.Float("x", g_Camera.EyeOffset.x);
    json.Float("y", g_Camera.EyeOffset.y);
    json.Float("z", g_Camera.EyeOffset.z);
    json.Close();
    json.Close();
}
