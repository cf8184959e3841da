// The controllers and the game (pad_link.h).
#include "app/pad_link.h"

#include "app/run_frame.h"
#include "app/settings_apply.h"
#include "engine/object_base.h"
#include "engine/object_list.h"
#include "engine/trace_json.h"
#include "screens/settings_screen.h"
#include "platform/window/game_pad.h"

#include <cstring>
#include <string>

namespace {

// The player's hit points in the frame before, to see a hit; −1 outside a battle.
int g_LastHitPoints = -1;

bool InBattle() {
    return std::strcmp(RunningSceneName(), "battle") == 0;
}

int PlayerHitPoints() {
    return g_ObjectList.empty() ? -1 : g_ObjectList[0]->HitPoints;
}

std::string PressedButtons(unsigned buttons) {
    std::string names;
    for (int b = 0; b < 32; ++b)
        if (buttons & (1u << b)) names += (names.empty() ? "" : " ") + std::string(PadButtonName(b));
    return names;
}

} // namespace

void StartControllers() {
    PadStart(ConfigFilePath("gamecontrollerdb.txt"));
}

// The quit dialog and the settings screen over a battle are menus: their choices take the d-pad and A.
void ControllersBeforeFrame() {
    const bool menuOver = g_QuitDialogOpen || SettingsScreenIsOpen();
    PadPrepareFrame(InBattle() && !menuOver ? PadLayout::BATTLE : PadLayout::MENUS);
}

void ControllersAfterFrame() {
    int now = InBattle() ? PlayerHitPoints() : -1;
    if (g_LastHitPoints >= 0 && now >= 0 && now < g_LastHitPoints) PadRumble();
    g_LastHitPoints = now;
}

void WritePadTrace(CJsonLine& json) {
    PadState pad = PadStateNow();
    if (!pad.seen) return;
    json.Open("pad");
    json.Int("connected", pad.connected ? 1 : 0);
    json.Text("buttons", PressedButtons(pad.buttons));
    json.IntArray("axes", pad.axes, 6);
    json.Int("rumbles", pad.rumbles);
    json.Close();
}
