// The link check (tools/check_links.cpp): the game's objects use no symbol across the layer order, and
// a small set of objects compiled here, laid out as CMake lays out a build, that takes symbols across it
// is reported object by object, symbol by symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/child_process.h"

namespace fs = std::filesystem;

namespace {

CommandResult RunCheck(const std::string& path) {
    return RunCommand(ShellQuoted(VELKARO_CHECK_LINKS) + " " + ShellQuoted(path));
}

// Compiles `text` as `source` of the library `target` into `root` as CMake would place its object.
bool CompileObject(const fs::path& root, const std::string& target, const std::string& source,
                   const std::string& text) {
    const fs::path file = root / "src" / source;
    const fs::path object = root / (target + ".dir") / (source + ".o");
    fs::create_directories(file.parent_path());
    fs::create_directories(object.parent_path());
    std::ofstream(file) << text;
    const CommandResult compiled = RunCommand(ShellQuoted(VELKARO_CXX_COMPILER) + " -std=c++20 -c " +
                                              ShellQuoted(file.string()) + " -o " + ShellQuoted(object.string()));
    EXPECT_EQ(compiled.status, 0) << compiled.output;
    return compiled.status == 0;
}

} // namespace

TEST(CheckLinks, TheGameKeepsToItsLayers) {
    const CommandResult run = RunCheck("@" VELKARO_LAYER_OBJECTS);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "");
}

TEST(CheckLinks, NamesEverySymbolTakenAcrossTheLayers) {
    const fs::path root = fs::path(VELKARO_BINARY_DIR) / "test-runs" / "check_links";
    fs::remove_all(root);
    // Allowed: a global the engine declares and the battle sets; the battle calling down into the HUD;
    // the same inline function and template made in two layers beside each other (weak, so neither's).
    ASSERT_TRUE(CompileObject(root, "velkaro_engine", "engine/view.cpp", "float g_Fov = 60;\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_hud", "hud/radar.cpp",
                              "namespace radar { int Sweep() { return 6; } }\n"
                              "inline int Twice(int x) { return 2 * x; }\n"
                              "int RadarRange() { return Twice(150); }\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_battle", "battle/camera.cpp",
                              "extern float g_Fov;\nnamespace radar { int Sweep(); }\n"
                              "inline int Twice(int x) { return 2 * x; }\n"
                              "float g_CameraYaw = 0;\nint EnemyCount() { return Twice(3); }\n"
                              "void Zoom() { g_Fov = 30; g_CameraYaw = float(radar::Sweep()); }\n"));
    // Wrong: the effects reading the battle's global, the HUD calling into the battle, the engine
    // reaching into app, a screen calling into the garage.
    ASSERT_TRUE(CompileObject(root, "velkaro_effects", "effects/burn.cpp",
                              "extern float g_CameraYaw;\nfloat Facing() { return g_CameraYaw + 1; }\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_hud", "hud/radar_dots.cpp",
                              "int EnemyCount();\nint Dots() { return EnemyCount(); }\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_game", "app/device_setup.cpp", "struct Ctx { int d; } g_Ctx;\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_engine", "engine/picture.cpp",
                              "struct Ctx { int d; };\nextern Ctx g_Ctx;\nint Device() { return g_Ctx.d; }\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_garage", "garage/menu.cpp", "namespace menu { void Open(int) {} }\n"));
    ASSERT_TRUE(CompileObject(root, "velkaro_screens", "screens/title.cpp",
                              "namespace menu { void Open(int); }\nvoid Start() { menu::Open(1); }\n"));

    const CommandResult run = RunCheck(root.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "effects/burn.cpp: uses 'g_CameraYaw' of battle/camera.cpp\n"
              "engine/picture.cpp: uses 'g_Ctx' of app/device_setup.cpp\n"
              "hud/radar_dots.cpp: uses 'EnemyCount()' of battle/camera.cpp\n"
              "screens/title.cpp: uses 'menu::Open(int)' of garage/menu.cpp\n"
              "4 symbol use(s) break the layers\n");
}

TEST(CheckLinks, AFolderWithoutTheGamesObjectsIsAnError) {
    const fs::path root = fs::path(VELKARO_BINARY_DIR) / "test-runs" / "check_links_empty";
    fs::remove_all(root);
    fs::create_directories(root / "velkaro_tools.dir" / "tools");
    EXPECT_EQ(RunCheck(root.string()).status, 2);
}
