// The player's progress between runs, in the save place (save_place.h): read once at start-up, and
// written whenever it changes (the result screen's pay, each purchase) and at exit.
//
// The save is 28 bytes: seven little-endian int32, the points, then (weapon level i, hull level i) for
// i = 0, 1, 2, exactly as older versions wrote it. The second weapon's three levels have a file of their
// own beside it: three little-endian int32 in the same stat order. Values read are clamped (points
// 0…999 999, levels 1…9); a short file leaves what it does not reach as it was. Each file is replaced
// whole (durable_file.h), the second weapon's first: a crash between the two can give a level not yet
// paid for, never take points for nothing.
//
// A save that exists but cannot be read (no permission, a link, a FIFO, a folder) is never written over:
// the game says why, plays from the defaults and saves nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/progress.h"

// Makes the save's folder and takes its lock. False when another copy of the game is playing on the same
// save: SaveTakenText then says so, and this copy should end with status 1 before anything is saved.
bool ClaimSave();
const std::string& SaveTakenText();

// Reads the progress. When a save is there but cannot be read, LoadFailureText names it and says why
// (and nothing will be saved over it); empty otherwise.
void LoadProgress();
const std::string& LoadFailureText();

// False when the progress was not written; SaveFailureText then says where and why.
bool SaveProgress();
// Saves when the progress differs from what was last read or saved (each change once, good or not).
void SaveProgressWhenChanged();
// The last failed save's one sentence, naming the absolute path and the reason; empty after a good one.
const std::string& SaveFailureText();

// The progress as its files hold it, each by its file name: the save's 28 bytes, then the second
// weapon's. What a record keeps of the progress a game started from.
std::vector<std::pair<std::string, std::string>> ProgressFileBytes();
// The progress from the bytes of one such file, as a load reads them (clamped; what the bytes do not
// reach stays as it was); a name that is not one of the files is ignored.
void SetProgressFromFileBytes(const std::string& name, const std::string& bytes);
// For the rest of the run the progress is not the player's (a replay plays its record's): nothing is
// read from the save place or written to it, and its lock is not taken, so that a replay can run beside
// a game on the same save.
void KeepProgressOffTheSave();

// The same for a save at another path, with the second weapon's file beside it (tests, fuzzing).
// SaveProgressTo returns false when the progress was not written.
void LoadProgressFrom(const char* path);
bool SaveProgressTo(const char* path);
