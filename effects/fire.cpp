// The flames (fire.h).
#include "effects/fire.h"

namespace {

// Steps a picture counter while the owner burns and draws that part of the sheet above it. Tick
// turns Frame into texture coordinates before advancing it, so Render shows the picture that was
// current when the update began. Leaving the burning state rewinds both counters.
constexpr int FIRE_COLUMNS = 4;
constexpr int FIRE_LAST_PICTURE = 7;

}  // namespace

void CFire::Init(CRenderContext* ctx) {
    Frame = FrameDelay = 0;
    LoadWhiteSquare(ctx, "./data/image/Battle/Effect/Fire.png", 512, 256, 2);
}

void CFire::Tick(CObjectBase* owner) {
    // Frame 5 is column 1, row 1: u = 0.25, v = 0.5.
    float u = static_cast<float>(Frame % FIRE_COLUMNS) * 0.25f;
    float v = static_cast<float>(Frame / FIRE_COLUMNS) * 0.5f;
    SetTexCoords(u, v, u + 0.25f, v + 0.5f);
    if (owner->HitState != HIT_BURNING) {
        Frame = FrameDelay = 0;
        return;
    }
    if (Frame < FIRE_LAST_PICTURE) {
        std::int32_t n = FrameDelay;
        FrameDelay = n + 1;
        // The delay passes through 0 to 4, so the fifth update changes the picture.
        if (n > 3) {
            FrameDelay = 0;
            Frame += 1;
        }
    } else {
        Frame = FrameDelay = 0;
    }
}

void CFire::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    if (owner->HitState != HIT_BURNING) return;
    D3DXMatrixTranslation(&LiftTranslation, 0, 2.2f, 0);
    Facing = ViewPitchFacing();
    OwnerTranslation = TranslationMatrixOf(OwnerPosition(owner));
    FireWorld = LiftTranslation * Facing * OwnerTranslation;
    DrawQuad(ctx, FireWorld);
}
