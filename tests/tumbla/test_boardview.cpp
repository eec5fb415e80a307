// The board view: each part drawn from its row and frame of the block sheet,
// only the parts on the board and in list order, the selection of a plain
// part, a replaced sheet; and drawing changes nothing of the board.
#include <gtest/gtest.h>

#include <utility>

#include "boardtext.h"
#include "boardview.h"
#include "box.h"
#include "rules.h"
#include "worldparts.h"

namespace {

// A block sheet of Rows rows and two columns, each frame a colour of its own,
// and a black screen.
struct Sheet {
    SDL_Surface* Image;
    SDL_Surface* Screen;
    explicit Sheet(int Rows = 5, int Shade = 0) {
        Image = SDL_CreateRGBSurface(SDL_SWSURFACE, 80, 40 * Rows, 16, 0xF800, 0x07E0, 0x001F, 0);
        Screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
        for (int Row = 0; Row < Rows; Row++)
            for (int Column = 0; Column < 2; Column++) {
                SDL_Rect R = {static_cast<Sint16>(Column * 40), static_cast<Sint16>(Row * 40), 40,
                              40};
                SDL_FillRect(Image, &R, FrameColour(Row, Column, Shade));
            }
        SDL_FillRect(Screen, nullptr, 0);
    }
    ~Sheet() {
        SDL_FreeSurface(Image);
        SDL_FreeSurface(Screen);
    }
    static Uint32 FrameColour(int Row, int Column, int Shade = 0) {
        return 0x1000 * (Row + 1) + 0x20 * Column + 1 + 2 * Shade;
    }
    Uint32 At(int X, int Y) const {
        return static_cast<Uint16*>(Screen->pixels)[Y * Screen->pitch / 2 + X];
    }
    Uint32 AtCell(int Column, int Row) const { return At(CellX(Column) + 20, CellY(Row) + 20); }
};

TEST(BoardView, ABlockShowsItsTypesRowAndATypeWithoutARowShowsNothing) {
    for (int Rows : {5, 2}) {  // the full sheet, and one without the wall's row
        SCOPED_TRACE(Rows);
        Sheet S(Rows);
        CBoardView View;
        View.AssignImage(S.Image);
        CWorldParts World;
        World.Add(new CBox(2, 3, IDBox2));
        World.Add(new CBox(3, 3, IDWall));
        World.Add(new CBox(4, 3, 9));
        World.Add(new CBox(6, 3, -56));
        View.Draw(World, S.Screen);
        EXPECT_EQ(S.AtCell(2, 3), Sheet::FrameColour(1, 0));
        EXPECT_EQ(S.AtCell(3, 3), Rows == 5 ? Sheet::FrameColour(4, 0) : 0u);
        EXPECT_EQ(S.AtCell(4, 3), 0u);
        EXPECT_EQ(S.AtCell(6, 3), 0u);
    }
}

// The blink belongs to the board: the view shows the frame the board's
// blink has reached, and however often it draws, the block blinks no further.
TEST(BoardView, AVanishingBlockShowsTheFrameItsBlinkReachedAndDrawingTurnsNothing) {
    Sheet S;
    CBoardView View;
    View.AssignImage(S.Image);
    auto World = MakeBoard(With({{0, "11........"}}));
    EraseAllBlocks(World.get());
    for (int Frame = 1; Frame <= 40; Frame++) {
        World->Blink();
        for (int Draw = 0; Draw < 3; Draw++) View.Draw(*World, S.Screen);
        const int Expected = (Frame == 40) ? 1 : (Frame / 4) % 2;
        EXPECT_EQ(S.AtCell(0, 0), Sheet::FrameColour(0, Expected)) << "frame " << Frame;
        EXPECT_EQ(World->GetItemFromPosPlayField(0, 0)->AsBox()->Remove, Frame == 40)
            << "frame " << Frame;
    }
}

// Parts are drawn in list order, where they stand in pixels, and only while
// their cell is on the board.
TEST(BoardView, DrawsThePartsOnTheBoardInListOrderWhereTheyStand) {
    Sheet S;
    CBoardView View;
    View.AssignImage(S.Image);
    CWorldParts World;
    World.Add(new CBox(5, 5, IDBox1));
    World.Add(new CBox(5, 5, IDBox3));  // the later one on top
    World.Add(new CBox(NrOfCols, 0, IDBox2));
    CBox* Sliding = new CBox(0, 8, IDBox2);
    World.Add(Sliding);
    Sliding->MoveRight();
    for (int Frame = 0; Frame < 2; Frame++) World.Move();  // 16 pixels on its way
    View.Draw(World, S.Screen);
    EXPECT_EQ(S.AtCell(5, 5), Sheet::FrameColour(2, 0));
    EXPECT_EQ(S.At(CellX(0) + 16, CellY(8) + 1), Sheet::FrameColour(1, 0));
    EXPECT_EQ(S.At(CellX(0) + 15, CellY(8) + 1), 0u);
    // Off the board, where column 10 would start, nothing is drawn.
    EXPECT_EQ(S.At(CellX(NrOfCols) + 5, CellY(0) + 5), 0u);
}

// A plain part shows its selection over its frame; a part of type 0 shows
// no frame; a block never shows a selection.
TEST(BoardView, APlainPartShowsItsSelection) {
    Sheet S;
    CBoardView View;
    View.AssignImage(S.Image);
    CWorldPart Plain(1, 1);
    CBox Block(2, 1, IDBox1);
    Plain.Selected = true;
    Block.Selected = true;
    View.DrawPart(Plain, S.Screen);
    View.DrawPart(Block, S.Screen);
    EXPECT_NE(S.AtCell(1, 1), 0u) << "the selection's tint";
    EXPECT_NE(S.At(CellX(1), CellY(1)), S.AtCell(1, 1)) << "its border";
    EXPECT_EQ(S.AtCell(2, 1), Sheet::FrameColour(0, 0));
    EXPECT_EQ(S.At(CellX(2), CellY(1)), Sheet::FrameColour(0, 0));
    Plain.Selected = false;
    SDL_FillRect(S.Screen, nullptr, 0);
    View.DrawPart(Plain, S.Screen);
    EXPECT_EQ(S.AtCell(1, 1), 0u);
}

// A plain part with a type shows its frame like a block, after its
// Event_BeforeDraw; its selection covers exactly its cell, tinted inside and
// edged on its border.
TEST(BoardView, APlainPartShowsItsFrameAfterItsEventAndItsSelectionCoversItsCell) {
    class CTyped : public CWorldPart {
    public:
        CTyped(int X, int Y, int TypeIn) : CWorldPart(X, Y) { Type = TypeIn; }
        void Event_BeforeDraw() override { Events++; }
        int Events = 0;
    };
    Sheet S;
    CBoardView View;
    View.AssignImage(S.Image);
    CTyped Part(4, 4, IDBox2);
    View.DrawPart(Part, S.Screen);
    EXPECT_EQ(S.AtCell(4, 4), Sheet::FrameColour(1, 0));
    EXPECT_EQ(Part.Events, 1);
    SDL_FillRect(S.Screen, nullptr, 0);
    CTyped Bare(4, 4, 0);
    Bare.Selected = true;
    View.DrawPart(Bare, S.Screen);
    EXPECT_EQ(Bare.Events, 0) << "a part of no type draws no frame";
    const int L = CellX(4), T = CellY(4), R = L + TileWidth - 1, B = T + TileHeight - 1;
    const Uint32 Inside = S.At(L + 20, T + 20), Edge = S.At(L, T);
    EXPECT_NE(Inside, 0u);
    EXPECT_NE(Edge, Inside);
    for (const auto& Corner : {std::make_pair(R, T), std::make_pair(L, B), std::make_pair(R, B)})
        EXPECT_EQ(S.At(Corner.first, Corner.second), Edge);
    EXPECT_EQ(S.At(R, T + 5), Edge);
    EXPECT_EQ(S.At(L + 5, B), Edge);
    EXPECT_EQ(S.At(L + 1, T + 1), Inside);
    EXPECT_EQ(S.At(R - 1, B - 1), Inside);
    for (const auto& Outside :
         {std::make_pair(L - 1, T + 5), std::make_pair(R + 1, T + 5), std::make_pair(R + 2, T + 5),
          std::make_pair(L + 5, T - 1), std::make_pair(L + 5, B + 1), std::make_pair(L + 5, B + 2)})
        EXPECT_EQ(S.At(Outside.first, Outside.second), 0u);
}

// A new sheet changes the look of the parts already on the board and of a
// level loaded afterwards; with no sheet nothing is drawn.
TEST(BoardView, ANewSheetChangesTheLookOfEveryPart) {
    Sheet Old, New(5, 1);
    CBoardView View;
    View.AssignImage(Old.Image);
    EXPECT_EQ(View.GetAssignedImage(), Old.Image);
    CWorldParts World;
    World.AddLevel();
    World.Add(new CBox(3, 3, IDWall));
    World.SaveLevel();
    World.Add(new CBox(0, 11, IDBox1));
    View.AssignImage(New.Image);
    View.Draw(World, New.Screen);
    EXPECT_EQ(New.AtCell(0, 11), Sheet::FrameColour(0, 0, 1));
    World.LoadLevel();
    SDL_FillRect(New.Screen, nullptr, 0);
    View.Draw(World, New.Screen);
    EXPECT_EQ(New.AtCell(3, 3), Sheet::FrameColour(4, 0, 1));
    EXPECT_EQ(New.AtCell(0, 11), 0u);
    View.Release();
    SDL_FillRect(New.Screen, nullptr, 0);
    View.Draw(World, New.Screen);
    EXPECT_EQ(New.AtCell(3, 3), 0u);
}

}  // namespace
