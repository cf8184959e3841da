// Game controllers (game_pad.h): the controllers plugged in, the one in use, and the virtual keys it
// holds in the layout of the moment. Everything is read by polling once a frame, never from SDL's
// events, so what the game reads in a frame is what SDL held when that frame began.
#include "platform/window/game_pad.h"

#include "platform/files/regular_file.h"
#include "platform/window/input.h"
#include "platform/window/internal/window_local.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// Cursor counts a frame at full deflection of the aiming stick: three degrees of turn at sensitivity 1.
constexpr double AIM_COUNTS_PER_FRAME = 12;
constexpr double FULL_DEFLECTION = 32767;
constexpr Uint16 RUMBLE_LOW = 0x6000;
constexpr Uint16 RUMBLE_HIGH = 0xC000;
constexpr Uint32 RUMBLE_MS = 200;
constexpr int AXES = 6;

struct ButtonKey {
    SDL_GameControllerButton button;
    int vk;
};

constexpr ButtonKey MENU_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT},
    {SDL_CONTROLLER_BUTTON_A, VK_RETURN},       {SDL_CONTROLLER_BUTTON_B, VK_BACK},
    {SDL_CONTROLLER_BUTTON_START, VK_ESCAPE},   {SDL_CONTROLLER_BUTTON_BACK, VK_F1},
};

constexpr ButtonKey BATTLE_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, '1'},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, '2'},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, '3'}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, '4'},
    {SDL_CONTROLLER_BUTTON_Y, 'H'},         {SDL_CONTROLLER_BUTTON_START, VK_ESCAPE},
    {SDL_CONTROLLER_BUTTON_BACK, VK_F1},
};

// A stick's axis beyond the dead zone one way or the other holds a key.
struct AxisKey {
    SDL_GameControllerAxis axis;
    int sign;
    int vk;
};

constexpr AxisKey MENU_AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, VK_LEFT},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, VK_RIGHT},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, VK_UP},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, VK_DOWN},
};

constexpr AxisKey BATTLE_AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTY, -1, 'W'},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, 'S'},
    {SDL_CONTROLLER_AXIS_LEFTX, -1, 'A'},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, 'D'},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, VK_LBUTTON},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, VK_RBUTTON},
};

using KeySet = std::bitset<256>;

struct PadRoom {
    bool started = false;
    std::string mappingFile;
    std::vector<SDL_GameController*> pads;
    std::vector<SDL_JoystickID> passedOver; // devices that are no controller of the game's
    SDL_GameController* active = nullptr;
    double deadZone = 0.25;
    bool rumble = true;
    PadLayout layout = PadLayout::MENUS;
    KeySet held;       // the virtual keys the controller holds now
    KeySet untilLetGo; // held across a change: not the controller's until its control is let go
    bool seen = false;
    int rumbles = 0;
    PadState told; // what the listener has been told
    void (*listener)(PadChange change, int index, int value) = nullptr;
};

PadRoom g_pads;

// How far an axis's value reaches past the dead zone, as a share of full deflection; 0 or less within it.
double BeyondDeadZone(int value) {
    return std::fabs(value / FULL_DEFLECTION) - g_pads.deadZone;
}

// Deflection, −1 to 1; within the dead zone 0, and from its edge to full deflection 0 to 1.
double Deflection(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const int value = SDL_GameControllerGetAxis(pad, axis);
    const double beyond = BeyondDeadZone(value);
    if (beyond <= 0) return 0;
    return std::copysign(std::fmin(beyond / (1 - g_pads.deadZone), 1.0), value);
}

// A stick at rest is seldom still: a worn or cheap one wanders by some hundreds inside the dead zone, where
// it moves nothing. Such a value is shown and told as 0, which acts the same, so a resting stick adds no
// line to a record (it would add one nearly every frame, tens of megabytes an hour).
int AxisAsItActs(int value) {
    return BeyondDeadZone(value) <= 0 ? 0 : value;
}

