// What the battle HUD costs: one gunner-view battle frame on the null device with the real data, as the
// frame loop runs it, with the full HUD and with the HUD's pictures released (the same updates, the HUD
// step included, but no piece has a sprite to draw with). The CPU time of the frame and the GL draws,
// state changes and sprites the device counted for it are reported; the HUD's step and its draw sequence
// are also measured alone.
//
// The six enemies stand in a fan 120 to 220 ahead of the player, inside the radar's range, so that every
// blip slot is drawn; one of them has just hit the player, so a damage mark is up.
#include <benchmark/benchmark.h>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "battle/battle.h"
#include "battle/camera.h"
#include "bench/battle_fixture.h"
#include "engine/object_list.h"
#include "engine/render_context.h"
#include "hud/battle_hud.h"
#include "hud/damage_mark.h"
#include "platform/graphics/device.h"

namespace {

bool g_HudLoaded = true;

void FanTheEnemies() {
    int i = 0;
    for (CObjectBase* object : CollectByKind(KIND_ENEMY)) {
        auto* enemy = static_cast<CEnemy*>(object);
        enemy->HitPoints = UNBREAKABLE;
        D3DXMatrixTranslation(&enemy->AI->WorldMatrix, -60.0f + 24.0f * static_cast<float>(i), 0,
                              -100.0f + 20.0f * static_cast<float>(i));
        ++i;
    }
}

void SetUpGunnerViewOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    ArmBattle(ORDER_HOLD);
    FanTheEnemies();
    g_Camera.StartGunnerView();
    UpdateBattle();  // PHASE_START → PHASE_RUN
    for (int update = 0; update < 20; ++update) UpdateBattle();
}

void UseHud(bool loaded) {
    if (loaded == g_HudLoaded) return;
    if (loaded)
        LoadBattleHud(&g_RenderContext);
    else
        ReleaseBattleHud();
    g_HudLoaded = loaded;
}

void ReportCounters(benchmark::State& state) {
    D3DDeviceCounters counters = g_RenderContext.Device->FrameCounters();
    state.counters["gl_draws"] = counters.glDraws;
    state.counters["state_changes"] = counters.stateChanges;
    state.counters["sprites"] = counters.sprites;
}

// Argument 1: the full HUD; 0: its pictures released.
void BM_GunnerViewFrame(benchmark::State& state) {
    SetUpGunnerViewOnce();
    UseHud(state.range(0) == 1);
    CRenderContext* ctx = &g_RenderContext;
    for (auto _ : state) {
        g_DamageMark.MarkAlpha[0] = 255; // the first enemy's mark, as after its hit on the player
        BattleFrame(ctx);
        state.PauseTiming();
        TakeNullDrawRecords(ctx->Device);
        state.ResumeTiming();
    }
    ReportCounters(state);
    UseHud(true);
}
BENCHMARK(BM_GunnerViewFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The HUD's step of one battle update: compass, radar tracking, bars, marks.
void BM_HudStep(benchmark::State& state) {
    SetUpGunnerViewOnce();
    for (auto _ : state) UpdateHud(g_Battle.PlayerAimYaw, g_Battle.PlayerHeading, {});
}
BENCHMARK(BM_HudStep);

// The gunner view's HUD draw sequence alone, in a frame of its own.
void BM_HudDraw(benchmark::State& state) {
    SetUpGunnerViewOnce();
    IDirect3DDevice9* device = g_RenderContext.Device;
    for (auto _ : state) {
        UpdateHud(g_Battle.PlayerAimYaw, g_Battle.PlayerHeading, {{g_ObjectList[4], g_ObjectList[0]}});
        device->BeginScene();
        DrawBattleHud(&g_RenderContext, 0);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        state.PauseTiming();
        TakeNullDrawRecords(device);
        state.ResumeTiming();
    }
    ReportCounters(state);
}
BENCHMARK(BM_HudDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
