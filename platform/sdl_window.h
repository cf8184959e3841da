// Private to the layer: the SDL window behind the game's HWND, for the device that draws into it.
#pragma once

#include "platform/win_types.h"

struct SDL_Window;

SDL_Window* SdlWindowOf(HWND window);
// Client size in window pixels (the drawable may be larger than 640×480 in full screen).
void SdlDrawableSize(HWND window, int* width, int* height);
