// The support driver: speed by the order, the four orders' steering, the bounded 2° turn, the choice of
// target and the fire decision.
//
// AccelFactor starts at 0 and only following or escorting sets it, so a support that never had to catch
// up cannot gain speed while roaming; that quirk of the orders is kept as it plays.
#include "ai/suport_ai.h"

#include "ai/steering.h"
#include "battle/field_edge.h"
#include "battle/support_order.h"
#include "engine/game_math.h"
#include "engine/game_rand.h"
#include "engine/object_list.h"
#include "engine/sound.h"

namespace {

constexpr float CRUISE_SPEED = 0.16f;
constexpr float CATCH_UP_SPEED = 0.24f;
constexpr float ROAM_SPEED = 0.04f;
constexpr float ACCELERATION = 0.0008f;
constexpr float OVERSHOOT_BRAKE = 0.0016f;
constexpr float CLOSE_ENOUGH = 20.0f;
constexpr float FALLEN_BEHIND = 30.0f;
constexpr float WANDER_REACH = 50.0f;
constexpr int WANDER_PERIOD = 1000;
constexpr float TURN_LIMIT = 2.0f;
constexpr float FIRE_RANGE = 150.0f;
constexpr float NO_TARGET_DISTANCE = 9999.0f;
constexpr std::int32_t LAST_FRIENDLY_INDEX = 3;

bool ValidIndex(std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < g_ObjectList.size();
}

} // namespace

CSuportAI::CSuportAI() {
    D3DXMatrixIdentity(&HeadingMatrix);
    D3DXMatrixIdentity(&TurnMatrix);
    TargetSpeed = CRUISE_SPEED;
    BestDistance = NO_TARGET_DISTANCE;
    FireSound = LoadedSound("./data/sound/SE/cannon1.wav");
}

CSuportAI::~CSuportAI() = default;

