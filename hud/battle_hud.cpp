// The battle HUD's entry points, still placeholders: the pieces they drive come later.
#include "hud/battle_hud.h"

void LoadBattleHud(CRenderContext*) {}

void UpdateHud() {}

void DrawBattleHud(CRenderContext*, int) {}

void ReleaseBattleHud() {}
