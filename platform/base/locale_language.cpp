// The locale's language (locale_language.h).
#include "platform/base/locale_language.h"

#include <cstdlib>
#include <cstring>

std::string LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') continue;
        // The character after "ja" must end the language code: "ja_JP" matches, "jam" does not. It
        // is read only once both letters matched, so it is at worst the terminator.
        const bool japanese = std::strncmp(value, "ja", 2) == 0 && (value[2] == '\0' || value[2] == '_' ||
                                                                    value[2] == '.' || value[2] == '@');
        // The first set value ends the search: "C" before "ja_JP" gives "en".
        return japanese ? "ja" : "en";
    }
    return "en";
}

std::string LocaleLanguage() {
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
