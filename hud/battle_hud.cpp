// The battle HUD's load, step, draw sequence and release (battle_hud.h). The load creates the nine pieces
// in the order TV frame, reticle, barrel line, hull symbol, radar, compass strip, status panel, hit mark,
// damage marks; the release follows the same order.
#include "hud/battle_hud.h"

#include "engine/object_list.h"
#include "engine/picture.h"
#include "engine/progress.h"
#include "hud/damage_mark.h"
#include "hud/gun_sight.h"
#include "hud/hit_mark.h"
#include "hud/hud_local.h"
#include "hud/interface.h"
#include "hud/radar.h"

// Drives the HUD pieces of one battle from load to release. UpdateHud hands the angles, the
// player's state and the shell hits to the pieces, and DrawBattleHud paints from what they kept,
// choosing them by view. Each draw also rewrites g_HudDrawRecord, the account of which pieces it
// showed.
CHudDrawRecord g_HudDrawRecord;

namespace {

void LoadSightSheetCopy(CSightPiece& piece, CRenderContext* ctx) {
    piece.Load(ctx, PICTURE_SIGHT_SHEET, PICTURE_SIGHT_SHEET_WIDTH, PICTURE_SIGHT_SHEET_HEIGHT);
}

// Shown means that the piece's draw was called, not that something was visible: a hit mark at
// opacity 0 still counts as 1.
template <typename Draw> void DrawPiece(HudPiece piece, Draw draw) {
    draw();
    g_HudDrawRecord.Shown[piece] = 1;
}

// The order is the paint order, so a later piece covers an earlier one where they overlap.
void DrawGunnerPieces(CRenderContext* ctx) {
    DrawPiece(HUD_TV_FRAME, DrawTvFrame);
    DrawPiece(HUD_RETICLE, DrawReticle);
    DrawPiece(HUD_BARREL_LINE, DrawBarrelLine);
    DrawPiece(HUD_HULL_SYMBOL, DrawHullSymbol);
    DrawPiece(HUD_COMPASS, DrawCompass);
    DrawPiece(HUD_RADAR, [ctx] { g_Radar.Draw(ctx); });
    DrawPiece(HUD_HIT_MARK, [ctx] { g_HitMark.Draw(ctx); });
}

} // namespace

void LoadBattleHud(CRenderContext* ctx) {
    g_TvFrame.Load(ctx, PICTURE_TV_FRAME, 640, 480);
    LoadSightSheetCopy(g_Reticle, ctx);
    LoadSightSheetCopy(g_BarrelLine, ctx);
    LoadSightSheetCopy(g_HullSymbol, ctx);
    g_Radar.Init(ctx);
    LoadSightSheetCopy(g_CompassStrip, ctx);
    g_Interface.Init(ctx);
    g_HitMark.Init(ctx);
    g_DamageMark.Init(ctx);
}

void UpdateHud(float playerAimYaw, float playerHeading, const ShellHits& hits) {
    // DrawHullSymbol takes the hull's angle to the aim from these two copies, so they must be
    // refreshed even though the compass gets the yaw directly.
    g_Interface.PlayerAimYaw = playerAimYaw;
    g_Interface.PlayerHeading = playerHeading;
    SetCompassRect(playerAimYaw);
    g_Radar.Track();
    // Entry 0 is the player, and reading it needs a list that is not empty.
    if (!g_ObjectList.empty()) {
        const CObjectBase* player = g_ObjectList[0];
        g_Interface.UpdateBars(player->HitPoints, player->ReloadTimer, g_WeaponLevel[1]);
    }
    g_HitMark.Tick(hits);
    g_DamageMark.Tick(hits);
}

void DrawBattleHud(CRenderContext* ctx, int outsideView) {
    g_HudDrawRecord.Draws += 1;
    // Cleared first, so that after a switch to the outside view the gunner pieces read 0 instead
    // of keeping the 1 of an earlier draw.
    for (std::int32_t& shown : g_HudDrawRecord.Shown) shown = 0;
    if (outsideView == 0) DrawGunnerPieces(ctx);
    DrawPiece(HUD_STATUS_PANEL, [ctx] { g_Interface.Draw(ctx); });
    DrawPiece(HUD_DAMAGE_MARKS, [ctx] { g_DamageMark.Draw(ctx); });
}

void ReleaseBattleHud() {
    g_TvFrame.Release();
    g_Reticle.Release();
    g_BarrelLine.Release();
    g_HullSymbol.Release();
    g_Radar.Release();
    g_CompassStrip.Release();
    g_Interface.Release();
    g_HitMark.Release();
    g_DamageMark.Release();
}
