// The file format of a record: a script (script_reader.h) that anyone can read, edit and play with
// --script, led by a header of comment lines and carrying the recorder's state checks as comments:
//
//   # velkaro record 1                      the format; always the first line
//   # made by Velkaro 1.0.0                 the version that played it
//   # fullscreen no                         the answer to the full-screen question
//   # language ja                           the language the game was played in
//   # setting mouse.sensitivity 1.5         a setting that shapes the input (any number)
//   # progress data.dat 00000000010000…     a progress file as the game began with it, in hex
//   1 down RETURN                           the input, frame by frame
//   600 mouse -3 1
//   # check 600 frame=… phase=… …           the state after frame 600 (state_check.h)
//   1234 close                              the window closed before frame 1234: the run's end
//
// Other comments and blank lines are ignored, so a record may be annotated by hand. A record is refused
// (with a one-line reason) when it is empty, does not start with the format line, is of a format this
// program does not know, was made by a later version, has a line longer than MAX_RECORD_LINE bytes, or
// has a header or script line that does not read.
#pragma once

#include "platform/harness/internal/script_reader.h"
#include "platform/harness/internal/state_check.h"
#include "platform/harness/record_start.h"

#include <string>
#include <vector>

constexpr int RECORD_FORMAT = 1;
constexpr size_t MAX_RECORD_LINE = 16384;

struct RecordCheck {
    int frame = 0;
    std::vector<StatePart> parts;
};

struct Record {
    std::string madeBy; // "Velkaro 1.0.0"
    RecordStart start;
    std::vector<ScriptEvent> events; // sorted by frame
    std::vector<RecordCheck> checks; // sorted by frame
    // The last frame the record speaks of: its close, or where it stops (a game that never ended).
    int lastFrame = 0;
};

// The header's lines, each ending in a newline; `madeBy` is HarnessVersion().
std::string RecordHeader(const RecordStart& start, const std::string& madeBy);

// `thisVersion` is the running program's HarnessVersion(). False with "FILE…: reason" in *error.
bool ParseRecord(const std::string& text, const std::string& fileName, const std::string& thisVersion,
                 Record* record, std::string* error);
bool ReadRecordFile(const std::string& path, const std::string& thisVersion, Record* record, std::string* error);
