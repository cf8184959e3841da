// The flames on a burning tank: an additive quad 2.2 above the tank along the camera's up axis, facing
// the camera with the view's pitch, played from the 4 × 2 sheet Fire.png. Pictures 0–6 show for five
// updates each and picture 7 for one: a 36-update loop that starts over at picture 0 whenever burning
// begins. Nothing shows while the owner is not burning.
#pragma once

#include "effects/sprite_effect.h"

class CFire : public CSpriteEffect {
public:
    void Init(CRenderContext* ctx) override;
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);

    std::int32_t Frame = 0;
    std::int32_t FrameDelay = 0;
    D3DXMATRIX LiftTranslation = EffectIdentity();
    D3DXMATRIX Facing = EffectIdentity();
    D3DXMATRIX OwnerTranslation = EffectIdentity();
    D3DXMATRIX FireWorld = EffectIdentity();
};
