// check_includes ROOT: reads every #include "…" of the game's folders under ROOT and reports, one line
// each, every include that reaches a folder its layer may not see ("file:line: folder may not include
// 'path'") and every include of another folder's private headers ("file:line: 'path' is private to
// folder"). Exit status 1 when it found any, 2 when ROOT holds none of the game's folders, 0 otherwise.
//
// Which layer may include which is layers.h's table, the one the link check holds the objects to.
//
// platform/ is made of rooms with an order of their own, lowest first: base ← files ← (window, sound) ←
// graphics ← harness; graphics draws into the window, and the harness drives the window, the device and
// the sound for test runs. A file of platform/ lies in a room. The headers in a folder's internal/ are
// that folder's own: only files under the folder holding that internal/ include them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layers.h"

namespace fs = std::filesystem;

namespace {

// For each room of platform/, the rooms its files may include (every room may include itself).
const std::map<std::string, std::set<std::string>>& AllowedRooms() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"base", {"base"}},
        {"files", {"files", "base"}},
        {"window", {"window", "files", "base"}},
        {"sound", {"sound", "files", "base"}},
        {"graphics", {"graphics", "window", "files", "base"}},
        {"harness", {"harness", "graphics", "window", "sound", "files", "base"}},
    };
    return allowed;
}

// The first part of a path ("platform" of "platform/base/x.h"), and the rest after it.
std::pair<std::string, std::string> SplitFirst(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return {path, ""};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The reason `file` (relative to the root, in game folder `folder`) may not include `target`, or "" when
// it may.
std::string WhyNot(const std::string& file, const std::string& folder, const std::string& target) {
    const auto [targetFolder, targetRest] = SplitFirst(target);
    if (LayerMayUse().count(targetFolder) == 0) return ""; // a library's own, none of ours
    // A private header: the folder that holds its internal/ must hold the including file too.
    const std::size_t internal = target.find("/internal/");
    if (internal != std::string::npos) {
        const std::string owner = target.substr(0, internal);
        if (file.compare(0, owner.size() + 1, owner + "/") != 0) return "'" + target + "' is private to " + owner;
    }
    if (LayerMayUse().at(folder).count(targetFolder) == 0)
        return folder + " may not include '" + target + "'";
    if (folder != "platform" || targetFolder != "platform") return "";
    const auto [room, inRoom] = SplitFirst(SplitFirst(file).second);
    const std::string targetRoom = SplitFirst(targetRest).first;
    if (inRoom.empty() || AllowedRooms().count(room) == 0) return file + " lies in no room of platform";
    if (AllowedRooms().count(targetRoom) == 0 || AllowedRooms().at(room).count(targetRoom) == 0)
        return "platform/" + room + " may not include '" + target + "'";
    return "";
}

bool IsSourceFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// The include paths that start with a game folder, with their line numbers. Paths without a folder
// ("local.h") or with another first part (a library's own) name no game folder and are not checked.
int CheckFile(const fs::path& root, const fs::path& file, const std::string& folder) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]*)\")");
    const std::string relative = fs::relative(file, root).generic_string();
    std::ifstream in(file);
    int violations = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        const std::string why = WhyNot(relative, folder, match[1]);
        if (why.empty()) continue;
        std::printf("%s:%d: %s\n", relative.c_str(), lineNumber, why.c_str());
        ++violations;
    }
    return violations;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_includes ROOT\n");
        return 2;
    }
    const fs::path root = argv[1];
    int folders = 0;
    int violations = 0;
    for (const auto& [folder, allowed] : LayerMayUse()) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        ++folders;
        // Sorted, so that the report reads the same on every file system.
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSourceFile(entry.path())) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) violations += CheckFile(root, file, folder);
    }
    if (folders == 0) {
        std::fprintf(stderr, "check_includes: no game folder under %s\n", argv[1]);
        return 2;
    }
    if (violations > 0) std::printf("%d include(s) break the layers\n", violations);
    return violations > 0 ? 1 : 0;
}
