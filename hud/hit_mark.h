// The hit mark: a small picture flashed at the screen centre when one of the player's shells has hit an
// enemy (the shell sets the player's ScoredHit), fading out over 255 battle updates. One global,
// g_HitMark, for the whole run; the battle HUD, which reaches it as g_HudHitMark (engine/hud_mark.h),
// loads and releases its sprite and texture, ticks it once per battle update (which consumes
// ScoredHit) and draws it in the gunner view only.
#pragma once

#include <cstdint>

#include "engine/hud_mark.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

class CHitMark final : public CHudMark {
public:
    ~CHitMark() override;

    // The sprite, then the sight sheet.
    void Init(CRenderContext* ctx) override;
    // A new hit restarts the mark at full opacity; every update fades it by one.
    void Tick() override;
    // At the screen centre, even when fully faded.
    void Draw(CRenderContext* ctx) override;
    // The texture, then the sprite; safe to repeat.
    void Release() override;
    void WriteTrace(CJsonLine& json) const override;

    std::int32_t Alpha = 0;
    RECT SourceRect = {469, 0, 555, 86};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CHitMark g_HitMark;
