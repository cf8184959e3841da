// The include check (tools/check_includes.cpp): the game's own tree keeps to its layers, and a small
// tree that breaks each kind of rule once is reported file by file, line by line: a layer reaching up,
// a room of the platform reaching up, and a folder's private header included from outside it.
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
    // and the battle includes the HUD; app includes anything; a library's header is none of our business;
    // a room includes the rooms below it and its own private headers, from any depth of itself.
    WriteSource(root, "engine/ok.h", "#include \"platform/window/window.h\"\n#include \"engine/ok2.h\"\n");
    WriteSource(root, "ai/ok.cpp", "#include \"battle/battle.h\"\n");
    WriteSource(root, "battle/ok.cpp", "#include \"ai/enemy.h\"\n#include \"hud/battle_hud.h\"\n");
    WriteSource(root, "app/main.cpp", "#include \"app/trace.h\"\n#include \"screens/title.h\"\n");
    WriteSource(root, "hud/ok.cpp", "#include \"local.h\"\n#include <SDL2/SDL.h>\n#include \"stb/stb_image.h\"\n");
    WriteSource(root, "platform/graphics/ok.cpp",
                "#include \"platform/window/sdl_window.h\"\n#include \"platform/files/image_file.h\"\n"
                "#include \"platform/graphics/internal/quad_batch.h\"\n");
    WriteSource(root, "platform/graphics/internal/ok.h", "#include \"platform/graphics/internal/quad_batch.h\"\n");
    WriteSource(root, "platform/harness/ok.cpp", "#include \"platform/graphics/device.h\"\n"
                "#include \"platform/sound/direct_sound.h\"\n#include \"platform/base/win_types.h\"\n");
    // Wrong: reaching up into app, a scene into another scene, the platform into the game.
    WriteSource(root, "engine/wrong.h", "#pragma once\n\n  #  include \"app/render_context.h\"\n");
    WriteSource(root, "screens/wrong.cpp", "#include \"engine/picture.h\"\n#include \"battle/battle.h\"\n");
    WriteSource(root, "hud/wrong.cpp", "// aim\n#include \"battle/camera.h\"\n");
    WriteSource(root, "platform/sound/wrong.cpp", "#include \"platform/base/win_types.h\"\n#include \"engine/sound.h\"\n");
    WriteSource(root, "effects/wrong.cpp", "#include \"garage/menu.h\"\n");
    // Wrong: a room reaching up or sideways, a file of the platform outside every room, and private
    // headers seen from another room, another layer and a neighbour whose name begins the same.
    WriteSource(root, "platform/base/wrong.cpp", "#include \"platform/files/mmio.h\"\n");
    WriteSource(root, "platform/window/wrong.cpp", "#include \"platform/sound/direct_sound.h\"\n");
    WriteSource(root, "platform/loose.cpp", "#include \"platform/base/win_types.h\"\n");
    WriteSource(root, "platform/harness/private.cpp", "#include \"platform/graphics/internal/quad_batch.h\"\n");
    WriteSource(root, "engine/private.cpp", "#include \"platform/sound/internal/mixer.h\"\n");
    WriteSource(root, "platform/graphics2/x.cpp", "#include \"platform/graphics/internal/quad_batch.h\"\n");

    const CheckRun run = RunCheck(root);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.report,
              "effects/wrong.cpp:1: effects may not include 'garage/menu.h'\n"
              "engine/private.cpp:1: 'platform/sound/internal/mixer.h' is private to platform/sound\n"
              "engine/wrong.h:3: engine may not include 'app/render_context.h'\n"
              "hud/wrong.cpp:2: hud may not include 'battle/camera.h'\n"
              "platform/base/wrong.cpp:1: platform/base may not include 'platform/files/mmio.h'\n"
              "platform/graphics2/x.cpp:1: 'platform/graphics/internal/quad_batch.h' is private to "
              "platform/graphics\n"
              "platform/harness/private.cpp:1: 'platform/graphics/internal/quad_batch.h' is private to "
              "platform/graphics\n"
              "platform/loose.cpp:1: platform/loose.cpp lies in no room of platform\n"
              "platform/sound/wrong.cpp:2: platform may not include 'engine/sound.h'\n"
              "platform/window/wrong.cpp:1: platform/window may not include 'platform/sound/direct_sound.h'\n"
              "screens/wrong.cpp:2: screens may not include 'battle/battle.h'\n"
              "11 include(s) break the layers\n");
}
