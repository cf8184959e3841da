// Window classes and the window itself over SDL2: creation (with WM_CREATE sent during the call), the
// window and client rectangles, showing, destroying, and the layer switches (headless, shutdown).
//
// SDL's window size is the client size; the frame the window manager adds is what SDL reports as the
// border sizes, so the window rectangle is the client rectangle grown by them (zero until the window is
// mapped, and always zero on the offscreen driver).
#include "platform/window/internal/window_local.h"

#include "platform/window/input.h"
#include "platform/window/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct WindowClass {
    std::string name;
    WNDPROC proc;
};

std::vector<WindowClass> g_classes;
bool g_headless = false;
int g_startWidth = 0, g_startHeight = 0;

const WindowClass* FindClass(LPCSTR name) {
    if (!name) return nullptr;
    auto found = std::find_if(g_classes.begin(), g_classes.end(),
                              [name](const WindowClass& c) { return c.name == name; });
    return found == g_classes.end() ? nullptr : &*found;
}

void ReportNoWindow(const char* why) {
    std::fprintf(stderr,
                 "velkaro: no window can be opened: %s\n"
                 "velkaro: start the game on a desktop (DISPLAY or WAYLAND_DISPLAY set), or run it without a "
                 "window: velkaro --headless\n",
                 why);
}

// Without a display SDL settles for its offscreen driver, on which the game would run unseen for ever;
// only a driver that was asked for (SDL_VIDEODRIVER, as headless runs and tests do) may show nothing.
bool ShowsNothingUnasked() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((asked && *asked) || !driver) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Mesa's software rasteriser starts a thread per core. Past eight the game's frame gets no faster (the
// main thread's vertex work and binning bound it) while every further thread costs processor time in
// its share of each frame; a count the player set is left as it is.
void CapRasteriserThreads() {
    constexpr unsigned kMostUseful = 8;
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > kMostUseful) setenv("LP_NUM_THREADS", std::to_string(kMostUseful).c_str(), 0);
}

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The window's class (X11) and application id (Wayland) name the desktop entry, so that the desktop
    // shows the entry's name and icon for the window. SDL reads them from the environment, where a
    // value already set is left as it is.
    setenv("SDL_VIDEO_X11_WMCLASS", VELKARO_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", VELKARO_APP_ID, 0);
    CapRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = std::string("the video system did not start (") + SDL_GetError() + ")";
        ReportNoWindow(why.c_str());
        return false;
    }
    if (g_headless || !ShowsNothingUnasked()) return true;
    ReportNoWindow("there is no display to show it on");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// The device creates a 3.3 core context on this window; the back buffer is its own framebuffer object,
// so the window's default framebuffer needs no depth.
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

int SdlPosition(int coordinate) {
    return coordinate == CW_USEDEFAULT ? SDL_WINDOWPOS_UNDEFINED : coordinate;
}

// Without GL the window still opens, so that the device can fail with its own message.
SDL_Window* CreateSdlWindow(LPCSTR title, int x, int y, int width, int height, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow(title ? title : "", x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (window) return window;
    std::fprintf(stderr, "velkaro: cannot open an OpenGL window: %s\n", SDL_GetError());
    window = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!window) std::fprintf(stderr, "velkaro: cannot open the window: %s\n", SDL_GetError());
    return window;
}

bool IsKnown(HWND window) {
    const auto& windows = WindowList();
    return std::any_of(windows.begin(), windows.end(), [window](const auto& w) { return w.get() == window; });
}

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

Borders BordersOf(HWND window) {
    Borders b;
    if (SDL_GetWindowBordersSize(window->sdl, &b.top, &b.left, &b.bottom, &b.right) != 0) b = Borders{};
    return b;
}

} // namespace

std::vector<std::unique_ptr<HWND__>>& WindowList() {
    static std::vector<std::unique_ptr<HWND__>> windows;
    return windows;
}

bool WindowIsLive(HWND window) {
    return window && IsKnown(window) && !window->destroyed;
}

