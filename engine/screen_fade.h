// A full-screen black overlay: the 1×1 black picture stretched over 640×480 at opacity Alpha. Each
// scene that fades owns one; it creates the sprite and picture in its initialisation, moves Alpha, draws
// the fade last and releases it. Alpha 0 is invisible, 255 is black.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

struct CScreenFade {
    float X = 0;
    float Y = 0;
    float ScaleX = 640;
    float ScaleY = 480;
    std::int32_t Alpha = 0;
    RECT SourceRect = {0, 0, 1, 1};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    // The sprite and the black picture; the owner sets Alpha.
    void Init(CRenderContext* ctx);
    void Draw();
    void Release();
};
