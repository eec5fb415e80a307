// The part list: its limit and ownership, removal, order and sorting, the
// cell index, and the blocks' blinking.
#include <gtest/gtest.h>

#include <functional>

#include "boardtext.h"
#include "box.h"
#include "worldparts.h"

namespace {

// A part whose Z a test can set, for the sort.
class CZPart : public CWorldPart {
public:
    // Z belongs to the base class, so it is set in the body: a constructor's initializer list
    // cannot name an inherited member.
    CZPart(int X, int Y, int ZIn) : CWorldPart(X, Y) { Z = ZIn; }
};

TEST(Container, TheHundredAndTwentyFirstPartStaysTheCallers) {
    CWorldParts World;
    for (int I = 0; I < 120; I++)
        ASSERT_TRUE(World.Add(new CBox(I % NrOfCols, I / NrOfCols, IDBox1)));
    CBox* Extra = new CBox(0, 0, IDBox2);
    EXPECT_FALSE(World.Add(Extra));
    EXPECT_EQ(World.ItemCount, 120);
    EXPECT_EQ(Extra->ParentList, nullptr);
    delete Extra;  // still ours; the sanitizer build would report a double delete or a leak
}

TEST(Container, RemoveDeletesEveryPartOnTheCellAndKeepsTheOrder) {
    CWorldParts World;
    World.Add(new CBox(1, 1, IDBox1));
    World.Add(new CBox(2, 2, IDBox2));
    World.Add(new CBox(1, 1, IDBox3));  // two parts on one cell, as during a move
    World.Add(new CBox(3, 3, IDBox4));
    World.Remove(5, 5);
    EXPECT_EQ(World.ItemCount, 4);
    World.Remove(1, 1);
    ASSERT_EQ(World.ItemCount, 2);
    EXPECT_EQ(World.Items[0]->GetType(), IDBox2);
    EXPECT_EQ(World.Items[1]->GetType(), IDBox4);

    World.Add(new CBox(3, 3, IDWall));
    World.Remove(3, 3, IDWall);
    ASSERT_EQ(World.ItemCount, 2);
    EXPECT_EQ(World.Items[1]->GetType(), IDBox4);
}

TEST(Container, AnEmptyBoardNeitherMovesNorCanMove) {
    CWorldParts World;
    EXPECT_FALSE(World.IsMoving());
    EXPECT_FALSE(World.CanMoveToUp());
    EXPECT_FALSE(World.CanMoveToRight());
    EXPECT_FALSE(World.CanMoveToDown());
    EXPECT_FALSE(World.CanMoveToLeft());
    EXPECT_EQ(World.GetItemFromPosPlayField(0, 0), nullptr);
}

TEST(Container, LookupFindsTheFirstPartInListOrder) {
    CWorldParts World;
    World.Add(new CBox(4, 4, IDBox2));
    World.Add(new CBox(4, 4, IDBox3));
    EXPECT_EQ(World.GetItemFromPosPlayField(4, 4), World.Items[0]);
}

// The parts have Z 2, 1, 1 and rows 5, 9, 5. Sort brings the two with Z 1 to the front in the
// order they were added, then the one with Z 2. The pointers are taken before sorting because the
// indexes no longer tell the parts apart afterwards.
TEST(Container, SortIsStableByZAndSortYPutsLowerRowsFirst) {
    CWorldParts World;
    World.Add(new CZPart(0, 5, 2));
    World.Add(new CZPart(1, 9, 1));
    World.Add(new CZPart(2, 5, 1));
    CWorldPart* Two = World.Items[0];
    CWorldPart* FirstOne = World.Items[1];
    CWorldPart* SecondOne = World.Items[2];
    World.Sort();
    EXPECT_EQ(World.Items[0], FirstOne);
    EXPECT_EQ(World.Items[1], SecondOne);
    EXPECT_EQ(World.Items[2], Two);
    World.SortY();  // rows 9, 5, 5: the two on row 5 keep their order
    EXPECT_EQ(World.Items[0], FirstOne);
    EXPECT_EQ(World.Items[1], SecondOne);
    EXPECT_EQ(World.Items[2], Two);
}

// The cell index must answer every cell as a search of the list in its order
// would, after any change: parts added (two on a cell, off the board),
// removed, moved by a tilt frame by frame (two parts share a cell for a
// moment), placed anew, the list sorted, the level reloaded.
CWorldPart* ListSearch(const CWorldParts& World, int X, int Y) {
    // The slow but plain reference for the index: it compares logical cells, not pixel positions,
    // and the first match in the list wins.
    for (int I = 0; I < World.ItemCount; I++)
        if (World.Items[I]->GetPlayFieldX() == X && World.Items[I]->GetPlayFieldY() == Y)
            return World.Items[I];
    return nullptr;
}

::testing::AssertionResult IndexMatchesList(const CWorldParts& World) {
    // The scan goes two cells past every edge, so lookups off the board are compared as well. It
    // compares pointers rather than types, so the wrong one of two equal blocks on a cell is also
    // noticed.
    for (int Y = -2; Y <= NrOfRows + 1; Y++)
        for (int X = -2; X <= NrOfCols + 1; X++)
            if (World.GetItemFromPosPlayField(X, Y) != ListSearch(World, X, Y))
                return ::testing::AssertionFailure() << "cell " << X << "," << Y;
    return ::testing::AssertionSuccess();
}

TEST(CellIndex, AnswersAsTheListDoesAfterEveryChange) {
    struct Case {
        const char* Name;
        void (*Run)(CWorldParts& World, const std::function<void()>& Check);
    };
    const Case Cases[] = {
        {"two on a cell, then one removed by type",
         [](CWorldParts& World, const std::function<void()>& Check) {
             World.Add(new CBox(4, 4, IDBox2));
             World.Add(new CBox(4, 4, IDWall));
             World.Add(new CBox(5, 4, IDBox1));
             Check();
             World.Remove(4, 4, IDBox2);  // the wall, second in the list, is left
             Check();
             World.Remove(4, 4);
             Check();
         }},
        {"off the board",
         [](CWorldParts& World, const std::function<void()>& Check) {
             World.Add(new CBox(-1, 3, IDBox1));
             World.Add(new CBox(NrOfCols, 0, IDBox2));
             Check();
             World.Remove(-1, 3);
             Check();
             World.Remove(NrOfCols, 0);
             Check();
         }},
        {"a tilt, frame by frame",
         [](CWorldParts& World, const std::function<void()>& Check) {
             // A column of blocks and a stone pushed together to the wall.
             for (int Row : {0, 1, 2, 5, 6}) World.Add(new CBox(3, Row, 1 + Row % 4));
             World.Add(new CBox(3, 10, IDWall));
             World.Add(new CBox(0, 0, IDBox4));
             Check();
             World.MoveDown();
             Check();
             for (int Frame = 0; Frame < 200 && World.IsMoving(); Frame++) {
                 World.Move();
                 Check();
             }
             World.MoveRight();
             for (int Frame = 0; Frame < 200 && World.IsMoving(); Frame++) {
                 World.Move();
                 Check();
             }
         }},
        {"placed anew, sorted, cleared and reloaded",
         [](CWorldParts& World, const std::function<void()>& Check) {
             World.Add(new CZPart(2, 2, 5));
             World.Add(new CZPart(2, 3, 1));
             World.Items[0]->SetPosition(2, 3);  // now two on 2,3
             Check();
             World.Sort();  // the Z 1 part goes first
             Check();
             World.SortY();
             Check();
             World.Items[1]->SetPosition(9, 11);
             Check();
             World.RemoveAll();
             Check();
             World.AddLevel();
             World.Add(new CBox(1, 1, IDBox3));
             World.Add(new CBox(8, 1, IDWall));
             World.SaveLevel();
             World.Add(new CBox(5, 5, IDBox1));
             World.LoadLevel();
             Check();
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        CWorldParts World;
        int Step = 0;
        C.Run(World, [&] { EXPECT_TRUE(IndexMatchesList(World)) << "check " << ++Step; });
    }
}

// The blink is counted in frames of the board's Blink, which the frame step
// calls once a frame for the parts on the board.
TEST(BoxBlink, AVanishingBlockBlinksEveryFourFramesAndIsDoneOnTheFortieth) {
    CWorldParts World;
    CBox* Dying = new CBox(0, 0, IDBox1);
    CBox* Living = new CBox(1, 0, IDBox1);
    CBox* Outside = new CBox(NrOfCols, 0, IDBox2);  // off the board: never drawn, never blinks
    for (CBox* Box : {Dying, Living, Outside}) ASSERT_TRUE(World.Add(Box));
    Dying->Death = true;
    Outside->Death = true;
    for (int Frame = 1; Frame <= 40; Frame++) {
        World.Blink();
        const int Expected = (Frame == 40) ? 1 : (Frame / 4) % 2;
        EXPECT_EQ(Dying->GetAnimPhase(), Expected) << "frame " << Frame;
        EXPECT_EQ(Dying->Remove, Frame == 40) << "frame " << Frame;
        EXPECT_EQ(Living->GetAnimPhase(), 0);
        EXPECT_EQ(Outside->GetAnimPhase(), 0);
    }
    EXPECT_FALSE(Living->Remove);
    EXPECT_FALSE(Outside->Remove);
}

TEST(BoxBlink, ForeignTypesSlideAndVanishLikeBlocks) {
    Rows Board(12, "..........");
    auto World = MakeBoard(Board);
    World->Add(new CBox(2, 5, 9));
    World->Add(new CBox(3, 5, -56));
    World->Add(new CBox(7, 5, IDWall));
    ASSERT_TRUE(World->CanMoveToRight());
    World->MoveRight();
    ASSERT_GE(RunUntilRest(*World), 0);
    EXPECT_EQ(World->Items[0]->GetPlayFieldX(), 5);
    EXPECT_EQ(World->Items[1]->GetPlayFieldX(), 6);
}

}  // namespace
