// The message queue over SDL events. Every PeekMessageA first drains SDL's queue: input goes straight into
// the polled key state (input.h), as the hardware state does on Windows, and becomes WM_KEYDOWN/WM_KEYUP
// messages for the keys that have a virtual key of their own; a close request becomes WM_CLOSE. WM_QUIT
// is seen once the queue is otherwise empty. Alt+Enter and F11 are the window's own: they switch full
// screen and reach neither the key state nor the queue. So is F12, which asks for a screenshot.
//
// The message filters of PeekMessageA and GetMessageA are not supported: every message matches.
#include "platform/window/internal/window_local.h"

#include "platform/window/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bitset>
#include <deque>
#include <utility>

namespace {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
};

MessageQueue g_queue;
// Set for a replay, which plays input of its own: the keyboard and the mouse are not the game's then.
bool g_deviceInputIgnored = false;

bool IsQueued(HWND window, UINT message) {
    return std::any_of(g_queue.posted.begin(), g_queue.posted.end(),
                       [&](const MSG& m) { return m.hwnd == window && m.message == message; });
}

int PhysicalButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return INPUT_MOUSE_LEFT;
    if (button == SDL_BUTTON_RIGHT) return INPUT_MOUSE_RIGHT;
    return -1;
}

void RequestClose(HWND window) {
    if (window && !IsQueued(window, WM_CLOSE)) PostWindowMessage(window, WM_CLOSE, 0, 0);
}

void TranslateWindowEvent(const SDL_WindowEvent& e) {
    HWND window = WindowForSdlId(e.windowID);
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        RequestClose(window);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!WindowIsHeadless()) InputSetFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        InputSetFocus(false);
        break;
    default:
        break;
    }
}

// Keys taken for the full-screen switch, held since: their repeats and their release stay hidden too,
// even when Alt is let go first.
std::bitset<SDL_NUM_SCANCODES> g_switchKeysHeld;

bool IsFullScreenSwitch(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_F11) return true;
    bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT) != 0;
}

// True when the event belonged to the switch. An Enter already held when Alt goes down is the game's,
// so only a fresh press can start a switch.
bool TakeFullScreenSwitch(const SDL_KeyboardEvent& e) {
    int key = e.keysym.scancode;
    if (key < 0 || key >= SDL_NUM_SCANCODES) return false;
    if (e.type == SDL_KEYDOWN && !e.repeat && IsFullScreenSwitch(e.keysym)) {
        g_switchKeysHeld.set(key);
        ToggleFullScreen(WindowForSdlId(e.windowID));
        return true;
    }
    if (!g_switchKeysHeld.test(key)) return false;
    if (e.type == SDL_KEYUP) g_switchKeysHeld.reset(key);
    return true;
}

bool g_screenshotWanted = false;

// Keys go into the key map by where they are (the scancode); the message names the key's own virtual
// key where it has one, as Windows names the key pressed whatever it is bound to.
void TranslateKeyEvent(const SDL_KeyboardEvent& e) {
    if (TakeFullScreenSwitch(e)) return;
    if (e.keysym.scancode == SDL_SCANCODE_F12) {
        if (e.type == SDL_KEYDOWN && !e.repeat) g_screenshotWanted = true;
        return;
    }
    int code = e.keysym.scancode;
    if (code <= 0 || code >= INPUT_MOUSE_LEFT || g_deviceInputIgnored) return;
    bool down = e.type == SDL_KEYDOWN;
    InputCodeEvent(code, down);
    int vk = InputVirtualKeyOfCode(code);
    if (vk == 0) return;
    if (HWND window = WindowForSdlId(e.windowID))
        PostWindowMessage(window, down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), e.repeat ? 1 : 0);
}

void TranslateSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    // The last window's close and a terminal's Ctrl-C both arrive as SDL_QUIT: end the game as a close does.
    case SDL_QUIT:
        RequestClose(WindowForSdlId(0));
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKeyEvent(e.key);
        break;
    case SDL_SYSWMEVENT:
        TakeWindowSystemEvent(e.syswm.msg);
        break;
    case SDL_MOUSEMOTION:
        if (!g_deviceInputIgnored) InputMouseMotion(e.motion.xrel, e.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!g_deviceInputIgnored) InputCodeEvent(PhysicalButtonOf(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    default:
        break;
    }
}

void PumpSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) TranslateSdlEvent(e);
}

} // namespace

void WindowIgnoreDeviceInput(bool ignored) {
    g_deviceInputIgnored = ignored;
}

bool DeviceInputIgnored() {
    return g_deviceInputIgnored;
}

void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_queue.posted.push_back(MSG{window, message, wParam, lParam, static_cast<DWORD>(SDL_GetTicks()), {}});
}

void ForgetWindowMessages(HWND window) {
    auto& posted = g_queue.posted;
    posted.erase(
        std::remove_if(posted.begin(), posted.end(), [window](const MSG& m) { return m.hwnd == window; }),
        posted.end());
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT removeFlags) {
    PumpSdlEvents();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!g_queue.posted.empty()) {
        if (msg) *msg = g_queue.posted.front();
        if (remove) g_queue.posted.pop_front();
        return TRUE;
    }
    if (!g_queue.quitPosted) return FALSE;
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(g_queue.quitCode), 0, 0, {}};
    if (remove) g_queue.quitPosted = false;
    return TRUE;
}

// Returns −1, as Windows does on an error, when nothing could ever arrive (no video, empty queue).
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    MSG local{};
    MSG* out = msg ? msg : &local;
    while (!PeekMessageA(out, window, filterMin, filterMax, PM_REMOVE)) {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return -1;
        SDL_WaitEventTimeout(nullptr, 100);
    }
    return out->message == WM_QUIT ? 0 : 1;
}

// Key messages carry no characters the game reads, so there is nothing to translate.
BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !WindowIsLive(msg->hwnd)) return 0;
    return msg->hwnd->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

void PostQuitMessage(int exitCode) {
    g_queue.quitPosted = true;
    g_queue.quitCode = exitCode;
}

bool WindowTakeScreenshotRequest() {
    return std::exchange(g_screenshotWanted, false);
}
