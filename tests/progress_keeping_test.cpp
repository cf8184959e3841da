// Whole runs of the game that try to lose the player's progress: killed right after a purchase or at
// random moments, ended by the signals a closing terminal or a session sends, started four times at once
// on one save, given a save it may not read, and given links and FIFOs planted at every name the save
// uses. The progress must come out whole every time, and nothing planted may be followed or waited on.
#include "tests/child_process.h"
#include "tests/run_game.h"
#include "tests/trace_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// into_development.script then the hull panel (Down and Enter), whose keys count from frame 829: each
// Enter from 850 on buys one level of the first hull stat while the points last.
std::string HullPurchases(int count) {
    std::string script =
        ReadFile(std::string(VELKARO_SOURCE_DIR) + "/tests/scripts/into_development.script") +
        "790 tap DOWN\n800 tap RETURN\n";
    for (int i = 0; i < count; ++i) script += std::to_string(850 + 10 * i) + " tap RETURN\n";
    return script;
}

// What each hull level of the first stat costs in all: 1200 × (1 + 2 + … + (level − 1)).
std::int32_t SpentUpTo(std::int32_t level) {
    return 1200 * (level - 1) * level / 2;
}

const std::vector<std::int32_t> START = {12000, 1, 1, 1, 1, 1, 1};

// The game of `folder` with its user's folders, as its own child, so that a test can signal it.
ChildOptions GameIn(const GameFolder& folder, std::vector<std::string> args, const std::string& name) {
    ChildOptions game;
    game.argv = {folder.Path("velkaro"), "--lang", "ja"};
    game.argv.insert(game.argv.end(), args.begin(), args.end());
    game.env = IsolatedUserFolders(folder.Root());
    game.folder = folder.Root();
    game.err = folder.Path(name + ".err");
    game.timeoutSeconds = 120;
    return game;
}

TEST(ProgressKeeping, APurchaseIsInTheSaveWhenTheGameIsKilledRightAfterIt) {
    GameFolder folder("keep_purchase_kill");
    folder.WriteSave(Int32Bytes(START));
    folder.Write("input.txt", HullPurchases(1));
    bool killed = false;
    GameRun run = folder.RunStreamingTrace(
        {"--headless", "--null-device", "--script", "input.txt", "--frames", "100000"},
        [&](const std::string& line, pid_t game) {
            // The frame after the purchase is written: the purchase's frame has ended.
            if (!killed && ParseTrace({line})[0].Num("frame") == 851) killed = kill(game, SIGKILL) == 0;
        });
    ASSERT_TRUE(killed);
    EXPECT_EQ(run.status, 128 + SIGKILL);
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), (std::vector<std::int32_t>{10800, 1, 2, 1, 1, 1, 1}));
}

// Closing the terminal the game was started from, Ctrl-C, a session's end, Ctrl-\: the game saves and
// ends as a closed window does. It starts from an older version's save beside the data and no save of
// its own, so only the save at the end can make one.
TEST(ProgressKeeping, StopSignalsSaveAndEndTheGameAsAClosedWindowDoes) {
    const std::vector<std::int32_t> progress = {4321, 2, 3, 4, 5, 6, 7};
    for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT}) {
        SCOPED_TRACE(signal);
        GameFolder folder("keep_signal_" + std::to_string(signal));
        folder.Write("data/data.dat", Int32Bytes(progress));
        bool sent = false;
        std::vector<std::string> lines;
        GameRun run = folder.RunStreamingTrace({"--headless", "--null-device", "--frames", "100000"},
                                               [&](const std::string& line, pid_t game) {
                                                   lines.push_back(line);
                                                   if (!sent && lines.size() == 50)
                                                       sent = kill(game, signal) == 0;
                                               });
        ASSERT_TRUE(sent);
        EXPECT_EQ(run.status, 0) << run.stderrText;
        EXPECT_LT(lines.size(), 100000u);
        EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), progress);
    }
}

