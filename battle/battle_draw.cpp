// The battle's draw, later on top: tanks and flying shells lit, then the terrain and sky unlit, the
// effects of every object (once the mission has been drawn 151 times), the HUD once the clock runs, and
// the end-of-mission band, banner and fade.
#include "battle/battle.h"

#include "battle/sky.h"
#include "battle/map.h"
#include "engine/banner_band.h"
#include "engine/mission_banner.h"
#include "engine/object_list.h"
#include "engine/screen_fade.h"
#include "hud/battle_hud.h"

namespace {

constexpr int EFFECTS_DELAY_DRAWS = 150;

} // namespace

void CBattle::Draw(CRenderContext* ctx) {
    IDirect3DDevice9* device = ctx->Device;
    std::vector<CObjectBase*> tanks = CollectTanks();
    std::vector<CObjectBase*> shells = CollectByKind(KIND_SHELL);

    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    // The first tank is the player's, which the sequencer draws itself.
    for (std::size_t i = 1; i < tanks.size(); ++i) {
        if (tanks[i]->Removed != 1) tanks[i]->Draw(ctx);
    }
    for (CObjectBase* shell : shells) {
        if (shell->HitState == HIT_NONE) shell->Draw(ctx);
    }
    device->SetRenderState(D3DRS_LIGHTING, FALSE);

    Map->Draw(ctx);
    if (g_Sky.Mesh != nullptr) g_Sky.Draw(ctx);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);

    int drawn = EffectsDelay;
    EffectsDelay = drawn + 1;
    if (drawn > EFFECTS_DELAY_DRAWS) {
        // Removed objects too: a finished enemy's last particles stand still until it is deleted.
        for (CObjectBase* object : g_ObjectList) object->DrawEffects(ctx);
    }

    if (BattleClockSub > 0 || BattleClock > 0) DrawBattleHud(ctx, OutsideView);
    Band->Draw(ctx);
    Banner->Draw(ctx, BannerRow);
    g_BattleFade.Draw();
}
