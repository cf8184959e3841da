// The dust cloud where a shell strikes the ground: it grows and fades over 250 updates from the update
// the shell's HitState turns 1; Tick reports 1 in the update in which it has faded out, which ends the
// shell.
//
// For now it keeps its timing but draws nothing yet.
#pragma once

#include "engine/object_base.h"

class CLanding : public CObjectBase {
public:
    void Init(CRenderContext* ctx) override;
    int Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);

    float HalfWidth = 0;
    float HalfHeight = 0;
    float Growth = 0;
    int Alpha = 0;
    bool Active = false;
};
