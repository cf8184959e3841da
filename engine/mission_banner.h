// The mission banner: one 540×70 row of Mission.png (0 won, 1 start, 2 lost) at x 50. One cycle per
// Init: hidden until tick 100, fading in while sliding down 2 pixels a step until tick 358, then fading
// out and sliding back. Update(limit) advances the tick every limit + 1 calls.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

enum MissionBannerRow : int {
    BANNER_WON = 0,
    BANNER_START = 1,
    BANNER_LOST = 2,
};

struct CMissionBanner {
    std::int32_t Tick = 0;
    std::int32_t SubTick = 0;
    float Y = 0;
    std::int32_t Alpha = 0;
    RECT Rows[3] = {{0, 0, 540, 70}, {0, 70, 540, 140}, {0, 140, 540, 210}};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    void Init(CRenderContext* ctx);
    void Update(int limit);
    void Draw(CRenderContext* ctx, int row);
    void Release();
};
