// The HUD's part of the trace (battle_hud.h): "hud" {"hpRight", "reloadRight", "compass" [left, top,
// right, bottom], "sweep", "blips" [six {"x", "y", "drawn"}], "hitMark", "damageMarks" [six],
// "draws", "shown" [nine, in the gunner view's draw order]}. A blip's x and y are its offset from the
// scope centre as the last Track left it; "drawn" is 1 when the latest HUD draw showed it.
#include "engine/trace_json.h"
#include "hud/battle_hud.h"
#include "hud/damage_mark.h"
#include "hud/gun_sight.h"
#include "hud/hit_mark.h"
#include "hud/hud_local.h"
#include "hud/interface.h"
#include "hud/radar.h"

void WriteHudTrace(CJsonLine& json) {
    json.Open("hud");
    json.Int("hpRight", g_Interface.HitPointBar.right);
    json.Int("reloadRight", g_Interface.ReloadBar.right);
    const RECT& compass = g_CompassStrip.SourceRect;
    const std::int32_t compassRect[4] = {compass.left, compass.top, compass.right, compass.bottom};
    json.IntArray("compass", compassRect, 4);
    json.Float("sweep", g_Radar.SweepAngle);
    const bool radarShown = g_HudDrawRecord.Shown[HUD_RADAR] == 1;
    json.OpenArray("blips");
    for (int i = 0; i < RADAR_BLIP_SLOTS; ++i) {
        json.Open(nullptr);
        json.Float("x", g_Radar.BlipOffset[i].x);
        json.Float("y", g_Radar.BlipOffset[i].y);
        json.Int("drawn", radarShown && g_Radar.BlipDrawn[i] == 1 ? 1 : 0);
        json.Close();
    }
    json.CloseArray();
    g_HitMark.WriteTrace(json);
    g_DamageMark.WriteTrace(json);
    json.Int("draws", g_HudDrawRecord.Draws);
    json.IntArray("shown", g_HudDrawRecord.Shown, HUD_PIECE_COUNT);
    json.Close();
}
