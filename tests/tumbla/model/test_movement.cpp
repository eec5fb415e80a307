// A part's move from cell to cell, and how blocks push, slide and stop on a tilt.
#include <gtest/gtest.h>

#include "boardtext.h"
#include "box.h"
#include "worldpart.h"
#include "worldparts.h"

namespace {

// A plain part that counts its events and lets a test set its speed and delay.
class CProbe : public CWorldPart {
public:
    // At 8 pixels a step a cell of 40 pixels takes five steps. MoveDelay, Type and the speed
    // belong to the base class, so they are set in the body.
    CProbe(int X, int Y, int Delay) : CWorldPart(X, Y) {
        MoveDelay = Delay;
        SetMovesSpeed(8, 8);
        Type = 1;
    }
    // The counters replace the base class's event handlers, so a test can tell how often the base
    // class called each one.
    void Event_ArrivedOnNewSpot() override { Arrived++; }
    void Event_LeaveCurrentSpot() override { Left++; }
    void Event_Moving(int, int, int, int) override { Steps++; }
    int Arrived = 0, Left = 0, Steps = 0;
};

TEST(WorldPart, MovingToItsOwnCellDoesNothing) {
    CProbe Part(3, 4, 0);
    Part.MoveTo(3, 4, true);
    EXPECT_FALSE(Part.IsMoving);
    // No leave event may be raised either, as the part never gives up its cell.
    EXPECT_EQ(Part.Left, 0);
}

// On a part that is not a block MoveUp and MoveRight start nothing, while MoveTo with true as its
// last argument does. The leave event comes when the move starts, before any call of Move.
TEST(WorldPart, APlainPartMovesOnlyWhenForcedBackwards) {
    CProbe Part(3, 4, 0);
    Part.MoveUp();
    Part.MoveRight();
    EXPECT_FALSE(Part.IsMoving);
    Part.MoveTo(4, 4, true);
    EXPECT_TRUE(Part.IsMoving);
    EXPECT_EQ(Part.Left, 1);
}

// A cell is 40 pixels, so speed 8 needs 40 / 8 = 5 steps. With a delay of 2 each step takes three
// calls, two waiting and one moving, which makes 15.
TEST(WorldPart, OneCellTakesFiveStepsAtSpeedEightAndTheDelayStretchesThem) {
    struct Case {
        int Delay;
        int Calls;
    } Cases[] = {{0, 5}, {2, 15}};
    for (const Case& C : Cases) {
        CProbe Part(3, 4, C.Delay);
        Part.MoveTo(4, 4, true);
        // During the move the part already holds the target cell.
        EXPECT_EQ(Part.GetPlayFieldX(), 4);
        int Calls = 0;
        // The cap keeps a part that never arrives from hanging the test; the count check below
        // then fails.
        while (Part.IsMoving && Calls < 100) {
            Part.Move();
            Calls++;
            if (Part.IsMoving) {
                EXPECT_LT(Part.GetX(), CellX(4));
                // The lower bound lets the part stand exactly on its starting pixel, as it does
                // during the waiting calls before the first step.
                EXPECT_GT(Part.GetX(), CellX(3) - 1);
            }
        }
        EXPECT_EQ(Calls, C.Calls) << "delay " << C.Delay;
        // The delay adds calls but no steps, so the moving event comes five times in both cases.
        EXPECT_EQ(Part.Steps, 5);
        EXPECT_EQ(Part.Arrived, 1);
        EXPECT_EQ(Part.GetX(), CellX(4));
        EXPECT_EQ(Part.GetY(), CellY(4));
    }
}

TEST(WorldPart, WithDelayTwoItStepsOnEveryThirdCall) {
    CProbe Part(3, 4, 2);
    Part.MoveTo(3, 5, true);
    const int Y0 = Part.GetY();
    int Seen[6];
    for (int& Y : Seen) {
        Part.Move();
        Y = Part.GetY() - Y0;
    }
    // Calls 1 and 2 only wait, call 3 moves the first 8 pixels, and call 6 brings the total to 16.
    // The wait comes before the first step, not after it.
    const int Expected[6] = {0, 0, 8, 8, 8, 16};
    for (int I = 0; I < 6; I++) EXPECT_EQ(Seen[I], Expected[I]) << "call " << I + 1;
}

TEST(WorldPart, SetPositionOffTheBoardIsIgnored) {
    // One cell past the right and bottom edges, and one before the left and top.
    const int Cells[][2] = {{10, 0}, {0, 12}, {-1, 3}, {4, -1}};
    for (const auto& Cell : Cells) {
        CProbe Part(2, 3, 0);
        Part.SetPosition(Cell[0], Cell[1]);
        EXPECT_EQ(Part.GetPlayFieldX(), 2);
        EXPECT_EQ(Part.GetPlayFieldY(), 3);
        EXPECT_EQ(Part.GetX(), CellX(2));
        EXPECT_EQ(Part.GetY(), CellY(3));
    }
    CProbe Part(2, 3, 0);
    // The last valid cell, in contrast to the refused ones. Its pixels are 350 + 360 = 710 and
    // 440, written out here so that CellX and CellY are not checked only against themselves.
    Part.SetPosition(9, 11);
    EXPECT_EQ(Part.GetX(), 350 + 9 * 40);
    EXPECT_EQ(Part.GetY(), 11 * 40);
}

// The enum is unscoped so that a direction can go straight into a failure message, where it prints
// as 0 to 3 in this order.
enum Dir { Up, Right, Down, Left };

void Tilt(CWorldParts& World, Dir D) {
    switch (D) {
        case Up:
            World.MoveUp();
            break;
        case Right:
            World.MoveRight();
            break;
        case Down:
            World.MoveDown();
            break;
        case Left:
            World.MoveLeft();
            break;
    }
}

bool CanTilt(const CWorldParts& World, Dir D) {
    switch (D) {
        case Up:
            return World.CanMoveToUp();
        case Right:
            return World.CanMoveToRight();
        case Down:
            return World.CanMoveToDown();
        case Left:
            return World.CanMoveToLeft();
    }
    // An enum variable is not limited to its named values by the language, so the function needs a
    // result after the switch as well.
    return false;
}

// In each case the forecast from CanMoveTo..., the state right after the tilt and the final board
// have to agree. In the stacked case the wall in row 9 stops block 2 in row 8, and block 1 comes
// to rest on it in row 7, although they started with a gap between them.
TEST(BoxSlides, ATiltSlidesEveryBlockUntilItIsStopped) {
    struct Case {
        const char* Name;
        Rows Before;
        Dir D;
        bool CanMove;
        Rows After;
    } Cases[] = {
        {"row at 7-9 against the edge", With({{5, ".......123"}}), Right, false,
         With({{5, ".......123"}})},
        {"row at 6-8 moves as one", With({{5, "......123."}}), Right, true,
         With({{5, ".......123"}})},
        {"wall two cells away", With({{5, "..1.#....."}}), Right, true, With({{5, "...1#....."}})},
        {"nothing in the way", With({{5, "..1......."}}), Right, true, With({{5, ".........1"}})},
        {"stacked onto a wall", With({{2, "...1......"}, {4, "...2......"}, {9, "...#......"}}),
         Down, true, With({{7, "...1......"}, {8, "...2......"}, {9, "...#......"}})},
        {"a wall never moves", With({{0, "#........."}, {11, ".....#...."}}), Right, false,
         With({{0, "#........."}, {11, ".....#...."}})},
        {"an obstacle slides like a block", With({{3, ".4..1....."}}), Left, true,
         With({{3, "41........"}})},
        {"blocks against the left edge and walls", With({{1, "1........."}, {2, "#2........"}}),
         Left, false, With({{1, "1........."}, {2, "#2........"}})},
    };
    for (const Case& C : Cases) {
        auto World = MakeBoard(C.Before);
        // This has to be asked before the tilt, since the tilt changes the cells it looks at.
        EXPECT_EQ(CanTilt(*World, C.D), C.CanMove) << C.Name;
        Tilt(*World, C.D);
        EXPECT_EQ(World->IsMoving(), C.CanMove) << C.Name;
        // The board is compared only once everything is at rest; -1 here means the parts were
        // still moving at the limit.
        ASSERT_GE(RunUntilRest(*World), 0) << C.Name;
        EXPECT_EQ(Show(BoardRows(*World)), Show(C.After)) << C.Name;
    }
}

// Nine cells take 45 frames and eleven take 55, so no frame may be lost between one cell and the
// next. A pause of a single frame at each border would already change the count.
TEST(BoxSlides, ABlockCrossesTheBoardInFiveFramesPerCell) {
    auto World = MakeBoard(With({{0, "1........."}}));
    World->MoveRight();
    EXPECT_EQ(RunUntilRest(*World), 9 * 5);
    World->MoveDown();
    EXPECT_EQ(RunUntilRest(*World), 11 * 5);
}

// Created in row-major order, a whole row or column moves together in every
// direction: on every frame the blocks keep their spacing of one cell.
TEST(BoxSlides, AWholeRowOrColumnMovesInLockstep) {
    // Cells is how far the whole group travels. The first case goes from columns 2-5 to 6-9, which
    // is 4 cells and so 20 frames.
    struct Case {
        Dir D;
        int Cells;
        Rows Before;
        Rows After;
    } Cases[] = {
        {Right, 4, With({{6, "..1231...."}}), With({{6, "......1231"}})},
        {Left, 4, With({{6, "....1231.."}}), With({{6, "1231......"}})},
        {Down, 6, With({{3, "....1....."}, {4, "....2....."}, {5, "....3....."}}),
         With({{9, "....1....."}, {10, "....2....."}, {11, "....3....."}})},
        {Up, 5, With({{5, "....1....."}, {6, "....2....."}, {7, "....3....."}}),
         With({{0, "....1....."}, {1, "....2....."}, {2, "....3....."}})},
    };
    for (const Case& C : Cases) {
        auto World = MakeBoard(C.Before);
        Tilt(*World, C.D);
        int Frames = 0;
        while (World->IsMoving() && Frames < 500) {
            // All parts must be moving on every frame; one that waited for its neighbour to clear
            // the way would be caught at rest here.
            for (int I = 0; I < World->ItemCount; I++) EXPECT_TRUE(World->Items[I]->IsMoving);
            for (int I = 1; I < World->ItemCount; I++) {
                // The list is in row-major order, so each part lies to the right of or below the
                // one before it. The gap is therefore +40 whichever way the group moves.
                const int Gap = (C.D == Left || C.D == Right)
                                    ? World->Items[I]->GetX() - World->Items[I - 1]->GetX()
                                    : World->Items[I]->GetY() - World->Items[I - 1]->GetY();
                ASSERT_EQ(Gap, 40) << "direction " << C.D << ", frame " << Frames;
            }
            World->Move();
            Frames++;
        }
        EXPECT_EQ(Frames, C.Cells * 5) << "direction " << C.D;
        EXPECT_EQ(Show(BoardRows(*World)), Show(C.After)) << "direction " << C.D;
    }
}

// One frame is far from a whole cell, yet lookup must already find the block in column 1 and
// nothing in column 0. That free cell is what lets the next block in a row follow without waiting.
TEST(BoxSlides, AMovingBlockHoldsItsTargetCellAndFreesTheOldOne) {
    auto World = MakeBoard(With({{4, "1........."}}));
    World->MoveRight();
    World->Move();
    EXPECT_EQ(World->GetItemFromPosPlayField(0, 4), nullptr);
    EXPECT_NE(World->GetItemFromPosPlayField(1, 4), nullptr);
}

}  // namespace
