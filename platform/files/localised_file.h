// The pictures that carry words, in the player's language.
//
// The game's own files (its Japanese) keep their names under data/; a picture made in another language
// lies at the same path under data/<language>/ (data/en/image/Menu/frame2.png for data/image/Menu/
// frame2.png). Every picture the layer loads is looked for there first, so a language needs no list of
// which pictures it replaces: those it has are used, the others are the game's own.
#pragma once

#include <string>

// The language whose pictures are looked for; empty (the start) for the game's own files only.
void UseLocalisedFolder(const std::string& language);
// `path` itself unless it names a file under data/ ("./data/…" or "data/…") that the language has its
// own version of, which is then named instead.
std::string LocalisedFile(const char* path);
