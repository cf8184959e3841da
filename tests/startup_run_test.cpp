// Whole runs of the built game, headless: the first frames' picture, the ways a run ends (ESC, the
// frame limit, a bad command line or script, no display, no OpenGL 3.3), and the save file written at the
// end in the user's data folder, with an older version's save beside the data taken over.
#include "tests/run_game.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Environment variables changed for the runs of one test, and put back as they were.
class ScopedEnvironment {
public:
    void Set(const std::string& name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

const std::vector<std::int32_t> DEFAULT_PROGRESS = {0, 1, 1, 1, 1, 1, 1};

const char* const TERRAIN = "data/xfile/Model/Map/Map_Desert.x";

// A data folder with nothing in it but the terrain model (as the build made it, or as given).
GameFolder OnlyTheTerrain(const std::string& name, const std::string& terrainText = "") {
    GameFolder folder(name, GameFolder::WITHOUT_DATA);
    std::filesystem::create_directories(std::filesystem::path(folder.Path(TERRAIN)).parent_path());
    if (terrainText.empty())
        std::filesystem::create_symlink(std::string(VELKARO_BINARY_DIR) + "/" + TERRAIN,
                                        folder.Path(TERRAIN));
    else
        folder.Write(TERRAIN, terrainText);
    return folder;
}

// With every picture missing, nothing covers the frame's clear: the screenshot shows opaque blue but
// for the version text along the bottom edge (which also shows the picture is the right way up).
TEST(StartupRun, WithoutItsPicturesTheGameStartsAndShowsTheClearedFrame) {
    GameFolder folder = OnlyTheTerrain("startup_blue");
    GameRun run = folder.Run({"--headless", "--frames", "3", "--screenshot", "2:out.png"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("titlebase.png"), std::string::npos) << "a missing file is named";

    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(folder.Path("out.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << run.stderrText;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    const int textTop = 455;
    int wrongAbove = 0, blueBelow = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + (y * width + x) * 4;
            bool blue = p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255;
            if (y < textTop)
                wrongAbove += !blue;
            else
                blueBelow += blue;
        }
    }
    stbi_image_free(pixels);
    EXPECT_EQ(wrongAbove, 0);
    EXPECT_LT(blueBelow, 640 * (480 - textTop)) << "the text stands at the bottom";
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), DEFAULT_PROGRESS)
        << "the first run saves the defaults";
}

TEST(StartupRun, EscapeOnTheFirstScreenEndsTheRunAndSaves) {
    GameFolder folder("startup_escape");
    folder.Write("input.txt", "# leave at once\n5 tap ESCAPE\n");
    GameRun run = folder.Run({"--headless", "--frames", "100", "--script", "input.txt", "--stats"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(run.stderrText.find("stats over 5 frames"), std::string::npos) << run.stderrText;
    EXPECT_EQ(ReadFile(folder.SavePath()).size(), 28u);
}

TEST(StartupRun, ProgressOfTheLastRunIsLoadedAndSavedAgain) {
    GameFolder folder("startup_progress");
    const std::vector<std::int32_t> progress = {5000, 2, 5, 3, 6, 4, 7};
    folder.WriteSave(Int32Bytes(progress));
    GameRun run = folder.Run({"--headless", "--frames", "2"});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), progress);
}

// An older version's save beside the data is read while the user's folder has none, and the progress is
// then kept in the user's folder; once that has one, the old file is never read again. The old file is
// left as it was either way.
TEST(StartupRun, OldSaveBesideTheDataIsTakenOverOnceAndLeftAlone) {
    const std::vector<std::int32_t> besideData = {10, 2, 2, 2, 2, 2, 2}, userProgress = {777, 3, 1, 4, 1, 5, 9};
    struct Case {
        const char* name;
        bool userHasOne;
        std::vector<std::int32_t> played;
    };
    for (const Case& c : {Case{"save_import", false, besideData}, Case{"save_user_wins", true, userProgress}}) {
        SCOPED_TRACE(c.name);
        GameFolder folder(c.name);
        folder.Write("data/data.dat", Int32Bytes(besideData));
        if (c.userHasOne) folder.WriteSave(Int32Bytes(userProgress));
        GameRun run = folder.Run({"--headless", "--null-device", "--frames", "2", "--trace", "trace.jsonl"});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        std::string money = "\"money\":" + std::to_string(c.played[0]) + ",";
        EXPECT_NE(ReadLines(folder.Path("trace.jsonl")).back().find(money), std::string::npos);
        EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), c.played);
        EXPECT_EQ(Int32Values(ReadFile(folder.OldSavePath())), besideData) << "the old save is left alone";
    }
}

