// The garage's counter gate (menu_gate.h).
#include "garage/menu_gate.h"

#include "platform/window/input.h"

namespace {
constexpr std::int32_t GATE_OPEN_ABOVE = 2;
}

bool GateKey(int vk, std::int32_t& counter) {
    if (GetAsyncKeyState(vk) == 0) return false;
    // Tested before the reset below: with the counter at 3 the key acts, at 2 it does not.
    const bool acts = counter > GATE_OPEN_ABOVE;
    counter = 0;
    return acts;
}
