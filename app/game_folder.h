// The game's own folder, the one that holds data/: beside the program (a build tree, or a copy unpacked
// anywhere), or else the installed share folder reached from the program's bin folder
// (bin/velkaro → share/velkaro/data). The game works in it, so every data path is relative to it.
#pragma once

// Makes the game's folder the working directory. With no data folder in either place it says so in a
// message box (on stderr in a headless run), stays in the program's folder and returns false; the
// program then ends without touching the save.
bool EnterGameFolder();