// A run that may open a window but has no display to open it on ends at once and says how to run
// headless, instead of running unseen on SDL's offscreen driver.
TEST(StartupRun, WithoutADisplayAWindowedRunSaysSoAndFails) {
    GameFolder folder("startup_no_display");
    ScopedEnvironment environment;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) environment.Set(name, nullptr);
    GameRun run = folder.Run({"--windowed", "--frames", "5"}, 60);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("no window can be opened"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("--headless"), std::string::npos) << run.stderrText;
    EXPECT_FALSE(std::filesystem::exists(folder.SavePath())) << "nothing was loaded, so nothing is saved";
}

// Mesa's version override stands in for a driver without OpenGL 3.3: the message names what is missing
// and what the driver offered instead, in Japanese and English, and the run fails.
TEST(StartupRun, WithoutOpenGl33TheMessageNamesTheMissingContextAndTheDriver) {
    GameFolder folder("startup_old_gl");
    ScopedEnvironment environment;
    environment.Set("MESA_GL_VERSION_OVERRIDE", "3.0");
    GameRun run = folder.Run({"--headless", "--frames", "5"}, 60);
    if (run.status == 0) GTEST_SKIP() << "this GL driver is not Mesa's: it does not take the override";
    EXPECT_EQ(run.status, 1);
    for (const char* text : {"OpenGL 3.3 (コア プロファイル) のコンテキストを作成できません。", "ドライバの応答: ",
                             "An OpenGL 3.3 core profile context could not be created.",
                             "The driver answered: "})
        EXPECT_NE(run.stderrText.find(text), std::string::npos) << text << "\n" << run.stderrText;
    EXPECT_NE(run.stderrText.find("OpenGL 3.0"), std::string::npos) << "what the driver offered\n"
                                                                    << run.stderrText;
}

TEST(StartupRun, VersionPrintsTheNameAndVersion) {
    GameFolder folder("startup_version");
    GameRun run = folder.Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stdoutText, "Velkaro 1.0.0\n");
    EXPECT_FALSE(std::filesystem::exists(folder.SavePath()));
}

TEST(StartupRun, BadCommandLineOrScriptEndsWithStatusTwoAndNoSave) {
    GameFolder folder("startup_bad");
    GameRun unknown = folder.Run({"--headless", "--turbo"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.stderrText.find("usage: velkaro"), std::string::npos) << unknown.stderrText;

    folder.Write("input.txt", "1 down W\n2 tap F13\n");
    GameRun badScript = folder.Run({"--headless", "--script", "input.txt"});
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.stderrText.find("input.txt:2: unknown key 'F13'"), std::string::npos)
        << badScript.stderrText;
    EXPECT_FALSE(std::filesystem::exists(folder.SavePath()));
}

