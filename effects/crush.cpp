// The cloud of destruction (crush.h).
#include "effects/crush.h"

namespace {

// Gives CCloud's shared step a burning trigger and a black tint. Growth runs 0.1 to 1.0, summing
// to 5.5, so the half-width reaches 5.5 × 1.2 = 6.6.
constexpr CCloudStyle CRUSH_STYLE{1.2f, 1.6f, 0x000000};
const D3DXVECTOR3 CRUSH_LIFT(0, 3, 0);

}  // namespace

int CCrush::Tick(CObjectBase* owner) { return Step(owner->HitState == HIT_BURNING, CRUSH_STYLE); }

void CCrush::Render(CRenderContext* ctx, CObjectBase* owner) {
    D3DXMATRIX hull = YawPitchRollDegrees(owner->Heading, owner->Pitch, owner->Roll);
    DrawAt(ctx, OwnerPosition(owner) + EffectPoint(CRUSH_LIFT, hull));
}
