// The smoke where a shell strikes a tank: a 64-picture animation, one picture per update, started when
// the shell's HitState turns 1. Tick reports 1 in the update in which it has finished (its 65th active
// update), which ends the shell.
//
// For now it keeps its timing but draws nothing yet.
#pragma once

#include "engine/object_base.h"

class CDamage : public CObjectBase {
public:
    void Init(CRenderContext* ctx) override;
    int Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);

    int Frame = 0;
    bool Active = false;
};