// Four copies on one save, started together: the first to claim it plays and buys, the other three
// say the save is taken and end at once, and the save holds the purchase of the one that played.
TEST(ProgressKeeping, OfFourCopiesStartedTogetherOnePlaysAndThreeSayTheSaveIsTaken) {
    GameFolder folder("keep_four_copies");
    folder.WriteSave(Int32Bytes(START));
    folder.Write("input.txt", HullPurchases(1));
    std::vector<Child> copies;
    for (int i = 0; i < 4; ++i)
        copies.push_back(
            StartChild(GameIn(folder,
                              {"--headless", "--null-device", "--script", "input.txt", "--frames", "20000",
                               "--trace", "trace" + std::to_string(i) + ".jsonl"},
                              "copy" + std::to_string(i))));
    int played = 0, refused = 0;
    for (int i = 0; i < 4; ++i) {
        int status = copies[i].Wait();
        std::string said = ReadFile(folder.Path("copy" + std::to_string(i) + ".err"));
        if (status == 0) {
            ++played;
        } else {
            ++refused;
            EXPECT_EQ(status, 1) << said;
            EXPECT_NE(said.find("Velkaro is already running"), std::string::npos) << said;
            EXPECT_NE(said.find(folder.SavePath()), std::string::npos) << "says where the save is\n" << said;
        }
    }
    EXPECT_EQ(played, 1);
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(Int32Values(ReadFile(folder.SavePath())), (std::vector<std::int32_t>{10800, 1, 2, 1, 1, 1, 1}));
}

// A save the game may not read (as an unprivileged user when the tests run as root, whom no file mode
// stops) is said, with where it is, and never written over: its bytes and its mode stay.
TEST(ProgressKeeping, ASaveThatCannotBeReadIsSaidAndNeverWrittenOver) {
    GameFolder folder("keep_unreadable");
    const std::string save = Int32Bytes({5000, 2, 5, 3, 6, 4, 7});
    folder.WriteSave(save);
    ASSERT_EQ(chmod(folder.SavePath().c_str(), 0), 0);
    // The unprivileged player still owns the folders: the run may write its trace and the lock.
    for (const std::string& open : {folder.Root(), folder.Path("user-data"), folder.SaveFolder()})
        fs::permissions(open, fs::perms::all);
    ChildOptions game = GameIn(
        folder, {"--headless", "--null-device", "--frames", "30", "--trace", "trace.jsonl"}, "unreadable");
    game.asNobody = true;
    int status = StartChild(game).Wait();
    std::string said = ReadFile(folder.Path("unreadable.err"));
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("The saved progress in " + folder.SavePath() + " cannot be read: Permission denied"),
              std::string::npos)
        << said;
    std::vector<TraceValue> frames = ParseTrace(ReadLines(folder.Path("trace.jsonl")));
    ASSERT_EQ(frames.size(), 30u) << said;
    EXPECT_EQ(frames.back().Int("money"), 0) << "played from the defaults";
    struct stat info {};
    ASSERT_EQ(stat(folder.SavePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0u);
    chmod(folder.SavePath().c_str(), 0600);
    EXPECT_EQ(ReadFile(folder.SavePath()), save);
}

