// The track dust (splash.h).
#include "effects/splash.h"

namespace {

// Drops puffs at the tank's position on a fixed beat and ages them until they are transparent. A
// puff stores only where the tank was; Render adds the offset of each track from the present hull
// angles, so one pool serves both sides. Puffs keep ageing after the tank stops.
const D3DXVECTOR3 LEFT_TRACK(-0.9f, -0.1f, 0);
const D3DXVECTOR3 RIGHT_TRACK(0.9f, -0.1f, 0);
constexpr D3DCOLOR DUST_SAND = 0xB59E6C;

}  // namespace

CSplash::CSplash() {
    for (D3DXMATRIX& m : SpawnMatrix) m = EffectIdentity();
}

void CSplash::Init(CRenderContext* ctx) {
    LoadTexture(ctx, "./data/image/Battle/Effect/WhiteSmoke.png", 256, 256);
    SetDefaultTexCoords();
}

void CSplash::Tick(CObjectBase* owner) {
    // Six updates count up and the seventh may spawn. The delay restarts even when the tank
    // stands, so the beat does not depend on when it moves off.
    if (SpawnDelay < 6) {
        SpawnDelay += 1;
    } else {
        // Any speed but exactly 0 raises dust, reversing included.
        if (owner->Speed != 0) {
            // A puff holds its slot for 120 updates, so with one every seven at most 18 of the
            // twenty are in use.
            int i = FirstInactive(Active, 0, SPLASH_PARTICLES);
            if (i >= 0) {
                Active[i] = true;
                Alpha[i] = 240;
                HalfWidth[i] = HalfHeight[i] = 0;
                SpawnMatrix[i] = TranslationMatrixOf(OwnerPosition(owner));
            }
        }
        SpawnDelay = 0;
    }
    for (int i = 0; i < SPLASH_PARTICLES; ++i) {
        if (!Active[i]) continue;
        if (Alpha[i] > 0) {
            // The start value 240 is even, so steps of 2 end exactly at 0. An odd start would
            // reach -1, which Render's shift would turn into full opacity.
            Alpha[i] -= 2;
            HalfWidth[i] += 0.025f;
            HalfHeight[i] += 0.025f;
        } else {
            Active[i] = false;
        }
    }
}

void CSplash::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    D3DXMATRIX hull = YawPitchRollDegrees(owner->Heading, owner->Pitch, owner->Roll);
    LeftEmitter = EffectPoint(LEFT_TRACK, hull);
    RightEmitter = EffectPoint(RIGHT_TRACK, hull);
    D3DXMATRIX facing = MousePitchFacing();
    RenderAt(ctx, LeftEmitter, facing);
    RenderAt(ctx, RightEmitter, facing);
}

void CSplash::RenderAt(CRenderContext* ctx, const D3DXVECTOR3& emitter, const D3DXMATRIX& facing) {
    D3DXMATRIX offset = TranslationMatrixOf(emitter);
    for (int i = 0; i < SPLASH_PARTICLES; ++i) {
        if (!Active[i]) continue;
        SetQuadSize(HalfWidth[i], HalfHeight[i]);
        SetQuadColor((static_cast<D3DCOLOR>(Alpha[i]) << 24) | DUST_SAND);
        // Facing comes first, so the quad turns about its own centre before it is moved to the
        // track and the spawn place.
        DrawQuad(ctx, facing * offset * SpawnMatrix[i]);
    }
}
