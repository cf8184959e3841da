// The smoke of a shot (flue_dust.h).
#include "effects/flue_dust.h"

namespace {

// Runs a fixed pool of puffs, split by index into three streams, from a shot until the last puff
// has faded. Tick first anchors a new shot, then spawns, then moves the active puffs, so a new
// puff already moves in the update that wakes it. Positions are kept in the aim's frame and turned
// into world space only in Render. One pair of anchor translations serves the whole pool, so a new
// shot moves puffs still in the air as well.
const D3DXVECTOR3 EMITTER_OFFSET(0, -1, 5);
constexpr std::int32_t SPAWN_ALPHA = 120;
constexpr float FORWARD_DRIFT = 0.2f;
constexpr float SIDE_DRIFT = 0.1f;
constexpr float TOP_RISE = 2;
// The top byte stays 0 because Render puts each puff's alpha there.
constexpr D3DCOLOR SMOKE_GREY = 0xC8C8C8;

}  // namespace

// D3DXMATRIX has no initial value of its own, so the array elements are set one by one.
CFlueDust::CFlueDust() {
    for (int i = 0; i < FLUE_DUST_PARTICLES; ++i) {
        ParticleTranslation[i] = EffectIdentity();
        ParticleWorld[i] = EffectIdentity();
    }
}

void CFlueDust::Init(CRenderContext* ctx) {
    LoadTexture(ctx, "./data/image/Battle/Effect/WhiteSmoke.png", 256, 256);
    SetDefaultTexCoords();
}

void CFlueDust::Tick(CObjectBase* owner) {
    if (owner->FireRequest == 1) StartEmission(owner);
    if (Emitting) Emit();
    for (int i = 0; i < FLUE_DUST_PARTICLES; ++i) {
        if (!Active[i]) continue;
        if (i < FLUE_DUST_STREAM)
            AdvanceForward(i);
        else
            AdvanceSide(i, i < 2 * FLUE_DUST_STREAM ? 1.0f : -1.0f);
    }
}

// The player's smoke keeps the aim of the moment it fired; an AI tank's follows its barrel in Render.
void CFlueDust::StartEmission(CObjectBase* owner) {
    // EmitTimer is not reset here: a shot fired during an emission moves the anchor but does not
    // lengthen the emission.
    Emitting = true;
    if (owner->Kind == KIND_PLAYER) AimRotation = YawPitchRollDegrees(owner->AimYaw, 0, 0);
    const D3DXMATRIX& aim = owner->Kind == KIND_PLAYER ? AimRotation : BarrelRotation;
    EmitterOffset = EffectPoint(EMITTER_OFFSET, aim);
    OwnerTranslation = TranslationMatrixOf(OwnerPosition(owner));
    EmitterTranslation = TranslationMatrixOf(EmitterOffset);
}

void CFlueDust::Emit() {
    EmitTimer += 1;
    // From 0 the delay takes three updates to reach 3, and the fourth spawns. An emission starting
    // at 0 ends with a delay of 1, so the next one spawns on its third update.
    if (SpawnDelay < 3) {
        SpawnDelay += 1;
    } else {
        SpawnPass();
        SpawnDelay = 0;
    }
    if (EmitTimer > 60) {
        EmitTimer = 0;
        Emitting = false;
    }
}

void CFlueDust::SpawnPass() {
    for (int stream = 0; stream < 3; ++stream) {
        int begin = stream * FLUE_DUST_STREAM;
        // The search stays within the stream's own six slots, because a slot's index decides how
        // its puff moves. A puff outlives the 61-update emission, so one emission wakes at most
        // six per stream.
        int i = FirstInactive(Active, begin, begin + FLUE_DUST_STREAM);
        if (i < 0) continue;
        Active[i] = true;
        Alpha[i] = SPAWN_ALPHA;
        Drift[i] = stream == 0 ? FORWARD_DRIFT : SIDE_DRIFT;
    }
}

// Rises and pushes forward, slowing, until Rise reaches 2; then stands and fades out. A slot used again
// starts 3 further forward, as the reset leaves Z.
void CFlueDust::AdvanceForward(int i) {
    // The rise takes about 100 updates, which brings alpha from 120 down to about 20; the standing
    // puff then needs about 20 more to vanish.
    if (Rise[i] < TOP_RISE) {
        Rise[i] += 0.02f;
        Z[i] += Drift[i];
        Drift[i] -= 0.0002f;
        HalfWidth[i] += 0.1f;
        HalfHeight[i] += 0.1f;
        if (Alpha[i] > 0) Alpha[i] -= 1;
    } else if (Alpha[i] > 0) {
        Alpha[i] -= 1;
    } else {
        Rise[i] = 0;
        Z[i] = 3;
        HalfWidth[i] = HalfHeight[i] = 0;
        Active[i] = false;
    }
}

void CFlueDust::AdvanceSide(int i, float direction) {
    // A side puff is freed as soon as it reaches the top, with no standing fade. The size must
    // return to 0 here, since Render also draws free slots.
    if (Rise[i] >= TOP_RISE) {
        Rise[i] = 0;
        X[i] = 0;
        HalfWidth[i] = HalfHeight[i] = 0;
        Active[i] = false;
        return;
    }
    Rise[i] += 0.02f;
    X[i] += direction * Drift[i];
    if (Drift[i] > 0)
        Drift[i] -= 0.0005f;
    else
        Drift[i] = 0;
    HalfWidth[i] += 0.04f;
    HalfHeight[i] += 0.04f;
    if (Alpha[i] > 0) Alpha[i] -= 1;
}

// Every slot is drawn, free ones at zero size.
void CFlueDust::Render(CRenderContext* ctx, CObjectBase* owner) {
    BeginRender(ctx);
    const D3DXMATRIX& aim = owner->Kind == KIND_PLAYER ? AimRotation : BarrelRotation;
    Billboard = MousePitchFacing();
    for (int i = 0; i < FLUE_DUST_PARTICLES; ++i) {
        SetQuadSize(HalfWidth[i], HalfHeight[i]);
        // Alpha must stay within 0 to 255 for this shift; the tests before each decrement keep it
        // from going negative.
        SetQuadColor((static_cast<D3DCOLOR>(Alpha[i]) << 24) | SMOKE_GREY);
        ParticleOffset[i] = EffectPoint(D3DXVECTOR3(X[i], Rise[i], Z[i]), aim);
        ParticleTranslation[i] = TranslationMatrixOf(ParticleOffset[i]);
        // Applied left to right: the quad turns about its own centre first, then moves to its
        // place in the stream, to the emitter and to the tank's position at the shot.
        ParticleWorld[i] = Billboard * ParticleTranslation[i] * EmitterTranslation * OwnerTranslation;
        DrawQuad(ctx, ParticleWorld[i]);
    }
}
