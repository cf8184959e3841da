// One battle update with all ten tanks fighting and twenty shells in flight, on the null device with the
// real data: the terrain answered by its bounding volume hierarchy, and the same with every cast testing
// every triangle (the map swapped for one whose Intersect is the brute-force test).
//
// The tanks are bunched within firing range of each other and cannot be destroyed (huge hit points), the
// support tanks hold, and between iterations finished shells are deleted and new ones launched so that
// twenty are always flying.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ai/enemy.h"
#include "ai/enemy_ai.h"
#include "ai/suport.h"
#include "ai/suport_ai.h"
#include "bench/battle_fixture.h"
#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "battle/battle.h"
#include "battle/bullet.h"
#include "battle/player.h"
#include "battle/support_order.h"
#include "battle/map.h"
#include "engine/mesh_cache.h"
#include "engine/object_list.h"
#include "platform/graphics/device.h"
#include "platform/graphics/mesh.h"

namespace {

constexpr int SHELLS_IN_FLIGHT = 20;

class CBruteForceMap : public CMap {
public:
    float Intersect(D3DXVECTOR3 origin, D3DXVECTOR3 dir) override {
        if (Mesh == nullptr || Mesh->Mesh == nullptr) return -1.0f;
        BOOL hit = FALSE;
        float distance = 0;
        D3DXIntersectBruteForce(Mesh->Mesh, &origin, &dir, &hit, nullptr, nullptr, nullptr, &distance);
        return hit == 1 ? distance : -1.0f;
    }
};

void BunchTheEnemies() {
    int i = 0;
    for (CObjectBase* object : CollectByKind(KIND_ENEMY)) {
        auto* enemy = static_cast<CEnemy*>(object);
        enemy->HitPoints = UNBREAKABLE;
        D3DXMatrixTranslation(&enemy->AI->WorldMatrix, -50.0f + 20.0f * static_cast<float>(i), 0, -130);
        ++i;
    }
}

// Shells a metre and a half above a tank, level, fanned out, so that they fly their whole range over
// the dunes unless they meet a tank or a crest.
void TopUpShells() {
    while (RemoveFirstRemoved() == 1) {
    }
    int flying = 0;
    for (CObjectBase* shell : CollectByKind(KIND_SHELL)) flying += shell->HitState == HIT_NONE ? 1 : 0;
    std::vector<CObjectBase*> tanks = CollectTanks();
    static int launched = 0;
    for (; flying < SHELLS_IN_FLIGHT; ++flying, ++launched) {
        CObjectBase* owner = tanks[static_cast<std::size_t>(launched) % tanks.size()];
        LaunchShell(owner, static_cast<float>(launched % 36) * 0.17453292f, 0);
    }
}

void SetUpBattleOnce() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    ArmBattle(ORDER_HOLD);
    BunchTheEnemies();
    UpdateBattle();                                              // PHASE_START → PHASE_RUN
    for (int update = 0; update < 200; ++update) UpdateBattle(); // settle onto the terrain
    TopUpShells();
}

void RunUpdates(benchmark::State& state) {
    for (auto _ : state) {
        UpdateBattle();
        state.PauseTiming();
        TopUpShells();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(g_ObjectList.size());
}

void BM_BattleUpdate(benchmark::State& state) {
    SetUpBattleOnce();
    RunUpdates(state);
}
BENCHMARK(BM_BattleUpdate)->Unit(benchmark::kMicrosecond);

void BM_BattleUpdateBruteForceTerrain(benchmark::State& state) {
    SetUpBattleOnce();
    auto bruteForce = std::make_unique<CBruteForceMap>();
    bruteForce->SetMesh(g_Battle.Map->Mesh);
    std::unique_ptr<CMap> bvh = std::exchange(g_Battle.Map, std::move(bruteForce));
    RunUpdates(state);
    g_Battle.Map = std::move(bvh);
}
BENCHMARK(BM_BattleUpdateBruteForceTerrain)->Unit(benchmark::kMicrosecond);

} // namespace
