// The board rules without a window: which corners make a rectangle, what it
// is worth, and how it is marked and replaced over time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board.h"

namespace {

// The time every rule is given.
unsigned int TestNow = 1000;

// A board whose colours come from ten strings of ten digits, row by row.
class BoardTest : public ::testing::Test {
protected:
    // Runs before each test, so each one starts at time 1000 on a board of colour 0 throughout.
    void SetUp() override { Reset(); }
    // Loops call this between cases as well. With one colour everywhere, a refusal in those cases
    // can only come from the positions of the blocks.
    void Reset() {
        TestNow = 1000;
        Fill({"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "0000000000",
              "0000000000", "0000000000", "0000000000", "0000000000"});
    }
    void TearDown() override { ClearBoard(World); }
    // The string index is Y and the character index is X: a '1' as fifth character of the fifth
    // string colours block (4, 4). Rows must hold at least BoardSize strings of at least BoardSize
    // digits, as nothing here checks their length.
    void Fill(const std::vector<std::string>& Rows) {
        // The loop below overwrites the raw block pointers, and Fill also runs on a board that is
        // already filled, so the old blocks have to go first.
        ClearBoard(World);
        for (int Y = 0; Y < BoardSize; Y++) {
            for (int X = 0; X < BoardSize; X++) {
                // NewBlock picks a random colour, which the digit then replaces. Tests that
                // predict colours therefore call srand after the board is filled.
                SBlock* B = NewBlock(X, Y);
                B->Color = Rows[Y][X] - '0';
                World.Blocks[BlockIndex(X, Y)] = B;
            }
        }
    }
    // Refers to the block in the cell at the time of the call; ask again after a step that may
    // have replaced it.
    SBlock& At(int X, int Y) { return *World.Blocks[BlockIndex(X, Y)]; }
    // Counts the flags on the blocks themselves, so a test can hold them against
    // World.SelectedCount, which is kept separately.
    int SelectedBlocks() {
        int N = 0;
        for (SBlock* B : World.Blocks) N += B->Selected ? 1 : 0;
        return N;
    }
    SWorld World;
};

struct SelectionCase {
    const char* Name;
    std::vector<SCell> Cells;
    // Runs parallel to Cells: entry i is the expected answer to attempt i, so both lists need the
    // same length.
    std::vector<SelectOutcome> Outcomes;
    // Also tells the test which end state to check: above 0 the rectangle is complete, at 0 the
    // selection must have been dropped.
    int Points;  // returned by the last attempt
};

using A = SelectOutcome;

// A rectangle is worth 100 points a block, with both edges counted: corners (2,3) and (7,8) span 6
// columns and 6 rows, so 36 blocks give 3600.
TEST_F(BoardTest, SelectionRules) {
    const std::vector<SelectionCase> Cases = {
        {"same block twice", {{4, 4}, {4, 4}}, {A::Accepted, A::Rejected}, 0},
        {"three in one column",
         {{2, 1}, {2, 4}, {2, 7}},
         {A::Accepted, A::Accepted, A::Rejected},
         0},
        {"three in one row", {{1, 6}, {5, 6}, {8, 6}}, {A::Accepted, A::Accepted, A::Rejected}, 0},
        {"diagonal start, third off both",
         {{0, 0}, {1, 1}, {2, 2}},
         {A::Accepted, A::Accepted, A::Rejected},
         0},
        {"6x6 from the corners (2,3) (7,8) (2,8) (7,3)",
         {{2, 3}, {7, 8}, {2, 8}, {7, 3}},
         {A::Accepted, A::Accepted, A::Accepted, A::Accepted},
         3600},
        {"3x3",
         {{0, 0}, {2, 2}, {0, 2}, {2, 0}},
         {A::Accepted, A::Accepted, A::Accepted, A::Accepted},
         900},
        {"smallest 2x2",
         {{5, 5}, {6, 5}, {6, 6}, {5, 6}},
         {A::Accepted, A::Accepted, A::Accepted, A::Accepted},
         400},
        {"whole board",
         {{0, 0}, {9, 9}, {9, 0}, {0, 9}},
         {A::Accepted, A::Accepted, A::Accepted, A::Accepted},
         10000},
        {"4x2 wide rectangle",
         {{1, 2}, {4, 2}, {1, 3}, {4, 3}},
         {A::Accepted, A::Accepted, A::Accepted, A::Accepted},
         800},
        {"fourth not the missing corner",
         {{0, 0}, {3, 0}, {0, 3}, {3, 4}},
         {A::Accepted, A::Accepted, A::Accepted, A::Rejected},
         0},
        {"fourth in line with a corner",
         {{0, 0}, {3, 0}, {0, 3}, {0, 6}},
         {A::Accepted, A::Accepted, A::Accepted, A::Rejected},
         0},
    };
    for (const SelectionCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A completed case leaves its rectangle waiting, and in that state the next case's
        // selections would be ignored.
        Reset();
        int Points = -1;
        for (size_t i = 0; i < C.Cells.size(); i++) {
            const SSelectResult R = SelectBlock(World, C.Cells[i].X, C.Cells[i].Y, TestNow);
            EXPECT_EQ(R.Outcome, C.Outcomes[i]) << "attempt " << i;
            // Overwritten by each attempt, so the check after the loop sees the points of the last
            // one alone.
            Points = R.Points;
        }
        EXPECT_EQ(Points, C.Points);
        const bool Completed = C.Points > 0;
        EXPECT_EQ(World.ClearPending, Completed);
        if (Completed) {
            EXPECT_EQ(World.SelectedCount, 4);
            EXPECT_EQ(World.ClearTime, TestNow + 350);
            EXPECT_EQ(SelectedBlocks(), 4);
        } else if (C.Outcomes.back() == A::Rejected) {
            // One refused attempt also drops the blocks accepted before it: after three in one
            // column the count is 0, not 2.
            EXPECT_EQ(World.SelectedCount, 0);
            EXPECT_EQ(World.SelectedColor, -1);
            EXPECT_EQ(SelectedBlocks(), 0);
        }
    }
}

TEST_F(BoardTest, CornersInAnyOrderMakeTheSameRectangle) {
    std::vector<SCell> Corners = {{2, 3}, {7, 3}, {2, 8}, {7, 8}};
    // next_permutation stops after the highest order, so the list has to start sorted for the loop
    // to reach all 4 * 3 * 2 * 1 = 24 orders.
    std::vector<int> Order = {0, 1, 2, 3};
    int Permutations = 0;
    do {
        Reset();
        std::vector<int> Points;
        for (int i : Order)
            Points.push_back(SelectBlock(World, Corners[i].X, Corners[i].Y, TestNow).Points);
        // The first three corners earn nothing whatever their order; the fourth brings the points
        // for all 36 blocks.
        EXPECT_EQ(Points, (std::vector<int>{0, 0, 0, 3600}))
            << Order[0] << Order[1] << Order[2] << Order[3];
        EXPECT_TRUE(World.ClearPending);
        Permutations++;
    } while (std::next_permutation(Order.begin(), Order.end()));
    EXPECT_EQ(Permutations, 24);
}

TEST_F(BoardTest, AnotherColourDropsTheWholeSelection) {
    Fill({"0000000000", "0000000000", "0000000000", "0000000000", "0000100000", "0000000000",
          "0000000000", "0000000000", "0000000000", "0000000000"});
    EXPECT_EQ(SelectBlock(World, 1, 1, TestNow).Outcome, A::Accepted);
    EXPECT_EQ(World.SelectedColor, 0);
    EXPECT_EQ(SelectBlock(World, 1, 4, TestNow).Outcome, A::Accepted);
    EXPECT_EQ(At(1, 4).AnimFrames, 6);
    // By position (4, 4) would be a valid third corner, sharing its row with (1, 4), so the colour
    // alone causes the refusal.
    EXPECT_EQ(SelectBlock(World, 4, 4, TestNow).Outcome, A::Rejected);  // colour 1
    EXPECT_EQ(World.SelectedCount, 0);
    EXPECT_EQ(World.SelectedColor, -1);
    // The refused block is checked too: it must not keep a selection mark or a running animation.
    for (SCell C : std::vector<SCell>{{1, 1}, {1, 4}, {4, 4}}) {
        EXPECT_FALSE(At(C.X, C.Y).Selected);
        EXPECT_EQ(At(C.X, C.Y).AnimFrames, 1);
        EXPECT_EQ(At(C.X, C.Y).AnimBase, 0);
        EXPECT_EQ(At(C.X, C.Y).AnimIndex, 0);
    }
    // The rejected block may start a new selection in its own colour.
    EXPECT_EQ(SelectBlock(World, 4, 4, TestNow).Outcome, A::Accepted);
    EXPECT_EQ(World.SelectedColor, 1);
}

// The times run like this: completed at 1000, due after 1350, marked at 1351, due again after
// 1701, replaced at 1702.
TEST_F(BoardTest, ARectangleIsMarkedThenReplacedInRowOrder) {
    for (SCell C : std::vector<SCell>{{3, 2}, {5, 4}, {3, 4}, {5, 2}})
        SelectBlock(World, C.X, C.Y, TestNow);
    ASSERT_TRUE(World.ClearPending);
    // The address is kept to show at the end that a neighbour of the rectangle is still the same
    // block object, not a new one of equal colour.
    SBlock* Outside = &At(2, 2);

    // Nothing is selectable while the rectangle waits.
    EXPECT_EQ(SelectBlock(World, 0, 0, TestNow).Outcome, A::Ignored);
    EXPECT_FALSE(At(0, 0).Selected);

    TestNow += 350;  // not yet: the step is due only after ClearTime
    EXPECT_FALSE(UpdateClearing(World, TestNow));
    EXPECT_TRUE(World.ClearPending);

    TestNow += 1;
    // True reports the marking step only; the later replacement returns false although it changes
    // the board.
    EXPECT_TRUE(UpdateClearing(World, TestNow));
    EXPECT_FALSE(World.ClearPending);
    EXPECT_TRUE(World.Clearing);
    // The second wait counts from the moment of marking, not from the first due time, so a late
    // update does not shorten it.
    EXPECT_EQ(World.ClearTime, TestNow + 350);
    for (int Y = 0; Y < BoardSize; Y++) {
        for (int X = 0; X < BoardSize; X++) {
            // The corners (3, 2) and (5, 4) enclose columns 3 to 5 and rows 2 to 4, edges
            // included, which makes nine blocks.
            const bool In = X >= 3 && X <= 5 && Y >= 2 && Y <= 4;
            EXPECT_EQ(At(X, Y).ToClear, In) << X << "," << Y;
            EXPECT_EQ(At(X, Y).AnimBase, In ? 6 : 0) << X << "," << Y;
        }
    }
    EXPECT_EQ(SelectBlock(World, 0, 0, TestNow).Outcome, A::Ignored);

    TestNow += 200;
    EXPECT_FALSE(UpdateClearing(World, TestNow));
    EXPECT_TRUE(World.Clearing);

    // The new colours are drawn row by row, left to right within a row.
    srand(77);
    // The nine colours are predicted by drawing them here, then seeding again with the same value
    // so that the replacement draws the same sequence. Any other rand call in between would shift
    // it.
    std::vector<int> Expected;
    for (int i = 0; i < 9; i++) Expected.push_back(rand() % 5);
    srand(77);
    TestNow += 151;
    EXPECT_FALSE(UpdateClearing(World, TestNow));
    EXPECT_FALSE(World.Clearing);
    EXPECT_EQ(World.SelectedCount, 0);
    EXPECT_EQ(World.SelectedColor, 0) << "kept until the next first selection";
    std::vector<int> Got;
    for (int Y = 2; Y <= 4; Y++) {
        for (int X = 3; X <= 5; X++) {
            const SBlock& B = At(X, Y);
            Got.push_back(B.Color);
            EXPECT_EQ(B.X, X);
            EXPECT_EQ(B.Y, Y);
            EXPECT_FALSE(B.ToClear);
            EXPECT_FALSE(B.Selected);
            EXPECT_EQ(B.AnimFrames, 1);
        }
    }
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(&At(2, 2), Outside);

    // The board takes selections again.
    EXPECT_EQ(SelectBlock(World, 0, 0, TestNow).Outcome, A::Accepted);
}

// The two 350 ms steps keep their length when the clock wraps to 0 during
// either of them, or when a step's time falls on tick 0 itself.
TEST_F(BoardTest, TheClearingStepsKeepTheirTimesAcrossTheClocksWrap) {
    // In turn: the first due time wraps to 249; it lands exactly on 0; the first stays below the
    // wrap while the second wraps to 100; the rectangle is completed on the very last tick before
    // 0.
    const unsigned int Completions[] = {0xFFFFFFFFu - 100, 0u - ClearStepMs, 0xFFFFFFFFu - 600,
                                        0xFFFFFFFFu};
    for (unsigned int Completed : Completions) {
        SCOPED_TRACE(Completed);
        Reset();
        for (SCell C : std::vector<SCell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
            SelectBlock(World, C.X, C.Y, Completed);
        ASSERT_TRUE(World.ClearPending);
        // Comparing the raw values would fail here: in the first case the clock reads 0xFFFFFF9C,
        // far above the due time 249, yet only 1 ms has passed.
        EXPECT_FALSE(UpdateClearing(World, Completed + 1));
        EXPECT_FALSE(UpdateClearing(World, Completed + 350));
        EXPECT_TRUE(World.ClearPending);
        // The second step is timed from this tick, one past the first due time, so its own due
        // time is Marked + 350.
        const unsigned int Marked = Completed + 351;
        EXPECT_TRUE(UpdateClearing(World, Marked));
        ASSERT_TRUE(World.Clearing);
        EXPECT_TRUE(At(1, 1).ToClear);
        UpdateClearing(World, Marked + 350);
        EXPECT_TRUE(World.Clearing) << "replaced early";
        UpdateClearing(World, Marked + 351);
        EXPECT_FALSE(World.Clearing);
        EXPECT_FALSE(At(1, 1).ToClear);
    }
}

TEST_F(BoardTest, ADroppedSelectionMarksNothingButStillEndsTheClearing) {
    for (SCell C : std::vector<SCell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        SelectBlock(World, C.X, C.Y, TestNow);
    ASSERT_TRUE(World.ClearPending);
    // This drops the selected corners but leaves ClearPending set, so both timed steps still have
    // to run before the board accepts a selection again.
    ClearSelection(World);  // as the time-over screen does
    TestNow += 351;
    EXPECT_TRUE(UpdateClearing(World, TestNow));
    for (SBlock* B : World.Blocks) EXPECT_FALSE(B->ToClear);
    TestNow += 351;
    UpdateClearing(World, TestNow);
    EXPECT_FALSE(World.Clearing);
    EXPECT_EQ(SelectBlock(World, 5, 5, TestNow).Outcome, A::Accepted);
}

// The hint's rectangle: on boards of random colours it is the first
// clearable rectangle by its top-left corner row by row (then the narrowest,
// then the shortest), as a search of every rectangle finds it, and its four
// corners, selected, complete it; a board without one gives none.
TEST_F(BoardTest, TheHintFindsTheFirstRectangleThatCanBeCleared) {
    for (unsigned Seed = 1; Seed <= 40; Seed++) {
        SCOPED_TRACE(Seed);
        srand(Seed);
        // Also ends the rectangle left pending by the previous seed, whose state would otherwise
        // make the selections below be ignored.
        FillBoard(World);
        bool Any = false;
        SRectangle Want = {};
        // The nesting order sets which rectangle counts as first: Y1, X1, X2, then Y2. Each
        // condition tests Any, so all four loops stop at the first hit. X2 and Y2 start one past
        // the corner because a rectangle needs at least two blocks each way.
        for (int Y1 = 0; Y1 < BoardSize && !Any; Y1++)
            for (int X1 = 0; X1 < BoardSize && !Any; X1++)
                for (int X2 = X1 + 1; X2 < BoardSize && !Any; X2++)
                    for (int Y2 = Y1 + 1; Y2 < BoardSize && !Any; Y2++) {
                        const int C = At(X1, Y1).Color;
                        if (At(X2, Y1).Color == C && At(X1, Y2).Color == C &&
                            At(X2, Y2).Color == C) {
                            Any = true;
                            Want = {X1, Y1, X2, Y2};
                        }
                    }
        // No cell has the coordinate -1, so a result that was not filled in cannot pass for a
        // found rectangle.
        SRectangle Got = {-1, -1, -1, -1};
        ASSERT_EQ(FindClearable(World, Got), Any);
        // Got is compared only when a rectangle exists; without one the return value is all that
        // is checked.
        if (!Any) continue;
        EXPECT_EQ(Got.MinX, Want.MinX);
        EXPECT_EQ(Got.MinY, Want.MinY);
        EXPECT_EQ(Got.MaxX, Want.MaxX);
        EXPECT_EQ(Got.MaxY, Want.MaxY);
        const SCell Corners[] = {
            {Got.MinX, Got.MinY}, {Got.MaxX, Got.MinY}, {Got.MaxX, Got.MaxY}, {Got.MinX, Got.MaxY}};
        int Points = 0;
        for (SCell C : Corners) Points = SelectBlock(World, C.X, C.Y, TestNow).Points;
        EXPECT_EQ(Points, 100 * (Got.MaxX - Got.MinX + 1) * (Got.MaxY - Got.MinY + 1));
        EXPECT_TRUE(World.ClearPending);
    }
    // Ten rows in which no four blocks of one colour make a rectangle.
    Fill({"0110413302", "2000201343", "3102123013", "0332001030", "1242412101", "0011420332",
          "1410124244", "3223034212", "0102441123", "2213320043"});
    SRectangle None = {};
    EXPECT_FALSE(FindClearable(World, None));
    // Two blocks changed make one: (1, 0), (2, 0), (1, 3), (2, 3) in colour 1.
    At(1, 3).Color = 1;
    At(2, 3).Color = 1;
    SRectangle One = {};
    ASSERT_TRUE(FindClearable(World, One));
    EXPECT_EQ(One.MinX, 1);
    EXPECT_EQ(One.MinY, 0);
    EXPECT_EQ(One.MaxX, 2);
    EXPECT_EQ(One.MaxY, 3);
}

// The refill comes in the middle of a clearing, after marking and before replacement, so it also
// shows that this state is dropped.
TEST_F(BoardTest, FillingGivesEveryCellANewBlockInRowOrderAndStartsAfresh) {
    for (SCell C : std::vector<SCell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        SelectBlock(World, C.X, C.Y, TestNow);
    TestNow += 351;
    UpdateClearing(World, TestNow);
    ASSERT_TRUE(World.Clearing);

    srand(5);
    std::vector<int> Expected;
    // One draw for each block of the board; the order in which they are compared below fixes
    // row-by-row filling.
    for (int i = 0; i < BoardBlocks; i++) Expected.push_back(rand() % 5);
    srand(5);
    FillBoard(World);
    std::vector<int> Got;
    for (int Y = 0; Y < BoardSize; Y++) {
        for (int X = 0; X < BoardSize; X++) {
            const SBlock& B = At(X, Y);
            Got.push_back(B.Color);
            EXPECT_EQ(B.X, X);
            EXPECT_EQ(B.Y, Y);
            EXPECT_FALSE(B.Selected || B.ToClear);
        }
    }
    EXPECT_EQ(Got, Expected);
    EXPECT_EQ(World.SelectedCount, 0);
    EXPECT_EQ(World.SelectedColor, -1);
    EXPECT_FALSE(World.ClearPending || World.Clearing);
    EXPECT_EQ(SelectBlock(World, 0, 0, TestNow).Outcome, SelectOutcome::Accepted);
}

// The fixed seed makes the 200 draws repeatable, so the check that each colour turns up does not
// vary from run to run with the same rand.
TEST(BlockTest, NewBlocksAreStillAndUseAllFiveColours) {
    srand(3);
    std::vector<int> Seen(BlockColors, 0);
    for (int i = 0; i < 200; i++) {
        SBlock* B = NewBlock(7, 2);
        // These two stop the test before a colour out of range could index Seen outside its
        // bounds.
        ASSERT_GE(B->Color, 0);
        ASSERT_LT(B->Color, BlockColors);
        Seen[B->Color]++;
        EXPECT_EQ(B->X, 7);
        EXPECT_EQ(B->Y, 2);
        EXPECT_EQ(B->AnimFrames, 1);
        EXPECT_EQ(B->AnimDelay, 2);
        EXPECT_EQ(B->Frame, 0);
        EXPECT_FALSE(B->ToClear || B->Selected);
        // NewBlock hands over ownership, and this block was never put on a board that could
        // release it.
        delete B;
    }
    for (int n : Seen) EXPECT_GT(n, 0);
}

// The frames split into 3, 14 and 3 advances: a still block stays on 0; the selection shows 0 to 5
// twice each, which takes 12, and holds 5 for the last two; marking then shows 6 throughout.
TEST(BlockTest, AnimationsShowEachPictureTwiceAndHoldTheLast) {
    SBlock B;
    std::vector<int> Frames;
    for (int i = 0; i < 3; i++) {
        AdvanceAnimation(B);
        Frames.push_back(B.Frame);
    }
    StartSelectionAnimation(B);
    for (int i = 0; i < 14; i++) {
        AdvanceAnimation(B);
        Frames.push_back(B.Frame);
    }
    // The switch to picture 6 shows on the very next advance, with no leftover delay from the
    // selection animation.
    MarkForClearing(B);
    for (int i = 0; i < 3; i++) {
        AdvanceAnimation(B);
        Frames.push_back(B.Frame);
    }
    EXPECT_EQ(Frames,
              (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5, 6, 6, 6}));
}

}  // namespace
