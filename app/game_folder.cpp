// Finding the game's folder (game_folder.h).
#include "app/game_folder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/window/window.h"

namespace {

namespace fs = std::filesystem;

// With the error code passed in, a missing or unreadable folder gives false instead of an
// exception.
bool HoldsData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "data", ec);
}

} // namespace

bool EnterGameFolder() {
    std::error_code ec;
    // The link names the running binary, so the search does not depend on the directory the game
    // was started from.
    fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec || program.empty()) {
        std::fprintf(stderr, "velkaro: cannot find the program's folder; data/ is looked for in %s\n",
                     fs::current_path(ec).c_str());
        return false;
    }
    // The ".." parts are folded as text, without reading the disk: ../share/velkaro would turn
    // /usr/bin into /usr/share/velkaro.
    const fs::path installed = (program / VELKARO_DATA_FROM_BIN).lexically_normal();
    // The program's own folder wins when both hold data; a folder that cannot be entered counts as
    // not found.
    for (const fs::path& folder : {program, installed})
        if (HoldsData(folder) && chdir(folder.c_str()) == 0) return true;
    // The player may never see stderr, and the game cannot be played without its files.
    const std::string text = "There is no data folder in " + program.string() + " or " + installed.string() +
                             " (the build makes it); the game cannot be played without it.";
    MessageBoxA(nullptr, text.c_str(), "Velkaro", MB_OK | MB_ICONERROR);
    if (chdir(program.c_str()) != 0)
        std::fprintf(stderr, "velkaro: cannot enter %s; data/ is looked for in %s\n", program.c_str(),
                     fs::current_path(ec).c_str());
    return false;
}
