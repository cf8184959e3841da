// The installed game: what `cmake --install` lays out under a prefix, the desktop files checked with the
// desktop's own tools, and the installed game run from a prefix it cannot write to, which keeps the
// player's progress in the user's data folder and reads it back from there.
#include "tests/child_process.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

#include <stb/stb_image.h>
#include <sys/stat.h>

#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Installs the build into a temporary prefix for each test and examines the result from outside,
// through files, exit codes and printed text. The first tests check the layout and hand the
// desktop entry, the metainfo and the manual page to their own tools, skipping where a tool is
// absent. The last test runs the installed game twice from a read-only prefix and follows the
// player's money through the trace and the save files. The prefix must be made writable again
// before it is changed or removed.
const char* const APP_ID = "org.velkaro.Velkaro";

// A fresh installation of the build under the system's temporary folder, which every user can reach (the
// game is run as another user when the tests run as root), removed afterwards.
class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velkaro_install_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        prefix_ = root_ / "prefix";
        if (fs::path(VELKARO_INSTALL_DATADIR).is_absolute() || fs::path(VELKARO_INSTALL_BINDIR).is_absolute())
            GTEST_SKIP() << "an install folder outside the prefix would be written";
        CommandResult install =
            RunCommand(ShellQuoted(VELKARO_CMAKE_COMMAND) + " --install " + ShellQuoted(VELKARO_BINARY_DIR) +
                       " --prefix " + ShellQuoted(prefix_.string()));
        ASSERT_EQ(install.status, 0) << install.output;
    }

    void TearDown() override {
        if (fs::exists(prefix_)) SetPrefixWritable(true);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path Installed(const std::string& relative) const { return prefix_ / relative; }
    // The installed layout as the build was configured (Debian's games go elsewhere than bin/ and
    // share/velkaro/): the program, a file of its data folder, and one of the desktop's folders.
    fs::path Program() const { return prefix_ / VELKARO_INSTALL_BINDIR / "velkaro"; }
    fs::path Data(const std::string& relative) const { return prefix_ / VELKARO_INSTALL_DATADIR / relative; }
    fs::path Shared(const std::string& relative) const {
        return prefix_ / VELKARO_INSTALL_DATAROOTDIR / relative;
    }

    // Write permission is taken from everyone but given back to the owner only, which is enough to
    // change and remove the files.
    void SetPrefixWritable(bool writable) const {
        CommandResult r = RunCommand("chmod -R " + std::string(writable ? "u+w" : "a-w") + " " +
                                     ShellQuoted(prefix_.string()));
        ASSERT_EQ(r.status, 0) << r.output;
    }

    fs::path root_, prefix_;
};

// stbi_info reads the picture's dimensions without decoding its pixels and returns 0 for a file it
// cannot read. The icons are square, so one size covers both sides.
bool PngOfSize(const fs::path& file, int size) {
    int w = 0, h = 0, channels = 0;
    return stbi_info(file.c_str(), &w, &h, &channels) && w == size && h == size;
}

TEST_F(InstalledGame, LaysOutTheGameItsDataAndWhatTheDesktopNeeds) {
    EXPECT_EQ(access(Program().c_str(), X_OK), 0);
    EXPECT_TRUE(fs::is_regular_file(Data("data/image/Title/titlebase.png")));
    EXPECT_TRUE(PngOfSize(Data("data/icon.png"), 64)) << "the window's icon";
    EXPECT_FALSE(fs::exists(Data("data/.generated")));
    for (std::string file : {std::string("applications/") + APP_ID + ".desktop",
                             std::string("metainfo/") + APP_ID + ".metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(Shared(file))) << file;
    for (std::string file : {std::string(VELKARO_INSTALL_MANDIR) + "/man6/velkaro.6",
                             std::string(VELKARO_INSTALL_DOCDIR) + "/LICENSE"})
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
    CommandResult version = RunCommand(ShellQuoted(Program().string()) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "Velkaro " VELKARO_VERSION "\n");
}

// What the desktop entry and the metainfo call the icon is the application's id, and the theme has it at
// every size and as a scalable picture; nothing is left under another name.
TEST_F(InstalledGame, IconsAreFoundByTheApplicationsId) {
    const std::string desktop = ReadFile(Shared(std::string("applications/") + APP_ID + ".desktop").string());
    const std::string metainfo =
        ReadFile(Shared(std::string("metainfo/") + APP_ID + ".metainfo.xml").string());
    EXPECT_NE(desktop.find(std::string("\nIcon=") + APP_ID + "\n"), std::string::npos) << desktop;
    EXPECT_NE(metainfo.find(std::string("<icon type=\"stock\">") + APP_ID + "</icon>"), std::string::npos);
    const fs::path theme = Shared("icons/hicolor");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(PngOfSize(theme / folder / "apps" / (std::string(APP_ID) + ".png"), size)) << folder;
    }
    const std::string svg = ReadFile((theme / "scalable/apps" / (std::string(APP_ID) + ".svg")).string());
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << svg.substr(0, 200);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(theme)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(entry.path().stem().string(), APP_ID) << entry.path();
    }
    EXPECT_EQ(files, 9);
}

