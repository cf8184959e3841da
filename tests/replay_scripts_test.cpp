// Records and replays through the whole game, headless: a scripted game recorded with --record and
// played back with --replay gives the same trace, frame for frame, as does its automatic record; a
// record edited by hand stops its replay where it parts, with status 1; a replay plays from the
// record's progress and leaves the player's save as it was; records that cannot be played are refused
// with status 2; and a record that cannot be written never stops the game. The same through a real X
// server and real input is in desktop_session_test.cpp.
#include "tests/traced_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// Into a battle, then driving, aiming and firing in it (its first frame is about 1470).
const std::string BATTLE_INPUT = ReadScriptFile("into_battle.script") +
                                 "1600 down W\n1700 mouse 40 -8\n1750 tap LBUTTON\n1760 mouse -7 3\n"
                                 "1900 up W\n1950 tap H\n";
constexpr int BATTLE_FRAMES = 2500;

// A game played from a script and recorded both ways, in a folder of the test's own (ctest runs the
// tests side by side).
struct RecordedGame {
    GameFolder folder;
    GameRun run;

    explicit RecordedGame(const std::string& name) : folder(name) {
        folder.Write("input.txt", BATTLE_INPUT);
        folder.WriteSave(Int32Bytes({5000, 2, 1, 1, 1, 1, 1}));
        folder.RecordAutomatically();
        run = folder.Run({"--headless", "--null-device", "--script", "input.txt", "--frames",
                          std::to_string(BATTLE_FRAMES), "--record", "record.txt", "--trace", "trace.jsonl"});
    }
};

// The record's text with one line replaced.
std::string Edited(std::string text, const std::string& line, const std::string& by) {
    size_t at = text.find("\n" + line + "\n");
    return at == std::string::npos ? std::string() : text.replace(at + 1, line.size(), by);
}

// The game's own messages on stderr (a sanitizer build adds its reports).
int SaidLines(const std::string& stderrText) {
    int lines = 0;
    for (size_t at = 0; (at = stderrText.find("velkaro: ", at)) != std::string::npos; ++at)
        lines += at == 0 || stderrText[at - 1] == '\n';
    return lines;
}

GameRun Replay(const GameFolder& folder, const std::string& record, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--null-device", "--replay", record, "--trace", "trace.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    return folder.Run(args);
}

TEST(Replay, PlaysTheRecordBackToTheSameTraceAndTheAutomaticRecordIsTheSame) {
    const RecordedGame game("replay_recorded");
    ASSERT_EQ(game.run.status, 0) << game.run.stderrText;
    const std::string record = ReadFile(game.folder.Path("record.txt"));
    EXPECT_THAT(record, ::testing::StartsWith("# velkaro record 1\n# made by Velkaro "));
    EXPECT_THAT(record, HasSubstr("\n# fullscreen no\n# language ja\n"));
    EXPECT_THAT(record, HasSubstr("\n# progress data.dat 881300000200000001000000"));
    EXPECT_THAT(record, HasSubstr("\n1700 mouse 40 -8\n"));
    EXPECT_THAT(record, HasSubstr("\n# check 1800 frame="));
    std::vector<std::string> automatic = game.folder.AutomaticRecords();
    ASSERT_EQ(automatic.size(), 1u);
    EXPECT_EQ(ReadFile(automatic[0]), record);

    // Played elsewhere, with no save there: the progress is the record's.
    GameFolder elsewhere("replay_elsewhere");
    elsewhere.Write("record.txt", record);
    GameRun replay = Replay(elsewhere, "record.txt");
    ASSERT_EQ(replay.status, 0) << replay.stderrText;
    std::vector<std::string> recordedTrace = ReadLines(game.folder.Path("trace.jsonl"));
    ASSERT_EQ(recordedTrace.size(), size_t(BATTLE_FRAMES));
    EXPECT_TRUE(ReadLines(elsewhere.Path("trace.jsonl")) == recordedTrace) << "the traces differ";
    EXPECT_TRUE(elsewhere.AutomaticRecords().empty()) << "a replay is not recorded again";

    // --frames ends it early.
    GameRun early = Replay(elsewhere, "record.txt", {"--frames", "100"});
    ASSERT_EQ(early.status, 0) << early.stderrText;
    std::vector<std::string> earlyTrace = ReadLines(elsewhere.Path("trace.jsonl"));
    EXPECT_TRUE(earlyTrace == std::vector<std::string>(recordedTrace.begin(), recordedTrace.begin() + 100));
}

TEST(Replay, ARecordEditedByHandStopsWhereItPartsWithStatusOne) {
    const RecordedGame game("replay_to_edit");
    ASSERT_EQ(game.run.status, 0) << game.run.stderrText;
    GameFolder folder("replay_edited");
    // The drive starts a frame later; the record's checks still say how the game went.
    folder.Write("record.txt", Edited(ReadFile(game.folder.Path("record.txt")), "1600 down W", "1601 down W"));
    GameRun replay = Replay(folder, "record.txt");
    EXPECT_EQ(replay.status, 1);
    EXPECT_THAT(replay.stderrText, HasSubstr("the replay parts from its record by frame 1800 (it still agreed at "
                                             "frame 1200): objects[0]"));
    EXPECT_EQ(ReadLines(folder.Path("trace.jsonl")).size(), 1800u) << "it stops at the check that differed";
}

