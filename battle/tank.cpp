// The parts every tank is assembled from (tank.h).
#include "battle/tank.h"

#include "battle/tank_belt.h"
#include "battle/tank_body.h"
#include "battle/tank_mazle.h"
#include "battle/tank_top.h"
#include "battle/tank_wheel.h"
#include "effects/effect.h"
#include "engine/game_math.h"
#include "engine/mesh_cache.h"
#include "engine/sound.h"

// Assembles a tank from separately placed meshes and draws it. The constructor picks the parts by
// model and LoadParts gives them their meshes. A tank class then builds WorldMatrix before it
// calls the placing steps, which hand that pose to the parts, and DrawParts draws them from it.
const TankModel ALLIED_TANK_MODEL = {
    "./data/xfile/Model/Tanks/tank_body.x", "./data/xfile/Model/Tanks/tank_top.x",
    "./data/xfile/Model/Tanks/tank_mazle.x", "./data/xfile/Model/Tanks/tank_belt.x",
    "./data/xfile/Model/Tanks/tank_wheel.x",
};

const TankModel ENEMY_TANK_MODEL = {
    "./data/xfile/Model/Tanks/ETank_Body.x", "./data/xfile/Model/Tanks/ETank_Top.x",
    "./data/xfile/Model/Tanks/ETank_Mazle.x", nullptr, nullptr,
};

namespace {

constexpr const char* EXPLOSION_SOUND_PATH = "./data/sound/SE/exprosive.wav";
// Must match the six matrices CTank_Wheel keeps in PartMatrix.
constexpr int ROAD_WHEELS = 6;

} // namespace

// The model is kept by reference and its paths are read only in LoadParts, so it must outlive the
// tank.
CTank::CTank(const TankModel& model)
    : Body(std::make_unique<CTank_Body>()), Top(std::make_unique<CTank_Top>()),
      Mazle(std::make_unique<CTank_Mazle>()), Effect(std::make_unique<CEffect>()),
      ExplosionSound(MakeSound()), model_(model) {
    // Belt and Wheel exist together, so later steps test Belt alone before using either.
    if (model.belt != nullptr) {
        Belt = std::make_unique<CTank_Belt>();
        Wheel = std::make_unique<CTank_Wheel>();
    }
}

// Defined here, where the part types are complete, because the header only forward-declares them.
CTank::~CTank() = default;

void CTank::LoadParts(CRenderContext* ctx) {
    Body->SetMesh(GetMesh(ctx->Device, model_.body));
    Top->SetMesh(GetMesh(ctx->Device, model_.top));
    Mazle->SetMesh(GetMesh(ctx->Device, model_.mazle));
    if (Belt) {
        Belt->SetMesh(GetMesh(ctx->Device, model_.belt));
        Wheel->SetMesh(GetMesh(ctx->Device, model_.wheel));
    }
    Effect->Load(ctx, this);
    ExplosionSound->Load(EXPLOSION_SOUND_PATH);
}

void CTank::PlaceHull(CObjectBase* driver) {
    // Handed over first, since Follow copies HullMatrix into the part's WorldMatrix.
    Body->HullMatrix = WorldMatrix;
    Body->Follow(driver);
}

void CTank::AimAtTarget() {
    const D3DXVECTOR3 origin = TranslationOf(WorldMatrix);
    const bool burning = HitState == HIT_BURNING;
    Top->Origin = origin;
    if (!burning) Top->TrackTarget(this);
    Mazle->Origin = origin;
    Mazle->Fired = FireRequest;
    if (!burning) Mazle->TrackTarget(this);
}

void CTank::PlaceRunningGear(CObjectBase* driver, float wheelSpin) {
    if (!Belt) return;
    Belt->SetWorldMatrix(WorldMatrix);
    Belt->Follow(driver);
    Wheel->SetWorldMatrix(WorldMatrix);
    Wheel->SetSpin(wheelSpin);
    // Adds to the accumulated spin, so call it once per update: a speed of 0.16 turns the wheels
    // 2.88°.
    Wheel->UpdateWheels();
}

void CTank::DrawParts(CRenderContext* ctx, float trackScrollRate) {
    Body->Draw(ctx);
    Top->Draw(ctx);
    Mazle->Draw(ctx);
    if (!Belt) return;

    IDirect3DDevice9* device = ctx->Device;
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    // At speed 0.16 and rate 0.3 each frame adds 0.048, so from 0 the 21st frame reaches 1.008 and
    // restarts at 0; reversing below 0 jumps to 1.
    TrackScroll += Speed * trackScrollRate;
    if (TrackScroll > 1) TrackScroll = 0;
    if (TrackScroll < 0) TrackScroll = 1;
    D3DXMATRIX scroll;
    D3DXMatrixIdentity(&scroll);
    scroll._32 = TrackScroll; // (u, v, 1, 0) × M: the third row shifts v
    device->SetTransform(D3DTS_TEXTURE0, &scroll);
    Belt->Draw(ctx);
    // Switched off before the wheels, or their texture would shift too.
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);

    for (int i = 0; i < ROAD_WHEELS; ++i) Wheel->DrawPart(ctx, i);
}

void CTank::DrawEffects(CRenderContext* ctx) {
    Effect->Render(ctx, this);
}
