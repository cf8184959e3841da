// The brown dust cloud where a shell strikes the ground: it starts when the shell's HitState turns 1,
// grows to 11 × 11 in ten updates and fades out over 250, at the shell. Tick reports 1 in the update in
// which it has faded out, which ends the shell.
#pragma once

#include "effects/cloud.h"

class CLanding : public CCloud {
public:
    int Tick(CObjectBase* owner);
    void Render(CRenderContext* ctx, CObjectBase* owner);
};
