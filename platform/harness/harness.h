// The headless harness: what the command line (harness_options.h) asks of a run, applied around the
// frame loop. The loop calls, in this order:
//
//   HarnessStart(argc, argv)           first thing in main: parses, sets up headless video and the
//                                      virtual sound clock, answers the question, reads the script or
//                                      the record to replay
//   HarnessOpenOutputs(mustNotWrite)   once the game knows where the player's files are: refuses
//                                      outputs that may not be written, starts the sound capture and
//                                      opens the --record file
//   HarnessBeginRecord(start)          once the progress is in place, before the first frame: the
//                                      run's record begins (--record FILE, and the automatic one)
//   HarnessPrepareFrame(window)        before the first frame and after every frame: the script's
//                                      input for the coming frame (keys, mouse, close)
//   RunFrame()                         (the game)
//   HarnessFinishFrame(window, device) after every frame: taps released, screenshot, counters, the
//                                      frame observer, and the --frames limit (a close request)
//   HarnessFinish()                    after the loop: the --stats summary, the audio capture and the
//                                      records closed; false when a screenshot, the sound or the
//                                      --record file could not be written
//
// File paths of the options are made absolute at start, so the program may change its folder later.
// Main thread only.
#pragma once

#include "platform/graphics/device.h"
#include "platform/harness/harness_options.h"
#include "platform/harness/record_start.h"
#include "platform/base/win_types.h"

#include <string>

// −1 to go on; otherwise the status to exit with at once (0 after --help, 2 after a bad command line, a
// script or a record to replay that cannot be read or is bad, with the reason on stderr).
int HarnessStart(int argc, char** argv);
// False, with the reason on stderr, when an output (trace, screenshot, sound, record) names something
// that may not be written (output_file.h) or a file `mustNotWrite` protects, or the sound capture or the
// --record file cannot start.
bool HarnessOpenOutputs(bool (*mustNotWrite)(const std::string& path));
// The options of this run (all defaults before HarnessStart).
const HarnessOptions& HarnessOptionsInUse();

// Records the run from here on: to --record FILE when given, and, unless this run is a replay or
// --no-record was given, to a new automatic record in the state folder (record_folder.h); `start` is what
// the game starts from. An automatic record that cannot be made is said on stderr and the game goes on without one.
void HarnessBeginRecord(const RecordStart& start);
// What the record being replayed started from; null when this run is no replay.
const RecordStart* HarnessReplayStart();
// The game's state after a frame as one JSON object (the trace line), which records check every
// CHECK_EVERY frames; null removes it.
void HarnessSetStateLine(std::string (*line)(int frame));
// True once a replay's state has parted from its record: it has said where on stderr and closed the
// window, and the run should end with status 1.
bool HarnessReplayParted();

void HarnessPrepareFrame(HWND window);
void HarnessFinishFrame(HWND window, IDirect3DDevice9* device);
bool HarnessFinish();

// Called at the end of every HarnessFinishFrame with the number of the frame just finished (from 1);
// null removes it. The trace writer hangs here.
void HarnessSetFrameObserver(void (*observer)(int frame));
// Called after every frame for --stats: the name of the scene the frame showed ("title", "battle" …), so
// that the summary gives each scene its own figures; null removes it.
void HarnessSetSceneNamer(const char* (*namer)());
// Frames finished so far.
int HarnessFrameCount();
