// Private to the layer: the device over OpenGL 3.3 core.
//
// CreateGlDevice makes a GL context for an SDL window made with SDL_WINDOW_OPENGL and the back buffer
// (back_buffer.h) that every draw goes to; Present copies it into the window, letterboxed and scaled
// (picture_scaler.h), and swaps. The device owns the context, and the window too when
// `ownsWindow` (the offscreen device of tests and tools). Null when GL 3.3 core is not to be had.
#pragma once

#include "platform/graphics/device.h"

struct SDL_Window;

// The game's device follows the player's choice of render scale and filtering (display_choice.h); the
// devices of tests and tools draw the authentic picture.
enum class DisplayFollowing { Authentic, Choice };
IDirect3DDevice9* CreateGlDevice(SDL_Window* window, bool ownsWindow, const D3DPRESENT_PARAMETERS* params,
                                 DisplayFollowing display = DisplayFollowing::Authentic);
