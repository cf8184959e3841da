// The windows' icon (window.h: WindowUseIcon): read once into an SDL surface that every window created
// afterwards, and every live one, is given.
#include "platform/window/internal/window_local.h"

#include "platform/files/image_file.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace {

struct WindowIcon {
    ImagePixels pixels;
    SDL_Surface* surface = nullptr; // over pixels.argb, which it does not own
};

WindowIcon g_icon;

} // namespace

void WindowUseIcon(const char* pngFile) {
    std::string error;
    ImagePixels pixels;
    if (!LoadImageFile(pngFile, &pixels, &error)) {
        std::fprintf(stderr, "velkaro: no window icon from %s: %s\n", pngFile, error.c_str());
        return;
    }
    if (g_icon.surface) SDL_FreeSurface(g_icon.surface);
    g_icon.pixels = std::move(pixels);
    g_icon.surface = SDL_CreateRGBSurfaceWithFormatFrom(
        g_icon.pixels.argb.data(), static_cast<int>(g_icon.pixels.width), static_cast<int>(g_icon.pixels.height),
        32, static_cast<int>(g_icon.pixels.width * 4), SDL_PIXELFORMAT_ARGB8888);
    for (const auto& w : WindowList())
        if (!w->destroyed) ApplyWindowIcon(w->sdl);
}

void ApplyWindowIcon(SDL_Window* window) {
    if (window && g_icon.surface) SDL_SetWindowIcon(window, g_icon.surface);
}
