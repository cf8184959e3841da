// One shell. The firing tank creates it, sets Owner, calls Init, copies its barrel's world matrix into it
// (CopyTransform) and appends it to g_ObjectList. Then, every battle update, the battle writes
// GroundDistance (terrain ahead along RayDir from RayOrigin) and calls Update; after the tanks have moved
// it calls Collide against every tank still alive and marks the tank hit when it answers 1.
//
// The shell flies one unit per update along its own +z with no gravity; it lands when the terrain is
// within 5 ahead (from its third update on), hits a tank whose origin is closer than 3, and is finished
// when its impact effect ends or its range (10 × range level + 300 updates) is used up. Damage is dealt by
// the tank in its own next update, so several shells before that update count as one hit.
#pragma once

#include <memory>

#include "engine/object_base.h"

class CDamage;
class CLanding;

enum HitKind : int {
    HITKIND_TANK = 1,
    HITKIND_GROUND = 2,
};

class CBullet : public CObjectBase {
public:
    CBullet();
    ~CBullet() override;
    CBullet(const CBullet&) = delete;
    CBullet& operator=(const CBullet&) = delete;

    void Init(CRenderContext* ctx) override;
    void Update(CRenderContext* ctx) override;
    void DrawEffects(CRenderContext* ctx) override;
    // 1 when this flying shell hits `tank` (and the shell turns to its impact), else 0.
    int Collide(CObjectBase* tank) override;

    int Age = 0;
    float FlightSpeed = 0;
    int HitKind = 0;
    std::unique_ptr<CDamage> Damage;
    std::unique_ptr<CLanding> Landing;
};
