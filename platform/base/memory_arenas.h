// The process's heap as one pool. glibc gives every thread that allocates an arena of its own; the
// start-up's workers decode models and pictures in theirs, and what the main thread later frees of
// those stays with the worker's arena, unused by the game's own allocations. One arena keeps a
// battle's peak memory about 15 MB lower, for start-up and frame times measured no slower.
#pragma once

// Before the process starts any thread. A no-op where the C library has no such choice.
void UseOneMemoryArena();