// What a replay's game buys or wins is the record's game's, not the player's: nothing of the replay
// reaches the player's save, its second weapon's levels or the old save beside the data, and the replay
// plays beside a game that holds the save. One record spends points on a hull level; the other is a
// battle won (the allies sent roaming, then told to escort the player home) whose result adds points.
TEST(Replay, NeitherReadsNorWritesThePlayersSave) {
    struct Case {
        const char* name;
        std::string input;
        int frames;
        std::vector<std::int32_t> start, recordedEnd;
    };
    const Case cases[] = {
        {"replay_purchase", ReadScriptFile("into_development.script") + "790 tap DOWN\n800 tap RETURN\n850 tap RETURN\n",
         900, {1200, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 1, 1, 1, 1}},
        {"replay_victory", ReadScriptFile("into_battle.script") + "1600 tap 3\n34000 tap 4\n43600 tap RETURN\n",
         43700, {100, 1, 1, 1, 1, 1, 1}, {600, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder recorded(std::string(c.name) + "_recorded");
        recorded.Write("input.txt", c.input);
        recorded.WriteSave(Int32Bytes(c.start));
        GameRun run = recorded.Run({"--headless", "--null-device", "--script", "input.txt", "--frames",
                                    std::to_string(c.frames), "--record", "record.txt"});
        ASSERT_EQ(run.status, 0) << run.stderrText;
        ASSERT_EQ(Int32Values(ReadFile(recorded.SavePath())), c.recordedEnd) << "the recorded game's progress";

        GameFolder folder(c.name);
        folder.Write("record.txt", ReadFile(recorded.Path("record.txt")));
        const std::string players = Int32Bytes({777, 3, 3, 3, 3, 3, 3}), second = Int32Bytes({4, 4, 4});
        folder.WriteSave(players);
        std::ofstream(folder.SecondWeaponPath(), std::ios::binary) << second;
        folder.Write("data/data.dat", players); // where older versions kept it
        // A game is playing on that save: it holds the save's lock, which a replay never asks for.
        int lock = open((folder.SaveFolder() + "/data.lock").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
        GameRun replay = Replay(folder, "record.txt");
        close(lock);
        ASSERT_EQ(replay.status, 0) << replay.stderrText;
        std::vector<TraceValue> frames = ParseTrace(ReadLines(folder.Path("trace.jsonl")));
        ASSERT_EQ(frames.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(frames.front().Num("money"), c.start[0]) << "the record's progress, not the player's";
        EXPECT_EQ(frames.back().Num("money"), c.recordedEnd[0]);
        EXPECT_EQ(ReadFile(folder.SavePath()), players);
        EXPECT_EQ(ReadFile(folder.SecondWeaponPath()), second);
        EXPECT_EQ(ReadFile(folder.OldSavePath()), players);
    }
}

TEST(Replay, RefusesRecordsItCannotPlayWithStatusTwo) {
    const std::string made = "# velkaro record 1\n# made by Velkaro 1.0.0\n";
    struct Case {
        const char* name;
        std::string text; // null-free; "" with `missing` for no file at all
        bool missing;
        const char* says;
    };
    const Case cases[] = {
        {"missing", "", true, "cannot read the record"},
        {"empty", "", false, "is empty: it is not a record of a game"},
        {"long_line", made + std::string(1 << 20, '1') + "\n", false, "line 3 is longer than 16384 bytes"},
        {"unknown_format", "# velkaro record 9\n# made by Velkaro 1.0.0\n", false, "a record of format 9"},
        {"later_version", "# velkaro record 1\n# made by Velkaro 99.0.0\n", false,
         "was made by Velkaro 99.0.0, a later version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(std::string("replay_refused_") + c.name);
        if (!c.missing) folder.Write("record.txt", c.text);
        GameRun replay = Replay(folder, "record.txt");
        EXPECT_EQ(replay.status, 2);
        EXPECT_THAT(replay.stderrText, HasSubstr(c.says));
        EXPECT_EQ(SaidLines(replay.stderrText), 1) << replay.stderrText;
        EXPECT_FALSE(std::filesystem::exists(folder.Path("trace.jsonl"))) << "refused before the game began";
    }
}

TEST(Record, OneThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
    GameFolder folder("record_unwritable");
    folder.Write("user-state", "a file where the state folder should be");
    folder.RecordAutomatically();
    GameRun run = folder.Run({"--headless", "--null-device", "--frames", "200", "--trace", "trace.jsonl"});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(ReadLines(folder.Path("trace.jsonl")).size(), 200u);
    EXPECT_THAT(run.stderrText, HasSubstr("this game is not recorded"));
    EXPECT_EQ(SaidLines(run.stderrText), 1) << run.stderrText;

    // One asked for on the command line is a file the run was to make: without it the run fails at once.
    GameRun asked = folder.Run({"--headless", "--frames", "10", "--record", "no/such/folder/record.txt"});
    EXPECT_EQ(asked.status, 2);
    EXPECT_THAT(asked.stderrText, HasSubstr("cannot write the record"));

    // Nor is the player's save ever taken for a record.
    const std::string save = Int32Bytes({4321, 2, 2, 2, 2, 2, 2});
    folder.WriteSave(save);
    GameRun overSave = folder.Run({"--headless", "--frames", "10", "--record", folder.SavePath()});
    EXPECT_EQ(overSave.status, 2);
    EXPECT_THAT(overSave.stderrText, HasSubstr("it is the player's progress"));
    EXPECT_EQ(ReadFile(folder.SavePath()), save);
}

} // namespace
