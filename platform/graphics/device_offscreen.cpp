// A GL device with a hidden window of its own, for tests and tools that need pixels but no game window.
#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/graphics/device.h"
#include "platform/graphics/internal/device_gl.h"

IDirect3DDevice9* CreateOffscreenDevice(const OffscreenShape& shape) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "velkaro: no video for an offscreen device: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL unloads the GL driver with the last GL window; keeping it loaded makes the next device quick
    // (a test program makes many) and keeps the driver's own allocations attributable at exit.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)driverLoaded;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("Velkaro offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         shape.windowWidth, shape.windowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "velkaro: no window for an offscreen device: %s\n", SDL_GetError());
        return nullptr;
    }
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    params.Windowed = TRUE;
    // Tests and tools render as fast as they can: no waiting for a display that isn't there.
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    IDirect3DDevice9* device =
        CreateGlDevice(window, true, &params,
                       shape.followsDisplayChoice ? DisplayFollowing::Choice : DisplayFollowing::Authentic);
    return device;
}
