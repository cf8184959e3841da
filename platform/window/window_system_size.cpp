// The window's size as the window system has it, which is what a picture must be presented into.
//
// SDL takes a switch to full screen for granted: it reports the screen's size at once. On X11 it corrects
// itself only when the window then changes size, so when the window manager keeps the window as it was
// (or there is none) SDL goes on reporting the screen's size for a 640×480 window, and a picture scaled to
// that size shows only its corner. The X server itself notifies every change of the window's
// configuration; SDL hands those notices on as window-system events, and the size is read off the last of
// them, starting from the size the window was created with. On other video drivers SDL's size is the
// window's own.
#include "platform/window/sdl_window.h"
#include "platform/window/internal/window_local.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <vector>

namespace {

struct SystemSize {
    Uint32 sdlId = 0;
    unsigned long systemWindow = 0;
    int width = 0, height = 0;
};

std::vector<SystemSize> g_sizes;

SystemSize* SizeOf(Uint32 sdlId) {
    auto found =
        std::find_if(g_sizes.begin(), g_sizes.end(), [sdlId](const auto& s) { return s.sdlId == sdlId; });
    return found == g_sizes.end() ? nullptr : &*found;
}

} // namespace

void WatchWindowSystemSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SystemSize size{SDL_GetWindowID(window), info.info.x11.window};
    SDL_GetWindowSize(window, &size.width, &size.height);
    g_sizes.push_back(size);
#else
    (void)window;
#endif
}

void TakeWindowSystemEvent(const SDL_SysWMmsg* message) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!message || message->subsystem != SDL_SYSWM_X11) return;
    const XEvent& e = message->msg.x11.event;
    if (e.type != ConfigureNotify) return;
    for (SystemSize& size : g_sizes) {
        if (size.systemWindow != e.xconfigure.window) continue;
        size.width = e.xconfigure.width;
        size.height = e.xconfigure.height;
    }
#else
    (void)message;
#endif
}

void SdlPresentSize(SDL_Window* window, int* width, int* height) {
    *width = *height = 0;
    if (!window) return;
    if (const SystemSize* size = SizeOf(SDL_GetWindowID(window))) {
        *width = size->width;
        *height = size->height;
        return;
    }
    SDL_GL_GetDrawableSize(window, width, height);
}
