// Private to the layer: the device over OpenGL 3.3 core.
//
// CreateGlDevice makes a GL context for an SDL window made with SDL_WINDOW_OPENGL and the back buffer
// (back_buffer.h) that every draw goes to; Present blits it
// into the window, letterboxed, and swaps. The device owns the context, and the window too when
// `ownsWindow` (the offscreen device of tests and tools). Null when GL 3.3 core is not to be had.
#pragma once

#include "platform/graphics/device.h"

struct SDL_Window;

// `display` is the player's choice of render scale and filtering (display_choice.h); null draws the
// authentic picture, as the devices of tests and tools do.
struct DisplayChoice;
IDirect3DDevice9* CreateGlDevice(SDL_Window* window, bool ownsWindow, const D3DPRESENT_PARAMETERS* params,
                                 const DisplayChoice* display = nullptr);
