// Level packs: the pack file and its limits, the current level, adding,
// deleting and saving levels, the atomic save, and the list of pack files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "atomicfile.h"
#include "boardtext.h"
#include "box.h"
#include "globals.h"
#include "harness.h"
#include "levelpacklist.h"
#include "worldparts.h"

namespace {

// A program folder with a levels folder in it.
struct ProgramFolder {
    harness::TempDir Dir{"tumbla-packs"};
    ProgramFolder() { std::filesystem::create_directory(Dir.Path() + "/levels"); }
    std::string Start() const { return Dir.Folder(); }
    std::string Pack(const std::string& Name) const { return Dir.Path() + "/levels/" + Name; }
    void Write(const std::string& Name, const std::string& Data) const {
        ASSERT_TRUE(harness::WriteFile(Pack(Name), Data));
    }
};

Rows Level(int Marker) {
    Rows Board(12, "..........");
    Board[0] = "#########.";
    Board[5][Marker % 10] = '1';
    Board[6][Marker % 10] = '1';
    return Board;
}

TEST(LevelPackFile, SizesDecideTheLevelCount) {
    struct Case {
        std::size_t Size;
        bool Loads;
        int Levels;
    } Cases[] = {
        {0, true, 0}, {121, true, 1}, {250, true, 2}, {24200, true, 200}, {24201, false, 0}};
    for (const Case& C : Cases) {
        ProgramFolder F;
        F.Write("p.dat", std::string(C.Size, '\1'));
        CWorldParts World;
        EXPECT_EQ(World.LoadLevelPack("p.dat", F.Start().c_str()), C.Loads) << C.Size;
        EXPECT_EQ(World.LevelCount, C.Levels) << C.Size;
    }
}

TEST(LevelPackFile, AMissingPackLoadsNothingAndLeavesNoCurrentLevel) {
    ProgramFolder F;
    F.Write("p.dat", Record(Level(1), 7));
    CWorldParts World;
    ASSERT_TRUE(World.LoadLevelPack("p.dat", F.Start().c_str()));
    World.SetLevel(1);
    EXPECT_FALSE(World.LoadLevelPack("missing.dat", F.Start().c_str()));
    EXPECT_EQ(World.LevelCount, 0);
    World.SetLevel(1);
    EXPECT_EQ(World.GetLevel(), 0);
    EXPECT_EQ(World.ItemCount, 0);
}

TEST(LevelPackFile, ALevelIsPutOnTheBoardInRowMajorOrder) {
    ProgramFolder F;
    F.Write("p.dat", Record(Level(3), 7) + Record(Level(4), 9));
    CWorldParts World;
    ASSERT_TRUE(World.LoadLevelPack("p.dat", F.Start().c_str()));
    World.SetLevel(2);
    EXPECT_EQ(World.GetLevel(), 2);
    EXPECT_EQ(World.LevelMoves, 9);
    EXPECT_EQ(Show(BoardRows(World)), Show(Level(4)));
    for (int I = 1; I < World.ItemCount; I++) {
        const int Before =
            World.Items[I - 1]->GetPlayFieldY() * 10 + World.Items[I - 1]->GetPlayFieldX();
        const int After = World.Items[I]->GetPlayFieldY() * 10 + World.Items[I]->GetPlayFieldX();
        EXPECT_LT(Before, After);
    }
    World.DecLevel();
    EXPECT_EQ(World.GetLevel(), 1);
    World.DecLevel();
    EXPECT_EQ(World.GetLevel(), 1);
    World.IncLevel();
    World.IncLevel();
    EXPECT_EQ(World.GetLevel(), 2);
}

TEST(LevelPackFile, SetLevelOutsideThePackEmptiesTheBoard) {
    ProgramFolder F;
    F.Write("p.dat", Record(Level(3), 7) + Record(Level(4), 9));
    for (int Bad : {0, 3}) {
        CWorldParts World;
        ASSERT_TRUE(World.LoadLevelPack("p.dat", F.Start().c_str()));
        World.SetLevel(1);
        World.SetLevel(Bad);
        EXPECT_EQ(World.GetLevel(), 0);
        EXPECT_EQ(World.ItemCount, 0);
        EXPECT_EQ(World.LevelMoves, 0);
        EXPECT_FALSE(World.LoadLevel());
    }
}

TEST(LevelPackFile, CellBytesOutsideTheTypesBecomeBoxesOfThatType) {
    ProgramFolder F;
    std::string Data = Record(Level(1), 5);
    Data[1 + 3 * 10 + 2] = 9;
    Data[1 + 3 * 10 + 3] = static_cast<char>(200);
    Data[0] = static_cast<char>(130);
    F.Write("p.dat", Data);
    CWorldParts World;
    ASSERT_TRUE(World.LoadLevelPack("p.dat", F.Start().c_str()));
    World.SetLevel(1);
    ASSERT_NE(World.GetItemFromPosPlayField(2, 3), nullptr);
    EXPECT_EQ(World.GetItemFromPosPlayField(2, 3)->GetType(), 9);
    // Level bytes are read unsigned on both builds.
    EXPECT_EQ(World.GetItemFromPosPlayField(3, 3)->GetType(), 200);
    EXPECT_EQ(World.LevelMoves, 130);
    World.MoveDown();
    EXPECT_GE(RunUntilRest(World), 0);
    EXPECT_EQ(World.GetItemFromPosPlayField(2, 11)->GetType(), 9);
}

TEST(LevelPackEditing, AddLevelAppendsAnEmptyLevelUpTo199) {
    CWorldParts World;
    World.NewLevelPack();
    EXPECT_EQ(World.LevelMoves, 0);
    World.AddLevel();
    EXPECT_EQ(World.LevelCount, 1);
    EXPECT_EQ(World.GetLevel(), 1);
    EXPECT_EQ(World.LevelMoves, 1);
    EXPECT_EQ(World.ItemCount, 0);
    for (int I = 0; I < 250; I++) World.AddLevel();
    EXPECT_EQ(World.LevelCount, 199);
    EXPECT_EQ(World.GetLevel(), 199);
}

TEST(LevelPackEditing, DeletingALevelMakesTheNextOneOrTheNewLastOneCurrent) {
    struct Case {
        int Deleted;
        int Current;
        int ShownMarker;
    } Cases[] = {{2, 2, 3}, {3, 2, 2}, {1, 1, 2}};
    for (const Case& C : Cases) {
        ProgramFolder F;
        F.Write("p.dat", Record(Level(1), 1) + Record(Level(2), 2) + Record(Level(3), 3));
        CWorldParts World;
        ASSERT_TRUE(World.LoadLevelPack("p.dat", F.Start().c_str()));
        World.SetLevel(C.Deleted);
        World.DelLevel();
        EXPECT_EQ(World.LevelCount, 2);
        EXPECT_EQ(World.GetLevel(), C.Current) << "deleting " << C.Deleted;
        EXPECT_EQ(World.LevelMoves, C.ShownMarker) << "deleting " << C.Deleted;
        EXPECT_EQ(Show(BoardRows(World)), Show(Level(C.ShownMarker)));
        ASSERT_TRUE(World.SaveLevelPack("p.dat", F.Start().c_str()));
        const int Kept = (C.Deleted == 1) ? 2 : 1;
        EXPECT_EQ(harness::ReadFile(F.Pack("p.dat")).substr(0, 121), Record(Level(Kept), Kept));
    }
}

TEST(LevelPackEditing, DeletingTheOnlyLevelLeavesNoLevel) {
    CWorldParts World;
    World.AddLevel();
    World.Add(new CBox(1, 1, nullptr, IDBox1));
    World.DelLevel();
    EXPECT_EQ(World.LevelCount, 0);
    EXPECT_EQ(World.GetLevel(), 0);
    EXPECT_EQ(World.ItemCount, 0);
}

TEST(LevelPackEditing, AWallSavedIntoALevelComesBackFromTheFile) {
    ProgramFolder F;
    CWorldParts World;
    World.AddLevel();
    World.AddLevel();
    World.Add(new CBox(4, 7, nullptr, IDWall));
    World.LevelMoves = 12;
    World.SaveLevel();
    ASSERT_TRUE(World.SaveLevelPack("mine.dat", F.Start().c_str()));
    const std::string File = harness::ReadFile(F.Pack("mine.dat"));
    ASSERT_EQ(File.size(), 2u * 121);
    EXPECT_EQ(File[121], 12);
    EXPECT_EQ(File[121 + 1 + 7 * 10 + 4], IDWall);

    CWorldParts Again;
    ASSERT_TRUE(Again.LoadLevelPack("mine.dat", F.Start().c_str()));
    Again.SetLevel(2);
    ASSERT_EQ(Again.ItemCount, 1);
    EXPECT_EQ(Again.Items[0]->GetType(), IDWall);
    EXPECT_EQ(Again.Items[0]->GetPlayFieldX(), 4);
    EXPECT_EQ(Again.Items[0]->GetPlayFieldY(), 7);
    EXPECT_EQ(Again.LevelMoves, 12);
    Again.SetLevel(1);
    EXPECT_EQ(Again.ItemCount, 0);
    EXPECT_EQ(Again.LevelMoves, 1);
}

TEST(LevelPackEditing, AnEmptyPackIsSavedAsAnEmptyFile) {
    ProgramFolder F;
    F.Write("p.dat", Record(Level(1), 1));
    CWorldParts World;
    World.NewLevelPack();
    ASSERT_TRUE(World.SaveLevelPack("p.dat", F.Start().c_str()));
    EXPECT_EQ(harness::ReadFile(F.Pack("p.dat")), "");
}

TEST(LevelPackSaving, AFailedWriteLeavesTheOldPackAndNothingElse) {
    ProgramFolder F;
    const std::string Old = Record(Level(1), 1) + Record(Level(2), 2);
    F.Write("p.dat", Old);
    CWorldParts World;
    for (int I = 0; I < 150; I++) World.AddLevel();

    // A file-size limit makes the write fail part way, as a full disk would.
    bool Saved1;
    {
        harness::FileSizeLimit Limit(1000);
        Saved1 = World.SaveLevelPack("p.dat", F.Start().c_str());
    }

    EXPECT_FALSE(Saved1);
    EXPECT_EQ(harness::ReadFile(F.Pack("p.dat")), Old);
    EXPECT_EQ(harness::CountEntries(F.Dir.Path() + "/levels"), 1);
}

TEST(LevelPackSaving, AMissingLevelsFolderIsAFailedSave) {
    harness::TempDir Dir;
    CWorldParts World;
    World.AddLevel();
    EXPECT_FALSE(World.SaveLevelPack("p.dat", Dir.Folder().c_str()));
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 0);
}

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

TEST(LevelPackList, TheListHoldsTwoHundredNamesAtMost) {
    ProgramFolder F;
    for (int I = 0; I < 230; I++) F.Write("p" + std::to_string(I) + ".dat", "");
    snprintf(StartPath, sizeof(StartPath), "%s", F.Start().c_str());
    SearchForLevelPacks();
    EXPECT_EQ(InstalledLevelPacksCount, 200);
    EXPECT_STREQ(InstalledLevelPacks[0], "levels.dat");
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
