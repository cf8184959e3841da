// The driver of one support tank. Never in g_ObjectList: its WorldMatrix is the support tank's pose on
// the ground plane. It drives by the player's standing order (g_SupportOrder): follow the tank ahead of
// it in the list in a column, brake to a stop, roam slowly on random headings, or keep a station of the
// V behind the player (15, 30 and 15 units at 135°, 180° and 225° from the player's heading). Its turns
// are bounded to 2° per update. It targets the nearest living enemy and fires when that enemy is closer
// than 150 and the reload has run out; the tank's turret and barrel turn toward the target by themselves.
//
// The owning tank copies its ListIndex in before anything else, then calls Drive and Aim once per battle
// update while it is not burning, or PlaceForIntro once per intro frame. Speed, heading, timers and
// BestDistance carry over from one battle to the next.
#pragma once

#include <cstdint>

#include "engine/object_base.h"
#include "engine/sound.h"


class CSuportAI : public CObjectBase {
public:
    CSuportAI();
    ~CSuportAI() override;
    CSuportAI(const CSuportAI&) = delete;
    CSuportAI& operator=(const CSuportAI&) = delete;

    // Speed and steering for the current order, then one step forward inside the field.
    void Drive();
    // Target choice and fire decision.
    void Aim();
    void TurnToLeader();
    void TurnToGoal();
    // Puts the driver in its column behind the player and returns a copy of its WorldMatrix.
    D3DXMATRIX PlaceForIntro();

    std::int32_t FollowIndex = 0;
    float DriveSpeed = 0;
    float WheelSpin = 0;
    D3DXMATRIX StepMatrix;
    D3DXMATRIX HeadingMatrix;
    std::int32_t WanderTimer = 0;
    bool Accelerate = false;
    float WanderHeading = 0;
    float TargetSpeed = 0;
    float AccelFactor = 0;
    float BestDistance = 0;
    D3DXMATRIX TurnMatrix;
    D3DXMATRIX WanderMatrix;
    D3DXVECTOR3 StepVector;
    D3DXVECTOR3 Goal;
    D3DXVECTOR3 GoalOffset;
    SoundOwner FireSound;

private:
    void ChangeSpeed();
    void Follow();
    void Hold();
    void Roam();
    void Escort();
    // Accelerate beyond 20 from the point; beyond 30 at the catching-up speed.
    void ChaseWithin(float distance);
    void ChooseTarget();
    void FireIfInRange();
};
