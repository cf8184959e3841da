// The progress globals (progress.h), at their starting values: no points, every stat at level 1.
#include "engine/progress.h"

std::int32_t g_Money = 0;
std::int32_t g_WeaponLevel[3] = {1, 1, 1};
std::int32_t g_HullLevel[3] = {1, 1, 1};
std::int32_t g_SubWeaponLevel[3] = {1, 1, 1};
