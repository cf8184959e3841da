// The player's tank: one battle update (Update), one intro frame (UpdateTransform), its drawing with the
// scrolled tracks, its contact with other tanks and its return to the garage pose (Reset).
#include "battle/player.h"

#include "battle/player_action.h"
#include "battle/tank_mazle.h"
#include "battle/tank_steps.h"
#include "battle/tank_top.h"
#include "effects/effect.h"
#include "engine/game_math.h"
#include "engine/sound.h"

namespace {

// Ground probes relative to the hull: front, rear, right, left, standing 5 above the hull origin.
const D3DXVECTOR3 PROBE_OFFSETS[4] = {{0, 5, 2}, {0, 5, -2}, {1, 5, 0}, {-1, 5, 0}};
constexpr float TRACK_SCROLL_RATE = 0.3f;

}  // namespace

CPlayer::CPlayer() : CTank(ALLIED_TANK_MODEL), Action(std::make_unique<CPlayerAction>()) {
    Kind = KIND_PLAYER;
    HitPoints = 100;
    WorldMatrix = TranslationMatrixOf(0, 0, -250);
    D3DXMatrixIdentity(&PushMatrix);
    Action->Owner = this;
}

CPlayer::~CPlayer() = default;

void CPlayer::Init(CRenderContext* ctx) {
    LoadParts(ctx);
}

void CPlayer::Update(CRenderContext* ctx) {
    if (HitState == HIT_NONE || HitState == HIT_TAKEN) {
        Action->UpdateDrive();
        FireRequest = Action->FireRequest;
        Speed = Action->Speed;
        ReloadTimer = Action->ReloadTimer;
        Heading = Action->DriveHeading;
        // Several shells before this update were one hit: the battle only marks the state.
        if (HitState == HIT_TAKEN) {
            if (HitPoints > 0) HitPoints -= 10;
            HitState = HIT_NONE;
        }
        if (HitPoints < 1) {
            ExplosionSound->Play(0, 10000);
            Destroyed = 1;
            HitState = HIT_BURNING;
        }
    }
    bool burning = HitState == HIT_BURNING;
    if (burning) {
        Action->Silence();
        Speed = 0;
        FireRequest = 0;
    }

    Position.x = Action->WorldMatrix._41;
    Position.z = Action->WorldMatrix._43;
    TranslationMatrix = TranslationMatrixOf(Position.x, Position.y - Push.y, Position.z);
    HullRotation = YawPitchRollDegrees(Heading, Pitch, Roll);
    PlaceProbes(TranslationOf(TranslationMatrix) + TranslationOf(PushMatrix));
    WorldMatrix = HullRotation * TranslationMatrix * PushMatrix;

    Top->Origin = TranslationOf(WorldMatrix);
    if (!burning) {
        Top->TankPitch = Pitch;
        Top->TankHeading = Heading;
        Top->TankRoll = Roll;
        Top->TankAimYaw = AimYaw;
    }
    Mazle->Origin = TranslationOf(WorldMatrix);
    Mazle->Fired = Action->FireRequest;
    if (!burning) {
        Mazle->TankPitch = Pitch;
        Mazle->TankHeading = Heading;
        Mazle->TankRoll = Roll;
        Mazle->TankAimPitch = AimPitch;
        Mazle->TankAimYaw = AimYaw;
    }
    PlaceParts();

    if (Action->FireRequest == 1) FireShell(ctx);
}

void CPlayer::UpdateTransform() {
    Action->IntroDrive();
    Speed = Action->Speed;
    Position.x = Action->WorldMatrix._41;
    Position.z = Action->WorldMatrix._43;
    TranslationMatrix = TranslationMatrixOf(Position);
    // The intro drives straight ahead: no heading yet.
    HullRotation = YawPitchRollDegrees(0, Pitch, Roll);
    PlaceProbes(TranslationOf(TranslationMatrix));
    WorldMatrix = HullRotation * TranslationMatrix;

    Top->Origin = TranslationOf(WorldMatrix);
    Top->TankPitch = Pitch;
    Top->TankHeading = 0;
    Top->TankRoll = Roll;
    Top->TankAimYaw = 0;
    Mazle->Origin = TranslationOf(WorldMatrix);
    Mazle->TankPitch = Pitch;
    Mazle->TankHeading = 0;
    Mazle->TankRoll = Roll;
    Mazle->TankAimPitch = 0;
    Mazle->TankAimYaw = 0;
    PlaceParts();
}

void CPlayer::PlaceProbes(const D3DXVECTOR3& base) {
    for (int k = 0; k < 4; ++k) {
        D3DXVec3TransformCoord(&Probe[k].Offset, &PROBE_OFFSETS[k], &HullRotation);
        Probe[k].Point = Probe[k].Offset + base;
    }
}

// The turret and barrel take the angles their owner wrote before this call.
void CPlayer::PlaceParts() {
    PlaceHull(Action.get());
    Top->UpdateTurret();
    Mazle->UpdateBarrel();
    PlaceRunningGear(Action.get(), Speed);
    Effect->Tick(this);
}

// The shell leaves with the barrel's pose; the tank's own FireRequest stays 1 for the rest of this
// update, which the effects read as the muzzle flash.
void CPlayer::FireShell(CRenderContext* ctx) {
    FireShellFromBarrel(ctx, this, Mazle.get());
    Action->FireRequest = 0;
}

// The sequencer draws this tank before the scene that turns the light on for its meshes, so the tank
// lights itself, and leaves the lighting as the scene had it.
void CPlayer::Draw(CRenderContext* ctx) {
    IDirect3DDevice9* device = ctx->Device;
    DWORD lighting = FALSE;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    DrawParts(ctx, TRACK_SCROLL_RATE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->SetRenderState(D3DRS_LIGHTING, lighting);
}

// Rewound as well as stopped, so that the explosion can play again in a later battle.
void CPlayer::PrepareBattle() {
    Action->PrepareBattle();
    ExplosionSound->Rewind();
    ExplosionSound->Stop();
}

int CPlayer::Collide(CObjectBase* other) {
    if (other->Destroyed || other == this) return 0;
    PushDistance = 4;
    Push = {0, 0, 0};
    D3DXVECTOR3 d = TranslationOf(WorldMatrix) - TranslationOf(other->WorldMatrix);
    float distance = D3DXVec3Length(&d);
    if (distance >= 4) return 0;
    Push = d;
    PushDistance = 4 - distance;
    D3DXVec3Normalize(&Push, &Push);
    Push *= PushDistance;
    TranslateLocal(&PushMatrix, Push.x, 0, Push.z);
    Bumped = 1;
    return 1;
}

void CPlayer::Reset(CRenderContext*) {
    HitState = HIT_NONE;
    Action->ResetDrive();
    HitPoints = 100;
    D3DXMatrixIdentity(&WorldMatrix);
    D3DXMatrixIdentity(&PushMatrix);
    Speed = 0;
    Destroyed = 0;

    Top->Origin = {0, 0, 0};
    Top->TankPitch = Top->TankHeading = Top->TankRoll = Top->TankAimYaw = 0;
    Mazle->Origin = {0, 0, 0};
    Mazle->TankPitch = Mazle->TankHeading = Mazle->TankRoll = Mazle->TankAimPitch = Mazle->TankAimYaw = 0;
    PlaceHull(Action.get());
    Top->UpdateTurret();
    Mazle->UpdateBarrel();
    PlaceRunningGear(Action.get(), 0);
    TrackScroll = 0;

    PrepareBattle();
}
