// The pieces of records and replays: the state's parts and their check lines, the record's header and
// its refusals, the folder of automatic records, the recorder's lines, and where the state folder is.
// Whole records played back through the game are in replay_scripts_test.cpp.
#include "platform/files/user_folder.h"
#include "platform/harness/internal/input_recorder.h"
#include "platform/harness/internal/record_folder.h"
#include "platform/harness/internal/record_format.h"
#include "platform/harness/internal/state_check.h"
#include "platform/window/input.h"
#include "tests/run_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drops the hashes, so that tests can state how a state is split without knowing any hash value.
std::vector<std::string> Names(const std::vector<StatePart>& parts) {
    std::vector<std::string> names;
    for (const StatePart& part : parts) names.push_back(part.name);
    return names;
}

// A folder of the test's own, emptied first.
fs::path TestFolder(const std::string& name) {
    // The process id keeps test processes running side by side out of each other's folders. Ids
    // come round again, so a folder left by an earlier process is removed first.
    fs::path folder = fs::path(::testing::TempDir()) / ("record_test_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(StateCheck, EachFieldIsAPartAndEachObjectOfAListIsOne) {
    // Commas and brackets inside strings and nested values do not split anything.
    const std::string state =
        R"({"frame":3,"name":"a,}b\"]","objects":[{"x":1,"e":{"f":2}},{"x":[2,3]}],"weapon":[1,2,3]})";
    std::vector<StatePart> parts = StatePartsOf(state);
    // Only the list of objects is split by index; the list of plain numbers, "weapon", stays one
    // part.
    EXPECT_THAT(Names(parts), ElementsAre("frame", "name", "objects[0]", "objects[1]", "weapon"));

    std::string moved = state;
    // The bracket in front makes the match unique: "weapon" holds 2,3] as well, but after a 1. The
    // new text has the same five characters in length, so only a nested value changes.
    moved.replace(moved.find("[2,3]"), 5, "[2,4]");
    EXPECT_THAT(DifferingParts(parts, StatePartsOf(moved)), ElementsAre("objects[1]"));
    std::string fewer = R"({"frame":3,"name":"a,}b\"]","objects":[{"x":1,"e":{"f":2}}],"weapon":[1,2,3]})";
    // A part that only one of the two states has counts as differing, so a vanished object is
    // reported by its index.
    EXPECT_THAT(DifferingParts(parts, StatePartsOf(fewer)), ElementsAre("objects[1]"));
    // Text that is no object is not refused but becomes a single part named "state", so it can
    // still be compared.
    EXPECT_THAT(Names(StatePartsOf("not an object")), ElementsAre("state"));
}

TEST(StateCheck, CheckLinesReadBackAndDamagedOnesAreRefused) {
    const std::vector<StatePart> parts = StatePartsOf(R"({"frame":600,"objects":[{"x":1}],"money":5})");
    int frame = 0;
    std::vector<StatePart> read;
    ASSERT_TRUE(ParseCheckLine(CheckLine(600, parts), &frame, &read));
    EXPECT_EQ(frame, 600);
    EXPECT_EQ(read, parts);
    // Each line breaks one rule: at least one part, a numeric frame above 0, exactly eight hex
    // digits, a name before the equals sign, and single spaces between the fields.
    for (const char* bad : {"# check", "# check 600", "# check x frame=01234567", "# check 600 frame=0123456",
                            "# check 600 frame=0123456g", "# check 600 =01234567", "# check 0 frame=01234567",
                            "# check 600  frame=01234567"})
        EXPECT_FALSE(ParseCheckLine(bad, &frame, &read)) << bad;
}

TEST(RecordFormat, TheHeaderReadsBackWithTheInputAndTheChecks) {
    RecordStart start;
    start.fullScreen = true;
    start.language = "en";
    start.settings = {{"mouse.sensitivity", "1.5"}, {"mouse.invert", "true"}};
    // The length is given because the bytes contain zeros, at the first of which a plain C string
    // would end. The second file is empty and must come back as an empty file, not as a missing
    // one.
    start.progress = {{"data.dat", std::string("\x10\x27\0\0\x01\0\0\0\xff", 9)}, {"second.dat", ""}};
    const std::string text = RecordHeader(start, "Velkaro 1.0.0") + "1 down RETURN\n" + "5 mouse -3 2\n" +
                             CheckLine(600, {{"frame", 0x1234abcd}}) + "\n" + "700 up RETURN\n" + "701 close\n";
    Record record;
    std::string error;
    ASSERT_TRUE(ParseRecord(text, "r.txt", "Velkaro 1.0.0", &record, &error)) << error;
    EXPECT_EQ(record.madeBy, "Velkaro 1.0.0");
    EXPECT_EQ(record.start, start);
    // The two keys, the motion and the close are events; the check line goes into its own list.
    ASSERT_EQ(record.events.size(), 4u);
    EXPECT_EQ(record.events[1].dx, -3);
    ASSERT_EQ(record.checks.size(), 1u);
    EXPECT_EQ(record.checks[0].frame, 600);
    EXPECT_EQ(record.checks[0].parts[0].hash, 0x1234abcdu);
    // The last frame comes from the close line, the latest line of the record.
    EXPECT_EQ(record.lastFrame, 701);

    // A game that never closed (it was killed) ends with its last line, a check as well as an event.
    const std::string killed = RecordHeader(start, "Velkaro 0.9") + "5 down W\n" + CheckLine(1200, {{"f", 1}});
    ASSERT_TRUE(ParseRecord(killed, "r.txt", "Velkaro 1.0.0", &record, &error)) << error;
    EXPECT_EQ(record.lastFrame, 1200) << "an earlier version's record is read";
}

