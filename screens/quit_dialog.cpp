// The quit dialog's resources, answer and draw (quit_dialog.h).
#include "screens/quit_dialog.h"

#include "engine/picture.h"
#include "engine/render_context.h"
#include "engine/trace_json.h"
#include "platform/window/input.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

namespace {

// CursorX only ever holds one of the two answer positions, so it doubles as the record of the
// chosen answer and can be compared exactly. LeftHeld and RightHeld remember whether each arrow
// was down at the last check.
struct CQuitDialog {
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* DialogTexture = nullptr;
    IDirect3DTexture9* FrameTexture = nullptr;
    RECT DialogRect = {0, 0, 250, 180};
    RECT FrameRect = {0, 0, 102, 32};
    float CursorX = 260;
    BYTE LeftHeld = 0;
    BYTE RightHeld = 0;
};

CQuitDialog g_QuitDialog;

constexpr float CURSOR_YES = 260;
constexpr float CURSOR_NO = 375;
constexpr float CURSOR_Y = 272;
} // namespace

// Overwrites the three pointers without releasing what they held, so ReleaseQuitDialog has to come
// between two calls.
void CreateQuitDialog() {
    IDirect3DDevice9* device = g_RenderContext.Device;
    g_QuitDialog.Sprite = CreatePictureSprite(device);
    g_QuitDialog.DialogTexture = LoadPicture(device, "./data/image/Common/EndGame.bmp", 250, 180);
    g_QuitDialog.FrameTexture =
        LoadPicture(device, "./data/image/Common/EndGameFrame.bmp", 102, 32, PICTURE_WHITE_KEY);
}

int QuitDialogAnswer() {
    // Enter is tested first and ends the call, so an arrow pressed in the same frame does not
    // change the answer.
    if (GetAsyncKeyState(VK_RETURN) != 0) {
        if (g_QuitDialog.CursorX == CURSOR_YES) return QUIT_YES;
        g_QuitDialog.CursorX = CURSOR_NO;
        return QUIT_NO;
    }
    if (GetAsyncKeyState(VK_LEFT) != 0) {
        // Only the change from up to down moves the frame, so a press of Right still wins while
        // Left is held. Both pressed in one frame end on no, because Right is handled last.
        if (g_QuitDialog.LeftHeld == 0) g_QuitDialog.CursorX = CURSOR_YES;
        g_QuitDialog.LeftHeld = 1;
    } else {
        g_QuitDialog.LeftHeld = 0;
    }
    if (GetAsyncKeyState(VK_RIGHT) != 0) {
        if (g_QuitDialog.RightHeld == 0) g_QuitDialog.CursorX = CURSOR_NO;
        g_QuitDialog.RightHeld = 1;
    } else {
        g_QuitDialog.RightHeld = 0;
    }
    return QUIT_NO_ANSWER;
}

void DrawQuitDialog() {
    if (g_QuitDialog.Sprite == nullptr) return;
    g_QuitDialog.Sprite->Begin(0);
    D3DXMATRIX dialog = PlacedAt(320, 240);
    // Half of the 250×180 picture, so that around (320, 240) it covers x 195 to 445 and y 150 to
    // 330.
    D3DXVECTOR3 dialogCentre(125, 90, 0);
    g_QuitDialog.Sprite->SetTransform(&dialog);
    g_QuitDialog.Sprite->Draw(g_QuitDialog.DialogTexture, &g_QuitDialog.DialogRect, &dialogCentre, nullptr,
                              0xFFFFFFFF);
    // Drawn after the dialog so that the frame lies over it.
    D3DXMATRIX frame = PlacedAt(g_QuitDialog.CursorX, CURSOR_Y);
    D3DXVECTOR3 frameCentre(51, 16, 0);
    g_QuitDialog.Sprite->SetTransform(&frame);
    g_QuitDialog.Sprite->Draw(g_QuitDialog.FrameTexture, &g_QuitDialog.FrameRect, &frameCentre, nullptr,
                              0xFFFFFFFF);
    g_QuitDialog.Sprite->End();
}

void ReleaseQuitDialog() {
    ReleasePicture(g_QuitDialog.DialogTexture);
    ReleasePicture(g_QuitDialog.FrameTexture);
    ReleasePicture(g_QuitDialog.Sprite);
}

void WriteQuitDialogTrace(CJsonLine& json) {
    json.Float("quitCursor", g_QuitDialog.CursorX);
}
