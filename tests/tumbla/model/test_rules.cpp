// The board rules: marking touching blocks, removal, won, lost and playable.
#include <gtest/gtest.h>

#include <random>

#include "boardtext.h"
#include "box.h"
#include "rules.h"
#include "worldparts.h"

namespace {

// Twelve rows of ten empty cells. It is const, so a test that fills a board works on a copy.
const Rows Empty(12, "..........");

// X is the column and Y the row. The cast gives null for an empty cell, and for any item that is
// not a CBox, so a caller may dereference the result directly only where its board text puts a
// block, stone or wall.
CBox* BoxAt(CWorldParts& World, int X, int Y) {
    return dynamic_cast<CBox*>(World.GetItemFromPosPlayField(X, Y));
}

// The board with every marked block shown as 'x'.
Rows Marked(CWorldParts& World) {
    // Starts from the board's own text and overwrites only dying cells, so comparing the whole
    // result shows a block marked wrongly as well as one missed.
    Rows Board = BoardRows(World);
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (CBox* Box = BoxAt(World, Column, Row))
                if (Box->Death) Board[Row][Column] = 'x';
    return Board;
}

TEST(EraseBlocks, EmptyCellsWallsStonesAndDyingBlocksMarkNothing) {
    auto World = MakeBoard(With({{3, "#4.11....."}, {4, "#4........"}, {5, "##........"}}));
    // The return value tells the cases apart: 0 for an empty cell, 1 for a cell that holds
    // something but starts no group.
    EXPECT_EQ(EraseBlocks(World.get(), 2, 3), 0);
    EXPECT_EQ(EraseBlocks(World.get(), 0, 4), 1);
    EXPECT_EQ(EraseBlocks(World.get(), 1, 3), 1);
    // Column 3 is set dying by hand beside a live block of its own colour. The call must stop at
    // it and not spread to column 4.
    BoxAt(*World, 3, 3)->Death = true;
    EXPECT_EQ(EraseBlocks(World.get(), 3, 3), 1);
    EXPECT_FALSE(BoxAt(*World, 4, 3)->Death);
    EXPECT_FALSE(BoxAt(*World, 0, 4)->Death);
    EXPECT_FALSE(BoxAt(*World, 1, 3)->Death);
    EXPECT_FALSE(BoxAt(*World, 1, 4)->Death);
}

TEST(EraseBlocks, ARowOfFourIsMarkedFromItsFirstCellThroughTheTwoStepCalls) {
    auto World = MakeBoard(With({{6, "3333......"}}));
    EXPECT_GT(EraseBlocks(World.get(), 0, 6), 1);
    EXPECT_EQ(Show(Marked(*World)), Show(With({{6, "xxxx......"}})));
    // The first call has already marked these three, so starting from any of them finds a dying
    // block and returns 1.
    for (int Column = 1; Column <= 3; Column++)
        EXPECT_EQ(EraseBlocks(World.get(), Column, 6), 1) << "column " << Column;
}

TEST(EraseBlocks, AFullPassMarksExactlyTheTouchingGroups) {
    struct Case {
        const char* Name;
        Rows Board;
        Rows After;
        // What the pass returns, which is not the number of groups: the L with its corner bottom
        // right is one group of three, yet it expects 2, while the other L expects 1.
        int DestroySounds;
    } Cases[] = {
        {"an L of three, corner top left", With({{4, "..11......"}, {5, "..1......."}}),
         With({{4, "..xx......"}, {5, "..x......."}}), 1},
        {"an L of three, corner bottom right", With({{4, ".....1...."}, {5, "....11...."}}),
         With({{4, ".....x...."}, {5, "....xx...."}}), 2},
        {"a pair and a third that touches neither", With({{2, "22.2......"}}),
         With({{2, "xx.2......"}}), 1},
        {"stones side by side", With({{2, "44........"}, {3, "4........."}}),
         With({{2, "44........"}, {3, "4........."}}), 0},
        {"a lone block among others", With({{2, "121......."}, {3, "313......."}}),
         With({{2, "121......."}, {3, "313......."}}), 0},
        {"two pairs of two colours",
         With({{0, "11......22"}, {11, "3........3"}, {10, "3........."}}),
         With({{0, "xx......xx"}, {11, "x........3"}, {10, "x........."}}), 3},
        {"colours separated by a wall", With({{5, "1#1......."}}), With({{5, "1#1......."}}), 0},
    };
    for (const Case& C : Cases) {
        auto World = MakeBoard(C.Board);
        EXPECT_EQ(EraseAllBlocks(World.get()), C.DestroySounds) << C.Name;
        EXPECT_EQ(Show(Marked(*World)), Show(C.After)) << C.Name;
    }
}

// On random boards the pass marks a block exactly when it is a clearable block
// with a neighbour of its own type.
TEST(EraseBlocks, OnRandomBoardsThePassMarksEveryBlockWithAPartner) {
    // A fixed seed gives the same 200 boards on each run, so a failing board number can be
    // reproduced.
    std::mt19937 Random(20261222);
    // Nine kinds, matching the % 9 below, which keeps the string's closing null out of the draw.
    // The four dots leave about 4 cells in 9 empty.
    const char Kinds[] = "....1234#";
    for (int Board = 0; Board < 200; Board++) {
        Rows Text = Empty;
        for (std::string& Row : Text)
            for (char& C : Row) C = Kinds[Random() % 9];
        auto World = MakeBoard(Text);
        EraseAllBlocks(World.get());
        for (int Row = 0; Row < NrOfRows; Row++)
            for (int Column = 0; Column < NrOfCols; Column++) {
                // Read from the text, not the world, because the pass has already changed the
                // blocks.
                const char C = Text[Row][Column];
                bool Partner = false;
                const int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& S : Steps) {
                    const int X = Column + S[0], Y = Row + S[1];
                    // OnBoard comes first, since it keeps edge cells from indexing outside the
                    // text.
                    if (OnBoard(X, Y) && Text[Y][X] == C) Partner = true;
                }
                // Partner is also true for touching empties, walls and stones, so the range '1' to
                // '3' rules them out here.
                const bool Expected = C >= '1' && C <= '3' && Partner;
                CBox* Box = BoxAt(*World, Column, Row);
                EXPECT_EQ(Box != nullptr && Box->Death, Expected)
                    << "board " << Board << " cell " << Column << "," << Row << Show(Text);
            }
    }
}

