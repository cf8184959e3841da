// The tank-impact smoke's timing; its picture comes with the other effects.
#include "effects/damage.h"

void CDamage::Init(CRenderContext*) { Frame = 0; }

int CDamage::Tick(CObjectBase* owner) {
    if (owner->HitState == HIT_TAKEN) Active = true;
    if (!Active) {
        Frame = 0;
        return 0;
    }
    if (Frame > 63) {
        Frame = 0;
        Active = false;
        return 1;
    }
    Frame += 1;
    return 0;
}

void CDamage::Render(CRenderContext*, CObjectBase*) {}
