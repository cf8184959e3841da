// The ground-impact cloud's timing and growth; its picture comes with the other effects.
#include "effects/landing.h"

void CLanding::Init(CRenderContext*) {
    Alpha = 250;
    HalfWidth = HalfHeight = Growth = 0;
}

int CLanding::Tick(CObjectBase* owner) {
    if (owner->HitState == HIT_TAKEN) Active = true;
    if (!Active) return 0;
    if (Alpha <= 0) {
        Active = false;
        return 1;
    }
    Alpha -= 1;
    if (Growth < 1) {
        Growth += 0.1f;
        HalfWidth += 2 * Growth;
        HalfHeight += 2 * Growth;
    } else {
        HalfWidth += 0.1f * Growth;
        HalfHeight += 0.1f * Growth;
    }
    return 0;
}

void CLanding::Render(CRenderContext*, CObjectBase*) {}
