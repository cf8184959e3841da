// The black band, 100 pixels high across the middle of the screen, that opens behind the mission banner
// from the centre to the full width and closes again, on the banner's tick schedule. X is the band's
// left edge relative to the screen centre. Update returns 1 once the band has closed after tick 358.
#pragma once

#include <cstdint>

#include "engine/render_context.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

struct CBannerBand {
    float X = 0;
    float Width = 0;
    std::int32_t Alpha = 0;
    std::int32_t Tick = 0;
    std::int32_t SubTick = 0;
    RECT SourceRect = {0, 0, 1, 1};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;

    void Init(CRenderContext* ctx);
    int Update(int limit);
    void Draw(CRenderContext* ctx);
    void Release();
};
