// The smoke of a shot: eighteen light grey puffs in three streams of six, one pushed forward out of the
// barrel (indices 0–5), one drifting right (6–11) and one left (12–17). A FireRequest of 1 starts a
// 61-update emission that makes a spawn pass every fourth update, each waking the first free particle of
// every stream; a stream with no free particle spawns nothing. The smoke stays where the shot was fired
// and turns with the aim (the player's captured at the shot, an AI tank's current barrel).
#pragma once

#include "effects/sprite_effect.h"

constexpr int FLUE_DUST_PARTICLES = 18;
constexpr int FLUE_DUST_STREAM = 6;

class CFlueDust : public CSpriteEffect {
public:
    CFlueDust();
    void Init(CRenderContext* ctx) override;
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);
    // Particles in use, for the trace.
    int ActiveCount() const { return CountActive(Active, FLUE_DUST_PARTICLES); }

    float X[FLUE_DUST_PARTICLES] = {};
    float Rise[FLUE_DUST_PARTICLES] = {};
    float Z[FLUE_DUST_PARTICLES] = {};
    float HalfWidth[FLUE_DUST_PARTICLES] = {};
    float HalfHeight[FLUE_DUST_PARTICLES] = {};
    float Drift[FLUE_DUST_PARTICLES] = {};
    std::int32_t Alpha[FLUE_DUST_PARTICLES] = {};
    std::int32_t SpawnDelay = 0;
    std::int32_t EmitTimer = 0;
    bool Active[FLUE_DUST_PARTICLES] = {};
    bool Emitting = false;
    D3DXMATRIX BarrelRotation = EffectIdentity();
    D3DXMATRIX OwnerTranslation = EffectIdentity();
    D3DXMATRIX EmitterTranslation = EffectIdentity();
    D3DXMATRIX ParticleTranslation[FLUE_DUST_PARTICLES];
    D3DXMATRIX AimRotation = EffectIdentity();
    D3DXMATRIX Billboard = EffectIdentity();
    D3DXMATRIX ParticleWorld[FLUE_DUST_PARTICLES];
    D3DXVECTOR3 EmitterOffset;
    D3DXVECTOR3 ParticleOffset[FLUE_DUST_PARTICLES];

private:
    void StartEmission(CObjectBase* owner);
    void Emit();
    void SpawnPass();
    void AdvanceForward(int i);
    void AdvanceSide(int i, float direction);
};
