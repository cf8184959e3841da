// The player's tank, g_ObjectList[0] for the whole run: the model the garage camera circles, the tank that
// drives itself forward in the mission-start intro, and in battle the tank the keyboard drives and the
// mouse aims. It owns its driver (CPlayerAction); its five parts, its effect bundle and its explosion
// are those every tank is assembled from (tank.h).
//
// Every battle update it takes over the driver's state, applies a hit (10 points), builds its hull
// matrix on the ground height the battle's terrain step keeps in Position.y, places its parts and fires
// the shell the driver asked for. Ten hits set it burning: it then stands, keeps its turret where it was,
// fires nothing and silences its engine every update, until Reset.
#pragma once

#include <memory>

#include "battle/tank.h"

class CPlayerAction;

class CPlayer : public CTank {
public:
    CPlayer();
    ~CPlayer() override;

    void Init(CRenderContext* ctx) override;
    void Update(CRenderContext* ctx) override;
    void UpdateTransform() override;
    void Draw(CRenderContext* ctx) override;
    void PrepareBattle() override;
    // Contact with another tank: closer than 4 pushes this tank apart along the line between the centres
    // and stops its drive; returns 1 then, else 0.
    int Collide(CObjectBase* other) override;
    void Reset(CRenderContext* ctx) override;

    D3DXMATRIX TranslationMatrix;
    D3DXMATRIX PushMatrix;  // every push of this battle, on top of the driver's position
    D3DXMATRIX HullRotation;
    D3DXVECTOR3 Push;
    std::unique_ptr<CPlayerAction> Action;

private:
    void PlaceProbes(const D3DXVECTOR3& base);
    void PlaceParts();
    void FireShell(CRenderContext* ctx);
};
