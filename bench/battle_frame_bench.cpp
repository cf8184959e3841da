// One busy battle frame on the null device with the real data, as the frame loop runs it: two battle
// updates with the camera's steps between and after them, then the battle's whole draw (tanks, shells,
// terrain, sky, every object's effects, the HUD) and the present. Its CPU time and the GL draws, state
// changes and DrawPrimitiveUP calls the device counted for the frame are reported.
//
// Ten tanks are bunched within firing range of each other and cannot be destroyed, so they keep
// fighting: the enemies wander and fire, the support tanks roam and fire, two enemies stand burning
// (their burn is kept from ever finishing), and shells keep flying; a third of them dive into the sand
// in front of their tank, so landing clouds are always up.
#include <benchmark/benchmark.h>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "ai/suport.h"
#include "ai/suport_ai.h"
#include "bench/battle_fixture.h"
#include "battle/battle.h"
#include "battle/bullet.h"
#include "battle/camera.h"
#include "battle/player.h"
#include "battle/support_order.h"
#include "engine/camera_view.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "platform/graphics/device.h"

namespace {

constexpr int SHELLS_AROUND = 18;

// Six enemies in a row ahead of the friends; the first two burn for good.
void BunchTheEnemies() {
    int i = 0;
    for (CObjectBase* object : CollectByKind(KIND_ENEMY)) {
        auto* enemy = static_cast<CEnemy*>(object);
        enemy->HitPoints = i < 2 ? 0 : UNBREAKABLE;
        if (i < 2) enemy->HitState = HIT_TAKEN;
        D3DXMatrixTranslation(&enemy->AI->WorldMatrix, -50.0f + 20.0f * static_cast<float>(i), 0, -180);
        ++i;
    }
}

void KeepTheWrecksBurning() {
    for (CObjectBase* object : CollectByKind(KIND_ENEMY)) {
        auto* enemy = static_cast<CEnemy*>(object);
        if (enemy->HitState == HIT_BURNING) enemy->BurnTimer = 0;
    }
}

// Shells from the tanks' positions, fanned out; every third one dips 20° so that it lands close by.
void TopUpShells() {
    while (RemoveFirstRemoved() == 1) {
    }
    int around = static_cast<int>(CollectByKind(KIND_SHELL).size());
    std::vector<CObjectBase*> tanks = CollectTanks();
    static int launched = 0;
    for (; around < SHELLS_AROUND; ++around, ++launched) {
        CObjectBase* owner = tanks[static_cast<std::size_t>(launched) % tanks.size()];
        LaunchShell(owner, static_cast<float>(launched % 36) * 0.17453292f, launched % 3 == 0 ? 0.35f : 0.0f);
    }
}

void SetUpBattleOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    ArmBattle(ORDER_ROAM);
    BunchTheEnemies();
    g_Camera.StartGunnerView();
    g_Camera.OutsideView = 1;  // the view that shows the most of the field
    UpdateBattle();                                               // PHASE_START → PHASE_RUN
    for (int update = 0; update < 400; ++update) UpdateBattle();  // settle, fire, burn, land
    g_Battle.EffectsDelay = 1000;                                 // effects are drawn from the start
    TopUpShells();
}

void BM_BusyBattleFrame(benchmark::State& state) {
    SetUpBattleOnce();
    CRenderContext* ctx = &g_RenderContext;
    for (auto _ : state) {
        BattleFrame(ctx);
        state.PauseTiming();
        TakeNullDrawRecords(ctx->Device);
        KeepTheWrecksBurning();
        TopUpShells();
        state.ResumeTiming();
    }
    D3DDeviceCounters counters = ctx->Device->FrameCounters();
    state.counters["gl_draws"] = counters.glDraws;
    state.counters["state_changes"] = counters.stateChanges;
    state.counters["primitives_up"] = counters.primitivesUP;
    int burning = 0, exploding = 0;
    for (CObjectBase* object : g_ObjectList) {
        burning += object->Kind != KIND_SHELL && object->HitState == HIT_BURNING;
        exploding += object->Kind == KIND_SHELL && object->HitState == HIT_TAKEN;
    }
    state.counters["burning"] = burning;
    state.counters["impacts"] = exploding;
    state.counters["objects"] = static_cast<double>(g_ObjectList.size());
}
BENCHMARK(BM_BusyBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// What a shot costs on top of the frame: a shell made and loaded (its mesh from the cache, the pictures
// of its two impact effects from their files).
void BM_ShellFired(benchmark::State& state) {
    SetUpBattleOnce();
    for (auto _ : state) {
        CBullet* shell = new CBullet();
        shell->Owner = g_ObjectList[0];
        shell->Init(&g_RenderContext);
        benchmark::DoNotOptimize(shell);
        delete shell;
    }
}
BENCHMARK(BM_ShellFired)->Unit(benchmark::kMicrosecond);

}  // namespace
