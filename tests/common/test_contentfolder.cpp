// Where a game reads its content from: beside the program, up from the
// program's folder in an installed tree, and otherwise the program's folder;
// and the player's folder as the games keep it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "contentfolder.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

std::string Found(const std::string& Program, std::size_t Size = PATH_MAX) {
    std::string Buffer(Size, 'x');
    FindContentFolder(Program.c_str(), "tumbla", Buffer.data(), Size, PathSeparators::SlashOnly);
    return Buffer.c_str();
}

TEST(ContentFolderTest, BesideTheProgramThenTheInstalledTreeThenTheProgramsFolder) {
    harness::TempDir Root("content-folder");
    const std::string R = Root.Path() + "/";
    // A build tree: the program with graphics/ beside it.
    fs::create_directories(R + "build/tumbla/graphics");
    // An installed tree below another root: <root>/games/tumbla and
    // <root>/share/games/tumbla/graphics.
    fs::create_directories(R + "usr/games");
    fs::create_directories(R + "usr/share/games/tumbla/graphics");
    // A program with no content anywhere it would look.
    fs::create_directories(R + "lone");
    const std::string Real = fs::canonical(Root.Path()).string() + "/";

    struct Case {
        std::string Program, Want;
    } const Cases[] = {
        {R + "build/tumbla/tumbla", R + "build/tumbla/"},
        {R + "usr/games/tumbla", Real + "usr/share/games/tumbla/"},
        // Where the game is installed too, the lone program takes that content.
        {R + "lone/tumbla", fs::is_directory(InstalledContentFolder("tumbla") + "graphics")
                                ? InstalledContentFolder("tumbla")
                                : R + "lone/"},
    };
    for (const Case& C : Cases) EXPECT_EQ(Found(C.Program), C.Want) << C.Program;

    // A folder that does not fit leaves the buffer empty (the working folder)
    // rather than cut, whatever is installed.
    EXPECT_EQ(Found(R + "build/tumbla/tumbla", 8), "");
    EXPECT_EQ(Found(R + "lone/tumbla", 8), "");
    EXPECT_EQ(
        InstalledContentFolder("quadrel").substr(InstalledContentFolder("quadrel").size() - 15),
        "/games/quadrel/");
}

TEST(ContentFolderTest, ThePlayersFolderEndsInASlashOrIsEmpty) {
    char Path[64];
    {
        harness::ScopedEnv Xdg("XDG_DATA_HOME", "/data");
        EXPECT_TRUE(GetPlayerFolder("quadrel", Path, sizeof Path));
        EXPECT_STREQ(Path, "/data/quadrel/");
        EXPECT_FALSE(GetPlayerFolder("quadrel", Path, 10)) << "too long for the buffer";
        EXPECT_STREQ(Path, "");
    }
    harness::ScopedEnv Xdg("XDG_DATA_HOME", nullptr);
    harness::ScopedEnv Home("HOME", nullptr);
    EXPECT_FALSE(GetPlayerFolder("quadrel", Path, sizeof Path));
    EXPECT_STREQ(Path, "");
}

}  // namespace
