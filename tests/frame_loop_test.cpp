// The frame pacing's decision: frames on a fixed 16 ms grid that does not drift with late frames, a loop
// more than a frame behind starting again from now, and the millisecond clock's wrap.
#include "app/frame_loop.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePace, KeepsAFixedGridAndReanchorsWhenAFrameBehind) {
    struct Case {
        DWORD reference, now;
        DWORD nextReference;
        bool wait;
    };
    const Case cases[] = {
        {1000, 1003, 1016, true},                              // a quick frame waits for its slot
        {1000, 1015, 1016, true},   {1000, 1016, 1016, false}, // exactly on time
        {1000, 1021, 1016, false}, // late: the next slot stays on the grid, so the lost 5 ms come back
        {1000, 1031, 1016, false},  {1000, 1032, 1032, false}, // a whole frame behind: start again from now
        {1000, 1500, 1500, false},  {0xFFFFFFF8u, 0xFFFFFFFCu, 8, true}, // the clock wraps inside the slot
        {0xFFFFFFF8u, 9, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << " at " << c.now);
        FramePace pace = NextFramePace(c.reference, c.now);
        EXPECT_EQ(pace.nextReference, c.nextReference);
        EXPECT_EQ(pace.wait, c.wait);
    }
}

TEST(FramePace, SlowFramesDoNotAddUpToDrift) {
    // Frames that take 10 ms and wake up 1 ms late from each wait still land every 16 ms.
    DWORD reference = 0, now = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        now += 10;
        FramePace pace = NextFramePace(reference, now);
        if (pace.wait) now = pace.nextReference + 1;
        reference = pace.nextReference;
    }
    EXPECT_EQ(reference, 16000u);
}

} // namespace
