// The save file: its byte layout and the second weapon's file beside it, a save failing or killed at
// each of its steps and at random moments, values out of range, short and missing files, and a save that
// cannot be written. Each test works in a folder of its own.
#include "app/save_file.h"

#include "platform/files/durable_file.h"

#include "tests/run_game.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("velkaro_save_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Set({0, 1, 1, 1, 1, 1, 1});
    }

    void TearDown() override {
        SetReplaceStepHook(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // Points, then (weapon i, hull i) pairs: the file's order.
    static void Set(const std::vector<std::int32_t>& v) {
        // Needs seven values: {5000, 2, 5, 3, 6, 4, 7} gives money 5000, weapons 2, 3, 4 and hulls
        // 5, 6, 7.
        g_Money = v[0];
        for (int i = 0; i < 3; ++i) {
            g_WeaponLevel[i] = v[1 + 2 * i];
            g_HullLevel[i] = v[2 + 2 * i];
        }
    }

    static std::vector<std::int32_t> Current() {
        return {g_Money,        g_WeaponLevel[0], g_HullLevel[0], g_WeaponLevel[1],
                g_HullLevel[1], g_WeaponLevel[2], g_HullLevel[2]};
    }
    static void SetSecond(const std::vector<std::int32_t>& v) {
        for (int i = 0; i < 3; ++i) g_SubWeaponLevel[i] = v[i];
    }
    static std::vector<std::int32_t> CurrentSecond() {
        return {g_SubWeaponLevel[0], g_SubWeaponLevel[1], g_SubWeaponLevel[2]};
    }

    std::string Save() const { return (folder_ / "data.dat").string(); }
    std::string SecondWeapon() const { return (folder_ / "second-weapon.dat").string(); }
    // Everything in the folder but the save and the second weapon's file.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            std::string name = entry.path().filename().string();
            if (name != "data.dat" && name != "second-weapon.dat") names.push_back(name);
        }
        return names;
    }

    void WriteSave(const std::string& bytes) const { std::ofstream(Save(), std::ios::binary) << bytes; }

    std::filesystem::path folder_;
};

TEST_F(SaveFileTest, WritesSevenLittleEndianIntsAndTheSecondWeaponBesideThem) {
    g_Money = 5000;
    g_WeaponLevel[0] = 2, g_WeaponLevel[1] = 3, g_WeaponLevel[2] = 4;
    g_HullLevel[0] = 5, g_HullLevel[1] = 6, g_HullLevel[2] = 7;
    SetSecond({8, 2, 9});
    ASSERT_TRUE(SaveProgressTo(Save().c_str()));
    std::string bytes = ReadFile(Save());
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x88\x13\x00\x00", 4));
    EXPECT_EQ(Int32Values(bytes), (std::vector<std::int32_t>{5000, 2, 5, 3, 6, 4, 7}));
    EXPECT_EQ(ReadFile(SecondWeapon()), Int32Bytes({8, 2, 9}));
    EXPECT_TRUE(Others().empty()) << "no temporary is left beside them";

    Set({0, 1, 1, 1, 1, 1, 1});
    SetSecond({1, 1, 1});
    LoadProgressFrom(Save().c_str());
    EXPECT_EQ(Current(), (std::vector<std::int32_t>{5000, 2, 5, 3, 6, 4, 7}));
    EXPECT_EQ(CurrentSecond(), (std::vector<std::int32_t>{8, 2, 9}));
}

// Fails the save's last step before its rename (the second weapon's file is replaced first, so its
// steps come before the save's).
int g_stepsToPass = 0;
bool FailWhenCountedDown(ReplaceStep) {
    return g_stepsToPass-- > 0;
}

