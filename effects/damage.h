// The smoke where a shell strikes a tank: a quad at the shell facing the camera with the view's pitch,
// played through the 8 × 8 sheet Smoke.png one picture per update from the update the shell's HitState
// turns 1. Tick reports 1 in the update in which it has finished (its 65th active update), which ends
// the shell; nothing is drawn from then on.
#pragma once

#include "effects/sprite_effect.h"

class CDamage : public CSpriteEffect {
public:
    void Init(CRenderContext* ctx) override;
    int Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);

    std::int32_t Frame = 0;
    bool Active = false;
    D3DXMATRIX Facing = EffectIdentity();
    D3DXMATRIX ShellTranslation = EffectIdentity();
    D3DXMATRIX SmokeWorld = EffectIdentity();
};
