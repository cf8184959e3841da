// The two-panel shutter: Shutter.png drawn as its left and right halves, each at its own position. The
// owner moves the halves: closed with the left half at x 0 and the right at 320, open at −320 and 640.
#pragma once

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

struct CShutter {
    float HalfX[2] = {};
    float HalfY[2] = {};
    RECT HalfRect[2] = {{0, 0, 320, 480}, {320, 0, 640, 480}};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    // Leaves HalfX to the owner.
    void Init(CRenderContext* ctx);
    void Draw(CRenderContext* ctx);
    void Release();
};