// The terrain and the data folder are what the game cannot be played without: a box names what is
// missing, and the run ends at once with a failure, leaving the save as it was.
TEST(StartupRun, WithoutTerrainOrDataFolderTheRunEndsNamingItAndLeavesTheSave) {
    struct Case {
        const char* name;
        const char* terrainText; // null: no terrain; empty: no data folder at all
        const char* named;
    };
    const Case cases[] = {
        {"essential_no_terrain", nullptr, "Map_Desert.x is missing or damaged"},
        {"essential_damaged_terrain", "xof 0303txt 0032\nMesh { 3; 0;0;",
         "Map_Desert.x is missing or damaged"},
        {"essential_no_data", "", "the game cannot be played without it"},
    };
    const std::string save = Int32Bytes({5000, 2, 5, 3, 6, 4, 7});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(c.name, GameFolder::WITHOUT_DATA);
        if (c.terrainText && c.terrainText[0] != 0) folder = OnlyTheTerrain(c.name, c.terrainText);
        if (c.terrainText && c.terrainText[0] == 0) std::filesystem::remove_all(folder.Path("data"));
        folder.WriteSave(save);
        GameRun run = folder.Run({"--headless", "--frames", "600"});
        EXPECT_EQ(run.status, 1) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.named), std::string::npos) << run.stderrText;
        EXPECT_EQ(ReadFile(folder.SavePath()), save);
        if (c.terrainText && c.terrainText[0] == 0) {
            EXPECT_FALSE(std::filesystem::exists(folder.Path("data"))) << "nothing is made in its place";
        }
    }
}

// Files of the harness are the tester's: one that cannot be read or written fails the run, as does a
// --set the game cannot take.
TEST(StartupRun, HarnessFileThatCannotBeReadOrWrittenEndsWithStatusTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {"script_folder", {"--script", "."}, "cannot read the script: not a regular file"},
        {"trace_device", {"--trace", "/dev/full"}, "will not write /dev/full: neither a regular file nor a pipe"},
        {"audio_device", {"--audio-out", "/dev/null"}, "will not write /dev/null: not a regular file"},
        {"trace_no_folder", {"--trace", "no_such_folder/trace.jsonl"}, "cannot write the trace file"},
        {"audio_no_folder", {"--audio-out", "no_such_folder/out.wav"}, "cannot write the sound"},
        {"set_unknown", {"--set", "mouse.speed=2"}, "--set mouse.speed=2: no setting is called mouse.speed"},
        {"set_out_of_range", {"--set", "audio.music_volume=101"}, "101 is out of range 0 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(std::string("harness_") + c.name);
        std::vector<std::string> args = {"--headless", "--null-device", "--frames", "200"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameRun run = folder.Run(args);
        EXPECT_EQ(run.status, 2) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << run.stderrText;
    }
}

// An output is never written over the player's progress, under its own name or another one (a link, a
// hard link, the old save beside the data), never into a folder or a FIFO nothing reads: each is refused
// before the first frame and the progress stays as it was.
TEST(StartupRun, OutputsThatWouldOverwriteTheProgressOrWaitForEverAreRefused) {
    const std::string save = Int32Bytes({5000, 2, 5, 3, 6, 4, 7});
    enum Aim { SAVE, SYMLINK, HARD_LINK, OLD_SAVE, FIFO, FOLDER };
    struct Case {
        const char* name;
        const char* option;
        Aim aim;
        const char* said;
    } cases[] = {
        {"trace_save", "--trace", SAVE, "it is the player's progress"},
        {"audio_symlink", "--audio-out", SYMLINK, "it is the player's progress"},
        {"shot_hard_link", "--screenshot", HARD_LINK, "it is the player's progress"},
        {"trace_old_save", "--trace", OLD_SAVE, "it is the player's progress"},
        {"trace_fifo", "--trace", FIFO, "a FIFO that nothing reads"},
        {"audio_fifo", "--audio-out", FIFO, "not a regular file"},
        {"shot_fifo", "--screenshot", FIFO, "not a regular file"},
        {"shot_folder", "--screenshot", FOLDER, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(std::string("outputs_") + c.name);
        folder.WriteSave(save);
        std::string target = folder.SavePath();
        if (c.aim == SYMLINK || c.aim == HARD_LINK || c.aim == FIFO) target = folder.Path("elsewhere");
        if (c.aim == SYMLINK) std::filesystem::create_symlink(folder.SavePath(), target);
        if (c.aim == HARD_LINK) std::filesystem::create_hard_link(folder.SavePath(), target);
        if (c.aim == FIFO) {
            ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
        }
        if (c.aim == FOLDER) target = folder.Path("data");
        if (c.aim == OLD_SAVE) {
            folder.Write("data/data.dat", save);
            target = "data/data.dat";
        }
        const std::string value = std::string(c.option) == "--screenshot" ? "2:" + target : target;
        GameRun run = folder.Run({"--headless", "--frames", "5", c.option, value}, 60);
        EXPECT_EQ(run.status, 2) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << run.stderrText;
        EXPECT_EQ(ReadFile(folder.SavePath()), save);
        if (c.aim == OLD_SAVE) {
            EXPECT_EQ(ReadFile(folder.OldSavePath()), save);
        }
    }
}

// A screenshot or the captured sound that the disk will not take is said and fails the run. The disk
// here is full past a few kilobytes: the file size limit a child process inherits, with its signal
// ignored so that the write fails as on a full disk.
TEST(StartupRun, AnOutputTheDiskWillNotTakeFailsTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"shot", {"--screenshot", "3:shot.png"}, "cannot write the screenshot"},
        {"audio", {"--audio-out", "sound.wav"}, "cannot write the sound to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(std::string("outputs_full_") + c.name);
        std::vector<std::string> args = {"--headless", "--frames", "60"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        struct rlimit was {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        struct rlimit small = was;
        small.rlim_cur = 4096;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        GameRun run = folder.Run(args, 60);
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(run.status, 2) << run.stderrText;
        EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find("File too large"), std::string::npos) << run.stderrText;
    }
}

// Without a sound card the game says once that it plays silently; the sound library's own lines about
// every step of its configuration that failed stay off the terminal.
TEST(StartupRun, WithoutASoundCardTheGameSaysSoOnceAndTheSoundLibraryNothing) {
    ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "alsa");
    environment.Set("SDL_VIDEODRIVER", "offscreen");
    GameFolder folder("no_sound_card");
    GameRun run = folder.Run({"--windowed", "--frames", "30"}, 60);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string said = "playing silently";
    const std::size_t at = run.stderrText.find(said);
    if (at == std::string::npos) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(at, run.stderrText.rfind(said)) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("ALSA lib"), std::string::npos) << run.stderrText;
}

