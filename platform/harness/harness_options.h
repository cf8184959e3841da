// The command line of the game, for users, tests and anyone checking the game:
//
//   --windowed, --fullscreen   answer the full-screen question in advance
//   --headless                 no window on screen, no audio device, no frame pacing; the question is no
//   --frames N                 end after frame N as if the window had been closed (progress is saved)
//   --script FILE              input, frame by frame (script_reader.h)
//   --record FILE              the run's input written to FILE as a record (record_format.h)
//   --replay FILE              plays a record back from the progress it started with
//   --no-record                no automatic record of this run
//   --trace FILE               one JSON object per frame, written after the frame
//   --screenshot N:FILE        the back buffer after frame N as PNG; may be repeated
//   --audio-out FILE           everything the mixer played, as a WAV file
//   --set NAME=VALUE           one of the game's settings for this run only; may be repeated
//   --stats                    per-frame device counters and frame times on stderr at the end
//   --lang auto|ja|en          the language of the texts and pictures (auto: the locale's)
//   --size WxH                 the window's size at start (and the headless picture's)
//   --render-scale S           authentic, native or 1 to 4 (display_choice.h)
//   --antialias N              0, 2, 4 or 8 samples
//   --anisotropy N             1 to 16
//   --version                  the name and version on stdout
//   --help                     the usage text on stdout
//
// Frames count from 1 (the first RunFrame). When an option is given twice the last one counts, except
// --screenshot and --set, which add up. The harness only collects the --set pairs; the game reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/display_choice.h"

struct HarnessScreenshot {
    int frame = 0;
    std::string path;
};

struct HarnessOptions {
    int answer = 0; // IDYES, IDNO, or 0 to ask
    bool headless = false;
    int frames = 0; // 0: no limit
    std::string script;
    std::string record;
    std::string replay;
    bool noRecord = false; // no automatic record
    std::string trace;
    std::vector<HarnessScreenshot> screenshots;
    std::string audioOut;
    std::vector<std::string> settings; // "NAME=VALUE" of each --set, in order
    bool stats = false;
    bool nullDevice = false; // draw nothing: the device's null backend
    bool drawShotsOnly = false; // draw only the frames of the screenshots and the one before each
    std::string language; // "auto", or a language's code ("ja", "en"); empty when not given
    int width = 0, height = 0;  // the window's size at start; 0: the game's 640×480
    DisplayChoice display;
    bool help = false;
    bool version = false;
};

// False with a one-line reason in *error for an unknown option, a missing or malformed value, or a stray
// argument, and for --replay with --script (two sources of input).
bool ParseHarnessOptions(int argc, const char* const* argv, HarnessOptions* options, std::string* error);
const char* HarnessUsage();
// "Velkaro 1.0.0": the name and the version the title shows.
const char* HarnessVersion();
