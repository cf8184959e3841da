// The tactical map on the briefing frame. Its clock counts the briefing's updates: the own unit shows
// from the second, the three targets appear at 330, blink twice and stay from 450; from 551 to 769 an
// arrow runs from the own unit to the right target, on to the top one and on to the left one, and each
// target is marked destroyed as the arrow leaves it. The arrow's step per update is worked out from its
// angle while it is drawn.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/base/d3dx_math.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"
#include "platform/base/win_types.h"

struct CBriefingMap {
    D3DXVECTOR3 Step{0, 0, 0};
    D3DXVECTOR3 Pos{435, 163, 0};
    float Angle = 30;  // degrees
    BYTE MapShown = 0;
    BYTE Moving = 0;
    BYTE MarksShown = 0;
    BYTE Blink = 0;
    BYTE Marked[3] = {};
    float Clock = 0;
    float TargetY[3] = {45, 0, 45};
    RECT OwnRect = {0, 0, 17, 26};
    RECT ArrowRect = {17, 0, 31, 14};
    RECT MarkRect = {31, 0, 60, 29};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CBriefingMap g_BriefingMap;

void InitBriefingMap(CRenderContext* ctx);
void UpdateBriefingMap();
// Back to the start of the briefing: arrow at rest, clock 0, nothing shown or marked.
void ResetBriefingMap();
void DrawBriefingMap();
void ReleaseBriefingMap();
