// Where the player's progress is kept: data/data.dat beside the game's data while that folder is
// writable (a build tree, a copy unpacked in the home folder), otherwise data.dat in the user's data
// folder ($XDG_DATA_HOME/velkaro/, user_folder.h), made when it is needed. A save already in the user's
// folder wins: it is read in preference and written back there, so progress made by an installed copy is
// not left behind by a writable one. A save beside read-only data is read, and then kept in the user's
// folder from that run on.
#pragma once

#include <string>

struct SavePlace {
    std::string load; // the save to read at start
    std::string save; // where to write it at exit
};

// Decided once, when the progress is read; relative paths are relative to the game's folder.
SavePlace ChooseSavePlace();