TEST(RecordFormat, RefusesWhatIsNotARecordThisVersionCanPlay) {
    const std::string made = "# velkaro record 1\n# made by Velkaro 1.0.0\n";
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"", "is empty"},
        {"1 tap RETURN\n", "does not start with '# velkaro record'"},
        {"# velkaro record 2\n# made by Velkaro 1.0.0\n", "format 2, which Velkaro 1.0.0 does not know"},
        {"# velkaro record one\n", "damaged format line"},
        {"# velkaro record 1\n# made by Velkaro 1.0.1\n", "a later version than this Velkaro 1.0.0"},
        {"# velkaro record 1\n# made by Velkaro 2\n", "a later version"},
        {"# velkaro record 1\n# made by Other 1.0\n", "not by a version of this game"},
        {"# velkaro record 1\n1 tap RETURN\n", "no '# made by' line"},
        {made + std::string(MAX_RECORD_LINE + 1, 'x') + "\n", "line 3 is longer than 16384 bytes"},
        {made + "# progress ../data.dat 00\n", "line 3: '# progress'"},
        {made + "# progress data.dat 0g\n", "line 3: '# progress'"},
        {made + "# fullscreen maybe\n", "line 3: '# fullscreen'"},
        {made + "# setting mouse.invert\n", "line 3: '# setting'"},
        {made + "# setting mouse.invert yes\r\r\n", "line 3: '# setting'"},
        {made + "# language ../x\n", "line 3: '# language'"},
        {made + "# check 600 frame\n", "line 3: a damaged '# check' line"},
        {made + "5 jump\n", "r.txt:3: unknown verb 'jump'"},
    };
    for (const Case& c : cases) {
        // A fresh record and error for each case, so a message from the case before cannot satisfy
        // the check.
        Record record;
        std::string error;
        // The version given here is the one records are measured against: 1.0.1 and 2 are later
        // and refused, while the test above has 0.9 accepted.
        EXPECT_FALSE(ParseRecord(c.text, "r.txt", "Velkaro 1.0.0", &record, &error)) << c.says;
        EXPECT_THAT(error, HasSubstr(c.says));
    }
}

TEST(RecordFolder, NamesRecordsByTheSecondTheyStartedAndKeepsTheNewestTwenty) {
    // Neither "state" nor "replays" exists yet, so creating the first record has to make both.
    const fs::path folder = TestFolder("folder") / "state" / "replays";
    const std::time_t now = 1'000'000'000; // 2001, before every stamp below
    std::string first, second, error;
    // The result is an open file descriptor, negative on failure, and the caller has to close it.
    int a = CreateAutomaticRecord(folder.string(), now, &first, &error);
    int b = CreateAutomaticRecord(folder.string(), now, &second, &error);
    ASSERT_GE(a, 0) << error;
    ASSERT_GE(b, 0) << error;
    close(a);
    close(b);
    std::tm when{};
    // The stamp in a name is local time, so the expected names are built from the same conversion
    // and hold in any time zone.
    localtime_r(&now, &when);
    EXPECT_EQ(fs::path(first).filename(), AutomaticRecordName(when, 1));
    EXPECT_EQ(fs::path(second).filename(), AutomaticRecordName(when, 2)) << "a second game of that second";
    EXPECT_THAT(AutomaticRecordName(when, 2), ::testing::MatchesRegex("velkaro-[0-9]{8}-[0-9]{6}-2\\.txt"));
    // The folder is open to its owner alone, mode 0700.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // The newest are the latest stamps, and of one second the highest sequence; nothing but records goes.
    for (int day = 12; day <= 30; ++day)
        std::ofstream(folder / ("velkaro-202701" + std::to_string(day) + "-120000.txt")) << "r";
    // Names that come close to a record's but do not match its pattern: they must neither be
    // deleted nor count towards the twenty.
    for (const char* other : {"velkaro-20270101-120000.txt.bak", "notes.txt", "velkaro-2027-01.txt"})
        std::ofstream(folder / other) << "mine";
    PruneAutomaticRecords(folder.string(), KEPT_RECORDS);
    std::vector<std::string> kept = AutomaticRecords(folder.string());
    ASSERT_EQ(kept.size(), KEPT_RECORDS);
    // The list runs from oldest to newest, so its front is the oldest record that survived.
    EXPECT_EQ(kept.front(), fs::path(second).filename()) << "of one second the first is the older";
    EXPECT_FALSE(fs::exists(first));
    for (const char* other : {"velkaro-20270101-120000.txt.bak", "notes.txt", "velkaro-2027-01.txt"})
        EXPECT_TRUE(fs::exists(folder / other)) << other;
}

