// The rules of a running battle that need more than one object: terrain under shells and tanks, contact,
// shell hits, the kill count, the decision of the mission and its end sequence.
#include "battle/battle_local.h"

#include "engine/render_context.h"
#include "engine/scene_phase.h"
#include "battle/map.h"
#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"

namespace {

constexpr int CLOCK_SUB_LIMIT = 100; // the sub-counter runs 0 … 101: one tick per 102 updates
constexpr int OPENING_FADE_STEP = 5;
constexpr int CLOSING_FADE_STEP = 3;
constexpr int BANNER_LIMIT = 2; // the banner and band tick every third update
constexpr int BANNER_ROW_LOST = 2;

} // namespace

void UpdateShells(CBattle& battle, const ObjectVector& shells) {
    for (CObjectBase* shell : shells) {
        if (shell->Removed == 1) continue;
        shell->GroundDistance = battle.Map->Intersect(shell->RayOrigin, shell->RayDir);
        shell->Update(&g_RenderContext);
    }
}

// A removed tank is still updated and tested for contact, but no longer stands on the terrain.
void UpdateTanks(const ObjectVector& tanks) {
    for (CObjectBase* tank : tanks) {
        if (tank->Removed != 1) FollowTerrain(tank);
        tank->Update(&g_RenderContext);
        for (CObjectBase* other : tanks) {
            if (tank->Collide(other) != 0) break;
        }
    }
}

ShellHits ResolveShellHits(const ObjectVector& shells, const ObjectVector& tanks) {
    ShellHits hits;
    for (CObjectBase* shell : shells) {
        for (CObjectBase* tank : tanks) {
            if (tank->Destroyed == 1) continue;
            if (shell->Collide(tank) == 0) continue;
            tank->HitState = HIT_TAKEN;
            hits.push_back({shell->Owner, tank});
        }
    }
    return hits;
}

void CountKills(CBattle& battle) {
    for (CObjectBase* enemy : CollectByKind(KIND_ENEMY)) {
        if (enemy->Destroyed != 1 || enemy->KillCounted != 0) continue;
        g_KillCount += 1;
        enemy->KillCounted = 1;
    }
    battle.KillCount = g_KillCount;
}

// For the differences that occur (at most six) the float formula gives the old value plus one.
void AdvanceTrailingCount() {
    if (g_KillCount > g_TrailingKillCount) {
        float behind = static_cast<float>(g_KillCount - g_TrailingKillCount);
        g_TrailingKillCount =
            static_cast<std::int32_t>(behind * 0.1f + 1.0f + static_cast<float>(g_TrailingKillCount));
    } else {
        g_TrailingKillCount = g_KillCount;
    }
}

bool MissionDecided() {
    return g_TrailingKillCount == BATTLE_ENEMY_COUNT || g_ObjectList[0]->HitState == HIT_BURNING;
}

void AdvanceBattleClock(CBattle& battle) {
    if (g_BattleFade.Alpha > 0) g_BattleFade.Alpha -= OPENING_FADE_STEP;
    int counted = battle.BattleClockSub;
    battle.BattleClockSub = counted + 1;
    if (counted > CLOCK_SUB_LIMIT) {
        battle.BattleClock += 1;
        battle.BattleClockSub = 0;
    }
}

// Tested every update, so a loss overrides a win decided in the same update.
void RunEndSequence(CBattle& battle) {
    if (g_ObjectList[0]->HitState == HIT_BURNING) {
        battle.BannerRow = BANNER_ROW_LOST;
        battle.BattleClock = 0;
    }
    battle.Banner->Update(BANNER_LIMIT);
    if (battle.Band->Update(BANNER_LIMIT) != 1) return;
    if (g_BattleFade.Alpha < 255) {
        g_BattleFade.Alpha += CLOSING_FADE_STEP;
    } else {
        battle.BattlePhase = PHASE_END;
    }
}
