// The message loop and its pacing (frame_loop.h). The pace is kept by the loop alone: presenting does not
// wait for the display here (no vertical retrace without a GPU), so the loop must hold 16 ms by itself.
#include "app/frame_loop.h"

#include "app/run_frame.h"
#include "app/save_file.h"
#include "app/stop_signals.h"
#include "engine/render_context.h"
#include "platform/sound/direct_sound.h"
#include "platform/harness/harness.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"

#include <chrono>
#include <thread>

namespace {

// Signed distance between two readings of the wrapping millisecond clock.
std::int32_t MsBetween(DWORD from, DWORD to) {
    return static_cast<std::int32_t>(to - from);
}

// Sleeping wakes up late by a fraction of a millisecond, so the last millisecond is waited out in naps
// of a tenth of one, which keep the slot as exact without holding a core.
DWORD PaceFrame(DWORD reference) {
    FramePace pace = NextFramePace(reference, timeGetTime());
    if (!pace.wait) return pace.nextReference;
    std::int32_t left = MsBetween(timeGetTime(), pace.nextReference);
    if (left > 1) Sleep(static_cast<DWORD>(left - 1));
    while (MsBetween(timeGetTime(), pace.nextReference) > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    return pace.nextReference;
}

} // namespace

FramePace NextFramePace(DWORD reference, DWORD now) {
    DWORD deadline = reference + FRAME_MS;
    std::int32_t late = MsBetween(deadline, now);
    if (late >= static_cast<std::int32_t>(FRAME_MS)) return {now, false};
    return {deadline, late < 0};
}

WPARAM RunMessageLoop(HWND window, DWORD reference) {
    MSG msg{};
    HarnessPrepareFrame(window);
    for (;;) {
        if (StopSignalReceived() != 0) return 0; // as a closed window ends
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        RunFrame();
        SaveProgressWhenChanged();
        HarnessFinishFrame(window, g_RenderContext.Device);
        SoundAdvanceVirtualClock();
        if (!WindowIsHeadless()) reference = PaceFrame(reference);
        HarnessPrepareFrame(window);
    }
    return msg.wParam;
}
