// The message loop: every waiting window message is handled before a frame runs; with the queue empty,
// one frame runs, the progress is saved when the frame changed it, the harness sees it, the virtual sound
// clock moves on, and the loop keeps the pace of one frame per 16 ms (not in a headless run). It ends on
// WM_QUIT, or on a stop signal (stop_signals.h).
#pragma once

#include "platform/base/win_types.h"

constexpr DWORD FRAME_MS = 16;

// Runs until WM_QUIT and returns its wParam. reference: timeGetTime() taken before the game started.
WPARAM RunMessageLoop(HWND window, DWORD reference);

// The pacing decision after a frame, at `now`: the frame slot that begins next and whether to wait for
// it. Slots lie exactly FRAME_MS apart, so the rate does not drift; a loop more than a whole frame behind
// starts again from now rather than racing to catch up.
struct FramePace {
    DWORD nextReference;
    bool wait;
};
FramePace NextFramePace(DWORD reference, DWORD now);
