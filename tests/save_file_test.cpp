// The save file: its byte layout, a save interrupted before it is put in place, values out of range,
// short and missing files, and a save that cannot be written. Each test works in a folder of its own.
#include "app/save_file.h"

#include "tests/run_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

// The fixture works on the process-wide g_Money, g_WeaponLevel and g_HullLevel, so each test
// starts by putting them at a known state. A test sets the globals or writes raw bytes, calls
// SaveProgressTo or LoadProgressFrom, then compares the file or Current() with the expected seven
// values.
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
        // Done here and not only in the test body, so that a failed ASSERT cannot leave the
        // failing rename in place for later tests.
        SetSaveRenameFunction(nullptr);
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

    std::string Save() const { return (folder_ / "data.dat").string(); }

    void WriteSave(const std::string& bytes) const { std::ofstream(Save(), std::ios::binary) << bytes; }

    std::filesystem::path folder_;
};

TEST_F(SaveFileTest, WritesSevenLittleEndianIntsWithLevelsInterleaved) {
    g_Money = 5000;
    g_WeaponLevel[0] = 2, g_WeaponLevel[1] = 3, g_WeaponLevel[2] = 4;
    g_HullLevel[0] = 5, g_HullLevel[1] = 6, g_HullLevel[2] = 7;
    ASSERT_TRUE(SaveProgressTo(Save().c_str()));
    std::string bytes = ReadFile(Save());
    ASSERT_EQ(bytes.size(), 28u);
    // 5000 is 0x1388, so the low byte 88 comes first. The length is given because the literal
    // holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x88\x13\x00\x00", 4));
    EXPECT_EQ(Int32Values(bytes), (std::vector<std::int32_t>{5000, 2, 5, 3, 6, 4, 7}));
    EXPECT_FALSE(std::filesystem::exists(Save() + ".tmp"));

    // Wipes the saved values from the globals, so that only the load can bring them back.
    Set({0, 1, 1, 1, 1, 1, 1});
    LoadProgressFrom(Save().c_str());
    EXPECT_EQ(Current(), (std::vector<std::int32_t>{5000, 2, 5, 3, 6, 4, 7}));
}

// Fails the way rename does, with -1 and errno set, and touches neither file.
int FailingRename(const char*, const char*) {
    errno = EIO;
    return -1;
}

TEST_F(SaveFileTest, SaveInterruptedBeforeItsRenameLeavesTheOldFileWhole) {
    std::string old = Int32Bytes({5000, 2, 5, 3, 6, 4, 7});
    WriteSave(old);
    // Every value differs from the old save, so even a partly overwritten file would show.
    Set({123456, 9, 9, 9, 9, 9, 9});
    SetSaveRenameFunction(FailingRename);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveProgressTo(Save().c_str()));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(Save()), old);
    EXPECT_FALSE(std::filesystem::exists(Save() + ".tmp")) << "no half-done save is left beside it";
    EXPECT_NE(said.find(Save()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // Null brings back the working rename: the same save now goes through, so the failed attempt
    // left nothing that blocks the next one.
    SetSaveRenameFunction(nullptr);
    ASSERT_TRUE(SaveProgressTo(Save().c_str()));
    EXPECT_EQ(Int32Values(ReadFile(Save())), (std::vector<std::int32_t>{123456, 9, 9, 9, 9, 9, 9}));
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
    // The parent folder does not exist, so no file can be created at this path.
    std::string path = (folder_ / "no_such_folder" / "data.dat").string();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveProgressTo(path.c_str()));
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(path), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
