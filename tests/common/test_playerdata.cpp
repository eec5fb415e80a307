// The player's data folder: which variable wins, what is ignored, and the
// creation of nested folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "playerdata.h"

namespace {

// Sets or clears one variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the Name pointer without copying it, so the name must outlive the object; the tests
    // pass literals. A null Value unsets the variable, which differs from setting it to "".
    ScopedEnv(const char* Name, const char* Value) : Name_(Name) {
        const char* Old = std::getenv(Name);
        Had_ = Old != nullptr;
        // Copied at once, since the pointer from getenv may no longer hold after setenv or
        // unsetenv.
        if (Had_) Old_ = Old;
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }
    // A variable that was not set before is removed again, not left behind empty.
    ~ScopedEnv() {
        if (Had_)
            setenv(Name_, Old_.c_str(), 1);
        else
            unsetenv(Name_);
    }

private:
    const char* Name_;
    bool Had_ = false;
    std::string Old_;
};

TEST(PlayerDataFolderTest, ChoosesByTheXdgRules) {
    struct Case {
        const char* Xdg;
        const char* Home;
        const char* Expected;
    } Cases[] = {
        {"/data", "/home/p", "/data/tumbla"},
        {nullptr, "/home/p", "/home/p/.local/share/tumbla"},
        {"", "/home/p", "/home/p/.local/share/tumbla"},
        {"relative/path", "/home/p", "/home/p/.local/share/tumbla"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
        {"/data", nullptr, "/data/tumbla"},
    };
    for (const Case& C : Cases) {
        // Both objects end with each round, so every case starts from the real environment.
        ScopedEnv Xdg("XDG_DATA_HOME", C.Xdg);
        ScopedEnv Home("HOME", C.Home);
        EXPECT_EQ(PlayerDataFolder("tumbla"), C.Expected)
            << "XDG_DATA_HOME=" << (C.Xdg ? C.Xdg : "(unset)")
            << " HOME=" << (C.Home ? C.Home : "(unset)");
    }
}

TEST(MakeFoldersTest, CreatesNestedFoldersAndRefusesAFile) {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char Template[] = "/tmp/playerdata-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    const std::string Root = Template;
    const std::string Deep = Root + "/a/b/tumbla/levels";
    EXPECT_TRUE(MakeFolders(Deep));
    struct stat Info;
    ASSERT_EQ(stat(Deep.c_str(), &Info), 0);
    EXPECT_TRUE(S_ISDIR(Info.st_mode));
    // Open to the owner alone; a usual umask such as 022 takes nothing from 0700.
    EXPECT_EQ(Info.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakeFolders(Deep)) << "an existing folder is fine";

    const std::string File = Root + "/file";
    FILE* F = std::fopen(File.c_str(), "w");
    ASSERT_NE(F, nullptr);
    std::fclose(F);
    // A plain file is refused both as the folder itself and as a parent of one.
    EXPECT_FALSE(MakeFolders(File));
    EXPECT_FALSE(MakeFolders(File + "/below"));
    EXPECT_FALSE(MakeFolders(""));

    std::string Cmd = "rm -rf '" + Root + "'";
    EXPECT_EQ(std::system(Cmd.c_str()), 0);
}

}  // namespace