// A save that fails is said where the player looks: stderr in a headless run, a box in a window; the
// run fails either way. Here a file stands where the save's folder should be, and is left as it was.
TEST(StartupRun, FailedSaveIsShownAndFailsTheRun) {
    for (const char* mode : {"--headless", "--windowed"}) {
        SCOPED_TRACE(mode);
        GameFolder folder(std::string("save_fails") + mode);
        std::filesystem::create_directories(std::filesystem::path(folder.SaveFolder()).parent_path());
        folder.Write("user-data/velkaro", "not a folder");
        GameRun run = folder.Run({mode, "--frames", "3"});
        EXPECT_EQ(run.status, 1) << run.stderrText;
        std::string said = "The progress could not be saved to " + folder.SaveFolder() + "/";
        EXPECT_NE(run.stderrText.find(said), std::string::npos) << run.stderrText;
        EXPECT_NE(run.stderrText.find(": Not a directory"), std::string::npos) << run.stderrText;
        bool boxed = run.stderrText.find("Velkaro: " + said) != std::string::npos;
        EXPECT_EQ(boxed, std::string(mode) == "--windowed") << run.stderrText;
        EXPECT_EQ(ReadFile(folder.SaveFolder()), "not a folder");
    }
}

// A run that draws only its screenshots' frames writes the pictures a run drawing every frame writes.
TEST(StartupRun, DrawingOnlyTheScreenshotFramesGivesTheSamePictures) {
    std::string pictures[2];
    for (int only = 0; only < 2; ++only) {
        GameFolder folder(only ? "shots_only" : "shots_all");
        std::vector<std::string> args = {"--headless", "--frames", "200", "--screenshot", "150:title.png"};
        if (only) args.push_back("--draw-shots-only");
        GameRun run = folder.Run(args);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        pictures[only] = ReadFile(folder.Path("title.png"));
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0], pictures[1]);
}

} // namespace
