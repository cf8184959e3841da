// The smoke column (fume.h).
#include "effects/fume.h"

#include "engine/game_rand.h"

namespace {

constexpr float TOP_RISE = 6;
constexpr D3DCOLOR FUME_BLACK = 0x141414;

}  // namespace

void CFume::Init(CRenderContext* ctx) {
    LoadTexture(ctx, "./data/image/Battle/Effect/WhiteSmoke.png", 256, 256);
    SetDefaultTexCoords();
}

void CFume::Tick(CObjectBase* owner) {
    if (owner->HitState == HIT_BURNING) {
        if (SpawnDelay < 20) {
            SpawnDelay += 1;
        } else {
            Spawn();
            SpawnDelay = 0;
        }
    }
    for (int i = 0; i < FUME_PARTICLES; ++i)
        if (Active[i]) Advance(i);
}

void CFume::Spawn() {
    int i = FirstInactive(Active, 0, FUME_PARTICLES);
    if (i < 0) return;
    Active[i] = true;
    // X first, then Z: the order the values leave the sequence in.
    X[i] = static_cast<float>(GameRand() % 3 - 1);
    Z[i] = static_cast<float>(GameRand() % 3 - 1);
    Alpha[i] = 250;
}

void CFume::Advance(int i) {
    if (Rise[i] >= TOP_RISE) {
        Rise[i] = Drift[i] = HalfWidth[i] = HalfHeight[i] = 0;
        Active[i] = false;
        return;
    }
    Rise[i] += 0.02f;
    X[i] += Drift[i];
    Drift[i] += 0.0001f;
    HalfWidth[i] += 0.005f;
    HalfHeight[i] += 0.005f;
    if (Alpha[i] > 0) Alpha[i] -= 1;
}

// The offset lies in the facing's frame, so the column climbs toward the top of the screen wherever the
// camera looks.
void CFume::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    D3DXMATRIX facing = MousePitchFacing();
    D3DXMATRIX ownerTranslation = TranslationMatrixOf(OwnerPosition(owner));
    for (int i = 0; i < FUME_PARTICLES; ++i) {
        if (!Active[i]) continue;
        float w = 1 + HalfWidth[i], h = 1 + HalfHeight[i];
        SetQuadSize(w, h);
        SetQuadColor((static_cast<D3DCOLOR>(Alpha[i]) << 24) | FUME_BLACK);
        D3DXMATRIX lift = TranslationMatrixOf(D3DXVECTOR3(X[i], Rise[i] + 2, Z[i]));
        DrawQuad(ctx, lift * facing * ownerTranslation);
    }
}
