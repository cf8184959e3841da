// The effect bundle (effect.h).
#include "effects/effect.h"

#include "effects/burn.h"
#include "effects/crush.h"
#include "effects/fire.h"
#include "effects/flue_dust.h"
#include "effects/fume.h"
#include "effects/rut.h"
#include "effects/splash.h"

// The identity gives Tick a valid rotation to copy even if the owner never writes one.
CEffect::CEffect() {
    D3DXMatrixIdentity(&BarrelRotation);
    Burn = std::make_unique<CBurn>();
    FlueDust = std::make_unique<CFlueDust>();
    Rut = std::make_unique<CRut>();
    Fire = std::make_unique<CFire>();
    Fume = std::make_unique<CFume>();
    Splash = std::make_unique<CSplash>();
    Crush = std::make_unique<CCrush>();
}

// Defined here, where the effect classes are complete; the header only forward-declares them, and
// unique_ptr needs the full type to delete.
CEffect::~CEffect() {
}

void CEffect::Load(CRenderContext* ctx, CObjectBase* owner) {
    Burn->Init(ctx);
    FlueDust->Init(ctx);
    Rut->Load(ctx, owner);
    Fire->Init(ctx);
    Fume->Init(ctx);
    Splash->Init(ctx);
    Crush->Init(ctx);
}

// The rotation is copied before the two effects that aim by it tick; otherwise they would use the
// previous update's barrel.
void CEffect::Tick(CObjectBase* owner) {
    Burn->BarrelRotation = BarrelRotation;
    FlueDust->BarrelRotation = BarrelRotation;
    Burn->Tick(owner);
    FlueDust->Tick(owner);
    Rut->Tick(owner);
    Fire->Tick(owner);
    Fume->Tick(owner);
    Splash->Tick(owner);
    Crush->Tick(owner);
}

void CEffect::Render(CRenderContext* ctx, CObjectBase* owner) {
    IDirect3DDevice9* device = ctx->Device;
    // Overlapping translucent quads must not enter the depth buffer, or a nearer one drawn first
    // could hide those behind it.
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    Crush->Render(ctx, owner);
    Rut->Render(ctx);
    Splash->Render(ctx, owner);
    FlueDust->Render(ctx, owner);
    Fume->Render(ctx, owner);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    Burn->Render(ctx, owner);
    Fire->Render(ctx, owner);
    // Fixed values are set, not the caller's saved ones, so a caller using other blending must set
    // it again.
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}
