// The battle's head-up display as the battle sees it: one load at the battle's Init, one step at the
// end of every running battle update, one draw sequence after the 3D scene, one release with the
// battle. The step reads the player (g_ObjectList[0]) and the aim yaw and heading the battle keeps.
//
// For now the four calls keep their places in the battle and show nothing.
#pragma once

#include "engine/render_context.h"

// Creates every HUD piece of one battle on ctx's device.
void LoadBattleHud(CRenderContext* ctx);
// One battle update of the HUD: compass, radar tracking, the status bars, the hit and damage marks.
void UpdateHud();
// The HUD pieces of the view: the gunner view (outsideView 0) shows the sight pieces, the radar, the hit
// mark, the status panel and the damage marks; the outside view only the status panel and damage marks.
void DrawBattleHud(CRenderContext* ctx, int outsideView);
// Releases what LoadBattleHud created; safe to repeat.
void ReleaseBattleHud();
