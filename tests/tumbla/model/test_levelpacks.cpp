// Level packs: the pack file and its limits, the current level, adding,
// deleting and saving levels, and the atomic save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "atomicfile.h"
#include "boardtext.h"
#include "box.h"
#include "harness.h"
#include "packfolder.h"
#include "worldparts.h"

namespace {

TEST(LevelPackFile, SizesDecideTheLevelCount) {
    // A level takes 121 bytes, its budget byte and 12 rows of 10 cells, and a rest too short for a
    // level is dropped: 250 is 2 * 121 + 8 and gives two levels. The upper limit is on the file's
    // size: 24200 is 200 * 121, and one byte more is refused outright, though that byte alone
    // would make no level.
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
    // A good load with a current level comes first, so the failed load has a count to drop to 0.
    // SetLevel(1) is then outside the pack, which leaves level 0 and an empty board.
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
    // Each item is compared with the one before it by row * 10 + column. The strict order also
    // means that no two items share a cell.
    for (int I = 1; I < World.ItemCount; I++) {
        const int Before =
            World.Items[I - 1]->GetPlayFieldY() * 10 + World.Items[I - 1]->GetPlayFieldX();
        const int After = World.Items[I]->GetPlayFieldY() * 10 + World.Items[I]->GetPlayFieldX();
        EXPECT_LT(Before, After);
    }
    // Stepping stops at both ends and does not wrap: the second DecLevel stays at 1, and the
    // second IncLevel stays at 2, the last level.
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
    // The numbers just outside a pack of two levels, on either side. Level 1 is set first so that
    // there is a board and a budget to clear.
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
    // Byte 0 is the budget and the cell at (Column, Row) is byte 1 + Row * 10 + Column, so this
    // one, byte 33, is column 2 of row 3. The values 200 and 130 are above 127 and would come out
    // negative if read as signed chars.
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
    // The item of type 9 moves like a box: tilted down, it slides from row 3 to row 11, the last
    // row.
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
    // The cap is one level below the 200 that a loaded file may hold. The calls past it change
    // neither the count nor the current level.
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
        // A level's marker is both its Level() number and its budget, so it tells which one moved
        // up. Deleting 2 of 3 keeps position 2 current, now with the old level 3; deleting 3
        // leaves no such position, so the new last level, 2, is shown.
        World.SetLevel(C.Deleted);
        World.DelLevel();
        EXPECT_EQ(World.LevelCount, 2);
        EXPECT_EQ(World.GetLevel(), C.Current) << "deleting " << C.Deleted;
        EXPECT_EQ(World.LevelMoves, C.ShownMarker) << "deleting " << C.Deleted;
        EXPECT_EQ(Show(BoardRows(World)), Show(Level(C.ShownMarker)));
        // The pack is saved straight after the deletion, with no SaveLevel between. Its first
        // record must be the old level 2 if level 1 was deleted, and level 1 otherwise.
        ASSERT_TRUE(World.SaveLevelPack("p.dat", F.Start().c_str()));
        const int Kept = (C.Deleted == 1) ? 2 : 1;
        EXPECT_EQ(harness::ReadFile(F.Pack("p.dat")).substr(0, 121), Record(Level(Kept), Kept));
    }
}

TEST(LevelPackEditing, DeletingTheOnlyLevelLeavesNoLevel) {
    CWorldParts World;
    World.AddLevel();
    // The box gives DelLevel something to clear: with no level left to show, the board must still
    // end up empty.
    World.Add(new CBox(1, 1, IDBox1));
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
    World.Add(new CBox(4, 7, IDWall));
    World.LevelMoves = 12;
    // SaveLevel puts the board and LevelMoves into the current level, here the second, before
    // SaveLevelPack writes the pack. The wall at column 4, row 7 is then byte 121 + 1 + 7 * 10 + 4
    // = 196 of the file.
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
    // The first level is still as AddLevel made it, empty with a budget of 1, so the edits went
    // into the second level alone.
    Again.SetLevel(1);
    EXPECT_EQ(Again.ItemCount, 0);
    EXPECT_EQ(Again.LevelMoves, 1);
}

TEST(LevelPackEditing, AnEmptyPackIsSavedAsAnEmptyFile) {
    ProgramFolder F;
    F.Write("p.dat", Record(Level(1), 1));
    CWorldParts World;
    World.NewLevelPack();
    // The save replaces the 121 bytes already there with none. An empty file is valid: it loads as
    // a pack of no levels.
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
        // The 150 levels need 18150 bytes, far more than the limit, while the old pack has only
        // 242. The limit lasts for this block alone, so the checks below run without it.
        harness::FileSizeLimit Limit(1000);
        Saved1 = World.SaveLevelPack("p.dat", F.Start().c_str());
    }

    EXPECT_FALSE(Saved1);
    EXPECT_EQ(harness::ReadFile(F.Pack("p.dat")), Old);
    // The one entry is p.dat itself; a temporary file left by the failed save would make it two.
    EXPECT_EQ(harness::CountEntries(F.Dir.Path() + "/levels"), 1);
}

TEST(LevelPackSaving, AMissingLevelsFolderIsAFailedSave) {
    harness::TempDir Dir;
    CWorldParts World;
    World.AddLevel();
    EXPECT_FALSE(World.SaveLevelPack("p.dat", Dir.Folder().c_str()));
    // The save does not create the folder that it lacks, and leaves no file beside it either.
    EXPECT_EQ(harness::CountEntries(Dir.Path()), 0);
}

}  // namespace
