// The SDL-free file helpers: the player's file in the home folder and the
// folder scan, on real folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "files.h"
#include "harness.h"

namespace {

// The path is the home folder, a slash and the name: 12 + 1 + 13 = 26 characters for /home/player,
// so with its terminator it fits in 27 and is refused at 26.
TEST(HomeFiles, OneRuleForAMissingOrEmptyHome) {
    struct Case {
        const char* Home;  // null: unset
        std::size_t Size;
        bool Ok;
        const char* Path;
    };
    const Case Cases[] = {
        {"/home/player", 64, true, "/home/player/.gamesettings"},
        {"/", 64, true, "//.gamesettings"},
        {nullptr, 64, false, nullptr},
        {"", 64, false, nullptr},  // not the root folder
        {"/home/player", 26, false, nullptr},  // a cut path would name another file
        {"/home/player", 27, true, "/home/player/.gamesettings"},
    };
    for (const Case& C : Cases) {
        harness::ScopedEnv Home("HOME", C.Home);
        // The array holds 64 characters whatever C.Size says, so a case can claim less room than
        // there is but must not claim more.
        char Path[64] = "untouched";
        const bool Ok = HomeFilePath(".gamesettings", Path, C.Size);
        EXPECT_EQ(Ok, C.Ok) << (C.Home ? C.Home : "(unset)") << " size " << C.Size;
        if (C.Ok) {
            EXPECT_STREQ(Path, C.Path);
        }
    }
}

class FolderScan : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string D = Dir.Path();
        ASSERT_TRUE(harness::WriteFile(D + "/plain.mod", "x"));
        ASSERT_TRUE(harness::WriteFile(D + "/.hidden.mod", "x"));
        ASSERT_EQ(mkdir((D + "/sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((D + "/.hiddensub").c_str(), 0755), 0);
        // Link targets are relative, so they resolve inside the folder that holds the link; the
        // name "missing" further down matches nothing there.
        ASSERT_EQ(symlink("plain.mod", (D + "/linked.mod").c_str()), 0);
        ASSERT_EQ(symlink("sub", (D + "/linkedsub").c_str()), 0);
        ASSERT_EQ(symlink("missing", (D + "/dangling").c_str()), 0);
        ASSERT_EQ(mkfifo((D + "/pipe").c_str(), 0644), 0);
    }

    // Collects the names in a set because the order of a folder's entries is not fixed, and checks
    // on each call that the path is the folder, one slash and the name.
    std::set<std::string> Scan(FolderEntries Kind, const std::string& Folder) {
        std::set<std::string> Names;
        ScanFolder(Folder, Kind, [&](const char* Name, const std::string& Path) {
            EXPECT_EQ(Path, Folder + "/" + Name);
            Names.insert(Name);
        });
        return Names;
    }

    harness::TempDir Dir;
};

// A link counts as what it points to, so linked.mod is a file and linkedsub a folder, while the
// dangling link and the pipe turn up in neither scan.
TEST_F(FolderScan, TakesOnlyTheKindAskedForAndNoHiddenEntry) {
    EXPECT_EQ(Scan(FolderEntries::RegularFiles, Dir.Path()),
              (std::set<std::string>{"plain.mod", "linked.mod"}));
    EXPECT_EQ(Scan(FolderEntries::Folders, Dir.Path()),
              (std::set<std::string>{"sub", "linkedsub"}));
}

TEST_F(FolderScan, AFolderThatCannotBeOpenedGivesNothing) {
    EXPECT_TRUE(Scan(FolderEntries::RegularFiles, Dir.Path() + "/none").empty());
    EXPECT_TRUE(Scan(FolderEntries::Folders, Dir.Path() + "/plain.mod").empty());
}

}  // namespace