TEST_F(InstalledGame, DesktopEntryValidates) {
    if (!HaveTool("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    std::string entry = Shared(std::string("applications/") + APP_ID + ".desktop").string();
    CommandResult r = RunCommand("desktop-file-validate " + ShellQuoted(entry));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "no hints either";
}

// Pedantic, with one hint left: the id has capitals, as the desktop entry's file name and the windows'
// class have had from the start.
TEST_F(InstalledGame, MetainfoValidates) {
    if (!HaveTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    std::string metainfo = Shared(std::string("metainfo/") + APP_ID + ".metainfo.xml").string();
    CommandResult r = RunCommand("appstreamcli validate --pedantic --no-net " + ShellQuoted(metainfo));
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 2 && line[1] == ':' && std::string("IWEP").find(line[0]) != std::string::npos) {
            EXPECT_NE(line.find("cid-contains-uppercase-letter"), std::string::npos) << r.output;
        }
    }
}

// Each screenshot the metainfo names is in the source tree's docs/screenshots/, which the project
// publishes at the metainfo's address.
TEST_F(InstalledGame, MetainfoScreenshotsAreInTheTree) {
    const std::string metainfo =
        ReadFile(Shared(std::string("metainfo/") + APP_ID + ".metainfo.xml").string());
    const std::string open = "<image type=\"source\" width=\"640\" height=\"480\">", close = "</image>";
    int shots = 0;
    for (std::size_t at = metainfo.find(open); at != std::string::npos;
         at = metainfo.find(open, at + 1), ++shots) {
        const std::size_t end = metainfo.find(close, at);
        ASSERT_NE(end, std::string::npos) << metainfo;
        const std::string url = metainfo.substr(at + open.size(), end - at - open.size());
        const fs::path shot =
            fs::path(VELKARO_SOURCE_DIR) / "docs/screenshots" / url.substr(url.rfind('/') + 1);
        int w = 0, h = 0, channels = 0;
        EXPECT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels) && w == 640 && h == 480) << shot;
    }
    EXPECT_GE(shots, 3) << metainfo;
}

TEST_F(InstalledGame, ManualPageRendersWithoutWarnings) {
    if (!HaveTool("man")) GTEST_SKIP() << "man is not installed";
    std::string page = Installed(std::string(VELKARO_INSTALL_MANDIR) + "/man6/velkaro.6").string();
    CommandResult r = RunCommand("MANWIDTH=80 man --warnings -l " + ShellQuoted(page));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("velkaro - single-player 3D tank battle"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--version"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
}

// Run 1 finds the only save in the read-only data folder and must keep the progress in the user's data
// folder; run 2 finds a different save in the data folder and must still read the user's one.
TEST_F(InstalledGame, ReadOnlyPrefixKeepsTheSaveInTheUserDataFolderAndReadsItBack) {
    const fs::path home = root_ / "home";
    const fs::path userData = home / "share";
    const fs::path userSave = userData / "velkaro/data.dat";
    fs::create_directories(home);
    fs::permissions(home, fs::perms::all); // the game may run as nobody
    const fs::path shippedSave = Data("data/data.dat");
    const std::vector<std::int32_t> progress = {4321, 2, 3, 4, 5, 6, 7};
    std::ofstream(shippedSave, std::ios::binary) << Int32Bytes(progress);
    SetPrefixWritable(false);
    if (!RunningAsRoot()) {
        ASSERT_NE(access(Data("data").c_str(), W_OK), 0) << "the prefix is read-only";
    }

    auto run = [&](const std::string& name) {
        fs::path trace = home / (name + ".jsonl"), err = home / (name + ".err");
        ChildOptions game;
        game.argv = {Program().string(), "--lang", "ja", "--headless", "--no-record", "--frames", "300",
                     "--trace", trace.string()};
        game.env = {"HOME=" + home.string(), "XDG_DATA_HOME=" + userData.string(),
                    "XDG_CACHE_HOME=" + (home / "cache").string(), "XDG_STATE_HOME=" + (home / "state").string()};
        game.folder = home.string();
        game.err = err.string();
        game.asNobody = true;
        int status = StartChild(game).Wait();
        std::vector<TraceValue> frames = ParseTrace(ReadLines(trace.string()));
        EXPECT_EQ(status, 0) << ReadFile(err.string());
        EXPECT_EQ(frames.size(), 300u);
        EXPECT_EQ(ReadFile(err.string()).find("could not be saved"), std::string::npos)
            << ReadFile(err.string());
        return frames.empty() ? -1.0 : frames.back().At("money").number;
    };

    EXPECT_EQ(run("first"), 4321) << "the data folder's save is read while the user has none";
    EXPECT_EQ(ReadFile(userSave.string()), Int32Bytes(progress)) << "28 bytes in the user's data folder";

    SetPrefixWritable(true);
    std::ofstream(shippedSave, std::ios::binary | std::ios::trunc) << Int32Bytes({1, 1, 1, 1, 1, 1, 1});
    SetPrefixWritable(false);
    EXPECT_EQ(run("second"), 4321) << "the user's save is read in preference";
    EXPECT_EQ(ReadFile(userSave.string()), Int32Bytes(progress));
    EXPECT_EQ(ReadFile(shippedSave.string()), Int32Bytes({1, 1, 1, 1, 1, 1, 1})) << "never written";
}

} // namespace