HWND WindowForSdlId(unsigned int sdlWindowId) {
    HWND firstLive = nullptr;
    for (const auto& w : WindowList()) {
        if (w->destroyed) continue;
        if (w->sdl && SDL_GetWindowID(w->sdl) == sdlWindowId) return w.get();
        if (!firstLive) firstLive = w.get();
    }
    return firstLive;
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    if (FindClass(windowClass->lpszClassName)) return 0;
    g_classes.push_back({windowClass->lpszClassName, windowClass->lpfnWndProc});
    return static_cast<ATOM>(g_classes.size());
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND, HMENU, HINSTANCE, LPVOID param) {
    const WindowClass* windowClass = FindClass(className);
    if (!windowClass || !InitVideo()) return nullptr;
    SetGlAttributes();
    if (width == CW_USEDEFAULT) width = 640;
    if (height == CW_USEDEFAULT) height = 480;
    Uint32 flags = SDL_WINDOW_HIDDEN | ((style & WS_THICKFRAME) ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* sdl = CreateSdlWindow(title, SdlPosition(x), SdlPosition(y), width, height, flags);
    if (!sdl) return nullptr;

    ApplyWindowIcon(sdl);
    WatchWindowSystemSize(sdl);
    WindowList().push_back(std::make_unique<HWND__>(HWND__{sdl, windowClass->proc, false}));
    HWND window = WindowList().back().get();
    if (window->proc(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The player's size comes after the game's own, which it overrides.
    if (g_startWidth > 0 && g_startHeight > 0) SDL_SetWindowSize(sdl, g_startWidth, g_startHeight);
    return window;
}

BOOL ShowWindow(HWND window, int) {
    if (!WindowIsLive(window)) return FALSE;
    bool wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
    if (!g_headless) {
        SDL_ShowWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
    }
    return wasVisible ? TRUE : FALSE;
}

void ToggleFullScreen(HWND window) {
    if (g_headless || !WindowIsLive(window)) return;
    bool full = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window->sdl, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::fprintf(stderr, "velkaro: cannot switch %s full screen: %s\n", full ? "out of" : "to",
                     SDL_GetError());
}

// Nothing is painted through the window: the device presents every frame.
BOOL UpdateWindow(HWND window) {
    return WindowIsLive(window) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND window) {
    if (!WindowIsLive(window)) return FALSE;
    window->proc(window, WM_DESTROY, 0, 0);
    window->destroyed = true;
    ForgetWindowMessages(window);
    SDL_HideWindow(window->sdl);
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!WindowIsLive(window) || !rect) return FALSE;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    Borders b = BordersOf(window);
    *rect = {x - b.left, y - b.top, x + w + b.right, y + h + b.bottom};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!WindowIsLive(window) || !rect) return FALSE;
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = {0, 0, w, h};
    return TRUE;
}

// Only what changes is passed on, so that a window still waiting for the window manager to place it
// keeps that placement when it is merely resized.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    if (!WindowIsLive(window)) return FALSE;
    RECT now{};
    GetWindowRect(window, &now);
    Borders b = BordersOf(window);
    int clientWidth = std::max(1, width - b.left - b.right);
    int clientHeight = std::max(1, height - b.top - b.bottom);
    if (now.right - now.left != width || now.bottom - now.top != height)
        SDL_SetWindowSize(window->sdl, clientWidth, clientHeight);
    if (now.left != x || now.top != y) SDL_SetWindowPosition(window->sdl, x + b.left, y + b.top);
    return TRUE;
}

// The game never looks inside these handles; any non-null value serves.
HICON LoadIconA(HINSTANCE, LPCSTR name) {
    return const_cast<char*>(name);
}
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    return const_cast<char*>(name);
}
HGDIOBJ GetStockObject(int object) {
    return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(object) + 1);
}

void WindowUseHeadless() {
    g_headless = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

bool WindowIsHeadless() {
    return g_headless;
}

void WindowUseStartSize(int width, int height) {
    g_startWidth = width;
    g_startHeight = height;
}

void WindowRequestClose(HWND window) {
    if (WindowIsLive(window)) PostWindowMessage(window, WM_CLOSE, 0, 0);
}

// The mouse is let go and the windows hidden; SDL's video itself is left to the process's exit, which
// reclaims it all: unloading the GL driver after a frame has been presented loses memory inside it that
// the leak checker of sanitizer builds would report against the game.
void WindowShutdown() {
    InputReset();
    for (const auto& w : WindowList())
        if (w->sdl) SDL_HideWindow(w->sdl);
}

SDL_Window* SdlWindowOf(HWND window) {
    return window && IsKnown(window) ? window->sdl : nullptr;
}