template <size_t B, size_t A>
KeySet KeysOf(SDL_GameController* pad, const ButtonKey (&buttons)[B], const AxisKey (&axes)[A]) {
    KeySet keys;
    for (const ButtonKey& b : buttons)
        if (SDL_GameControllerGetButton(pad, b.button)) keys.set(static_cast<size_t>(b.vk));
    for (const AxisKey& a : axes)
        if (Deflection(pad, a.axis) * a.sign > 0) keys.set(static_cast<size_t>(a.vk));
    return keys;
}

KeySet WantedKeys() {
    if (!g_pads.active) return {};
    if (g_pads.layout == PadLayout::BATTLE) return KeysOf(g_pads.active, BATTLE_BUTTONS, BATTLE_AXES);
    return KeysOf(g_pads.active, MENU_BUTTONS, MENU_AXES);
}

void ApplyKeys() {
    KeySet wanted = WantedKeys();
    g_pads.untilLetGo &= wanted;
    KeySet held = wanted & ~g_pads.untilLetGo;
    for (size_t vk = 0; vk < held.size(); ++vk)
        if (held[vk] != g_pads.held[vk]) InputPadHold(static_cast<int>(vk), held[vk]);
    g_pads.held = held;
}

bool IsUsed(SDL_GameController* pad) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) return true;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (Deflection(pad, static_cast<SDL_GameControllerAxis>(a)) != 0) return true;
    return false;
}

bool IsOpen(SDL_JoystickID id) {
    return std::any_of(g_pads.pads.begin(), g_pads.pads.end(), [id](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
}

// A scripted run and a replay play with the harness's controller only.
bool IsTaken(int deviceIndex) {
    if (!SDL_JoystickIsVirtual(deviceIndex) && (WindowIsHeadless() || DeviceInputIgnored())) return false;
    return SDL_IsGameController(deviceIndex);
}

// Each device is looked at once: asking SDL whether one is a controller searches its whole mapping
// database, far too slow for every frame.
void OpenNewPads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (IsOpen(id) ||
            std::find(g_pads.passedOver.begin(), g_pads.passedOver.end(), id) != g_pads.passedOver.end())
            continue;
        if (!IsTaken(i)) {
            g_pads.passedOver.push_back(id);
            continue;
        }
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) {
            std::fprintf(stderr, "velkaro: a game controller could not be opened: %s\n", SDL_GetError());
            g_pads.passedOver.push_back(id);
            continue;
        }
        g_pads.pads.push_back(pad);
        g_pads.seen = true;
    }
}

// What was pulled out is closed; when it was the one in use, what it held is let go.
void CloseGonePads() {
    auto gone = [](SDL_GameController* pad) { return !SDL_GameControllerGetAttached(pad); };
    if (g_pads.active && gone(g_pads.active)) {
        g_pads.active = nullptr;
        g_pads.untilLetGo.reset();
        ApplyKeys();
    }
    for (SDL_GameController* pad : g_pads.pads)
        if (gone(pad)) SDL_GameControllerClose(pad);
    std::erase_if(g_pads.pads, gone);
}

// The first controller used becomes the one in use, and its first press already counts.
void ChooseActive() {
    if (g_pads.active) return;
    for (SDL_GameController* pad : g_pads.pads)
        if (IsUsed(pad)) {
            g_pads.active = pad;
            return;
        }
}

void Aim() {
    if (!g_pads.active || g_pads.layout != PadLayout::BATTLE) return;
    double dx = Deflection(g_pads.active, SDL_CONTROLLER_AXIS_RIGHTX);
    double dy = Deflection(g_pads.active, SDL_CONTROLLER_AXIS_RIGHTY);
    if (dx != 0 || dy != 0) InputPadAim(dx * AIM_COUNTS_PER_FRAME, dy * AIM_COUNTS_PER_FRAME);
}

void Tell(PadChange change, int index, int value) {
    if (g_pads.listener) g_pads.listener(change, index, value);
}

