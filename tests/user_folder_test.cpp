// The user's folders by the XDG rules: a variable that is empty or relative counts as unset, and the
// home folder comes from the password database when HOME is no absolute path either.
#include "platform/files/user_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A null value removes the variable, while "" leaves it set but empty; the cases below need both
// states.
void SetOrUnset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(UserFolder, OnlyAnAbsoluteValueNamesTheFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected; // "" : the account's home from the password database
    };
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string accountHome = std::string(account->pw_dir) + "/.local/share/velkaro/";
    // A trailing slash on either variable must not double in the result: "/x/data" and "/x/data/"
    // both give "/x/data/velkaro/", and HOME "/h/" gives the same folder as "/h".
    const Case cases[] = {
        {"/x/data", "/h", "/x/data/velkaro/"},        {"/x/data/", "/h", "/x/data/velkaro/"},
        {"", "/h", "/h/.local/share/velkaro/"},       {"relative/data", "/h", "/h/.local/share/velkaro/"},
        {nullptr, "/h/", "/h/.local/share/velkaro/"}, {"", "", accountHome},
        {nullptr, "relative", accountHome},           {nullptr, nullptr, accountHome},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the loop, since setenv and unsetenv may invalidate the text getenv returned;
    // afterwards the old pointers serve only to tell unset from empty.
    const std::string keptXdg = oldXdg ? oldXdg : "", keptHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        SetOrUnset("XDG_DATA_HOME", c.xdg);
        SetOrUnset("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), c.expected);
    }
    SetOrUnset("XDG_DATA_HOME", oldXdg ? keptXdg.c_str() : nullptr);
    SetOrUnset("HOME", oldHome ? keptHome.c_str() : nullptr);
    // With the variable unset, the result rests on the restored HOME; an empty HOME has '\0' as
    // its first character and so falls to the account's home as well.
    EXPECT_EQ(UserBaseFolder("XDG_CONFIG_HOME_NOT_SET_ANYWHERE", ".config"),
              (oldHome && keptHome[0] == '/' ? keptHome : std::string(account->pw_dir)) + "/.config/");
}

TEST(UserFolder, MakingTheFolderMakesItsParentsAndKeepsItToTheUser) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side out of each other's folder.
    const fs::path root =
        fs::path(::testing::TempDir()) / ("velkaro_user_folder_" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string folder = (root / "a/b/velkaro/").string();
    ASSERT_TRUE(MakeUserFolder(folder));
    EXPECT_TRUE(MakeUserFolder(folder)) << "an existing folder is fine";
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // st_mode also carries the file type, so the mask leaves just the permission bits: 0700 is
    // full access for the owner and none for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The temporary stream closes at the end of the statement, so the file exists before the next
    // call.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(MakeUserFolder((root / "file/velkaro/").string())) << "a file in the way";
    // Here the path itself is a regular file; errno is checked straight after, before another call
    // can change it.
    EXPECT_FALSE(MakeUserFolder((root / "file").string()));
    EXPECT_EQ(errno, ENOTDIR);
    fs::remove_all(root);
}

} // namespace