// At each name the save uses, a link to a file elsewhere (or, for a temporary, to the save itself) or a
// FIFO: the run ends by itself, nothing is written through the link, and what was planted stays.
// Planted at the save or the second weapon's file, the game refuses to save over it; planted at the
// lock it plays and saves without the lock; at the names older versions used for a temporary it never
// looks.
TEST(ProgressKeeping, LinksAndFifosPlantedAtTheSavesNamesAreNeitherFollowedNorWaitedOn) {
    enum Kind { LINK_ELSEWHERE, LINK_TO_SAVE, FIFO };
    struct Case {
        const char* name;
        Kind kind;
        bool refused;
    };
    const Case cases[] = {
        {"data.dat", LINK_ELSEWHERE, true},
        {"data.dat", FIFO, true},
        {"second-weapon.dat", LINK_ELSEWHERE, true},
        {"second-weapon.dat", FIFO, true},
        {"data.lock", LINK_ELSEWHERE, false},
        {"data.lock", FIFO, false},
        {"data.dat.tmp", LINK_ELSEWHERE, false},
        {"data.dat.tmp", LINK_TO_SAVE, false},
        {"data.dat.tmp", FIFO, false},
        {"second-weapon.dat.tmp", FIFO, false},
    };
    const std::string save = Int32Bytes({5000, 2, 5, 3, 6, 4, 7}), second = Int32Bytes({4, 1, 1});
    const std::string victimBytes = "someone else's file\n";
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.kind == FIFO ? " as a FIFO" : " as a link"));
        GameFolder folder("keep_planted_" + std::to_string(index++));
        folder.WriteSave(save);
        folder.Write("user-data/velkaro/second-weapon.dat", second);
        const std::string victim = folder.Path("victim.txt"), planted = folder.SaveFolder() + "/" + c.name;
        folder.Write("victim.txt", victimBytes);
        fs::remove(planted);
        if (c.kind == FIFO)
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        else
            fs::create_symlink(c.kind == LINK_TO_SAVE ? folder.SavePath() : victim, planted);

        GameRun run =
            folder.Run({"--headless", "--null-device", "--frames", "3", "--trace", "trace.jsonl"}, 60);
        EXPECT_EQ(run.status, c.refused ? 1 : 0) << run.stderrText;
        if (c.refused) {
            EXPECT_NE(run.stderrText.find(c.kind == FIFO ? "is not a regular file" : "is a symbolic link"),
                      std::string::npos)
                << run.stderrText;
        }
        EXPECT_EQ(ReadFile(victim), victimBytes);
        fs::file_status status = fs::symlink_status(planted);
        EXPECT_EQ(status.type(), c.kind == FIFO ? fs::file_type::fifo : fs::file_type::symlink);
        if (std::string(c.name) != "data.dat") {
            EXPECT_EQ(ReadFile(folder.SavePath()), save);
        }
        if (std::string(c.name) != "second-weapon.dat") {
            EXPECT_EQ(ReadFile(folder.SecondWeaponPath()), second);
        }
    }
}

// Real runs killed with SIGKILL at random moments while they buy level after level: whatever moment it
// hits, the save is whole, and its points and levels agree (every level in it paid for, nothing paid
// for that is not in it). The saves' own steps are killed one by one in the save file's tests; these
// runs show the game's way of saving as a whole.
TEST(ProgressKeeping, RunsKilledAtRandomMomentsWhileBuyingLeaveAWholeSave) {
    std::mt19937 random(4012027);
    std::uniform_int_distribution<int> frame(845, 895), microseconds(0, 2000);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        GameFolder folder("keep_random_kill");
        folder.WriteSave(Int32Bytes(START));
        folder.Write("input.txt", HullPurchases(4));
        const int killAt = frame(random);
        const int pause = microseconds(random);
        bool killed = false;
        int frames = 0;
        folder.RunStreamingTrace(
            {"--headless", "--null-device", "--script", "input.txt", "--frames", "100000"},
            [&](const std::string&, pid_t game) {
                if (killed || ++frames < killAt) return;
                usleep(static_cast<useconds_t>(pause));
                killed = kill(game, SIGKILL) == 0;
            });
        ASSERT_TRUE(killed);
        std::vector<std::int32_t> kept = Int32Values(ReadFile(folder.SavePath()));
        ASSERT_EQ(kept.size(), 7u);
        EXPECT_EQ(kept[0] + SpentUpTo(kept[2]), START[0]) << "points " << kept[0] << ", level " << kept[2];
        EXPECT_EQ(std::vector<std::int32_t>(kept.begin() + 3, kept.end()),
                  std::vector<std::int32_t>(START.begin() + 3, START.end()));
        EXPECT_EQ(kept[1], 1);
    }
}

} // namespace
