// The player's progress: the points and the upgrade levels that the save file keeps between runs, the
// result screen pays into and the garage spends and raises. Defined in engine/progress.cpp; loaded and
// saved by the program's shell.
#pragma once

#include <cstdint>

extern std::int32_t g_Money;
extern std::int32_t g_WeaponLevel[3];
extern std::int32_t g_HullLevel[3];
// The second weapon's levels of the same three stats, kept in a file of their own beside the save.
extern std::int32_t g_SubWeaponLevel[3];

constexpr std::int32_t MONEY_MAX = 999999;
constexpr std::int32_t LEVEL_MIN = 1;
constexpr std::int32_t LEVEL_MAX = 9;
