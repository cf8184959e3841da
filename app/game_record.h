// What a record of a game keeps of how the game started (record_start.h), and a replay's start from it:
// the full-screen answer, the language, the settings that shape the controller's lines and the progress,
// so that the replay plays from where the game
// began, and the player's own save is neither read nor written for it.
#pragma once

#include "platform/harness/record_start.h"

// Once the device exists and the progress is loaded: the start as the record's header keeps it.
RecordStart GameStartForRecord();
// A replay's progress: the record's own, every field it does not hold at its start value. The replay
// keeps off the save place from its start (KeepProgressOffTheSave, save_file.h).
void StartFromRecord(const RecordStart& start);
