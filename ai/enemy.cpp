// The enemy tank's update: drive and fight while alive, burn for 502 updates, then finish.
#include "ai/enemy.h"

#include "ai/enemy_ai.h"
#include "ai/steering.h"
#include "battle/tank_mazle.h"
#include "battle/tank_steps.h"
#include "effects/effect.h"
#include "engine/game_math.h"
#include "engine/sound.h"

namespace {

constexpr std::int32_t ENEMY_HIT_POINTS = 30;
constexpr std::int32_t ENEMY_HIT_DAMAGE = 10;
constexpr std::int32_t BURN_UPDATES = 500;
constexpr float CONTACT_DISTANCE = 4.0f;

} // namespace

CEnemy::CEnemy() : CTank(ENEMY_TANK_MODEL), AI(std::make_unique<CEnemyAI>()) {
    HitPoints = ENEMY_HIT_POINTS;
    Kind = KIND_ENEMY;
    D3DXMatrixIdentity(&GroundMatrix);
    D3DXMatrixIdentity(&PitchMatrix);
    D3DXMatrixIdentity(&HullRotation);
    // Standing where its driver starts, so that whoever looks before its first update sees it there.
    WorldMatrix = AI->WorldMatrix;
}

CEnemy::~CEnemy() = default;

void CEnemy::Init(CRenderContext* ctx) {
    LoadParts(ctx);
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
    FireShellFromBarrel(ctx, this, Mazle.get());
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
    PlaceHull(AI.get());
    AimAtTarget();
    Effect->BarrelRotation = Mazle->AimMatrix;
    Effect->Tick(this);
}

void CEnemy::Draw(CRenderContext* ctx) {
    DrawParts(ctx, 0);
}

int CEnemy::Collide(CObjectBase* other) {
    if (Destroyed == 1 || other == this) return 0;
    float d = Distance(TranslationOf(WorldMatrix), TranslationOf(other->WorldMatrix));
    return d < CONTACT_DISTANCE ? 1 : 0;
}
