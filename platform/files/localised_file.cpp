// Finding a picture's version in the player's language (localised_file.h).
#include "platform/files/localised_file.h"

#include <sys/stat.h>

#include <cstring>

namespace {

std::string g_Folder;

// The length of the "./data/" or "data/" the path starts with; 0 when it starts with neither.
std::size_t DataPrefix(const char* path) {
    for (const char* prefix : {"./data/", "data/"})
        if (std::strncmp(path, prefix, std::strlen(prefix)) == 0) return std::strlen(prefix);
    return 0;
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void UseLocalisedFolder(const std::string& language) {
    g_Folder = language;
}

std::string LocalisedFile(const char* path) {
    const std::size_t prefix = DataPrefix(path);
    if (g_Folder.empty() || prefix == 0) return path;
    std::string own = std::string(path, prefix) + g_Folder + "/" + (path + prefix);
    return IsFile(own) ? own : std::string(path);
}
