// A language's code as the game names its text tables and pictures folders by it: two or three
// lower-case letters, so that no value from a command line or a record can reach another path.
#pragma once

#include <string_view>

inline bool IsLanguageCode(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return false;
    for (char c : text)
        if (c < 'a' || c > 'z') return false;
    return true;
}
