// The garage's two translucent black bars (opacity 190): 640×100 from BarY[0] and 640×40 from BarY[1].
#pragma once

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

struct CShadeBars {
    float BarY[2] = {};
    RECT SourceRect = {0, 0, 1, 1};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    void Init(CRenderContext* ctx);
    void Draw(CRenderContext* ctx);
    void Release();
};
