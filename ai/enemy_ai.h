// The driver of one enemy tank. Never in g_ObjectList: its WorldMatrix is the enemy's pose on the ground
// plane (y always 0). It wanders on random compass headings, turning at most 1° per update toward a point
// 50 ahead and driving at 0.03 per update inside the field; independently it keeps a target among the
// player and the support tanks and fires when the target is closer than 150 and the reload has run out.
// It never aims: the tank's turret and barrel turn toward g_ObjectList[TargetIndex] by themselves.
//
// The constructor draws the start position from GameRand() (x first, then z). The owning enemy calls
// Move then Aim once per update while it is neither burning nor finished; it clears FireRequest once it
// has fired the shell.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "engine/sound.h"


class CEnemyAI : public CObjectBase {
public:
    CEnemyAI();
    ~CEnemyAI() override;
    CEnemyAI(const CEnemyAI&) = delete;
    CEnemyAI& operator=(const CEnemyAI&) = delete;

    // One wander step: goal, bounded turn, forward step, clamp into the field.
    void Move();
    void TurnToGoal();
    // Target choice and fire decision.
    void Aim();

    D3DXMATRIX HeadingMatrix;
    std::int32_t WanderTimer = 0;
    float WanderHeading = 0;
    float BestDistance = 0;
    D3DXMATRIX StepMatrix;
    D3DXMATRIX TurnMatrix;
    D3DXMATRIX WanderMatrix;
    D3DXVECTOR3 StepVector;
    D3DXVECTOR3 Goal;
    SoundOwner FireSound;

private:
    void ChooseTarget();
    void FireIfInRange();
};
