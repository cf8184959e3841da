// A tank's bundle of sprite effects: muzzle flash, firing smoke, track ruts, flames, smoke column, track
// dust and the cloud of destruction. The tank loads the bundle once from its Init (after its meshes),
// advances it once per update (support and enemy tanks write their barrel's AimMatrix into
// BarrelRotation first; the player's effects aim by its AimYaw and AimPitch) and draws it from its
// DrawEffects. Each effect decides from the owner's fields whether it starts, runs or stays invisible.
//
// Render draws with depth writes off: the alpha-blended effects first, then the additive flash and
// flames, and leaves blending and depth writes as the battle had them.
#pragma once

#include <memory>

#include "engine/object_base.h"

class CBurn;
class CFlueDust;
class CRut;
class CFire;
class CFume;
class CSplash;
class CCrush;

class CEffect : public CObjectBase {
public:
    CEffect();
    ~CEffect() override;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    // Once, from the owner's Init, after its meshes.
    void Load(CRenderContext* ctx, CObjectBase* owner);
    // Once per owner update; support and enemy tanks write BarrelRotation first.
    void Tick(CObjectBase* owner);
    // From the owner's DrawEffects.
    void Render(CRenderContext* ctx, CObjectBase* owner);

    D3DXMATRIX BarrelRotation;
    std::unique_ptr<CBurn> Burn;
    std::unique_ptr<CFlueDust> FlueDust;
    std::unique_ptr<CRut> Rut;
    std::unique_ptr<CFire> Fire;
    std::unique_ptr<CFume> Fume;
    std::unique_ptr<CSplash> Splash;
    std::unique_ptr<CCrush> Crush;
};
