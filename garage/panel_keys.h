// The keys and slides the development side's panels share. Every panel reads its keys through its own
// counter gate (menu_gate.h), so of several keys down together only the first asked acts, and plays its
// sounds rewound (menu_sound.h).
//
// A panel slides 30 pixels per update between −336 (hidden above the screen) and 54 (open): in while it
// is above 50, out while it is below the hidden line, its highlight dark throughout.
#pragma once

#include <cstdint>

#include "engine/sound.h"
#include "platform/base/win_types.h"

constexpr float PANEL_HIDDEN_Y = -336;
constexpr float PANEL_OPEN_Y = 54;
constexpr float PANEL_STEP = 30;
constexpr float PANEL_IN_FROM = 50;

constexpr const char* SOUND_DECIDE = "./data/sound/SE/Decide.wav";
constexpr const char* SOUND_MENU_MOVE = "./data/sound/SE/MenuMove.wav";

// One step toward the open place; false, without moving, once the panel is in.
bool SlidePanelIn(float& y, std::int32_t& alpha);
// One step up and away; false, without moving, once the panel is hidden.
bool SlidePanelOut(float& y, std::int32_t& alpha);

// VK_UP then VK_DOWN through the gate: the move sound and the item one up or down, wrapping over `count`.
void MoveItemByKeys(std::int32_t& item, int count, std::int32_t& counter, CSound& moveSound);
// VK_BACK through the gate: the decide sound, `exit` := 1 and the highlight dark. True when it acted.
bool LeaveOnBack(BYTE& exit, std::int32_t& alpha, std::int32_t& counter, CSound& decideSound);
