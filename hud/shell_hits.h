// The shell hits of one battle update as the battle hands them to the HUD: which tank fired the shell
// and which tank it hit, in the order the battle found them. The HUD keeps none of them past the update:
// the hit mark lights for a hit of the player's on an enemy, a damage mark for an enemy's on the player.
#pragma once

#include <vector>

class CObjectBase;

struct ShellHit {
    const CObjectBase* shooter;
    const CObjectBase* target;
};

using ShellHits = std::vector<ShellHit>;
