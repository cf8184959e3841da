// One enemy tank, in g_ObjectList with Kind KIND_ENEMY. It takes no decisions: every update it runs its
// driver (CEnemyAI), takes over the driver's position and heading, fires the shell the driver asked for,
// applies the hit the battle reported (10 of its 30 hit points), and hands its pose to its hull, turret
// and barrel and to its effect bundle (the parts of tank.h). The third hit sets it burning; after 502 burning updates it is
// finished and flagged Removed, and the battle's release deletes it.
//
// The hull mesh carries the tracks and wheels. Its yaw lives in the driver's HeadingMatrix: Heading and
// Roll stay 0. Collide only answers (1 when a live tank is closer than 4); the enemy is never pushed.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/tank.h"

class CEnemyAI;

class CEnemy : public CTank {
public:
    CEnemy();
    ~CEnemy() override;

    void Init(CRenderContext* ctx) override;
    void Update(CRenderContext* ctx) override;
    void Draw(CRenderContext* ctx) override;
    int Collide(CObjectBase* other) override;

    D3DXMATRIX GroundMatrix;
    D3DXMATRIX PitchMatrix;
    D3DXMATRIX HullRotation;
    std::int32_t BurnTimer = 0;
    std::unique_ptr<CEnemyAI> AI;

private:
    void Drive(CRenderContext* ctx);
    void PlaceOnGround();
    void FireShell(CRenderContext* ctx);
    void TakeHit();
    void Burn();
    void PlaceParts();
};
