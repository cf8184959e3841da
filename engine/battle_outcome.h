// What a finished battle hands to the result screen: the enemies destroyed and the battle clock, copied
// by the sequencer after every running battle frame and read when the result screen starts.
#pragma once

#include <cstdint>

extern std::int32_t g_LastKillCount;
extern std::int32_t g_LastBattleClock;
