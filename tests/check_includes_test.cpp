// The include check (tools/check_includes.cpp): the game's own tree keeps to its layers, and a small
// tree that breaks each kind of rule once is reported file by file, line by line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct CheckRun {
    int status = -1;
    std::string report;
};

CheckRun RunCheck(const fs::path& root) {
    const std::string command = std::string("'") + VELKARO_CHECK_INCLUDES + "' '" + root.string() + "'";
    CheckRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.report.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void WriteSource(const fs::path& root, const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
}

} // namespace

TEST(CheckIncludes, TheGameKeepsToItsLayers) {
    const CheckRun run = RunCheck(VELKARO_SOURCE_DIR);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.report, "");
}

TEST(CheckIncludes, NamesEveryWrongIncludeWithItsFileAndLine) {
    const fs::path root = fs::path(VELKARO_BINARY_DIR) / "test-runs" / "check_includes";
    fs::remove_all(root);
    // Allowed: a layer includes itself and what lies below; the battle and the AI include each other
    // and the battle includes the HUD; app includes anything; a library's header is none of our business.
    WriteSource(root, "engine/ok.h", "#include \"platform/window/window.h\"\n#include \"engine/ok2.h\"\n");
    WriteSource(root, "ai/ok.cpp", "#include \"battle/battle.h\"\n");
    WriteSource(root, "battle/ok.cpp", "#include \"ai/enemy.h\"\n#include \"hud/battle_hud.h\"\n");
    WriteSource(root, "app/main.cpp", "#include \"app/trace.h\"\n#include \"screens/title.h\"\n");
    WriteSource(root, "hud/ok.cpp", "#include \"local.h\"\n#include <SDL2/SDL.h>\n#include \"stb/stb_image.h\"\n");
    // Wrong: reaching up into app, a scene into another scene, the platform into the game.
    WriteSource(root, "engine/wrong.h", "#pragma once\n\n  #  include \"app/render_context.h\"\n");
    WriteSource(root, "screens/wrong.cpp", "#include \"engine/picture.h\"\n#include \"battle/battle.h\"\n");
    WriteSource(root, "hud/wrong.cpp", "// aim\n#include \"battle/camera.h\"\n");
    WriteSource(root, "platform/wrong.cpp", "#include \"platform/window/input.h\"\n#include \"engine/sound.h\"\n");
    WriteSource(root, "effects/wrong.cpp", "#include \"garage/menu.h\"\n");

    const CheckRun run = RunCheck(root);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.report,
              "effects/wrong.cpp:1: effects may not include 'garage/menu.h'\n"
              "engine/wrong.h:3: engine may not include 'app/render_context.h'\n"
              "hud/wrong.cpp:2: hud may not include 'battle/camera.h'\n"
              "platform/wrong.cpp:2: platform may not include 'engine/sound.h'\n"
              "screens/wrong.cpp:2: screens may not include 'battle/battle.h'\n"
              "5 include(s) break the layers\n");
}
