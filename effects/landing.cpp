// The ground-impact cloud (landing.h).
#include "effects/landing.h"

namespace {

// Passes the shell's hit state to the shared cloud stepping and draws at the shell's current
// position.
constexpr CCloudStyle LANDING_STYLE{2, 2, 0x78653D};

}  // namespace

int CLanding::Tick(CObjectBase* owner) { return Step(owner->HitState == HIT_TAKEN, LANDING_STYLE); }

void CLanding::Render(CRenderContext* ctx, CObjectBase* owner) { DrawAt(ctx, OwnerPosition(owner)); }
