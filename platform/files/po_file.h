// A table of the game's texts in one language, read from a gettext PO file.
//
// Each message's context (msgctxt) names the place the text is shown ("garage.help"); its msgstr is the
// text there. An untranslated message (empty msgstr) or one marked fuzzy shows its msgid, the English
// source text, as gettext's own tools would. The header entry, obsolete messages and messages
// without a context (or with an empty one) are left out.
#pragma once

#include <map>
#include <string>

using PoTexts = std::map<std::string, std::string>;

// False when the file is missing, unreadable or not a well-formed PO file; `error` then says why (the
// first problem, with its line). Nothing is added to `texts` from a file that fails.
bool ReadPoTexts(const char* path, PoTexts* texts, std::string* error);
