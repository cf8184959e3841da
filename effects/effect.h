// A tank's bundle of sprite effects: muzzle flash, firing smoke, track ruts, flames, smoke column, track
// dust and the cloud of destruction. The tank loads the bundle once from its Init, advances it once per
// update (after writing its barrel's rotation into BarrelRotation) and draws it from its DrawEffects.
//
// For now the bundle holds no effects yet: Load, Tick and Render keep their contracts but show nothing.
#pragma once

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

    // Once, from the owner's Init, after its meshes.
    void Load(CRenderContext* ctx, CObjectBase* owner);
    // Once per owner update; support and enemy tanks write BarrelRotation first.
    void Tick(CObjectBase* owner);
    // From the owner's DrawEffects.
    void Render(CRenderContext* ctx, CObjectBase* owner);

    D3DXMATRIX BarrelRotation;
    CBurn* Burn = nullptr;
    CFlueDust* FlueDust = nullptr;
    CRut* Rut = nullptr;
    CFire* Fire = nullptr;
    CFume* Fume = nullptr;
    CSplash* Splash = nullptr;
    CCrush* Crush = nullptr;
};
