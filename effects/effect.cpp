// The effect bundle, still without its effects: every call keeps its place in the tanks' updates and
// draws, so the effects slot in without touching the tanks.
#include "effects/effect.h"

CEffect::CEffect() {
    D3DXMatrixIdentity(&BarrelRotation);
}

void CEffect::Load(CRenderContext*, CObjectBase*) {}

void CEffect::Tick(CObjectBase*) {}

void CEffect::Render(CRenderContext*, CObjectBase*) {}
