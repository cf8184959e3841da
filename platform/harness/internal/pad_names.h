// The names scripts and records give a controller's buttons and axes: SDL's own, for the ones the game
// plays with, so a script reads as SDL's mapping strings do.
#pragma once

#include <SDL2/SDL_gamecontroller.h>

#include <string_view>

struct PadName {
    const char* name;
    int index; // SDL_GameControllerButton or SDL_GameControllerAxis
};

inline constexpr PadName PAD_BUTTONS[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"leftshoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rightshoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"dpup", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpdown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpleft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpright", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

inline constexpr PadName PAD_AXES[] = {
    {"leftx", SDL_CONTROLLER_AXIS_LEFTX},
    {"lefty", SDL_CONTROLLER_AXIS_LEFTY},
    {"rightx", SDL_CONTROLLER_AXIS_RIGHTX},
    {"righty", SDL_CONTROLLER_AXIS_RIGHTY},
    {"lefttrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"righttrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// The index of a name in `names`, or −1.
template <size_t N> int PadIndexOf(const PadName (&names)[N], std::string_view name) {
    for (const PadName& known : names)
        if (name == known.name) return known.index;
    return -1;
}

// The name of an index, or null for one scripts do not name.
template <size_t N> const char* PadNameOf(const PadName (&names)[N], int index) {
    for (const PadName& known : names)
        if (index == known.index) return known.name;
    return nullptr;
}
