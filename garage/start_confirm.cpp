// The start confirmation (start_confirm.h).
#include "garage/start_confirm.h"

#include "engine/picture.h"
#include "garage/menu_gate.h"
#include "engine/menu_sound.h"
#include "garage/menu_sprite.h"
#include "garage/panel_keys.h"
#include "platform/window/input.h"

// Shows the two-choice panel before a mission and turns gated keys into two flags, Open and Start.
// UpdateStartConfirm reads Enter, then Back, Left and Right through one counter, places panel and
// highlight according to Open, and counts the update at the end. Nothing slides: the panel jumps
// between its open and hidden places. Once Start is 1 it stays so until InitStartConfirm, and the
// choice keys are no longer read.
CStartConfirm g_StartConfirm;
CConfirmCursor g_ConfirmCursor;

namespace {

constexpr const char* PICTURE_CONFIRM = "./data/image/Menu/frame4.png";
constexpr const char* PICTURE_CONFIRM_CURSOR = "./data/image/Menu/KetteiAkarui.png";
constexpr float HIDDEN_Y = -300;
constexpr float CONFIRM_OPEN_Y = 240;
constexpr float CURSOR_OPEN_Y = 240.5f;
constexpr float CONFIRM_X = 320;
// Half of the 268 × 116 picture, so CONFIRM_X and PanelY name the panel's middle: open, it spans y
// 182 to 298.
const D3DXVECTOR3 CONFIRM_CENTRE(134, 58, 0);
constexpr int CHOICE_START = 0;
constexpr int CHOICE_COUNT = 2;
constexpr int CURSOR_CELL = 79;
constexpr float CURSOR_X = 228;
constexpr float CURSOR_SPACING = 103;

void TakeReturn() {
    PlayMenuSound(*g_StartConfirm.DecideSound);
    // Enter has three meanings: it opens a closed panel, confirms on the first choice and closes
    // the panel on the other.
    if (g_StartConfirm.Open == 0)
        g_StartConfirm.Open = 1;
    else if (g_ConfirmCursor.Item == CHOICE_START)
        g_StartConfirm.Start = 1;
    else
        g_StartConfirm.Open = 0;
}

void TakeChoiceKeys() {
    std::int32_t& counter = g_StartConfirm.KeyCounter;
    if (GateKey(VK_BACK, counter)) {
        PlayMenuSound(*g_StartConfirm.DecideSound);
        g_StartConfirm.Open = 0;
    }
    if (GateKey(VK_LEFT, counter)) {
        PlayMenuSound(*g_StartConfirm.MoveSound);
        g_ConfirmCursor.Item = g_ConfirmCursor.Item == 0 ? CHOICE_COUNT - 1 : g_ConfirmCursor.Item - 1;
    }
    if (GateKey(VK_RIGHT, counter)) {
        PlayMenuSound(*g_StartConfirm.MoveSound);
        g_ConfirmCursor.Item = g_ConfirmCursor.Item == CHOICE_COUNT - 1 ? 0 : g_ConfirmCursor.Item + 1;
    }
}

void PlaceCursor() {
    const int item = g_ConfirmCursor.Item;
    // Item 1 takes x 79 to 158, the right half of the 158-wide sheet.
    g_ConfirmCursor.SourceRect = {item * CURSOR_CELL, 0, item * CURSOR_CELL + CURSOR_CELL, 37};
    if (g_StartConfirm.Open) {
        g_ConfirmCursor.Y = CURSOR_OPEN_Y;
    } else {
        g_ConfirmCursor.Y = HIDDEN_Y;
        // Put back to 0 before each pulse, so the highlight cannot brighten while hidden and
        // starts nearly dark at the next opening.
        g_ConfirmCursor.Alpha = 0;
    }
    g_ConfirmCursor.Pulse();
}

} // namespace

CStartConfirm::CStartConfirm()
    : DecideSound(std::make_unique<CSound>()), MoveSound(std::make_unique<CSound>()) {}

void InitStartConfirm(CRenderContext* ctx) {
    g_StartConfirm.PanelY = HIDDEN_Y;
    g_StartConfirm.Open = 0;
    g_StartConfirm.Start = 0;
    g_StartConfirm.KeyCounter = 0;
    g_StartConfirm.Sprite = CreatePictureSprite(ctx->Device);
    g_StartConfirm.Texture = LoadPicture(ctx->Device, PICTURE_CONFIRM, 268, 116);
    g_StartConfirm.DecideSound->Load(SOUND_DECIDE);
    g_StartConfirm.MoveSound->Load(SOUND_MENU_MOVE);
    g_ConfirmCursor.Init(ctx, PICTURE_CONFIRM_CURSOR, 158, 40, {0, 0, CURSOR_CELL, 37});
    g_ConfirmCursor.Y = HIDDEN_Y;
}

void UpdateStartConfirm() {
    if (GateKey(VK_RETURN, g_StartConfirm.KeyCounter)) TakeReturn();
    // After a confirmed start Open therefore stays 1, and through g_MissionFlags.Busy that keeps
    // HandleBack from leaving the panel during the fade.
    if (g_StartConfirm.Start == 0) TakeChoiceKeys();
    if (g_StartConfirm.Open == 0) {
        g_StartConfirm.PanelY = HIDDEN_Y;
        // A choice moved while the panel is closed is dropped here, so each opening begins on the
        // first.
        g_ConfirmCursor.Item = CHOICE_START;
    } else {
        g_StartConfirm.PanelY = CONFIRM_OPEN_Y;
    }
    PlaceCursor();
    g_StartConfirm.KeyCounter += 1;
}

void DrawStartConfirm() {
    if (g_StartConfirm.Sprite != nullptr) {
        g_StartConfirm.Sprite->Begin(0);
        DrawPictureCentred(g_StartConfirm.Sprite, g_StartConfirm.Texture, g_StartConfirm.SourceRect, CONFIRM_CENTRE,
                           CONFIRM_X, g_StartConfirm.PanelY);
        g_StartConfirm.Sprite->End();
    }
    // The highlight's x is 228 for item 0 and 331 for item 1.
    g_ConfirmCursor.Draw(CURSOR_SPACING * static_cast<float>(g_ConfirmCursor.Item) + CURSOR_X, g_ConfirmCursor.Y);
}

void ReleaseStartConfirm() {
    ReleasePicture(g_StartConfirm.Texture);
    ReleasePicture(g_StartConfirm.Sprite);
    g_ConfirmCursor.Release();
    g_StartConfirm.DecideSound->Release();
    g_StartConfirm.MoveSound->Release();
}
