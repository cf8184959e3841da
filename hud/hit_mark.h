// The hit mark: a small picture flashed at the screen centre when one of the player's shells has hit an
// enemy, fading out over 255 battle updates. One global, g_HitMark, for the whole run; the battle HUD
// loads and releases its sprite and texture, ticks it once per battle update with that update's hits
// and draws it in the gunner view only.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "hud/shell_hits.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

class CJsonLine;

class CHitMark final : public CObjectBase {
public:
    ~CHitMark() override;

    // The sprite, then the sight sheet.
    void Init(CRenderContext* ctx) override;
    // A hit of the player's on an enemy in this update restarts the mark at full opacity; every update
    // fades it by one.
    void Tick(const ShellHits& hits);
    // At the screen centre, even when fully faded.
    void Draw(CRenderContext* ctx) override;
    // The texture, then the sprite; safe to repeat.
    void Release();
    // "hitMark", the opacity, in the HUD's trace object.
    void WriteTrace(CJsonLine& json) const;

    std::int32_t Alpha = 0;
    RECT SourceRect = {469, 0, 555, 86};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CHitMark g_HitMark;
