// The language the user's locale asks for, as the game's language choice "auto" reads it.
#pragma once

#include <string>

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides, as it does for every
// program's messages: a Japanese locale ("ja", "ja_JP.UTF-8", ...) gives "ja", anything else "en".
std::string LocaleLanguage();
// The same rule for given values (null or empty: not set).
std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
