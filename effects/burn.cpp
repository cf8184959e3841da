// The muzzle flash (burn.h).
#include "effects/burn.h"

#include "engine/camera_view.h"

namespace {

// Shows a shot's flash by a counter: Tick starts and advances FlashTimer, and Render draws only
// for part of its run.
const D3DXVECTOR3 FLASH_OFFSET(0, 0.7f, 5);

}  // namespace

void CBurn::Init(CRenderContext* ctx) {
    FlashTimer = 0;
    LoadWhiteSquare(ctx, "./data/image/Battle/Effect/muzzleflash.png", 869, 721, 3);
}

void CBurn::Tick(CObjectBase* owner) {
    if (owner->FireRequest == 1) Active = true;
    SetDefaultTexCoords();
    if (!Active) return;
    // The shot's first Tick sets the timer to 1, the sixth to 6, and the seventh resets it. A
    // FireRequest during that run does not restart the flash.
    if (FlashTimer > 5) {
        FlashTimer = 0;
        Active = false;
    } else {
        FlashTimer += 1;
    }
}

void CBurn::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    if (owner->Kind == KIND_PLAYER) AimRotation = YawPitchRollDegrees(owner->AimYaw, owner->AimPitch, 0);
    const D3DXMATRIX& aim = owner->Kind == KIND_PLAYER ? AimRotation : BarrelRotation;
    FlashOffset = EffectPoint(FLASH_OFFSET, aim);
    FlashTranslation = TranslationMatrixOf(FlashOffset);
    OwnerTranslation = TranslationMatrixOf(OwnerPosition(owner));
    // The quad is turned to the camera at the origin first; moving it earlier would swing the
    // offsets round too.
    FlashWorld = g_CameraOrientation * FlashTranslation * OwnerTranslation;
    // The first update of a shot (timer 1) through the fourth; 5 and 6 only count down.
    if (FlashTimer > 0 && FlashTimer < 5) DrawQuad(ctx, FlashWorld);
}
