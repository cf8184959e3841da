// The start confirmation: a box in the middle of the screen with two choices, start (0) and cancel (1).
// Enter opens it; with it open, Left/Right move the choice, Enter on start confirms the mission (Start),
// Enter on cancel or Back closes it. Once Start is set the choice and Back are locked. Its keys go through
// its own counter gate; while it is closed the choice stays on start.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render_context.h"
#include "engine/sound.h"
#include "garage/menu_panel.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

struct CStartConfirm {
    CStartConfirm();

    BYTE Open = 0;
    BYTE Start = 0;
    float PanelY = -300;
    std::int32_t KeyCounter = 0;
    RECT SourceRect = {0, 0, 268, 116};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
    std::unique_ptr<CSound> DecideSound;
    std::unique_ptr<CSound> MoveSound;
};

// The highlight over the choice, with the height it is drawn at.
struct CConfirmCursor : CMenuHighlight {
    float Y = -300;
};

extern CStartConfirm g_StartConfirm;
extern CConfirmCursor g_ConfirmCursor;

void InitStartConfirm(CRenderContext* ctx);
void UpdateStartConfirm();
void DrawStartConfirm();
void ReleaseStartConfirm();