// The recorder writes into a file read back here.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the path, so each test of this fixture writes in its
        // own folder.
        path_ = (TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) / "r.txt").string();
    }
    int OpenFile() const { return open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); }
    std::string Written() const { return ReadFile(path_); }

    std::string path_;
};

TEST_F(Recorder, WritesTheHeaderFirstAndAFramesMotionAsOneLine) {
    InputRecorder recorder(OpenFile(), path_);
    recorder.Key(1, VK_RETURN, true); // taken before the header is known
    recorder.Begin("# header\n");
    // The motions of a frame are added up: 5 + 3 = 8 and -2 + 2 = 0 give the single line "1 mouse
    // 8 0". It is written when the frame finishes, hence after the W that was pressed later than
    // the motion.
    recorder.CursorMoved(1, 5, -2);
    recorder.CursorMoved(1, 3, 2);
    recorder.Key(1, 'W', true);
    recorder.Key(1, 0x71, true); // a key the game never reads (F2)
    recorder.FrameFinished(1, nullptr);
    recorder.CursorMoved(2, 4, 4);
    recorder.CursorMoved(2, -4, -4); // back where it was: nothing to replay
    recorder.FrameFinished(2, nullptr);
    recorder.Key(3, 'W', false);
    // The key taken early was held back until Begin, so the header still comes first. Both are in
    // the file at once, while the lines of frames 1 to 3 still wait.
    EXPECT_EQ(Written(), "# header\n1 down RETURN\n") << "buffered until a second of frames has passed";
    const std::string state = R"({"frame":600})";
    // With a state given, the finished frame adds a check line, which stands after the waiting
    // events.
    recorder.FrameFinished(600, &state);
    // Ending writes the close line and everything still buffered, so the file is complete
    // afterwards.
    ASSERT_TRUE(recorder.End(601));
    EXPECT_EQ(Written(), "# header\n1 down RETURN\n1 down W\n1 mouse 8 0\n3 up W\n" +
                             CheckLine(600, StatePartsOf(state)) + "\n601 close\n");
}

TEST_F(Recorder, AFileThatCannotBeWrittenIsSaidOnceAndTheRecorderStops) {
    // On Linux this device opens normally and fails each write with "No space left on device", so
    // the error appears only once the recorder writes.
    InputRecorder recorder(open("/dev/full", O_WRONLY), "/dev/full");
    ::testing::internal::CaptureStderr();
    recorder.Begin("# header\n");
    // 300 frames, each with a key event, give the recorder many chances to fail again; the exact
    // comparison below allows the message only once.
    for (int frame = 1; frame <= 300; ++frame) {
        recorder.Key(frame, 'W', frame % 2 == 1);
        recorder.FrameFinished(frame, nullptr);
    }
    // The failure is remembered to the end, so the caller learns from the result that the record
    // is not whole.
    EXPECT_FALSE(recorder.End(301));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "velkaro: cannot write the record /dev/full: No space left on device; the game goes on without "
                    "it\n");
}

// HOME's .local/state unless XDG_STATE_HOME names an absolute folder.
TEST(UserStateFolder, AnEmptyOrRelativeXdgValueCountsAsUnset) {
    struct Case {
        const char* home;
        const char* state; // null: unset
        const char* folder;
    };
    // A relative value such as "state" is passed over in favour of HOME, and the result ends in
    // one slash whether or not the variable does.
    const Case cases[] = {
        {"/home/p", nullptr, "/home/p/.local/state/velkaro/"},
        {"/home/p", "", "/home/p/.local/state/velkaro/"},
        {"/home/p", "state", "/home/p/.local/state/velkaro/"},
        {"/home/p", "/var/s/", "/var/s/velkaro/"},
        {"/home/p", "/var/s", "/var/s/velkaro/"},
    };
    // Copied into strings because the setenv calls below may invalidate what getenv returned; the
    // test for null is needed because a string cannot be built from a null pointer.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string savedState = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    for (const Case& c : cases) {
        setenv("HOME", c.home, 1);
        // An unset variable and an empty one are separate cases, so null removes the variable
        // instead of setting it.
        c.state ? setenv("XDG_STATE_HOME", c.state, 1) : unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(UserStateFolder(), c.folder) << (c.state ? c.state : "(unset)");
    }
    setenv("HOME", savedHome.c_str(), 1);
    // If the variable was unset before, it is now empty, which UserStateFolder treats alike, as
    // the second case shows.
    setenv("XDG_STATE_HOME", savedState.c_str(), 1);
}

} // namespace
