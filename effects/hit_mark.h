// The hit mark: a small picture flashed at the screen centre when one of the player's shells has hit an
// enemy (the shell sets the player's ScoredHit), fading out over 255 battle updates. One global,
// g_HitMark, for the whole run; the battle HUD loads and releases its sprite and texture, ticks it once
// per battle update (which consumes ScoredHit) and draws it in the gunner view only.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "platform/sprite.h"
#include "platform/texture.h"

class CHitMark : public CObjectBase {
public:
    ~CHitMark() override;

    // The sprite, then the sight sheet.
    void Init(CRenderContext* ctx) override;
    // A new hit restarts the mark at full opacity; every update fades it by one.
    void Tick();
    // At the screen centre, even when fully faded.
    void Draw(CRenderContext* ctx) override;
    // The texture, then the sprite; safe to repeat.
    void Release();

    std::int32_t Alpha = 0;
    RECT SourceRect = {469, 0, 555, 86};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CHitMark g_HitMark;
