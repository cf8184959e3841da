// The multimedia timer and Sleep: SDL's millisecond clock and delay.
#pragma once

#include "platform/base/win_types.h"

DWORD timeGetTime();
void Sleep(DWORD milliseconds);
