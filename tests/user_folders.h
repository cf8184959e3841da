// The user's folders a test gives each run of the game, so that no run reads or writes the progress,
// the settings or the state of whoever runs the tests, and runs side by side never share them:
//
//   std::vector<std::string> env = IsolatedUserFolders("/tmp/run");   // HOME=/tmp/run/home, ...
//   std::vector<std::string> all = EnvironmentWith(env);               // the test's environment, overlaid
//
// HOME and every XDG base folder the game keeps the player's files in point under `root` (nothing is made
// there: the game makes what it needs). The cache stays where the test's own is: it holds nothing of the
// player's, and the graphics driver's compiled shaders there spare every run their compiling.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// Where the folders lie under `root`, one name for each: the save is in UserDataRoot(root)/velkaro/.
inline std::string UserDataRoot(const std::string& root) {
    return root + "/user-data";
}

inline std::vector<std::string> IsolatedUserFolders(const std::string& root) {
    std::vector<std::string> folders = {"HOME=" + root + "/home", "XDG_DATA_HOME=" + UserDataRoot(root),
                                        "XDG_CONFIG_HOME=" + root + "/user-config",
                                        "XDG_STATE_HOME=" + root + "/user-state"};
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache && cache[0] == '/')
        folders.push_back(std::string("XDG_CACHE_HOME=") + cache);
    else if (home && home[0] == '/')
        folders.push_back(std::string("XDG_CACHE_HOME=") + home + "/.cache");
    return folders;
}

// The test's own environment with every NAME=VALUE of `overlay` put in place of the variable of that name.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overlay) {
    auto overlaid = [&](const std::string& entry) {
        for (const std::string& o : overlay)
            if (entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (!overlaid(*e)) environment.push_back(*e);
    environment.insert(environment.end(), overlay.begin(), overlay.end());
    return environment;
}
