// The user's data folder (user_folder.h). Looking it up makes nothing; only MakeUserDataFolder asks SDL,
// which creates the folder as it names it.
#include "platform/files/user_folder.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* GAME_FOLDER = "velkaro";

std::string EnvironmentValue(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

} // namespace

// The same rule as SDL's: XDG_DATA_HOME when set, else HOME's .local/share.
std::string UserDataFolder() {
    std::string base = EnvironmentValue("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = EnvironmentValue("HOME");
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    if (base.back() != '/') base += '/';
    return base + GAME_FOLDER + "/";
}

std::string MakeUserDataFolder() {
    char* path = SDL_GetPrefPath("", GAME_FOLDER);
    if (!path) {
        std::fprintf(stderr, "velkaro: cannot make the folder for the saved progress: %s\n", SDL_GetError());
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}
