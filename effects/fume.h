// The smoke column of a burning tank: ten dark puffs, one every 21 burning updates, each rising 6 along
// the camera's up axis over 301 updates while it swells, fades and drifts, faster and faster, toward the
// camera's right. Each puff starts at a random offset of −1, 0 or 1 in X and then Z, two values of the
// game's random sequence per puff; a full pool spawns nothing and draws none.
#pragma once

#include "effects/sprite_effect.h"

constexpr int FUME_PARTICLES = 10;

class CFume : public CSpriteEffect {
public:
    void Init(CRenderContext* ctx) override;
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);
    // Particles in use, for the trace.
    int ActiveCount() const { return CountActive(Active, FUME_PARTICLES); }

    float X[FUME_PARTICLES] = {};
    float Rise[FUME_PARTICLES] = {};
    float Z[FUME_PARTICLES] = {};
    float HalfWidth[FUME_PARTICLES] = {};
    float HalfHeight[FUME_PARTICLES] = {};
    float Drift[FUME_PARTICLES] = {};
    std::int32_t Alpha[FUME_PARTICLES] = {};
    bool Active[FUME_PARTICLES] = {};
    std::int32_t SpawnDelay = 0;

private:
    void Spawn();
    void Advance(int i);
};
