// The user's own folder for the game's files: $XDG_DATA_HOME/velkaro/, else ~/.local/share/velkaro/, the
// folder SDL's preference path names for the game. Paths end in a slash.
#pragma once

#include <string>

// Where the folder is, whether or not it exists (nothing is made); empty when neither XDG_DATA_HOME nor
// HOME is set.
std::string UserDataFolder();
// The folder, made (with what leads to it) when it is missing; empty when it cannot be made.
std::string MakeUserDataFolder();
