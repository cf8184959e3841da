// The support tank's battle update, its intro placement, its draw with the scrolling tracks, its
// push-apart contact and its reset between battles.
#include "ai/suport.h"

#include "ai/steering.h"
#include "ai/suport_ai.h"
#include "battle/tank_mazle.h"
#include "battle/tank_steps.h"
#include "effects/effect.h"
#include "engine/game_math.h"
#include "engine/object_list.h"
#include "engine/sound.h"

namespace {

constexpr std::int32_t SUPPORT_HIT_POINTS = 100;
constexpr std::int32_t SUPPORT_HIT_DAMAGE = 50;
constexpr std::int32_t RESET_TARGET_INDEX = 5;
constexpr float CONTACT_DISTANCE = 4.0f;
constexpr float TRACK_SCROLL_RATE = 0.6f;

} // namespace

CSuport::CSuport() : CTank(ALLIED_TANK_MODEL), AI(std::make_unique<CSuportAI>()) {
    Kind = KIND_SUPPORT;
    HitState = HIT_NONE;
    HitPoints = SUPPORT_HIT_POINTS;
    D3DXMatrixIdentity(&GroundMatrix);
    D3DXMatrixIdentity(&PushMatrix);
    D3DXMatrixIdentity(&PitchMatrix);
    D3DXMatrixIdentity(&HullRotation);
}

CSuport::~CSuport() = default;

void CSuport::Init(CRenderContext* ctx) {
    AI->ListIndex = ListIndex;
    LoadParts(ctx);
}

void CSuport::Update(CRenderContext* ctx) {
    if (HitState == HIT_NONE || HitState == HIT_TAKEN) Fight(ctx);
    if (HitState == HIT_BURNING) {
        Speed = 0;
        FireRequest = 0;
        Destroyed = 1;
    }
    PlaceParts();
}

void CSuport::Fight(CRenderContext* ctx) {
    AI->Drive();
    Speed = AI->Speed;
    Position.x = AI->WorldMatrix._41;
    Position.z = AI->WorldMatrix._43;
    // The vertical part of the last push lowers the hull once.
    BuildHull(Position.y - PushVector.y);
    WorldMatrix = HullRotation * GroundMatrix * PushMatrix;
    AI->Aim();
    TargetIndex = AI->TargetIndex;
    FireRequest = AI->FireRequest;
    if (AI->FireRequest == 1) FireShell(ctx);
    if (HitState == HIT_TAKEN) TakeHit();
}

void CSuport::UpdateTransform() {
    AI->PlaceForIntro();
    Position.x = AI->WorldMatrix._41;
    Position.z = AI->WorldMatrix._43;
    BuildHull(Position.y);
    WorldMatrix = HullRotation * GroundMatrix;
    PlaceParts();
}

// The ground translation, the pitched hull on the driver's heading, and the front and rear probes the
// battle's terrain step reads; the side probes are never filled, so the hull does not roll.
void CSuport::BuildHull(float groundY) {
    D3DXMatrixTranslation(&GroundMatrix, AI->WorldMatrix._41, groundY, AI->WorldMatrix._43);
    D3DXMatrixRotationYawPitchRoll(&PitchMatrix, 0, Pitch * DEG_TO_RAD, 0);
    HullRotation = PitchMatrix * AI->HeadingMatrix;

    PlaceFrontRearProbes(this, HullRotation, TranslationOf(GroundMatrix));
}

void CSuport::FireShell(CRenderContext* ctx) {
    FireShellFromBarrel(ctx, this, Mazle.get());
    AI->FireRequest = 0;
}

void CSuport::TakeHit() {
    if (!TakeHitDamage(this, SUPPORT_HIT_DAMAGE)) return;
    // 10000 lies above full volume: the sound layer refuses it and the buffer keeps the volume it has.
    ExplosionSound->Rewind();
    ExplosionSound->Play(0, 10000);
}

void CSuport::PlaceParts() {
    PlaceHull(AI.get());
    AimAtTarget();
    PlaceRunningGear(AI.get(), AI->WheelSpin);
    Effect->BarrelRotation = Mazle->AimMatrix;
    Effect->Tick(this);
}

void CSuport::Draw(CRenderContext* ctx) {
    DrawParts(ctx, TRACK_SCROLL_RATE);
}

void CSuport::PrepareBattle() {
    HitState = HIT_NONE;
    Destroyed = 0;
    HitPoints = SUPPORT_HIT_POINTS;
    D3DXMatrixIdentity(&PushMatrix);
    AI->FireRequest = 0;
    AI->TargetIndex = RESET_TARGET_INDEX;
}

// Pushes only this tank (its drawn and collided pose); the driver keeps its own position, so the push
// accumulates over the battle. The driver stops dead on its next Drive.
int CSuport::Collide(CObjectBase* other) {
    if (other->Destroyed == 1 || other == this) return 0;
    PushAmount = CONTACT_DISTANCE;
    PushVector = D3DXVECTOR3(0, 0, 0);
    D3DXVECTOR3 d = TranslationOf(WorldMatrix) - TranslationOf(other->WorldMatrix);
    float length = D3DXVec3Length(&d);
    if (length < CONTACT_DISTANCE) {
        PushAmount = CONTACT_DISTANCE - length;
        D3DXVec3Normalize(&PushVector, &d);
        PushVector *= PushAmount;
        TranslateLocal(&PushMatrix, PushVector.x, 0, PushVector.z);
        g_ObjectList[ListIndex]->Bumped = 1;
    }
    return 0;
}
