// The tank-impact smoke (damage.h).
#include "effects/damage.h"

namespace {

// Plays a smoke sheet once per hit: Tick picks the picture and advances Frame, which Render tests
// for visibility.
constexpr int SHEET_COLUMNS = 8;
constexpr float PICTURE_SIZE = 32.0f / 256.0f;

}  // namespace

void CDamage::Init(CRenderContext* ctx) {
    Frame = 0;
    LoadWhiteSquare(ctx, "./data/image/Battle/Effect/Smoke.png", 256, 256, 3);
}

int CDamage::Tick(CObjectBase* owner) {
    if (owner->HitState == HIT_TAKEN) Active = true;
    // Frame 10 is column 2, row 1: u = 0.25, v = 0.125.
    float u = static_cast<float>(Frame % SHEET_COLUMNS) * PICTURE_SIZE;
    float v = static_cast<float>(Frame / SHEET_COLUMNS) * PICTURE_SIZE;
    SetTexCoords(u, v, u + PICTURE_SIZE, v + PICTURE_SIZE);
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

void CDamage::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    Facing = ViewPitchFacing();
    ShellTranslation = TranslationMatrixOf(OwnerPosition(owner));
    SmokeWorld = Facing * ShellTranslation;
    // Tick sets the coordinates before advancing Frame, so Frame 1 shows picture 0 and Frame 64
    // shows picture 63.
    if (Frame > 0) DrawQuad(ctx, SmokeWorld);
}
