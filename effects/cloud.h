// What the destruction cloud and the shell's landing cloud share: a quad drawn three times, facing the
// camera with the view's pitch, that starts once its trigger is seen, grows fast for ten updates and
// then slowly, and fades from alpha 250 by one per update. Its step reports 1 in the update in which it
// has faded out. Alpha is not restored afterwards, so a cloud shows once in its owner's life.
#pragma once

#include "effects/sprite_effect.h"

// How a cloud grows in its first ten updates, per unit of growth, and the colour it is tinted.
struct CCloudStyle {
    float WidthRate;
    float HeightRate;
    D3DCOLOR Tint;
};

class CCloud : public CSpriteEffect {
public:
    void Init(CRenderContext* ctx) override;

    float HalfWidth = 0;
    float HalfHeight = 0;
    float Growth = 0;
    std::int32_t Alpha = 0;
    bool Active = false;
    D3DXMATRIX Facing = EffectIdentity();
    D3DXMATRIX CloudTranslation = EffectIdentity();
    D3DXMATRIX CloudWorld = EffectIdentity();

protected:
    // One update: the quad takes the present size and alpha, then the cloud grows and fades.
    int Step(bool triggered, const CCloudStyle& style);
    void DrawAt(CRenderContext* ctx, const D3DXVECTOR3& at);
};
