// The damage marks: for each enemy whose shell has just hit the player (the shell sets that enemy's
// HitPlayer), an arrow on a 140-pixel circle around the screen centre pointing toward it, fading out.
// One global, g_DamageMark, for the whole run; entries belong to positions in CollectByKind(KIND_ENEMY),
// six of them: enemies listed beyond the sixth (leftovers of an earlier battle still waiting for
// deletion) get no mark. The battle HUD, which reaches it as g_HudDamageMark (engine/hud_mark.h), loads
// and releases its sprite and texture, ticks it once per battle update (which consumes HitPlayer and
// follows the enemy's bearing) and draws it in both views; each drawn frame fades a mark by 5.
#pragma once

#include <cstdint>

#include "engine/hud_mark.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

constexpr int DAMAGE_MARK_COUNT = 6;

class CDamageMark final : public CHudMark {
public:
    ~CDamageMark() override;

    // The sprite, then the white-keyed marker picture.
    void Init(CRenderContext* ctx) override;
    void Tick() override;
    // One sprite batch; every mark still showing is drawn and fades.
    void Draw(CRenderContext* ctx) override;
    // The texture, then the sprite; safe to repeat.
    void Release() override;
    void WriteTrace(CJsonLine& json) const override;

    std::int32_t MarkAlpha[DAMAGE_MARK_COUNT] = {};
    float MarkAngle[DAMAGE_MARK_COUNT] = {};
    D3DXMATRIX MarkTranslation[DAMAGE_MARK_COUNT];
    D3DXMATRIX MarkRotation[DAMAGE_MARK_COUNT];
    D3DXMATRIX MarkScale;
    D3DXMATRIX MarkMatrix[DAMAGE_MARK_COUNT];
    D3DXVECTOR3 MarkOffset[DAMAGE_MARK_COUNT];
    D3DXVECTOR3 MarkDirection[DAMAGE_MARK_COUNT];
    RECT SourceRect = {0, 0, 20, 10};
    ID3DXSprite* Sprite = nullptr;
    IDirect3DTexture9* Texture = nullptr;
};

extern CDamageMark g_DamageMark;
