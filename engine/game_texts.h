// The texts the game shows, in the player's language: one table per language, data/po/<language>.po, in
// gettext's PO format so that translators' tools read and write it. A message's context names where the
// text is shown (GameText("garage.help")); a third language is a table and a set of pictures
// (localised_file.h), not code.
//
// The game's own language is Japanese: until a language is chosen, the Japanese table is used (the
// tests that draw scenes in-process see the game as it always was).
#pragma once

#include <string>

constexpr const char* GAME_LANGUAGE = "ja";

// Reads the language's table and makes its pictures the ones loaded. A table that cannot be read is said
// on stderr once and the game goes on with the Japanese one (or, without that, with empty texts).
void UseGameLanguage(const std::string& language);
// The language in use: the chosen one whose table was read, else GAME_LANGUAGE.
const std::string& GameLanguage();

// The text in UTF-8, as read; empty (said once on stderr) when the table has no such message.
const std::string& GameText(const std::string& context);
// The same text as the font draws it, in CP932 bytes.
const std::string& GameTextCp932(const std::string& context);
