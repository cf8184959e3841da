// The battle's outcome as the result screen reads it (battle_outcome.h).
#include "engine/battle_outcome.h"

std::int32_t g_LastKillCount = 0;
std::int32_t g_LastBattleClock = 0;
