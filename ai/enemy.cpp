// The enemy tank's update: drive and fight while alive, burn for 502 updates, then finish.
#include "ai/enemy.h"

#include "ai/enemy_ai.h"
#include "ai/steering.h"
#include "battle/tank_body.h"
#include "battle/tank_mazle.h"
#include "battle/tank_steps.h"
#include "battle/tank_top.h"
#include "effects/effect.h"
#include "engine/game_math.h"
#include "engine/mesh_cache.h"
#include "engine/sound.h"

namespace {

constexpr std::int32_t ENEMY_HIT_POINTS = 30;
constexpr std::int32_t ENEMY_HIT_DAMAGE = 10;
constexpr std::int32_t BURN_UPDATES = 500;
constexpr float CONTACT_DISTANCE = 4.0f;

} // namespace

CEnemy::CEnemy() {
    HitPoints = ENEMY_HIT_POINTS;
    Kind = KIND_ENEMY;
    D3DXMatrixIdentity(&GroundMatrix);
    D3DXMatrixIdentity(&PitchMatrix);
    D3DXMatrixIdentity(&HullRotation);
    Body = new CTank_Body();
    Top = new CTank_Top();
    Mazle = new CTank_Mazle();
    AI = new CEnemyAI();
    // Standing where its driver starts, so that whoever looks before its first update sees it there.
    WorldMatrix = AI->WorldMatrix;
    Effect = new CEffect();
    ExplosionSound = new CSound();
}

CEnemy::~CEnemy() {
    delete Body;
    delete Top;
    delete Mazle;
    delete AI;
    delete Effect;
    ExplosionSound->Release();
    delete ExplosionSound;
}

void CEnemy::Init(CRenderContext* ctx) {
    Body->SetMesh(GetMesh(ctx->Device, "./data/xfile/Model/Tanks/ETank_Body.x"));
    Top->SetMesh(GetMesh(ctx->Device, "./data/xfile/Model/Tanks/ETank_Top.x"));
    Mazle->SetMesh(GetMesh(ctx->Device, "./data/xfile/Model/Tanks/ETank_Mazle.x"));
    Effect->Load(ctx, this);
    ExplosionSound->Load("./data/sound/SE/exprosive.wav");
}

void CEnemy::Update(CRenderContext* ctx) {
    if (HitState == HIT_NONE || HitState == HIT_TAKEN) Drive(ctx);
    if (HitState == HIT_BURNING) Burn();
    if (HitState == HIT_FINISHED) Removed = 1;
    PlaceParts();
}

void CEnemy::Drive(CRenderContext* ctx) {
    AI->Move();
    Speed = AI->Speed;
    Position.x = AI->WorldMatrix._41;
    Position.z = AI->WorldMatrix._43;
    PlaceOnGround();
    AI->Aim();
    FireRequest = AI->FireRequest;
    TargetIndex = AI->TargetIndex;
    if (AI->FireRequest == 1) FireShell(ctx);
    if (HitState == HIT_TAKEN) TakeHit();
}

// The hull on the ground height the battle's terrain step keeps in Position.y, tilted by Pitch; only the
// front and rear probes are filled, so the hull never rolls.
void CEnemy::PlaceOnGround() {
    D3DXMatrixTranslation(&GroundMatrix, AI->WorldMatrix._41, Position.y, AI->WorldMatrix._43);
    D3DXMatrixRotationYawPitchRoll(&PitchMatrix, 0, Pitch * DEG_TO_RAD, 0);
    HullRotation = PitchMatrix * AI->HeadingMatrix;

    PlaceFrontRearProbes(this, HullRotation, TranslationOf(GroundMatrix));

    WorldMatrix = HullRotation * GroundMatrix;
}

void CEnemy::FireShell(CRenderContext* ctx) {
    FireShellFromBarrel(ctx, this, Mazle);
    AI->FireRequest = 0;
}

void CEnemy::TakeHit() {
    if (!TakeHitDamage(this, ENEMY_HIT_DAMAGE)) return;
    // 10000 lies above full volume: the sound layer refuses it and the buffer keeps the volume it has.
    ExplosionSound->Play(0, 10000);
}

void CEnemy::Burn() {
    Speed = 0;
    FireRequest = 0;
    Destroyed = 1;
    std::int32_t burnt = BurnTimer;
    BurnTimer = burnt + 1;
    if (burnt > BURN_UPDATES) HitState = HIT_FINISHED;
}

// In every state: a burning wreck keeps its turret and barrel where they were; a finished one turns
// them once more, as its last update.
void CEnemy::PlaceParts() {
    D3DXVECTOR3 origin = TranslationOf(WorldMatrix);
    bool burning = HitState == HIT_BURNING;

    Body->HullMatrix = WorldMatrix;
    Body->Follow(AI);
    Top->Origin = origin;
    if (!burning) Top->TrackTarget(this);
    Mazle->Origin = origin;
    Mazle->Fired = FireRequest;
    if (!burning) Mazle->TrackTarget(this);
    Effect->BarrelRotation = Mazle->AimMatrix;
    Effect->Tick(this);
}

void CEnemy::Draw(CRenderContext* ctx) {
    Body->Draw(ctx);
    Top->Draw(ctx);
    Mazle->Draw(ctx);
}

void CEnemy::DrawEffects(CRenderContext* ctx) {
    Effect->Render(ctx, this);
}

int CEnemy::Collide(CObjectBase* other) {
    if (Destroyed == 1 || other == this) return 0;
    float d = Distance(TranslationOf(WorldMatrix), TranslationOf(other->WorldMatrix));
    return d < CONTACT_DISTANCE ? 1 : 0;
}
