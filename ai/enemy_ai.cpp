// The enemy driver: wandering, the bounded 1° turn, the choice of target and the fire decision.
//
// BestDistance starts at 0, so the driver keeps the player as its target until the player burns; only
// then does it look for the nearest living support tank. That is how the enemies single out the player.
#include "ai/enemy_ai.h"

#include "ai/steering.h"
#include "battle/field_edge.h"
#include "engine/game_math.h"
#include "engine/game_rand.h"
#include "engine/object_list.h"
#include "engine/sound.h"

namespace {

constexpr float ENEMY_SPEED = 0.03f;
constexpr float WANDER_REACH = 50.0f;
constexpr int WANDER_PERIOD = 1000;
constexpr float TURN_LIMIT = 1.0f;
constexpr float FIRE_RANGE = 150.0f;
constexpr float NO_TARGET_DISTANCE = 9999.0f;

bool IsTargetKind(const CObjectBase* object) {
    return object->Kind == KIND_PLAYER || object->Kind == KIND_SUPPORT;
}

} // namespace

CEnemyAI::CEnemyAI() {
    int x = GameRand() % 200 - 100;
    int z = GameRand() % 100 + 200;
    D3DXMatrixTranslation(&WorldMatrix, static_cast<float>(x), 0, static_cast<float>(z));
    Speed = ENEMY_SPEED;
    D3DXMatrixIdentity(&HeadingMatrix);
    D3DXMatrixIdentity(&TurnMatrix);
    FireSound = LoadedSound("./data/sound/SE/cannon1.wav");
}

CEnemyAI::~CEnemyAI() = default;

void CEnemyAI::Move() {
    D3DXVECTOR3 p = TranslationOf(WorldMatrix);

    WanderTimer += 1;
    if (WanderTimer > WANDER_PERIOD) {
        WanderTimer = 0;
        WanderHeading = static_cast<float>(GameRand() % 360);
    }
    D3DXMatrixRotationY(&WanderMatrix, WanderHeading * DEG_TO_RAD);
    StepVector = D3DXVECTOR3(0, 0, WANDER_REACH);
    D3DXVec3TransformCoord(&StepVector, &StepVector, &WanderMatrix);
    Goal = p + StepVector;
    // A goal beyond the edge makes the next update pick a new heading.
    if (OutsideField(Goal)) WanderTimer = WANDER_PERIOD;

    TurnToGoal();
    HeadingMatrix = TurnMatrix * HeadingMatrix;

    D3DXVECTOR3 step(0, 0, 0);
    if (InsideField(p)) {
        StepVector = ForwardStep(HeadingMatrix, Speed);
        step = StepVector;
    }
    D3DXVECTOR3 next = p + step;
    D3DXMatrixTranslation(&StepMatrix, next.x, next.y, next.z);
    WorldMatrix = HeadingMatrix * StepMatrix;
    ClampToField(&WorldMatrix);
}

void CEnemyAI::TurnToGoal() {
    TurnHeadingToward(HeadingMatrix, TranslationOf(WorldMatrix), Goal, TURN_LIMIT, &TurnMatrix);
}

void CEnemyAI::Aim() {
    ChooseTarget();
    FireIfInRange();
    ReloadTimer -= 1;
}

void CEnemyAI::ChooseTarget() {
    D3DXVECTOR3 p = TranslationOf(WorldMatrix);
    for (std::size_t i = 0; i < g_ObjectList.size(); ++i) {
        CObjectBase* candidate = g_ObjectList[i];
        if (!IsTargetKind(candidate)) continue;
        float d = Distance(p, TranslationOf(candidate->WorldMatrix));
        if (BestDistance > d && candidate->HitState < HIT_BURNING) {
            BestDistance = d;
            TargetIndex = static_cast<std::int32_t>(i);
        }
        // A burning target is given up: the next living candidate in the list is nearer than this.
        if (g_ObjectList[TargetIndex]->HitState >= HIT_BURNING) BestDistance = NO_TARGET_DISTANCE;
    }
}

void CEnemyAI::FireIfInRange() {
    D3DXVECTOR3 p = TranslationOf(WorldMatrix);
    CObjectBase* target = g_ObjectList[TargetIndex];
    float d = Distance(p, TranslationOf(target->WorldMatrix));
    if (target->HitState >= HIT_BURNING || !(d < FIRE_RANGE) || ReloadTimer >= 0) return;
    FireRequest = 1;
    ReloadTimer = GameRand() % 200 + 300;
    // The shot is as loud as the shooter is near the player, whoever it fires at.
    float toPlayer = Distance(p, TranslationOf(g_ObjectList[0]->WorldMatrix));
    FireSound->Rewind();
    FireSound->Play(0, static_cast<LONG>(-20.0f * toPlayer));
}
