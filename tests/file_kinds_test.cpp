// The game's readers of outside files met with what is not a plain file, through the real file system
// and the real game: a FIFO (which would wait for a writer for ever), a device that never ends, a link
// to one, and a file that grows while it is read. Each is refused with one message naming it, and the
// game goes on as it does without the file.
#include "tests/run_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/files/regular_file.h"

namespace {

namespace fs = std::filesystem;

// The test's folder links the build's data folders whole; the folders down to `relative` become real
// ones holding links to what they held, so that the file itself can be replaced without touching the
// build's data.
void OwnFoldersDownTo(const GameFolder& folder, const std::string& relative) {
    fs::path at = folder.Path("data");
    fs::path rest = fs::path(relative).parent_path();
    for (const fs::path& part : rest) {
        at /= part;
        if (!fs::is_symlink(at)) continue;
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        fs::create_directory(at);
        for (const auto& entry : fs::directory_iterator(target)) fs::create_symlink(entry.path(), at / entry.path().filename());
    }
}

enum class Kind { FIFO, DEVICE, LINK_TO_DEVICE };

const char* KindName(Kind kind) {
    return kind == Kind::FIFO ? "fifo" : kind == Kind::DEVICE ? "device" : "link";
}

// Puts a thing of `kind` where data/`relative` was.
void PlaceAt(const GameFolder& folder, const std::string& relative, Kind kind) {
    OwnFoldersDownTo(folder, relative);
    const std::string path = folder.Path("data/" + relative);
    fs::remove(path);
    if (kind == Kind::FIFO) {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
    } else if (kind == Kind::DEVICE) {
        ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)), 0) << path << " (as /dev/zero)";
    } else {
        fs::create_symlink("/dev/zero", path);
    }
}

TEST(FileKinds, EveryReaderRefusesWhatIsNotAPlainFileAndTheGameGoesOn) {
    const char* files[] = {"xfile/Model/Tanks/tank_body.x", "sound/SE/exprosive.wav",
                           "image/Title/titlebase.png"};
    for (const char* file : files) {
        for (Kind kind : {Kind::FIFO, Kind::DEVICE, Kind::LINK_TO_DEVICE}) {
            SCOPED_TRACE(std::string(file) + " as a " + KindName(kind));
            GameFolder folder(std::string("file_kind_") + KindName(kind) + "_" + fs::path(file).filename().string());
            PlaceAt(folder, file, kind);
            if (HasFatalFailure()) return;
            GameRun run = folder.Run({"--headless", "--null-device", "--frames", "5"}, 120);
            EXPECT_EQ(run.status, 0) << run.stderrText;
            // One line names the file and says why.
            std::vector<std::string> naming;
            std::istringstream lines(run.stderrText);
            for (std::string line; std::getline(lines, line);)
                if (line.find(fs::path(file).filename().string()) != std::string::npos) naming.push_back(line);
            ASSERT_EQ(naming.size(), 1u) << run.stderrText;
            EXPECT_NE(naming[0].find("not a regular file"), std::string::npos) << naming[0];
        }
    }
}

// The script is the tester's: one that is no plain file ends the run at once, before the first frame.
TEST(FileKinds, AScriptThatIsNoPlainFileEndsTheRunWithStatusTwo) {
    GameFolder folder("file_kind_script");
    ASSERT_EQ(mkfifo(folder.Path("input.fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder.Path("input.link"));
    for (const char* script : {"input.fifo", "/dev/zero", "input.link"}) {
        SCOPED_TRACE(script);
        GameRun run = folder.Run({"--headless", "--null-device", "--frames", "5", "--script", script}, 120);
        EXPECT_EQ(run.status, 2) << run.stderrText;
        EXPECT_NE(run.stderrText.find(std::string(script) + ": cannot read the script: not a regular file"),
                  std::string::npos)
            << run.stderrText;
    }
}

// A file that grows past its kind's limit while it is read is refused, not followed for ever; one that
// grows within it is read to its end.
TEST(FileKinds, AFileThatGrowsWhileReadIsReadOnlyWithinItsLimit) {
    const fs::path path = fs::temp_directory_path() / ("velkaro_growing_" + std::to_string(getpid()));
    std::ofstream(path, std::ios::binary) << std::string(100, 'a');
    for (std::size_t grown : {std::size_t{50}, std::size_t{5000}}) {
        SCOPED_TRACE(grown);
        RegularFile file;
        std::string bytes, error;
        ASSERT_TRUE(file.Open(path.string(), 1000, &error)) << error;
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(grown, 'b');
        const bool read = file.ReadAll(&bytes, &error);
        if (grown < 900) {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(bytes.size(), 100 + grown);
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find("grew past 1000 bytes"), std::string::npos) << error;
            EXPECT_TRUE(bytes.empty());
        }
    }
    std::string bytes, error;
    EXPECT_FALSE(ReadRegularFile(path.string(), 1000, &bytes, &error)) << "now larger than the limit";
    EXPECT_NE(error.find("larger than 1000 bytes"), std::string::npos) << error;
    fs::remove(path);
}

}  // namespace
