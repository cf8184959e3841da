// A shell's flight, its look-ahead ray, its hit rules and its impact effect.
#include "battle/bullet.h"

#include "engine/progress.h"
#include "engine/game_math.h"
#include "effects/damage.h"
#include "effects/landing.h"
#include "engine/mesh_cache.h"

CBullet::CBullet() {
    Kind = KIND_SHELL;
    Age = 0;
    Owner = nullptr;
    HitState = HIT_NONE;
    FlightSpeed = 1.0f;
    Damage = std::make_unique<CDamage>();
    Landing = std::make_unique<CLanding>();
}

CBullet::~CBullet() = default;

void CBullet::Init(CRenderContext* ctx) {
    SetMesh(GetMesh(ctx->Device, "./data/xfile/Model/Tanks/tank_ammo.x"));
    Damage->Init(ctx);
    Landing->Init(ctx);
}

void CBullet::Update(CRenderContext*) {
    if (HitState == HIT_NONE) {
        TranslateLocal(&WorldMatrix, 0, 0, FlightSpeed);
        const D3DXVECTOR3 ahead(0, 0, 1);
        const D3DXVECTOR3 up(0, 1, 0);
        D3DXVec3TransformNormal(&RayDir, &ahead, &WorldMatrix);
        D3DXVec3TransformNormal(&RayUp, &up, &WorldMatrix);
        RayOrigin = RayUp + TranslationOf(WorldMatrix);
        Age += 1;
        // GroundDistance was measured along last update's ray, which a new shell does not have yet.
        if (Age > 2 && GroundDistance != -1 && GroundDistance < 5) {
            HitState = HIT_TAKEN;
            HitKind = HITKIND_GROUND;
        }
    }
    if (HitState == HIT_TAKEN) {
        int done = 0;
        if (HitKind == HITKIND_TANK) {
            done = Damage->Tick(this);
        } else if (HitKind == HITKIND_GROUND) {
            done = Landing->Tick(this);
        }
        if (done == 1) HitState = HIT_FINISHED;
    }
    // The player's range level governs every shell, the enemies' and the support tanks' too.
    if (Age > 10 * g_WeaponLevel[2] + 300) HitState = HIT_FINISHED;
    if (HitState == HIT_FINISHED) Removed = 1;
}

int CBullet::Collide(CObjectBase* tank) {
    if (HitState != HIT_NONE) return 0;
    if (tank == Owner || tank == this || Owner == nullptr) return 0;
    int o = Owner->Kind;
    int k = tank->Kind;
    // Allies never hurt the player; the player's own shells do hit the allies.
    if (o == k || k == KIND_SHELL || (o == KIND_SUPPORT && k == KIND_PLAYER)) return 0;
    D3DXVECTOR3 d = TranslationOf(tank->WorldMatrix) - TranslationOf(WorldMatrix);
    if (D3DXVec3Length(&d) >= 3) return 0;
    HitState = HIT_TAKEN;
    HitKind = HITKIND_TANK;
    return 1;
}

void CBullet::DrawEffects(CRenderContext* ctx) {
    ctx->Device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    if (HitKind == HITKIND_TANK) {
        Damage->Render(ctx, this);
    } else if (HitKind == HITKIND_GROUND) {
        Landing->Render(ctx, this);
    }
    ctx->Device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
}
