// Private to the layer: the SDL window behind the game's HWND, for the device that draws into it.
#pragma once

#include "platform/base/win_types.h"

struct SDL_Window;

SDL_Window* SdlWindowOf(HWND window);
// The size in pixels the window really has, to present into: the window system's own, which after a
// switch to full screen may differ from what SDL reports (a window manager may refuse the switch or grant
// another size).
void SdlPresentSize(SDL_Window* window, int* width, int* height);
