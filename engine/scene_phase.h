// The phase every scene keeps and reports: the sequencer sets START, the scene's first update turns it
// into RUN, the scene sets END when it has finished, and the sequencer answers with IDLE, after which the
// scene's update only releases its resources.
#pragma once

enum ScenePhase : int {
    PHASE_START = 0,
    PHASE_RUN = 1,
    PHASE_END = 2,
    PHASE_IDLE = 3,
};
