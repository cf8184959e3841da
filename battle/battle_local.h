// The steps of one running battle update, in the order UpdateBattle performs them, for the battle's own
// files and its tests. Each works on the lists UpdateBattle collected at the start of the update: shells
// fired during the update join the hit test only from the next update on.
#pragma once

#include <vector>

#include "battle/battle.h"
#include "hud/shell_hits.h"

using ObjectVector = std::vector<CObjectBase*>;

// The terrain ahead of each shell still in flight, then its update.
void UpdateShells(CBattle& battle, const ObjectVector& shells);
// Every tank onto the terrain (unless removed), its update, then its contact test against the others.
void UpdateTanks(const ObjectVector& tanks);
// Every shell against every tank not yet destroyed; a hit only marks the tank, which takes the damage in
// its own next update, so several shells before that update count as one hit. Returns the hits, each
// shell's firer and the tank it hit, for the HUD's marks.
ShellHits ResolveShellHits(const ObjectVector& shells, const ObjectVector& tanks);
// Counts each destroyed enemy once, into g_KillCount and the battle's KillCount.
void CountKills(CBattle& battle);
// g_TrailingKillCount one step toward g_KillCount.
void AdvanceTrailingCount();
// Won when the trailing count reaches all six enemies; lost when the player's tank burns.
bool MissionDecided();
// While undecided: the opening fade from black, and the battle clock.
void AdvanceBattleClock(CBattle& battle);
// Once decided, every update: the banner row, the banner and band, then the fade to black and the end.
void RunEndSequence(CBattle& battle);

constexpr int BATTLE_ENEMY_COUNT = 6;
