// The quit dialog over the frozen game: EndGame.bmp centred on the screen and a frame over the chosen
// answer, yes on the left (x 260), no on the right (x 375); Left and Right move the frame, Enter answers.
// Its resources exist from the first garage frame (CreateQuitDialog, from BeginGarage) until the next
// return to the title. The frame's position survives openings and returns to the title.
#pragma once

#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/win_types.h"

enum QuitAnswer : int {
    QUIT_NO_ANSWER = 0,
    QUIT_YES = 1,
    QUIT_NO = 2,
};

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
extern CQuitDialog g_QuitDialog;

void CreateQuitDialog();
// Called every frame in which the dialog is open; Enter is read as held, not as a fresh press.
int QuitDialogAnswer();
void DrawQuitDialog();
void ReleaseQuitDialog();
