// One of the three allied support tanks, g_ObjectList[1] to [3] for the whole run (Kind KIND_SUPPORT).
// Like an enemy it takes no decisions: its driver (CSuportAI) steers by the player's order and picks
// enemies; the tank takes over the driver's pose, fires the shells the driver asks for, applies the hit
// the battle reported (50 of its 100 hit points, so the second hit destroys it) and hands its pose to its
// hull, turret, barrel, tracks and six road wheels and to its effect bundle (the parts of tank.h). A
// destroyed support stays in the list as a burning wreck until PrepareBattle makes it whole for the next
// battle.
//
// The creator appends it, sets ListIndex (1, 2 or 3) and then calls Init. Collide pushes this tank away
// from one closer than 4 (the push accumulates in PushMatrix for the battle) and always answers 0, so the
// battle tests it against every tank.
#pragma once

#include <memory>

#include "battle/tank.h"

class CSuportAI;

class CSuport : public CTank {
public:
    CSuport();
    ~CSuport() override;

    void Init(CRenderContext* ctx) override;
    void Update(CRenderContext* ctx) override;
    // The mission-start intro: the driver's place in the column, no driving, aiming or firing.
    void UpdateTransform() override;
    void Draw(CRenderContext* ctx) override;
    // Whole again for the next battle; the driver keeps its speed, heading and timers.
    void PrepareBattle() override;
    int Collide(CObjectBase* other) override;

    D3DXVECTOR3 PushVector;
    float PushAmount = 0;
    D3DXMATRIX GroundMatrix;
    D3DXMATRIX PushMatrix;
    D3DXMATRIX PitchMatrix;
    D3DXMATRIX HullRotation;
    std::unique_ptr<CSuportAI> AI;

private:
    void Fight(CRenderContext* ctx);
    void BuildHull(float groundY);
    void FireShell(CRenderContext* ctx);
    void TakeHit();
    void PlaceParts();
};
