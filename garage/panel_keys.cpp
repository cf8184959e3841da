// The development panels' shared keys and slides (panel_keys.h).
#include "garage/panel_keys.h"

#include "garage/menu_gate.h"
#include "engine/menu_sound.h"
#include "platform/window/input.h"

// Provides the one-step slides and gated key readers of the panels. No state is kept here:
// position, highlight, item and counter belong to the caller, and passing the same counter to both
// key functions is what lets only one key act per update.
bool SlidePanelIn(float& y, std::int32_t& alpha) {
    if (!(y < PANEL_IN_FROM)) return false;
    y += PANEL_STEP;
    alpha = 0;
    return true;
}

bool SlidePanelOut(float& y, std::int32_t& alpha) {
    if (!(y > PANEL_HIDDEN_Y)) return false;
    y -= PANEL_STEP;
    alpha = 0;
    return true;
}

void MoveItemByKeys(std::int32_t& item, int count, std::int32_t& counter, CSound& moveSound) {
    if (GateKey(VK_UP, counter)) {
        PlayMenuSound(moveSound);
        item -= 1;
        // With count 2, up from item 0 gives −1 and wraps to 1.
        if (item < 0) item = count - 1;
    }
    if (GateKey(VK_DOWN, counter)) {
        PlayMenuSound(moveSound);
        item += 1;
        if (item > count - 1) item = 0;
    }
}

bool LeaveOnBack(BYTE& exit, std::int32_t& alpha, std::int32_t& counter, CSound& decideSound) {
    if (!GateKey(VK_BACK, counter)) return false;
    PlayMenuSound(decideSound);
    exit = 1;
    alpha = 0;
    return true;
}
