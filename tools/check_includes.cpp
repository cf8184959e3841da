// check_includes ROOT: reads every #include "…" of the game's folders under ROOT and reports, one line
// each as "file:line: folder may not include 'path'", every include that reaches a folder its layer may
// not see. Exit status 1 when it found any, 2 when ROOT holds none of the game's folders, 0 otherwise.
//
// The layers, lowest first: platform ← engine ← (effects, hud, garage, screens, battle+ai) ← app.
// battle and ai are one layer; the battle creates the effects and feeds the HUD, so it may include
// them, while effects, hud, garage and screens see only engine and platform. app is the program's shell:
// nothing outside it includes it (its entry point and the tests are the only users).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// For each game folder, the game folders its files may include (every folder may include itself).
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"engine", {"engine", "platform"}},
        {"effects", {"effects", "engine", "platform"}},
        {"hud", {"hud", "engine", "platform"}},
        {"garage", {"garage", "engine", "platform"}},
        {"screens", {"screens", "engine", "platform"}},
        {"battle", {"battle", "ai", "effects", "hud", "engine", "platform"}},
        {"ai", {"ai", "battle", "effects", "hud", "engine", "platform"}},
        {"app", {"app", "battle", "ai", "effects", "hud", "garage", "screens", "engine", "platform"}},
    };
    return allowed;
}

bool IsSourceFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// The include paths that start with a game folder, with their line numbers. Paths without a folder
// ("local.h") or with another first part (a library's own) name no game folder and are not checked.
int CheckFile(const fs::path& root, const fs::path& file, const std::string& folder) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"/]+)/([^"]*)\")");
    const std::set<std::string>& mayInclude = AllowedIncludes().at(folder);
    std::ifstream in(file);
    int violations = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, includeLine)) continue;
        const std::string target = match[1];
        if (AllowedIncludes().count(target) == 0 || mayInclude.count(target) != 0) continue;
        std::printf("%s:%d: %s may not include '%s/%s'\n", fs::relative(file, root).generic_string().c_str(),
                    lineNumber, folder.c_str(), target.c_str(), match[2].str().c_str());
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
    for (const auto& [folder, allowed] : AllowedIncludes()) {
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
