// What every tank is assembled from, once for the player's, the allies' and the enemies': the hull,
// turret and barrel, the tracks and six road wheels of a model that shows them, the effect bundle and
// the explosion sound, each owned for the tank's whole life. A tank class keeps its own step lists
// (its update, its intro, its reset) and takes the steps below where its lists call for them.
#pragma once

#include <memory>

#include "engine/object_base.h"
#include "engine/sound.h"

class CTank_Body;
class CTank_Top;
class CTank_Mazle;
class CTank_Belt;
class CTank_Wheel;
class CEffect;

// The meshes of one tank model. Tracks and wheels null: the hull mesh carries them, and the tank has
// no parts for them.
struct TankModel {
    const char* body;
    const char* top;
    const char* mazle;
    const char* belt;
    const char* wheel;
};

// The player's and the allies' tank.
extern const TankModel ALLIED_TANK_MODEL;
// The enemies' tank, whose hull carries its tracks and wheels.
extern const TankModel ENEMY_TANK_MODEL;

class CTank : public CObjectBase {
public:
    ~CTank() override;
    CTank(const CTank&) = delete;
    CTank& operator=(const CTank&) = delete;

    void DrawEffects(CRenderContext* ctx) final;

    std::unique_ptr<CTank_Body> Body;
    std::unique_ptr<CTank_Top> Top;
    std::unique_ptr<CTank_Mazle> Mazle;
    std::unique_ptr<CTank_Belt> Belt;   // null for a model without tracks of their own
    std::unique_ptr<CTank_Wheel> Wheel; // null with Belt
    std::unique_ptr<CEffect> Effect;
    SoundOwner ExplosionSound;
    float TrackScroll = 0; // v offset of the track texture, 0 … 1, advanced per drawn frame

protected:
    explicit CTank(const TankModel& model);

    // The model's meshes, the effect bundle's pictures and the explosion sound.
    void LoadParts(CRenderContext* ctx);
    // The hull on WorldMatrix.
    void PlaceHull(CObjectBase* driver);
    // The turret and barrel of a driven tank turned toward its target, the barrel flashing while
    // FireRequest is set; a burning wreck keeps them where they were.
    void AimAtTarget();
    // The tracks and wheels on WorldMatrix, the wheels turning by `wheelSpin`; nothing without them.
    void PlaceRunningGear(CObjectBase* driver, float wheelSpin);
    // Hull, turret and barrel, then the tracks, their texture scrolled by Speed × `trackScrollRate` once
    // per drawn frame (wrapping within 0 … 1), and the six road wheels.
    void DrawParts(CRenderContext* ctx, float trackScrollRate);

private:
    const TankModel& model_;
};