TEST_F(SaveFileTest, SaveFailingAtAnyStepBeforeItsRenameLeavesTheOldFilesWhole) {
    const std::string old = Int32Bytes({5000, 2, 5, 3, 6, 4, 7}), oldSecond = Int32Bytes({3, 3, 3});
    constexpr int STEPS_BEFORE_RENAME = 4; // made, written, flushed, closed
    for (int failAt = 0; failAt < 2 * STEPS_BEFORE_RENAME + 2; ++failAt) {
        bool inSecondWeapon = failAt < STEPS_BEFORE_RENAME;
        if (failAt == STEPS_BEFORE_RENAME || failAt == STEPS_BEFORE_RENAME + 1)
            continue; // its renamed, flushed
        SCOPED_TRACE(failAt);
        WriteSave(old);
        std::ofstream(SecondWeapon(), std::ios::binary | std::ios::trunc) << oldSecond;
        Set({123456, 9, 9, 9, 9, 9, 9});
        SetSecond({9, 9, 9});
        g_stepsToPass = failAt;
        SetReplaceStepHook(FailWhenCountedDown);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveProgressTo(Save().c_str()));
        std::string said = ::testing::internal::GetCapturedStderr();
        SetReplaceStepHook(nullptr);
        EXPECT_EQ(ReadFile(Save()), old);
        EXPECT_EQ(ReadFile(SecondWeapon()), inSecondWeapon ? oldSecond : Int32Bytes({9, 9, 9}));
        EXPECT_TRUE(Others().empty()) << "no half-done save is left beside it";
        EXPECT_NE(said.find(inSecondWeapon ? SecondWeapon() : Save()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    ASSERT_TRUE(SaveProgressTo(Save().c_str()));
    EXPECT_EQ(Int32Values(ReadFile(Save())), (std::vector<std::int32_t>{123456, 9, 9, 9, 9, 9, 9}));
}

// What a killed process may leave: each file whole, old or new. When the save only went from old to new
// (`oneWay`), the second weapon's file is never behind the save: it is replaced first.
const std::vector<std::int32_t> OLD_SAVE = {5000, 2, 5, 3, 6, 4, 7}, NEW_SAVE = {3800, 2, 5, 3, 6, 4, 7};
const std::vector<std::int32_t> OLD_SECOND = {1, 1, 1}, NEW_SECOND = {2, 1, 1};

void ExpectOldOrNew(const std::string& save, const std::string& second, bool oneWay) {
    bool saveOld = save == Int32Bytes(OLD_SAVE), saveNew = save == Int32Bytes(NEW_SAVE);
    bool secondOld = second == Int32Bytes(OLD_SECOND), secondNew = second == Int32Bytes(NEW_SECOND);
    EXPECT_TRUE(saveOld || saveNew) << "save of " << save.size() << " bytes, neither old nor new";
    EXPECT_TRUE(secondOld || secondNew) << "second weapon's file of " << second.size() << " bytes";
    if (oneWay) {
        EXPECT_FALSE(saveNew && secondOld) << "points spent on a level the file does not have";
    }
}

// A child that kills itself with SIGKILL at one step of a save.
int g_killAtStep = 0;
bool KillWhenCountedDown(ReplaceStep) {
    if (g_killAtStep-- == 0) raise(SIGKILL);
    return true;
}

int WaitForKilled(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST_F(SaveFileTest, KilledAtEachStepOfASaveLeavesTheOldOrTheNewProgress) {
    constexpr int STEPS = 12; // six for each file
    for (int step = 0; step < STEPS; ++step) {
        SCOPED_TRACE(step);
        Set(OLD_SAVE);
        SetSecond(OLD_SECOND);
        ASSERT_TRUE(SaveProgressTo(Save().c_str()));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Set(NEW_SAVE);
            SetSecond(NEW_SECOND);
            g_killAtStep = step;
            SetReplaceStepHook(KillWhenCountedDown);
            SaveProgressTo(Save().c_str());
            _exit(0);
        }
        ASSERT_EQ(WaitForKilled(child), SIGKILL);
        ExpectOldOrNew(ReadFile(Save()), ReadFile(SecondWeapon()), true);
        bool saveRenamed = step >= 10; // the save's own RENAMED step and after
        EXPECT_EQ(Int32Values(ReadFile(Save())), saveRenamed ? NEW_SAVE : OLD_SAVE);
    }
}

// A child saving the two states in turn as fast as it can, killed at a random moment each time.
TEST_F(SaveFileTest, KilledAtRandomMomentsWhileSavingLeavesOnlyWholeSaves) {
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> microseconds(0, 3000);
    Set(OLD_SAVE);
    SetSecond(OLD_SECOND);
    ASSERT_TRUE(SaveProgressTo(Save().c_str()));
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool next = true;; next = !next) {
                Set(next ? NEW_SAVE : OLD_SAVE);
                SetSecond(next ? NEW_SECOND : OLD_SECOND);
                SaveProgressTo(Save().c_str());
            }
        }
        usleep(static_cast<useconds_t>(microseconds(random)));
        kill(child, SIGKILL);
        ASSERT_EQ(WaitForKilled(child), SIGKILL);
        ExpectOldOrNew(ReadFile(Save()), ReadFile(SecondWeapon()), false);
        // A killed save's temporary stays (no copy removes another's); cleared so the folder stays small.
        for (const std::string& name : Others()) std::filesystem::remove(folder_ / name);
        if (HasFailure()) break;
    }
}

TEST_F(SaveFileTest, ValuesOutOfRangeAreClamped) {
    // Money stops at 999999 and levels stay within 1 to 9: 0, -7 and the smallest int become 1, 10
    // and the largest int become 9, and 5 passes unchanged.
    WriteSave(Int32Bytes({1000000, 0, -7, 10, 2147483647, -2147483647 - 1, 5}));
    LoadProgressFrom(Save().c_str());
    EXPECT_EQ(Current(), (std::vector<std::int32_t>{999999, 1, 1, 9, 9, 1, 5}));
    // The lower bound of money: -1 must replace the 999999 of the load above with 0.
    WriteSave(Int32Bytes({-1, 1, 9, 1, 9, 1, 9}));
    LoadProgressFrom(Save().c_str());
    EXPECT_EQ(g_Money, 0);
}

TEST_F(SaveFileTest, ShortOrMissingFileKeepsWhatItDoesNotReach) {
    // Ten bytes: two whole values and half of a third. The first hull level must stay 1, not
    // become the 5 its two bytes suggest.
    WriteSave(Int32Bytes({700, 4}) + std::string("\x05\x00", 2)); // ends inside the third value
    LoadProgressFrom(Save().c_str());
    EXPECT_EQ(Current(), (std::vector<std::int32_t>{700, 4, 1, 1, 1, 1, 1}));

    Set({0, 1, 1, 1, 1, 1, 1});
    LoadProgressFrom((folder_ / "absent.dat").c_str());
    EXPECT_EQ(Current(), (std::vector<std::int32_t>{0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SaveFileTest, SaveThatCannotBeWrittenSaysSoOnce) {
    std::string path = (folder_ / "no_such_folder" / "data.dat").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveProgressTo(path.c_str()));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find((folder_ / "no_such_folder/").string()), std::string::npos) << said;
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
