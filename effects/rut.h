// The track ruts: two ribbons, one under each track, drawn from the last 100 poses of the tracks. Each
// ribbon is 99 quads 0.4 wide, laid in world space between consecutive poses, most opaque at the tank
// and fading toward its tail; so a ribbon is as long as the way the tank went in the last 100 updates.
#pragma once

#include "effects/sprite_effect.h"

constexpr int RUT_TRACKS = 2;
constexpr int RUT_HISTORY = 100;

class CRut : public CSpriteEffect {
public:
    CRut();
    // Once, from the bundle's Load: the history starts as the owner's pose, so no ribbon shows yet.
    void Load(CRenderContext* ctx, CObjectBase* owner);
    void Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx);

    D3DXMATRIX TrackOffset[RUT_TRACKS];
    D3DXMATRIX History[RUT_TRACKS][RUT_HISTORY];
};
