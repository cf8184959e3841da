// Where the player's progress is kept: data.dat in the user's data folder ($XDG_DATA_HOME/velkaro/,
// else ~/.local/share/velkaro/, user_folder.h), whatever folder the game itself runs from, so that
// cleaning a build or reinstalling never takes the progress with it. Beside it lie the second weapon's
// levels and the lock that keeps a second copy of the game off the same save.
//
// Older versions kept the save beside the game's data (data/data.dat in the game's folder): such a save,
// with none in the user's folder, is read once and from then on written to the user's folder; the old
// file is left where it is.
#pragma once

#include <string>

struct SavePlace {
    std::string folder;       // the user's folder for the game, ending in '/'; empty when there is none
    std::string save;         // the 28-byte save
    std::string secondWeapon; // the second weapon's levels
    std::string lock;         // held by the running copy (save_lock.h)
    std::string oldSave;      // where older versions kept the save, relative to the game's folder
};

// From the environment as it is now; nothing is made.
SavePlace FindSavePlace();
// The second weapon's file that belongs with a save at `savePath`: beside it.
std::string SecondWeaponFileBeside(const std::string& savePath);

// True when `path` (relative to the working directory) names one of the files of the save place or the
// old save, as it is or through another name for it: outputs such as a trace must never be written over
// the progress.
bool IsSavePlaceFile(const std::string& path);
