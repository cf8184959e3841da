// The --trace writer: after every frame one JSON object on its own line, read from the game's own state
// (scene phases, the sequencer's flags, progress, the battle's counts, the support order, the camera,
// and one entry per element of g_ObjectList in list order). Floats are printed with nine significant
// digits, so each reads back as the very float the game held; a non-finite value is written as null.
// The same run gives the same file, byte for byte.
#pragma once

#include <cstdio>
#include <string>

// When the command line asked for --trace FILE: opens it and hangs the writer on the harness's frame
// observer, so every finished frame is written. Call once after HarnessStart. False only when the file
// cannot be created. A frame that cannot be written (a full disk) is reported and ends the run.
bool TraceStartFromHarness();

// Opens (truncates) the file; false, with a message on stderr, when it cannot be created.
bool TraceOpen(const char* path);
// Appends the line for the frame just run. Does nothing when no trace is open.
void TraceWriteFrame(int frame);
// Closes the file; false when any of it could not be written.
bool TraceClose();

// The line TraceWriteFrame writes, without the newline (tests).
std::string TraceFrameJson(int frame);
