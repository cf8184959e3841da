// The pulse of a menu highlight: Alpha climbs by 4 from 0 to 200, falls back by 4 to 0, rests one update
// at 0 and climbs again, a period of 101 updates. Call it once per update of the menu that shows the
// highlight; draw the highlight with PictureColor(alpha).
#pragma once

#include <cstdint>

#include "platform/base/win_types.h"

void Pulse(std::int32_t& alpha, BYTE& falling);
