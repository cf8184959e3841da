// The highlight pulse (menu_pulse.h).
#include "garage/menu_pulse.h"

namespace {
// Steps an opacity held by the caller between 0 and 200; the update that finds 200 already falls
// to 196.
constexpr std::int32_t PULSE_TOP = 200;
constexpr std::int32_t PULSE_STEP = 4;
} // namespace

void Pulse(std::int32_t& alpha, BYTE& falling) {
    if (alpha >= PULSE_TOP || falling)
        falling = 1;
    else
        alpha += PULSE_STEP;
    if (alpha > 0 && falling == 1)
        alpha -= PULSE_STEP;
    else
        falling = 0;
}