// The listener hears the difference between what it was told and what is so now.
void TellChanges() {
    if (!g_pads.listener) return; // PadListenWith starts from the state as it is then
    PadState now = PadStateNow();
    PadState& told = g_pads.told;
    if (now.connected != told.connected) {
        Tell(now.connected ? PadChange::CONNECTED : PadChange::DISCONNECTED, 0, 0);
        told = PadState{};
        told.connected = now.connected;
    }
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        unsigned bit = 1u << b;
        if ((now.buttons & bit) != (told.buttons & bit)) Tell(PadChange::BUTTON, b, (now.buttons & bit) != 0);
    }
    for (int a = 0; a < AXES; ++a)
        if (now.axes[a] != told.axes[a]) Tell(PadChange::AXIS, a, now.axes[a]);
    told.buttons = now.buttons;
    std::copy(now.axes, now.axes + AXES, told.axes);
}

// The player's own mappings, read through the checked reader: a FIFO or a device in the file's place
// never stops the game. A missing file is no matter.
void AddMappingFile(const std::string& path) {
    // SDL's whole community database is some hundreds of kilobytes.
    constexpr std::size_t MAX_MAPPING_BYTES = std::size_t{4} << 20;
    if (path.empty() || access(path.c_str(), F_OK) != 0) return;
    std::string text, why;
    if (ReadRegularFile(path, MAX_MAPPING_BYTES, &text, &why) &&
        SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())),
                                            1) >= 0)
        return;
    if (why.empty()) why = SDL_GetError();
    std::fprintf(stderr, "velkaro: %s: the controller mappings cannot be read: %s\n", path.c_str(),
                 why.c_str());
}

} // namespace

void PadStart(const std::string& mappingFile) {
    g_pads.mappingFile = mappingFile;
    // A scripted run has nothing to look for until its own controller is plugged in.
    if (WindowIsHeadless()) return;
    std::string error;
    if (!PadOpen(&error))
        std::fprintf(stderr, "velkaro: game controllers cannot be used: %s\n", error.c_str());
}

bool PadOpen(std::string* error) {
    if (g_pads.started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        *error = SDL_GetError();
        return false;
    }
    g_pads.started = true;
    AddMappingFile(g_pads.mappingFile);
    return true;
}

void PadSetDeadZone(double deadZone) {
    g_pads.deadZone = deadZone;
}

void PadSetRumble(bool rumble) {
    g_pads.rumble = rumble;
}

void PadPrepareFrame(PadLayout layout) {
    // Followed before any controller is there, so one plugged in takes the layout of its first frame as
    // it is, and a stick already pushed then acts at once.
    const bool layoutChanged = layout != g_pads.layout;
    g_pads.layout = layout;
    if (!g_pads.started) return;
    // What the controllers (the script's virtual one too) hold now, not as of the last event pump.
    SDL_GameControllerUpdate();
    CloseGonePads();
    OpenNewPads();
    ChooseActive();
    if (layoutChanged) g_pads.untilLetGo = WantedKeys();
    ApplyKeys();
    Aim();
    TellChanges();
}

void PadRumble() {
    if (!g_pads.rumble || !g_pads.active) return;
    if (SDL_GameControllerRumble(g_pads.active, RUMBLE_LOW, RUMBLE_HIGH, RUMBLE_MS) == 0) ++g_pads.rumbles;
}

PadState PadStateNow() {
    PadState state;
    state.seen = g_pads.seen;
    state.connected = !g_pads.pads.empty();
    state.rumbles = g_pads.rumbles;
    SDL_GameController* pad =
        g_pads.active ? g_pads.active : (g_pads.pads.empty() ? nullptr : g_pads.pads[0]);
    if (!pad) return state;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b)))
            state.buttons |= 1u << b;
    for (int a = 0; a < AXES; ++a)
        state.axes[a] = AxisAsItActs(SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a)));
    return state;
}

void PadListenWith(void (*changed)(PadChange change, int index, int value)) {
    g_pads.listener = changed;
    g_pads.told = PadStateNow();
}

const char* PadButtonName(int button) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name ? name : "";
}