TEST(BoardRules, WonLostAndPlayable) {
    struct Case {
        const char* Name;
        Rows Board;
        // NoMoves and Playable are not opposites. With two of colour 1 and one of colour 2, the
        // single block can no longer be cleared, but the pair still can, so both are true.
        bool Won, NoMoves, Playable;
    } Cases[] = {
        {"empty board", Empty, true, false, false},
        {"walls and stones only", With({{1, "#44#......"}}), true, false, false},
        {"two of colour 1, one of colour 2", With({{1, "1.1.2....."}}), false, true, true},
        {"one of each colour", With({{1, "1.2.3....."}}), false, true, false},
        {"two of each colour", With({{1, "1.2.3....."}, {5, "1.2.3....."}}), false, false, true},
        {"a pair of colour 3 and stones", With({{1, "3.3.44...."}}), false, false, true},
    };
    for (const Case& C : Cases) {
        auto World = MakeBoard(C.Board);
        EXPECT_EQ(LevelWon(World.get()), C.Won) << C.Name;
        EXPECT_EQ(NoMovesLeft(World.get()), C.NoMoves) << C.Name;
        EXPECT_EQ(CanPlay(World.get()), C.Playable) << C.Name;
    }
}

TEST(BoardRules, DyingBlocksCountUntilTheyAreRemoved) {
    auto World = MakeBoard(With({{1, "11.22.2..."}}));
    EXPECT_FALSE(DeathBlocks(World.get()));
    EraseAllBlocks(World.get());
    EXPECT_TRUE(DeathBlocks(World.get()));
    // Colour 2 still counts three blocks, two of them dying. Counting only the live one at column
    // 6 would make this true too early.
    EXPECT_FALSE(NoMovesLeft(World.get()));
    RemoveBlocks(World.get());  // nothing is done vanishing yet
    EXPECT_EQ(World->ItemCount, 5);

    // Two consecutive items flagged go in one call; the rest keep their order.
    BoxAt(*World, 0, 1)->Remove = true;
    BoxAt(*World, 1, 1)->Remove = true;
    BoxAt(*World, 3, 1)->Remove = true;
    BoxAt(*World, 4, 1)->Remove = true;
    RemoveBlocks(World.get());
    // Stops the test here on a wrong count, as the next line reads Items[0].
    ASSERT_EQ(World->ItemCount, 1);
    EXPECT_EQ(World->Items[0]->GetPlayFieldX(), 6);
    EXPECT_TRUE(NoMovesLeft(World.get()));
    EXPECT_FALSE(DeathBlocks(World.get()));
}

TEST(BoardRules, TheFourtiethBlinkEndsTheVanishingAndRemovalFollows) {
    auto World = MakeBoard(With({{1, "11........"}}));
    EraseAllBlocks(World.get());
    // Runs frames 1 to 39 only, so both blocks must still be there afterwards. The fortieth blink
    // is made separately below, and the removal after it takes both.
    for (int Frame = 1; Frame < 40; Frame++) {
        World->Blink();
        RemoveBlocks(World.get());
    }
    EXPECT_EQ(World->ItemCount, 2);
    World->Blink();
    RemoveBlocks(World.get());
    EXPECT_EQ(World->ItemCount, 0);
    EXPECT_TRUE(LevelWon(World.get()));
}

}  // namespace
