// The damage marks: for each enemy whose shell has just hit the player, an arrow on a 140-pixel circle
// around the screen centre pointing toward it, fading out. One global, g_DamageMark, for the whole run;
// entries belong to positions in CollectByKind(KIND_ENEMY), six of them: enemies listed beyond the sixth
// (leftovers of an earlier battle still waiting for deletion) get no mark. The battle HUD loads and
// releases its sprite and texture, ticks it once per battle update with that update's hits (lighting the
// marks of the enemies that hit the player, and following every lit mark's enemy) and draws it in both
// views; each drawn frame fades a mark by 5.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "hud/shell_hits.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/texture.h"

class CJsonLine;

constexpr int DAMAGE_MARK_COUNT = 6;

class CDamageMark final : public CObjectBase {
public:
    ~CDamageMark() override;

    // The sprite, then the white-keyed marker picture.
    void Init(CRenderContext* ctx) override;
    void Tick(const ShellHits& hits);
    // One sprite batch; every mark still showing is drawn and fades.
    void Draw(CRenderContext* ctx) override;
    // The texture, then the sprite; safe to repeat.
    void Release();
    // "damageMarks", the six opacities, in the HUD's trace object.
    void WriteTrace(CJsonLine& json) const;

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
