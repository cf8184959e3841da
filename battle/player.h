// The player's tank, g_ObjectList[0] for the whole run: the model the garage camera circles, the tank that
// drives itself forward in the mission-start intro, and in battle the tank the keyboard drives and the
// mouse aims. It owns its driver (CPlayerAction), its five parts, its effect bundle and its explosion.
//
// Every battle update it takes over the driver's state, applies a hit (10 points), builds its hull
// matrix on the ground height the battle's terrain step keeps in Position.y, places its parts and fires
// the shell the driver asked for. Ten hits set it burning: it then stands, keeps its turret where it was,
// fires nothing and silences its engine every update, until Reset.
#pragma once

#include "engine/object_base.h"

class CPlayerAction;
class CTank_Body;
class CTank_Top;
class CTank_Mazle;
class CTank_Belt;
class CTank_Wheel;
class CEffect;
class CSound;

class CPlayer : public CObjectBase {
public:
    CPlayer();
    ~CPlayer() override;
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    void Init(CRenderContext* ctx) override;
    void Update(CRenderContext* ctx) override;
    void UpdateTransform() override;
    void Draw(CRenderContext* ctx) override;
    void DrawEffects(CRenderContext* ctx) override;
    void PrepareBattle() override;
    // Contact with another tank: closer than 4 pushes this tank apart along the line between the centres
    // and stops its drive; returns 1 then, else 0.
    int Collide(CObjectBase* other) override;
    void Reset(CRenderContext* ctx) override;

    D3DXMATRIX TranslationMatrix;
    D3DXMATRIX PushMatrix;  // every push of this battle, on top of the driver's position
    D3DXMATRIX HullRotation;
    float TrackScroll = 0;  // v offset of the track texture, 0 … 1, advanced per drawn frame
    D3DXVECTOR3 Push;
    CPlayerAction* Action = nullptr;
    CTank_Body* Body = nullptr;
    CTank_Top* Top = nullptr;
    CTank_Mazle* Mazle = nullptr;
    CTank_Belt* Belt = nullptr;
    CTank_Wheel* Wheel = nullptr;
    CEffect* Effect = nullptr;
    CSound* ExplosionSound = nullptr;

private:
    void PlaceProbes(const D3DXVECTOR3& base);
    void PlaceParts();
    void FireShell(CRenderContext* ctx);
};
