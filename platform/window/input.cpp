// The key and button states the game polls, the virtual cursor and the cursor display counter. The
// window's event pump and the harness's script are the only writers; the game only reads.
//
// A key remembers two things: whether it is down, and whether it went down since the last
// GetAsyncKeyState for it. The second is what makes a tap shorter than a frame visible to the next poll;
// it lasts through the frame of the press and the next one and then lapses, so a press that nobody asked
// for in time cannot answer a question asked long after it.
#include "platform/window/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr SHORT KEY_DOWN_BIT = static_cast<SHORT>(0x8000);
constexpr SHORT KEY_PRESSED_BIT = 0x0001;
// The virtual cursor stops at ±2^30, so that the game may subtract any screen position from it (mouse
// look does, every frame) without overflowing, however far a runaway mouse or a script has pushed it.
constexpr std::int64_t CURSOR_LIMIT = std::int64_t{1} << 30;

struct KeyState {
    bool down = false;
    bool pressedSincePoll = false;
    int framesSincePress = 0;
    bool heldOver = false; // down when a scene closed under it: reads as up until it is let go
};

constexpr int PRESS_FRAMES = 2; // the frame of the press and the next

struct InputState {
    std::array<KeyState, 256> keys{};
    POINT cursor{0, 0};
    int displayCount = 0;
    bool focused = false;
    bool captured = false;
};

InputState g_input;

// Kept apart from the state, which InputReset clears.
struct InputListener {
    void (*key)(int vk, bool down) = nullptr;
    void (*cursorMoved)(int dx, int dy) = nullptr;
};

InputListener g_listener;

bool IsMouseButton(int vk) {
    return vk == VK_LBUTTON || vk == VK_RBUTTON;
}

// SDL is told only when it can act on it: a test without a window just sees the flag change.
void ApplyCapture() {
    bool wanted = g_input.displayCount < 0 && g_input.focused;
    if (wanted == g_input.captured) return;
    g_input.captured = wanted;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE);
}

LONG MovedCoordinate(LONG at, int by) {
    return static_cast<LONG>(std::clamp(std::int64_t{at} + by, -CURSOR_LIMIT, CURSOR_LIMIT));
}

} // namespace

SHORT GetAsyncKeyState(int vk) {
    if (vk < 0 || vk >= static_cast<int>(g_input.keys.size())) return 0;
    KeyState& key = g_input.keys[vk];
    if (key.heldOver) return 0;
    SHORT result = key.down ? KEY_DOWN_BIT : 0;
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

void InputKeyEvent(int vk, bool down) {
    if (vk < 0 || vk >= static_cast<int>(g_input.keys.size())) return;
    KeyState& key = g_input.keys[vk];
    if (down != key.down && g_listener.key) g_listener.key(vk, down);
    // Auto-repeat arrives as more downs while the key is held; only the first one is a press.
    if (down && !key.down) {
        key.pressedSincePoll = true;
        key.framesSincePress = 0;
    }
    key.down = down;
    if (!down) key.heldOver = false;
}

void HoldDownKeysUntilReleased() {
    for (KeyState& key : g_input.keys) {
        if (!key.down) continue;
        key.heldOver = true;
        key.pressedSincePoll = false;
    }
}

void InputFrameEnded() {
    for (KeyState& key : g_input.keys)
        if (key.pressedSincePoll && ++key.framesSincePress >= PRESS_FRAMES) key.pressedSincePoll = false;
}

// The cursor is not clamped to any screen, so mouse look sees every motion, wherever the window is.
void InputMouseMotion(int dx, int dy) {
    POINT was = g_input.cursor;
    g_input.cursor.x = MovedCoordinate(g_input.cursor.x, dx);
    g_input.cursor.y = MovedCoordinate(g_input.cursor.y, dy);
    if (g_listener.cursorMoved && (g_input.cursor.x != was.x || g_input.cursor.y != was.y))
        g_listener.cursorMoved(g_input.cursor.x - was.x, g_input.cursor.y - was.y);
}

void InputListenWith(void (*key)(int vk, bool down), void (*cursorMoved)(int dx, int dy)) {
    g_listener = {key, cursorMoved};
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
    g_input = InputState{};
}
