// The part list: its limit and ownership, removal, order and sorting, the
// block image, and the blocks' blinking and drawing from their sheet.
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

// The limit of 120 is one part for each cell of the 10 by 12 board. The loop fills it in row-major
// order, so I = 37 goes to column 7, row 3. What Add returns decides ownership: after true the
// container deletes the part, after false the caller still has to.
TEST(Container, TheHundredAndTwentyFirstPartStaysTheCallers) {
    CWorldParts World;
    for (int I = 0; I < 120; I++)
        ASSERT_TRUE(World.Add(new CBox(I % NrOfCols, I / NrOfCols, nullptr, IDBox1)));
    CBox* Extra = new CBox(0, 0, nullptr, IDBox2);
    EXPECT_FALSE(World.Add(Extra));
    EXPECT_EQ(World.ItemCount, 120);
    // A refused part must not be left pointing at a container that does not hold it.
    EXPECT_EQ(Extra->ParentList, nullptr);
    delete Extra;  // still ours; the sanitizer build would report a double delete or a leak
}

// Without a type Remove clears the cell whatever lies there; with a type it takes only the
// matching parts. The parts that stay must close up without changing places, since lookup and
// drawing go by list order.
TEST(Container, RemoveDeletesEveryPartOnTheCellAndKeepsTheOrder) {
    CWorldParts World;
    World.Add(new CBox(1, 1, nullptr, IDBox1));
    World.Add(new CBox(2, 2, nullptr, IDBox2));
    World.Add(new CBox(1, 1, nullptr, IDBox3));  // two parts on one cell, as during a move
    World.Add(new CBox(3, 3, nullptr, IDBox4));
    // No part lies on 5,5, so this call must change nothing.
    World.Remove(5, 5);
    EXPECT_EQ(World.ItemCount, 4);
    World.Remove(1, 1);
    ASSERT_EQ(World.ItemCount, 2);
    EXPECT_EQ(World.Items[0]->GetType(), IDBox2);
    EXPECT_EQ(World.Items[1]->GetType(), IDBox4);

    World.Add(new CBox(3, 3, nullptr, IDWall));
    // IDBox4 and the wall share 3,3 here. Only the wall may go, which leaves IDBox4 at index 1.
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

// Two parts can share a cell, so the answer has to be fixed by a rule: the one added first wins.
TEST(Container, LookupFindsTheFirstPartInListOrder) {
    CWorldParts World;
    World.Add(new CBox(4, 4, nullptr, IDBox2));
    World.Add(new CBox(4, 4, nullptr, IDBox3));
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

// Each case changes a fresh container and calls Check after the steps that matter. The cases
// capture nothing, so they fit a plain function pointer; Check captures the container and the step
// counter and therefore has to be a std::function.
TEST(CellIndex, AnswersAsTheListDoesAfterEveryChange) {
    struct Case {
        const char* Name;
        void (*Run)(CWorldParts& World, const std::function<void()>& Check);
    };
    const Case Cases[] = {
        {"two on a cell, then one removed by type",
         [](CWorldParts& World, const std::function<void()>& Check) {
             World.Add(new CBox(4, 4, nullptr, IDBox2));
             World.Add(new CBox(4, 4, nullptr, IDWall));
             World.Add(new CBox(5, 4, nullptr, IDBox1));
             Check();
             World.Remove(4, 4, IDBox2);  // the wall, second in the list, is left
             Check();
             // With no type given this takes the wall that was left, and the cell must then answer
             // null.
             World.Remove(4, 4);
             Check();
         }},
        {"off the board",
         [](CWorldParts& World, const std::function<void()>& Check) {
             // Cells just outside the board can pass for real ones if a row-major number is formed
             // without a range check: -1,3 gives 3 * 10 - 1 = 29, which is cell 9,2, and 10,0
             // gives 10, which is cell 0,1.
             World.Add(new CBox(-1, 3, nullptr, IDBox1));
             World.Add(new CBox(NrOfCols, 0, nullptr, IDBox2));
             Check();
             World.Remove(-1, 3);
             Check();
             World.Remove(NrOfCols, 0);
             Check();
         }},
        {"a tilt, frame by frame",
         [](CWorldParts& World, const std::function<void()>& Check) {
             // A column of blocks and a stone pushed together to the wall.
             for (int Row : {0, 1, 2, 5, 6}) World.Add(new CBox(3, Row, nullptr, 1 + Row % 4));
             // Five blocks stand above this wall, in rows 0, 1, 2, 5 and 6, so the tilt down packs
             // them into rows 5 to 9. The lower two start with a gap above them that the upper
             // three have to close.
             World.Add(new CBox(3, 10, nullptr, IDWall));
             // Column 0 is otherwise empty, so this one slides on its own to row 11 while the
             // others are being stopped.
             World.Add(new CBox(0, 0, nullptr, IDBox4));
             Check();
             World.MoveDown();
             Check();
             // The frame cap ends the loop even if the parts never come to rest. The longest slide
             // here is 11 cells, or 55 frames at five frames a cell.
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
             // No part changes its cell here, yet the answer for 2,3 does: the Z 5 part was first
             // in the list before the sort, the Z 1 part is first after it. An index kept up only
             // on moves would miss this.
             World.Sort();  // the Z 1 part goes first
             Check();
             World.SortY();
             Check();
             // After the sorts Items[1] is the Z 5 part. It leaves the shared cell for the last
             // cell of the board, and 2,3 must still answer with the other part.
             World.Items[1]->SetPosition(9, 11);
             Check();
             // RemoveAll deletes the parts, so an index entry that outlived it would point at
             // freed memory.
             World.RemoveAll();
             Check();
             World.AddLevel();
             World.Add(new CBox(1, 1, nullptr, IDBox3));
             World.Add(new CBox(8, 1, nullptr, IDWall));
             World.SaveLevel();
             // Added after SaveLevel, so this block is not in the stored level that LoadLevel puts
             // back; the index has to follow the list through that replacement.
             World.Add(new CBox(5, 5, nullptr, IDBox1));
             World.LoadLevel();
             Check();
         }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        CWorldParts World;
        int Step = 0;
        // The number in the message tells which Check call of the case failed, counted from 1.
        C.Run(World, [&] { EXPECT_TRUE(IndexMatchesList(World)) << "check " << ++Step; });
    }
}

// A block sheet of five rows and two columns, each frame a colour of its own.
struct Sheet {
    // Both surfaces belong to the Sheet. Blocks keep using Image for drawing, so a Sheet has to
    // outlive the parts that were given it.
    SDL_Surface* Image;
    SDL_Surface* Screen;
    Sheet(int RowsIn = 5) {
        // Image and screen have the same 16-bit 5-6-5 layout, so a drawn pixel keeps its value and
        // can be compared with FrameColour directly.
        Image = SDL_CreateRGBSurface(SDL_SWSURFACE, 80, 40 * RowsIn, 16, 0xF800, 0x07E0, 0x001F, 0);
        Screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
        for (int Row = 0; Row < RowsIn; Row++)
            for (int Column = 0; Column < 2; Column++) {
                // The casts are needed because braces do not allow an int variable to be narrowed
                // to the rectangle's 16-bit fields.
                SDL_Rect R = {static_cast<Sint16>(Column * 40), static_cast<Sint16>(Row * 40), 40,
                              40};
                SDL_FillRect(Image, &R, FrameColour(Row, Column));
            }
        SDL_FillRect(Screen, nullptr, 0);
    }
    ~Sheet() {
        SDL_FreeSurface(Image);
        SDL_FreeSurface(Screen);
    }
    static Uint32 FrameColour(int Row, int Column) {
        // Row 2, column 1 gives 0x3000 + 0x20 + 1 = 0x3021. The final 1 keeps every frame
        // different from 0, the cleared screen, so 0 can stand for "nothing drawn".
        return 0x1000 * (Row + 1) + 0x20 * Column + 1;
    }
    Uint32 At(int X, int Y) const {
        // The pitch counts bytes and a pixel takes two, hence the division; the pitch may be
        // larger than the visible width.
        return static_cast<Uint16*>(Screen->pixels)[Y * Screen->pitch / 2 + X];
    }
};

// A block's sheet row is its type less one, so IDBox3 shows row 2. Type 9 would need a ninth row
// that the sheet lacks, and -56 is what the byte 200 becomes when read as signed; both must leave
// the screen at 0.
TEST(BoxDrawing, ABlockShowsItsTypesRowAndAForeignTypeShowsNothing) {
    Sheet S;
    CBox Blue(2, 3, S.Image, IDBox3);
    CBox Foreign(4, 3, S.Image, 9);
    CBox Negative(6, 3, S.Image, -56);
    Blue.Draw(S.Screen);
    Foreign.Draw(S.Screen);
    Negative.Draw(S.Screen);
    EXPECT_EQ(S.At(CellX(2) + 20, CellY(3) + 20), Sheet::FrameColour(2, 0));
    EXPECT_EQ(S.At(CellX(4) + 20, CellY(3) + 20), 0u);
    EXPECT_EQ(S.At(CellX(6) + 20, CellY(3) + 20), 0u);
}

TEST(BoxDrawing, AVanishingBlockBlinksEveryFourDrawsAndIsDoneOnTheFortieth) {
    Sheet S;
    CBox Dying(0, 0, S.Image, IDBox1);
    CBox Living(1, 0, S.Image, IDBox1);
    Dying.Death = true;
    for (int Draw = 1; Draw <= 40; Draw++) {
        Dying.Draw(S.Screen);
        Living.Draw(S.Screen);
        // The phase flips on draws 4, 8, 12 and so on: 0 for draws 1 to 3, 1 for draws 4 to 7.
        // Draw 40 would flip it back, since 40 / 4 is even, but the block is finished then and
        // keeps phase 1.
        const int Expected = (Draw == 40) ? 1 : (Draw / 4) % 2;
        EXPECT_EQ(Dying.GetAnimPhase(), Expected) << "draw " << Draw;
        EXPECT_EQ(S.At(CellX(0) + 10, 10), Sheet::FrameColour(0, Expected)) << "draw " << Draw;
        // Remove must turn true on the last draw and not sooner, or the blinking would be cut
        // short.
        EXPECT_EQ(Dying.Remove, Draw == 40) << "draw " << Draw;
        EXPECT_EQ(Living.GetAnimPhase(), 0);
    }
    EXPECT_FALSE(Living.Remove);
}

TEST(BoxDrawing, AssignImageReachesThePartsOnTheBoardAndTheLevelsLoadedLater) {
    Sheet Old, New;
    // Every row has a block in column 0, so the check at row 11 looks at the last of twelve parts.
    auto World = MakeBoard(Rows(12, "1........."), Old.Image);
    World->AssignImage(New.Image);
    EXPECT_EQ(World->GetAssignedImage(), New.Image);
    World->Draw(New.Screen);
    EXPECT_EQ(New.At(CellX(0) + 5, CellY(11) + 5), Sheet::FrameColour(0, 0));

    // A level put on the board afterwards uses the container's image too.
    CWorldParts Loaded;
    Loaded.AssignImage(New.Image);
    Loaded.AddLevel();
    Loaded.Add(new CBox(3, 3, Loaded.GetAssignedImage(), IDWall));
    Loaded.SaveLevel();
    // A stored level keeps types and a budget but no image, so the parts made here need the one
    // assigned to the container.
    Loaded.LoadLevel();
    // The first board is still on this screen and would otherwise be mixed with the second
    // drawing.
    SDL_FillRect(New.Screen, nullptr, 0);
    Loaded.Draw(New.Screen);
    EXPECT_EQ(New.At(CellX(3) + 5, CellY(3) + 5), Sheet::FrameColour(4, 0));
}

TEST(BoxDrawing, ASheetWithoutTheRowDrawsNothingForThatType) {
    Sheet Short(2);
    CBox Wall(0, 0, Short.Image, IDWall);
    Wall.Draw(Short.Screen);
    EXPECT_EQ(Short.At(5, 5), 0u);
}

TEST(BoxDrawing, ForeignTypesSlideLikeBlocks) {
    Rows Board(12, "..........");
    auto World = MakeBoard(Board);
    // The text form has no characters for these types, so the parts are added by hand. Against the
    // wall at column 7 they must stop at 5 and 6, just as ordinary blocks would.
    World->Add(new CBox(2, 5, nullptr, 9));
    World->Add(new CBox(3, 5, nullptr, -56));
    World->Add(new CBox(7, 5, nullptr, IDWall));
    ASSERT_TRUE(World->CanMoveToRight());
    World->MoveRight();
    ASSERT_GE(RunUntilRest(*World), 0);
    EXPECT_EQ(World->Items[0]->GetPlayFieldX(), 5);
    EXPECT_EQ(World->Items[1]->GetPlayFieldX(), 6);
}

}  // namespace
