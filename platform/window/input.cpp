// The key and button states the game polls, the key map from physical keys to them, the virtual cursor
// and the cursor display counter. The window's event pump, the controller and the harness's script are
// the only writers; the game only reads.
//
// A key remembers two things: whether it is down, and whether it went down since the last
// GetAsyncKeyState for it. The second is what makes a tap shorter than a frame visible to the next poll;
// it lasts through the frame of the press and the next one and then lapses, so a press that nobody asked
// for in time cannot answer a question asked long after it.
#include "platform/window/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <strings.h>
#include <vector>

namespace {

constexpr SHORT KEY_DOWN_BIT = static_cast<SHORT>(0x8000);
constexpr SHORT KEY_PRESSED_BIT = 0x0001;
// The virtual cursor stops at ±2^30, so that the game may subtract any screen position from it (mouse
// look does, every frame) without overflowing, however far a runaway mouse or a script has pushed it.
constexpr std::int64_t CURSOR_LIMIT = std::int64_t{1} << 30;

// What may hold a virtual key down; it is down while any of them does.
constexpr unsigned SOURCE_DIRECT = 1;
constexpr unsigned SOURCE_BOUND = 2;
constexpr unsigned SOURCE_PAD = 4;

struct KeyState {
    unsigned sources = 0;
    bool pressedSincePoll = false;
    int framesSincePress = 0;
    bool heldOver = false; // down when a scene closed under it: reads as up until it is let go
    bool Down() const { return sources != 0; }
};

constexpr int PRESS_FRAMES = 2; // the frame of the press and the next

struct MouseShaping {
    double sensitivity = 1.0;
    bool invertY = false;
};

struct InputState {
    std::array<KeyState, 256> keys{};
    std::array<bool, INPUT_CODE_COUNT> codesDown{};
    // The physical inputs bound to each virtual key.
    std::array<std::vector<int>, 256> bound{};
    MouseShaping shaping;
    double cursorFractionX = 0;
    double cursorFractionY = 0;
    // The controller's aim keeps its own fractions: a record replays the mouse's moves as whole counts
    // and the controller's from its own lines, so neither may carry the other's remainder.
    double padFractionX = 0;
    double padFractionY = 0;
    POINT cursor{0, 0};
    int displayCount = 0;
    bool focused = false;
    bool captured = false;
    int lastPressedCode = -1; // the first press since InputTakePressedCode last asked
};

// Every key of its own name: the letters and digits, the menus' keys, the two buttons.
void BindDefaults(InputState& input) {
    auto bind = [&input](int vk, std::initializer_list<int> codes) { input.bound[vk] = codes; };
    bind(VK_RETURN, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER});
    bind(VK_BACK, {SDL_SCANCODE_BACKSPACE});
    bind(VK_ESCAPE, {SDL_SCANCODE_ESCAPE});
    bind(VK_LEFT, {SDL_SCANCODE_LEFT});
    bind(VK_RIGHT, {SDL_SCANCODE_RIGHT});
    bind(VK_UP, {SDL_SCANCODE_UP});
    bind(VK_DOWN, {SDL_SCANCODE_DOWN});
    bind(VK_F1, {SDL_SCANCODE_F1});
    bind(VK_LBUTTON, {INPUT_MOUSE_LEFT});
    bind(VK_RBUTTON, {INPUT_MOUSE_RIGHT});
    for (int letter = 0; letter < 26; ++letter) bind('A' + letter, {SDL_SCANCODE_A + letter});
    bind('0', {SDL_SCANCODE_0});
    for (int digit = 1; digit <= 9; ++digit) bind('0' + digit, {SDL_SCANCODE_1 + digit - 1});
}

InputState FreshInput() {
    InputState input;
    BindDefaults(input);
    return input;
}

InputState g_input = FreshInput();

// Kept apart from the state, which InputReset clears.
struct InputListener {
    void (*key)(int vk, bool down) = nullptr;
    void (*cursorMoved)(int dx, int dy) = nullptr;
    void (*codeTaken)(int code) = nullptr;
};

InputListener g_listener;

bool IsMouseButton(int vk) {
    return vk == VK_LBUTTON || vk == VK_RBUTTON;
}

bool IsVirtualKey(int vk) {
    return vk >= 0 && vk < static_cast<int>(g_input.keys.size());
}

