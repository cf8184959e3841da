// The muzzle flash: one additive quad facing the camera, 5 ahead of the tank and 0.7 up along its aim,
// shown in four updates of a shot. The owner's FireRequest of 1 starts it.
#pragma once

#include "effects/sprite_effect.h"

class CBurn : public CSpriteEffect {
public:
    void Init(CRenderContext* ctx) override;
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);

    std::int32_t FlashTimer = 0;
    bool Active = false;
    D3DXMATRIX BarrelRotation = EffectIdentity();  // copied in by the bundle before every Tick
    D3DXMATRIX AimRotation = EffectIdentity();     // the player's aim, rebuilt in Render
    D3DXVECTOR3 FlashOffset;
    D3DXMATRIX FlashTranslation = EffectIdentity();
    D3DXMATRIX OwnerTranslation = EffectIdentity();
    D3DXMATRIX FlashWorld = EffectIdentity();
};
