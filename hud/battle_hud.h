// The battle's head-up display as the battle sees it: one load at the battle's Init, one step at the
// end of every running battle update, one draw sequence after the 3D scene (once the battle clock has
// started), one release with the battle.
//
// The pieces: the status panel (hit points and reload), the radar, the gun sight (TV frame, reticle,
// barrel line, hull symbol, compass strip), the hit mark and the damage marks. Every piece owns its
// sprite and its texture, created afresh for every battle. The step reads the player (g_ObjectList[0]),
// the enemies in the list, the reload level g_WeaponLevel[1], and the aim yaw and hull heading the battle
// keeps for the player and the update's shell hits, which it receives as arguments.
#pragma once

#include "engine/render_context.h"
#include "hud/shell_hits.h"

class CJsonLine;

// Creates every HUD piece of one battle on ctx's device, in a fixed order.
void LoadBattleHud(CRenderContext* ctx);
// One battle update of the HUD: the aim copies, the compass strip, radar tracking, the status bars, the
// hit and damage marks (lit by this update's `hits`).
void UpdateHud(float playerAimYaw, float playerHeading, const ShellHits& hits);
// The HUD pieces of the view: the gunner view (outsideView 0) shows the sight pieces, the radar, the hit
// mark, the status panel and the damage marks; the outside view only the status panel and damage marks.
void DrawBattleHud(CRenderContext* ctx, int outsideView);
// Releases what LoadBattleHud created; safe to repeat.
void ReleaseBattleHud();

// The HUD's part of the trace: the bars, the compass rectangle, the radar's sweep and blip slots, the
// marks' opacities, and which pieces the latest HUD draw showed.
void WriteHudTrace(CJsonLine& json);
