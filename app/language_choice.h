// The player's language, chosen once at start before anything is shown: --lang on the command line,
// else the record's language for a replay, else the locale ("auto": Japanese under a Japanese locale,
// English otherwise).
#pragma once

#include <string>

// The language `choice` ("auto", empty, or a language's code) stands for under the user's locale.
std::string ResolveLanguage(const std::string& choice);
// Chooses the language of the texts, pictures and question boxes for the run. Needs the game's folder
// as the working directory (the tables are in data/po/).
void ChooseGameLanguage();
