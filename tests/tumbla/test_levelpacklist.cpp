// The list of pack files in the program's levels folder: the built-in pack
// first, only regular files, at most 200 names; and what a save killed before
// its rename leaves for the next scan.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "atomicfile.h"
#include "boardtext.h"
#include "globals.h"
#include "harness.h"
#include "levelpacklist.h"
#include "packfolder.h"
#include "worldparts.h"

namespace {

std::set<std::string> Listed() {
    std::set<std::string> Names;
    for (int I = 0; I < InstalledLevelPacksCount; I++) Names.insert(InstalledLevelPacks[I]);
    return Names;
}

TEST(LevelPackList, TheBuiltInPackComesFirstAndOnlyRegularFilesAreListed) {
    harness::Watchdog Guard(60, "a scan with a FIFO");  // an open would wait for ever
    ProgramFolder F;
    for (const char* Name : {"levels.dat", "my_levels1.dat", ".hidden", "notes.txt"})
        F.Write(Name, "");
    std::filesystem::create_directory(F.Pack("folder"));
    ASSERT_EQ(mkfifo(F.Pack("fifo.dat").c_str(), 0644), 0);
    // A link counts as what it points to.
    std::filesystem::create_symlink("notes.txt", F.Pack("linked.dat"));
    std::filesystem::create_symlink("folder", F.Pack("linked-folder"));
    std::filesystem::create_symlink("gone.dat", F.Pack("dangling.dat"));
    snprintf(StartPath, sizeof(StartPath), "%s", F.Start().c_str());
    SelectedLevelPack = 3;
    SearchForLevelPacks();
    EXPECT_STREQ(InstalledLevelPacks[0], "levels.dat");
    EXPECT_EQ(InstalledLevelPacksCount, 4);
    EXPECT_EQ(Listed(),
              (std::set<std::string>{"levels.dat", "my_levels1.dat", "notes.txt", "linked.dat"}));
    EXPECT_EQ(SelectedLevelPack, 0);

    // Not even the built-in name is read when it is a FIFO.
    std::filesystem::remove(F.Pack("levels.dat"));
    ASSERT_EQ(mkfifo(F.Pack("levels.dat").c_str(), 0644), 0);
    CWorldParts World;
    EXPECT_FALSE(World.LoadLevelPack("levels.dat", F.Start().c_str()));
    EXPECT_FALSE(World.LoadLevelPack("fifo.dat", F.Start().c_str()));
    EXPECT_EQ(World.LevelCount, 0);
}

// The player's packs join the installed ones: one list sorted by name after
// the built-in pack, a name in both folders listed once and read from the
// player's folder. The built-in pack is always the installed one.
TEST(LevelPackList, ThePlayersPacksJoinTheInstalledOnesSortedAndThePlayersCopyWins) {
    ProgramFolder Installed, Player;
    const std::string One = Record(Level(1), 1), Two = Record(Level(1), 1) + Record(Level(2), 2);
    for (const char* Name : {"levels.dat", "zeta.dat", "Mixed.dat", "shared.dat"})
        Installed.Write(Name, One);
    for (const char* Name : {"shared.dat", "alpha.dat", "levels.dat", ".hidden"})
        Player.Write(Name, Two);
    snprintf(StartPath, sizeof(StartPath), "%s", Installed.Start().c_str());
    snprintf(PlayerPath, sizeof(PlayerPath), "%s", Player.Start().c_str());
    SearchForLevelPacks();
    const struct {
        const char* Name;
        bool Players;
        int Levels;
    } Want[] = {
        {"levels.dat", false, 1}, {"Mixed.dat", false, 1}, {"alpha.dat", true, 2},
        {"shared.dat", true, 2},  {"zeta.dat", false, 1},
    };
    ASSERT_EQ(InstalledLevelPacksCount, static_cast<int>(std::size(Want)));
    for (int I = 0; I < InstalledLevelPacksCount; I++) {
        SCOPED_TRACE(Want[I].Name);
        EXPECT_STREQ(InstalledLevelPacks[I], Want[I].Name);
        EXPECT_EQ(PlayersLevelPack[I], Want[I].Players);
        EXPECT_STREQ(LevelPackFolder(I), Want[I].Players ? PlayerPath : StartPath);
        CWorldParts World;
        EXPECT_TRUE(World.LoadLevelPack(InstalledLevelPacks[I], LevelPackFolder(I)));
        EXPECT_EQ(World.LevelCount, Want[I].Levels);
    }
    EXPECT_EQ(SelectedLevelPack, 0);

    // Without a player's folder only the installed packs are read.
    PlayerPath[0] = '\0';
    SearchForLevelPacks();
    EXPECT_EQ(Listed(),
              (std::set<std::string>{"levels.dat", "Mixed.dat", "shared.dat", "zeta.dat"}));
    EXPECT_FALSE(PlayersLevelPack[2]);
}

// The shipped packs come in the order of their difficulty after the built-in
// one, every other pack after them by name (a name that only begins like a
// shipped one is another pack).
TEST(LevelPackList, TheShippedPacksComeByDifficultyThenTheRestByName) {
    ProgramFolder Installed, Player;
    const std::string One = Record(Level(1), 1);
    for (const char* Name :
         {"levels.dat", "masters.dat", "tricky.dat", "aaa.dat", "zz.dat", "masters.dat.old"})
        Installed.Write(Name, One);
    for (const char* Name : {"my_levels1.dat", "b.dat"}) Player.Write(Name, One);
    snprintf(StartPath, sizeof(StartPath), "%s", Installed.Start().c_str());
    snprintf(PlayerPath, sizeof(PlayerPath), "%s", Player.Start().c_str());
    SearchForLevelPacks();
    const std::vector<std::string> Want = {"levels.dat",     "tricky.dat", "masters.dat",
                                           "aaa.dat",        "b.dat",      "masters.dat.old",
                                           "my_levels1.dat", "zz.dat"};
    std::vector<std::string> Got;
    for (int I = 0; I < InstalledLevelPacksCount; I++) Got.push_back(InstalledLevelPacks[I]);
    EXPECT_EQ(Got, Want);
}

TEST(LevelPackList, TheListHoldsTwoHundredNamesAtMost) {
    ProgramFolder F;
    for (int I = 0; I < 230; I++) F.Write("p" + std::to_string(I) + ".dat", "");
    snprintf(StartPath, sizeof(StartPath), "%s", F.Start().c_str());
    SearchForLevelPacks();
    EXPECT_EQ(InstalledLevelPacksCount, 200);
    EXPECT_STREQ(InstalledLevelPacks[0], "levels.dat");

    // 199 packs beside the built-in one fill the list: each of them is on it.
    ProgramFolder Full;
    for (int I = 0; I < 199; I++) Full.Write("q" + std::to_string(I) + ".dat", "");
    snprintf(StartPath, sizeof(StartPath), "%s", Full.Start().c_str());
    SearchForLevelPacks();
    EXPECT_EQ(InstalledLevelPacksCount, 200);
    const std::set<std::string> Names = Listed();
    for (int I = 0; I < 199; I++) EXPECT_EQ(Names.count("q" + std::to_string(I) + ".dat"), 1u) << I;
}

TEST(LevelPackList, WithoutALevelsFolderOnlyTheBuiltInPackIsListed) {
    harness::TempDir Dir;
    snprintf(StartPath, sizeof(StartPath), "%s", Dir.Folder().c_str());
    SearchForLevelPacks();
    EXPECT_EQ(InstalledLevelPacksCount, 1);
    EXPECT_STREQ(InstalledLevelPacks[0], "levels.dat");
}

// An editor save killed between writing its temporary file and the rename
// leaves that file behind; no scan lists it, and the next save of the pack
// removes it.
TEST(LevelPackSaving, ASaveKilledBeforeItsRenameLeavesNothingThatPilesUp) {
    ProgramFolder F;
    const std::string Old = Record(Level(1), 1);
    F.Write("mine.dat", Old);
    for (int Attempt = 0; Attempt < 2; Attempt++) {
        const pid_t Child = fork();
        if (Child == 0) {
            SetAtomicWriteHook([](const char*) { raise(SIGKILL); });
            CWorldParts World;
            for (int I = 0; I < 3; I++) World.AddLevel();
            World.SaveLevelPack("mine.dat", F.Start().c_str());
            _exit(0);
        }
        int Status = 0;
        ASSERT_EQ(waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL);
    }
    EXPECT_EQ(harness::ReadFile(F.Pack("mine.dat")), Old);
    // The second killed save took away what the first left, before it died.
    EXPECT_EQ(harness::CountEntries(F.Dir.Path() + "/levels"), 2) << "one file left behind";

    snprintf(StartPath, sizeof(StartPath), "%s", F.Start().c_str());
    SearchForLevelPacks();
    EXPECT_EQ(Listed(), (std::set<std::string>{"levels.dat", "mine.dat"}));

    CWorldParts World;
    World.AddLevel();
    ASSERT_TRUE(World.SaveLevelPack("mine.dat", F.Start().c_str()));
    EXPECT_EQ(harness::ReadFile(F.Pack("mine.dat")).size(), 121u);
    EXPECT_EQ(harness::CountEntries(F.Dir.Path() + "/levels"), 1);
}

}  // namespace
