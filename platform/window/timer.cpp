// timeGetTime and Sleep over SDL's millisecond clock. SDL_GetTicks needs no SDL_Init and counts from the
// first call into SDL, so the values are only meaningful as differences (which is how the game uses them).
#include "platform/window/timer.h"

#include <SDL2/SDL_timer.h>

DWORD timeGetTime() {
    return static_cast<DWORD>(SDL_GetTicks());
}

void Sleep(DWORD milliseconds) {
    SDL_Delay(milliseconds);
}
