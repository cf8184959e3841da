// The user's folders (user_folder.h): looked up by the XDG rules, made with mkdir.
#include "platform/files/user_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* GAME_FOLDER = "velkaro";

// Only an absolute path may stand for a folder: a relative one would depend on where the game started.
std::string AbsoluteValue(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

std::string HomeFolder() {
    std::string home = AbsoluteValue("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

} // namespace

std::string UserBaseFolder(const char* variable, const char* underHome) {
    std::string base = AbsoluteValue(variable);
    if (!base.empty()) return WithSlash(base);
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return WithSlash(WithSlash(home) + underHome);
}

std::string UserDataFolder() {
    std::string base = UserBaseFolder("XDG_DATA_HOME", ".local/share");
    return base.empty() ? base : base + GAME_FOLDER + "/";
}

std::string UserStateFolder() {
    std::string base = UserBaseFolder("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base + GAME_FOLDER + "/";
}

// The folders leading to it get the usual 0755 (less the umask); the game's own is the user's alone.
bool MakeUserFolder(const std::string& folder) {
    if (folder.empty()) {
        errno = ENOENT;
        return false;
    }
    const std::string path = WithSlash(folder);
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        bool last = slash + 1 == path.size();
        if (mkdir(path.substr(0, slash).c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}