// The menus' keys can never be bound away, so no key map can lock a player out of them.
bool IsFixedKey(int vk) {
    return vk == VK_RETURN || vk == VK_BACK || vk == VK_ESCAPE || vk == VK_LEFT || vk == VK_RIGHT ||
           vk == VK_UP || vk == VK_DOWN || vk == VK_F1;
}

// Auto-repeat arrives as more downs while the key is held; only the first one is a press. The listener
// hears what the keyboard, the mouse and the script hold, not the controller: a record replays the
// controller from its own lines, so a key it holds is no key of the record's.
void SetSource(int vk, unsigned source, bool on) {
    KeyState& key = g_input.keys[vk];
    const bool wasDown = key.Down();
    const bool wasHeard = (key.sources & ~SOURCE_PAD) != 0;
    if (on && !wasDown) {
        key.pressedSincePoll = true;
        key.framesSincePress = 0;
    }
    key.sources = on ? key.sources | source : key.sources & ~source;
    if (!key.Down()) key.heldOver = false;
    const bool heard = (key.sources & ~SOURCE_PAD) != 0;
    if (heard != wasHeard && g_listener.key) g_listener.key(vk, heard);
}

bool AnyBoundDown(int vk) {
    const std::vector<int>& codes = g_input.bound[vk];
    return std::any_of(codes.begin(), codes.end(), [](int code) { return g_input.codesDown[code]; });
}

bool IsBoundTo(int vk, int code) {
    const std::vector<int>& codes = g_input.bound[vk];
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// SDL is told only when it can act on it: a test without a window just sees the flag change.
void ApplyCapture() {
    bool wanted = g_input.displayCount < 0 && g_input.focused;
    if (wanted == g_input.captured) return;
    g_input.captured = wanted;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
}

LONG MovedCoordinate(LONG at, std::int64_t by) {
    return static_cast<LONG>(std::clamp(std::int64_t{at} + by, -CURSOR_LIMIT, CURSOR_LIMIT));
}

// The whole counts of motion plus what was left over; the rest stays for next time. A total a rounding
// error short of a whole count is that count: ten motions of 0.3 move 3.
std::int64_t WholeMotion(double motion, double* fraction) {
    constexpr double ROUNDING = 1e-9;
    double total = motion + *fraction;
    double whole = std::floor(total + ROUNDING);
    *fraction = total - whole;
    return static_cast<std::int64_t>(std::clamp(whole, -2.0 * CURSOR_LIMIT, 2.0 * CURSOR_LIMIT));
}

} // namespace

SHORT GetAsyncKeyState(int vk) {
    if (!IsVirtualKey(vk)) return 0;
    KeyState& key = g_input.keys[vk];
    if (key.heldOver) return 0;
    SHORT result = key.Down() ? KEY_DOWN_BIT : 0;
    if (!IsMouseButton(vk) && key.pressedSincePoll) result |= KEY_PRESSED_BIT;
    key.pressedSincePoll = false;
    return result;
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    *point = g_input.cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    g_input.cursor = {x, y};
    return TRUE;
}

int ShowCursor(BOOL show) {
    g_input.displayCount += show ? 1 : -1;
    ApplyCapture();
    return g_input.displayCount;
}

