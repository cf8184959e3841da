// The dust the tracks throw up: a puff every 7 updates while the tank's speed is not 0 (forward or
// backward), twenty at most, each left where the tank was and drawn twice, beside the left and the right
// track, growing and fading out over 120 updates. The sideways place follows the tank's present angles.
#pragma once

#include "effects/sprite_effect.h"

constexpr int SPLASH_PARTICLES = 20;

class CSplash : public CSpriteEffect {
public:
    CSplash();
    void Init(CRenderContext* ctx) override;
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);
    // Particles in use, for the trace.
    int ActiveCount() const { return CountActive(Active, SPLASH_PARTICLES); }

    float HalfWidth[SPLASH_PARTICLES] = {};
    float HalfHeight[SPLASH_PARTICLES] = {};
    std::int32_t Alpha[SPLASH_PARTICLES] = {};
    bool Active[SPLASH_PARTICLES] = {};
    D3DXMATRIX SpawnMatrix[SPLASH_PARTICLES];
    std::int32_t SpawnDelay = 0;
    D3DXVECTOR3 LeftEmitter;
    D3DXVECTOR3 RightEmitter;

private:
    void RenderAt(CRenderContext* ctx, const D3DXVECTOR3& emitter, const D3DXMATRIX& facing);
};
