// The player's progress between runs: the points and the upgrade levels, in data/data.dat (relative to the
// working directory) or the user's data folder (save_place.h), read once at start-up and written once at
// exit.
//
// The file is 28 bytes: seven little-endian int32, the points, then (weapon level i, hull level i) for
// i = 0, 1, 2. Values read are clamped (points 0…999 999, levels 1…9); a short file leaves what it does not
// reach as it was. Saving writes a temporary file beside the save, flushed to disk, and renames it over
// the old one, so an interrupted save leaves the old file whole; a failed save says so on stderr. Only a
// regular file is read: anything else at the path (a FIFO, a folder) is reported, the defaults stay, and
// saving refuses to replace it.
#pragma once

#include <string>

#include "engine/progress.h"

void LoadProgress();
// False when the progress was not written; SaveFailureText then says where and why.
bool SaveProgress();
// The last failed save's one sentence, naming the absolute path and the reason; empty after a good one.
const std::string& SaveFailureText();

// The same for another path (tests). SaveProgressTo returns false when the save was not written.
void LoadProgressFrom(const char* path);
bool SaveProgressTo(const char* path);

// The step that puts the written temporary file in place (std::rename); tests replace it to see a save
// interrupted just before it. Null restores the real one.
using SaveRenameFunction = int (*)(const char* from, const char* to);
void SetSaveRenameFunction(SaveRenameFunction rename);
