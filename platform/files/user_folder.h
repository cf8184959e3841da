// The user's own folders for the game's files, by the XDG base directory rules: $XDG_DATA_HOME/velkaro/
// for the progress, and the same rule for the configuration ($XDG_CONFIG_HOME, ~/.config) and the state
// ($XDG_STATE_HOME, ~/.local/state) folders. A variable that is unset, empty or relative counts as unset,
// as the rules say, so an empty value can never send the game's files to "/velkaro" or into whatever
// folder it was started from. Paths end in a slash.
#pragma once

#include <string>

// The base folder `variable` names when it holds an absolute path, else `underHome` (".local/share")
// in the home folder: $HOME when absolute, else the account's home from the password database. Empty
// when there is no home either. Nothing is made.
std::string UserBaseFolder(const char* variable, const char* underHome);

// The game's folder in the user's data folder, whether or not it exists; empty when there is none.
std::string UserDataFolder();
// The game's folder in the user's state folder, where it keeps the records of past games; empty when
// there is none.
std::string UserStateFolder();
// `folder` made with what leads to it, the last step readable by the user alone; false with errno set
// when it cannot be made (or something that is not a folder is in its way).
bool MakeUserFolder(const std::string& folder);
