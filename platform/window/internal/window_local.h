// Private to the window layer (window.cpp, window_messages.cpp, window_icon.cpp, window_system_size.cpp,
// message_box.cpp, game_pad.cpp): the record behind an HWND, the registered classes and the few switches
// they share.
#pragma once

#include "platform/window/window.h"

#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

struct HWND__ {
    SDL_Window* sdl = nullptr;
    WNDPROC proc = nullptr;
    bool destroyed = false;
};

// Every window created so far, destroyed ones included (their SDL window, hidden, lives to the exit).
std::vector<std::unique_ptr<HWND__>>& WindowList();
// The live window whose SDL window has this id, or else the first live window, or null.
HWND WindowForSdlId(unsigned int sdlWindowId);
bool WindowIsLive(HWND window);

// Queues a message for the window (posted, as Windows posts input and WM_CLOSE).
void PostWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops what is still queued for a window that has just been destroyed.
void ForgetWindowMessages(HWND window);

// Gives a new window the icon set by WindowUseIcon, if any.
void ApplyWindowIcon(SDL_Window* window);
// Keeps the size the window system gives a new window from now on (window_system_size.cpp).
void WatchWindowSystemSize(SDL_Window* window);
// A window-system event as SDL hands it on: the notices of a window's new size.
void TakeWindowSystemEvent(const SDL_SysWMmsg* message);
// Whether the keyboard and the mouse are kept from the game (WindowIgnoreDeviceInput): a replay's.
bool DeviceInputIgnored();
// Window ↔ desktop full screen (Alt+Enter, F11); nothing in a headless run.
void ToggleFullScreen(HWND window);
