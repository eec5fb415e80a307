// The SDL-free file helpers: the player's file in the home folder, the folder
// scan and the open of a file to read, on real folders.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "files.h"
#include "harness.h"

namespace {

// Called (once) by stat() below after the real look at this path.
std::string StatHookPath;
std::function<void()> StatHook;

}  // namespace

// The C library's stat under the name the headers bind stat() to: with
// 64-bit file offsets (as this project builds) it is stat64 on every machine.
#if defined(__USE_TIME_BITS64)
#define LIBRARY_STAT "__stat64_time64"
#elif defined(__USE_FILE_OFFSET64)
#define LIBRARY_STAT "stat64"
#else
#define LIBRARY_STAT "stat"
#endif

// Every stat() of this program comes through here: a test can change a file
// right after a look at it, as another program could.
extern "C" int stat(const char* Path, struct stat* Status) noexcept {
    using Function = int (*)(const char*, struct stat*);
    static const Function Real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, LIBRARY_STAT));
    const int Result = Real(Path, Status);
    if (StatHook && StatHookPath == Path) {
        const std::function<void()> Hook = std::move(StatHook);
        StatHook = nullptr;
        Hook();
    }
    return Result;
}

namespace {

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
        {"", 64, false, nullptr},              // not the root folder
        {"/home/player", 26, false, nullptr},  // a cut path would name another file
        {"/home/player", 27, true, "/home/player/.gamesettings"},
    };
    for (const Case& C : Cases) {
        harness::ScopedEnv Home("HOME", C.Home);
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

// Only a regular file is opened, and the open never waits: an ordinary
// open of a FIFO without a writer would hold the game for ever.
TEST(OpenRegularFile, OpensOnlyARegularFileAndNeverWaits) {
    harness::Watchdog Guard(20, "opening a FIFO to read");
    harness::TempDir Dir;
    const std::string D = Dir.Path() + "/";
    ASSERT_TRUE(harness::WriteFile(D + "plain", "Volume=40\n"));
    ASSERT_TRUE(harness::WriteFile(D + "empty", ""));
    ASSERT_EQ(symlink("plain", (D + "linked").c_str()), 0);
    ASSERT_EQ(mkfifo((D + "pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe", (D + "linkedpipe").c_str()), 0);
    ASSERT_EQ(mkdir((D + "folder").c_str(), 0755), 0);
    struct Case {
        std::string Path;
        bool Opens;
        const char* Text;
    };
    const Case Cases[] = {
        {D + "plain", true, "Volume=40\n"},
        {D + "empty", true, ""},
        {D + "linked", true, "Volume=40\n"},
        {D + "pipe", false, nullptr},
        {D + "linkedpipe", false, nullptr},
        {D + "folder", false, nullptr},
        {"/dev/null", false, nullptr},
        {D + "missing", false, nullptr},
        {"", false, nullptr},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Path);
        FILE* File = OpenRegularFile(C.Path.c_str());
        ASSERT_EQ(File != nullptr, C.Opens);
        if (File == nullptr) continue;
        // Read as any file: no longer in the mode that kept the open from waiting.
        EXPECT_EQ(fcntl(fileno(File), F_GETFL) & O_NONBLOCK, 0);
        char Buffer[64] = {};
        const std::size_t Got = std::fread(Buffer, 1, sizeof Buffer - 1, File);
        EXPECT_EQ(std::string(Buffer, Got), C.Text);
        EXPECT_EQ(std::fclose(File), 0);
    }
    EXPECT_EQ(OpenRegularFile(nullptr), nullptr);
}

// What is tested is the file that was opened, not a name looked at before:
// a regular file that becomes a FIFO right after a look at its name (as
// another program could make it) is never opened and read as a FIFO.
TEST(OpenRegularFile, TestsWhatItOpenedNotWhatANameShowedBefore) {
    harness::Watchdog Guard(20, "opening a file swapped for a FIFO");
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    ASSERT_TRUE(harness::WriteFile(Path, "Volume=40\n"));
    StatHookPath = Path;
    StatHook = [Path] {
        unlink(Path.c_str());
        mkfifo(Path.c_str(), 0644);
    };
    FILE* File = OpenRegularFile(Path.c_str());
    const bool Swapped = !StatHook;
    StatHook = nullptr;
    if (File == nullptr) {
        EXPECT_TRUE(Swapped) << "a regular file was refused";
        return;
    }
    char Buffer[16] = {};
    const std::size_t Got = std::fread(Buffer, 1, sizeof Buffer, File);
    std::fclose(File);
    EXPECT_EQ(std::string(Buffer, Got), "Volume=40\n") << (Swapped ? "read from the FIFO" : "");
}

}  // namespace
