// The harness's virtual controller (virtual_pad.h) on SDL's virtual joystick API.
#include "platform/harness/internal/virtual_pad.h"

#include "platform/window/game_pad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

namespace {

struct VirtualPad {
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

VirtualPad g_pad;

bool IsTrigger(int axis) {
    return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// A trigger's joystick axis spans the whole range for the controller's 0 to 32767, which SDL scales
// down with a division that rounds down: the smallest raw value that reads back as `value` is taken, so a
// trigger value recorded from SDL plays back as the very same.
Sint16 RawAxis(int axis, int value) {
    if (!IsTrigger(axis)) return static_cast<Sint16>(std::clamp(value, -32768, 32767));
    std::int64_t trigger = std::clamp(value, 0, 32767);
    std::int64_t raw = (trigger * 65535 + 32766) / 32767 - 32768;
    return static_cast<Sint16>(std::min<std::int64_t>(raw, 32767));
}

int DeviceIndexOf(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

bool Failed(const std::string& why, std::string* error) {
    *error = "the script's controller cannot be plugged in: " + why;
    return false;
}

} // namespace

bool VirtualPadConnect(std::string* error) {
    if (g_pad.joystick) return true;
    // A script's controller is heard without the focus, which a headless run never has; a player's game
    // behind another window leaves a real controller to that window, as it does the keyboard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string why;
    if (!PadOpen(&why)) return Failed(why, error);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Velkaro script controller";
    // Rumble is taken, as a real controller's is.
    desc.Rumble = [](void*, Uint16, Uint16) { return 0; };
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return Failed(SDL_GetError(), error);
    g_pad.joystick = SDL_JoystickOpen(index);
    if (!g_pad.joystick) {
        SDL_JoystickDetachVirtual(index);
        return Failed(SDL_GetError(), error);
    }
    g_pad.id = SDL_JoystickInstanceID(g_pad.joystick);
    // At rest a trigger is at the bottom of its joystick axis.
    for (int axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        SDL_JoystickSetVirtualAxis(g_pad.joystick, axis, RawAxis(axis, 0));
    return true;
}

void VirtualPadDisconnect() {
    if (!g_pad.joystick) return;
    SDL_JoystickClose(g_pad.joystick);
    int index = DeviceIndexOf(g_pad.id);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    g_pad = VirtualPad{};
}

bool VirtualPadButton(int button, bool down, std::string* error) {
    if (!VirtualPadConnect(error)) return false;
    SDL_JoystickSetVirtualButton(g_pad.joystick, button, down ? 1 : 0);
    return true;
}

bool VirtualPadAxis(int axis, int value, std::string* error) {
    if (!VirtualPadConnect(error)) return false;
    SDL_JoystickSetVirtualAxis(g_pad.joystick, axis, RawAxis(axis, value));
    return true;
}