void CSuportAI::Drive() {
    ChangeSpeed();
    CObjectBase* own = g_ObjectList[ListIndex];
    if (own->Bumped) {
        DriveSpeed = 0;
        own->Bumped = 0;
    }
    Speed = WheelSpin = DriveSpeed;

    switch (g_SupportOrder) {
    case ORDER_FOLLOW:
        Follow();
        break;
    case ORDER_HOLD:
        Hold();
        break;
    case ORDER_ROAM:
        Roam();
        break;
    case ORDER_ESCORT:
        Escort();
        break;
    default:
        break;
    }
    HeadingMatrix = TurnMatrix * HeadingMatrix;

    D3DXVECTOR3 p = TranslationOf(WorldMatrix);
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

// Braking subtracts from any positive speed, so it may dip just below 0 for one update before it is
// set to 0.
void CSuportAI::ChangeSpeed() {
    if (Accelerate) {
        if (DriveSpeed < TargetSpeed) DriveSpeed += AccelFactor * ACCELERATION;
        if (DriveSpeed > TargetSpeed) DriveSpeed -= AccelFactor * OVERSHOOT_BRAKE;
        return;
    }
    if (DriveSpeed > 0) {
        DriveSpeed -= ACCELERATION;
    } else {
        DriveSpeed = 0;
    }
}

// Each support follows the one ahead of it, skipping burning ones toward the player.
void CSuportAI::Follow() {
    FollowIndex = ListIndex - 1;
    if (FollowIndex != 0) {
        if (g_ObjectList[FollowIndex]->HitState >= HIT_BURNING) FollowIndex = ListIndex - 2;
        if (g_ObjectList[FollowIndex]->HitState >= HIT_BURNING) FollowIndex = ListIndex - 3;
    }
    if (FollowIndex < 0) FollowIndex = 0;
    ChaseWithin(
        Distance(TranslationOf(WorldMatrix), TranslationOf(g_ObjectList[FollowIndex]->WorldMatrix)));
    TurnToLeader();
}

// No new turn is computed: the last TurnMatrix keeps turning the tank while it brakes, and once it has
// stopped it stops turning too.
void CSuportAI::Hold() {
    Accelerate = false;
    if (DriveSpeed <= 0) D3DXMatrixIdentity(&TurnMatrix);
}

void CSuportAI::Roam() {
    WanderTimer += 1;
    Accelerate = true;
    TargetSpeed = ROAM_SPEED;
    if (WanderTimer > WANDER_PERIOD) {
        WanderTimer = 0;
        WanderHeading = static_cast<float>(GameRand() % 360);
    }
    D3DXMatrixRotationY(&WanderMatrix, WanderHeading * DEG_TO_RAD);
    GoalOffset = D3DXVECTOR3(0, 0, WANDER_REACH);
    D3DXVec3TransformCoord(&GoalOffset, &GoalOffset, &WanderMatrix);
    Goal = TranslationOf(WorldMatrix) + GoalOffset;
    if (OutsideField(Goal)) WanderTimer = WANDER_PERIOD;
    TurnToGoal();
}

// Supports 1 and 3 keep 15 units off at 135° and 225° from the player's heading, support 2 30 units
// straight behind: the V.
void CSuportAI::Escort() {
    CObjectBase* player = g_ObjectList[0];
    float station = static_cast<float>((ListIndex + 2) * 45) + player->Heading;
    D3DXMatrixRotationY(&WanderMatrix, station * DEG_TO_RAD);
    GoalOffset = D3DXVECTOR3(0, 0, ListIndex == 2 ? 30.0f : 15.0f);
    D3DXVec3TransformCoord(&GoalOffset, &GoalOffset, &WanderMatrix);
    Goal = TranslationOf(player->WorldMatrix) + GoalOffset;
    ChaseWithin(Distance(TranslationOf(WorldMatrix), Goal));
    TurnToGoal();
}

void CSuportAI::ChaseWithin(float distance) {
    if (distance <= CLOSE_ENOUGH) {
        Accelerate = false;
        return;
    }
    Accelerate = true;
    if (distance > FALLEN_BEHIND) {
        TargetSpeed = CATCH_UP_SPEED;
        AccelFactor = 1.5f;
    } else {
        TargetSpeed = CRUISE_SPEED;
        AccelFactor = 1.0f;
    }
}

void CSuportAI::TurnToLeader() {
    TurnHeadingToward(HeadingMatrix, TranslationOf(WorldMatrix),
                      TranslationOf(g_ObjectList[FollowIndex]->WorldMatrix), TURN_LIMIT, &TurnMatrix);
}

void CSuportAI::TurnToGoal() {
    TurnHeadingToward(HeadingMatrix, TranslationOf(WorldMatrix), Goal, TURN_LIMIT, &TurnMatrix);
}

void CSuportAI::Aim() {
    ChooseTarget();
    FireIfInRange();
    ReloadTimer -= 1;
}

void CSuportAI::ChooseTarget() {
    // The list closes up when a finished enemy is deleted, so the index may come to name a shell or a
    // friend: such a target is dropped and the nearest live enemy chosen afresh.
    if (!ValidIndex(TargetIndex) || g_ObjectList[TargetIndex]->Kind != KIND_ENEMY) {
        TargetIndex = 0;
        BestDistance = NO_TARGET_DISTANCE;
    }
    D3DXVECTOR3 p = TranslationOf(WorldMatrix);
    for (std::size_t i = 0; i < g_ObjectList.size(); ++i) {
        CObjectBase* enemy = g_ObjectList[i];
        if (enemy->Kind != KIND_ENEMY) continue;
        float d = Distance(p, TranslationOf(enemy->WorldMatrix));
        if (BestDistance > d && enemy->HitState < HIT_BURNING) {
            BestDistance = d;
            TargetIndex = static_cast<std::int32_t>(i);
        }
        if (!ValidIndex(TargetIndex)) TargetIndex = 0;
        if (g_ObjectList[TargetIndex]->HitState > HIT_TAKEN) BestDistance = NO_TARGET_DISTANCE;
    }
}

// Only an enemy is fired at: indices 0 to 3 are the player and the support tanks.
void CSuportAI::FireIfInRange() {
    if (!ValidIndex(TargetIndex)) TargetIndex = 0;
    D3DXVECTOR3 p = TranslationOf(WorldMatrix);
    CObjectBase* target = g_ObjectList[TargetIndex];
    float d = Distance(p, TranslationOf(target->WorldMatrix));
    if (target->HitState >= HIT_BURNING || !(d < FIRE_RANGE) || ReloadTimer >= 0) return;
    if (TargetIndex <= LAST_FRIENDLY_INDEX) return;
    FireRequest = 1;
    ReloadTimer = GameRand() % 200 + 300;
    float toPlayer = Distance(p, TranslationOf(g_ObjectList[0]->WorldMatrix));
    FireSound->Rewind();
    FireSound->Play(0, static_cast<LONG>(-30.0f * toPlayer));
}

// 10, 36 and 78 units behind the player for supports 1, 2 and 3, already rolling at cruise speed; the
// heading is left as the last battle left it.
D3DXMATRIX CSuportAI::PlaceForIntro() {
    D3DXVECTOR3 player = TranslationOf(g_ObjectList[0]->WorldMatrix);
    float behind = static_cast<float>((8 * ListIndex + 2) * ListIndex);
    D3DXMatrixTranslation(&WorldMatrix, player.x, player.y, player.z - behind);
    DriveSpeed = WheelSpin = CRUISE_SPEED;
    D3DXMATRIX rolling;
    D3DXMatrixTranslation(&rolling, 0, 0, CRUISE_SPEED);
    WorldMatrix = rolling * WorldMatrix;
    return WorldMatrix;
}