int InputCodeFromName(const char* name) {
    if (!name || !*name) return -1;
    if (strcasecmp(name, "Mouse Left") == 0) return INPUT_MOUSE_LEFT;
    if (strcasecmp(name, "Mouse Right") == 0) return INPUT_MOUSE_RIGHT;
    SDL_Scancode code = SDL_GetScancodeFromName(name);
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

const char* InputCodeName(int code) {
    if (code == INPUT_MOUSE_LEFT) return "Mouse Left";
    if (code == INPUT_MOUSE_RIGHT) return "Mouse Right";
    if (code <= 0 || code >= INPUT_MOUSE_LEFT) return "";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
}

int InputVirtualKeyOfCode(int code) {
    static const InputState defaults = FreshInput();
    for (int vk = 1; vk < static_cast<int>(defaults.bound.size()); ++vk) {
        const std::vector<int>& codes = defaults.bound[vk];
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return vk;
    }
    return 0;
}

void InputBindKey(int vk, const int* codes, int count) {
    if (!IsVirtualKey(vk) || IsFixedKey(vk)) return;
    std::vector<int>& bound = g_input.bound[vk];
    bound.clear();
    for (int i = 0; i < count; ++i)
        if (codes[i] >= 0 && codes[i] < INPUT_CODE_COUNT) bound.push_back(codes[i]);
    // No press comes of it: whatever the new keys hold now counts as held since before.
    KeyState& key = g_input.keys[vk];
    bool wasPressed = key.pressedSincePoll;
    SetSource(vk, SOURCE_BOUND, AnyBoundDown(vk));
    key.pressedSincePoll = wasPressed;
}

void InputCodeEvent(int code, bool down) {
    if (code < 0 || code >= INPUT_CODE_COUNT) return;
    if (down && !g_input.codesDown[code] && g_input.lastPressedCode < 0) g_input.lastPressedCode = code;
    g_input.codesDown[code] = down;
    for (int vk = 0; vk < static_cast<int>(g_input.keys.size()); ++vk)
        if (IsBoundTo(vk, code)) SetSource(vk, SOURCE_BOUND, AnyBoundDown(vk));
}

int InputTakePressedCode() {
    const int code = g_input.lastPressedCode;
    g_input.lastPressedCode = -1;
    if (code >= 0 && g_listener.codeTaken) g_listener.codeTaken(code);
    return code;
}

void InputForgetPressedCode() {
    g_input.lastPressedCode = -1;
}

void InputOfferPressedCode(int code) {
    if (code >= 0 && code < INPUT_CODE_COUNT) g_input.lastPressedCode = code;
}

void InputKeyEvent(int vk, bool down) {
    if (IsVirtualKey(vk)) SetSource(vk, SOURCE_DIRECT, down);
}

void InputPadHold(int vk, bool held) {
    if (IsVirtualKey(vk)) SetSource(vk, SOURCE_PAD, held);
}

void HoldDownKeysUntilReleased() {
    for (KeyState& key : g_input.keys) {
        if (!key.Down()) continue;
        key.heldOver = true;
        key.pressedSincePoll = false;
    }
}

void InputFrameEnded() {
    for (KeyState& key : g_input.keys)
        if (key.pressedSincePoll && ++key.framesSincePress >= PRESS_FRAMES) key.pressedSincePoll = false;
}

void InputMouseMotion(int dx, int dy) {
    const MouseShaping& shaping = g_input.shaping;
    InputCursorMotion(dx * shaping.sensitivity, (shaping.invertY ? -dy : dy) * shaping.sensitivity);
}

// The cursor is not clamped to any screen, so mouse look sees every motion, wherever the window is.
void InputCursorMotion(double dx, double dy) {
    POINT was = g_input.cursor;
    g_input.cursor.x = MovedCoordinate(g_input.cursor.x, WholeMotion(dx, &g_input.cursorFractionX));
    g_input.cursor.y = MovedCoordinate(g_input.cursor.y, WholeMotion(dy, &g_input.cursorFractionY));
    if (g_listener.cursorMoved && (g_input.cursor.x != was.x || g_input.cursor.y != was.y))
        g_listener.cursorMoved(g_input.cursor.x - was.x, g_input.cursor.y - was.y);
}

void InputPadAim(double dx, double dy) {
    const MouseShaping& shaping = g_input.shaping;
    dx *= shaping.sensitivity;
    dy *= shaping.invertY ? -shaping.sensitivity : shaping.sensitivity;
    g_input.cursor.x = MovedCoordinate(g_input.cursor.x, WholeMotion(dx, &g_input.padFractionX));
    g_input.cursor.y = MovedCoordinate(g_input.cursor.y, WholeMotion(dy, &g_input.padFractionY));
}

void InputListenWith(void (*key)(int vk, bool down), void (*cursorMoved)(int dx, int dy),
                     void (*codeTaken)(int code)) {
    g_listener = {key, cursorMoved, codeTaken};
}

void InputSetMouseShaping(double sensitivity, bool invertY) {
    g_input.shaping = MouseShaping{sensitivity, invertY};
}

void InputSetFocus(bool focused) {
    g_input.focused = focused;
    ApplyCapture();
}

bool InputMouseCaptured() {
    return g_input.captured;
}

void InputReset() {
    g_input.displayCount = 0;
    g_input.focused = false;
    ApplyCapture();
    g_input = FreshInput();
}
