// The floor drawn under the board: inside the walls' outline and under the
// walls themselves.
#include <gtest/gtest.h>

#include "boardtext.h"
#include "globals.h"
#include "screencommon.h"
#include "worldparts.h"

namespace {

struct FloorFixture {
    SDL_Surface* Screen;
    FloorFixture() {
        Screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 800, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
        SDL_FillRect(Screen, nullptr, 0);
        IMGFloor = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 40, 16, 0xF800, 0x07E0, 0x001F, 0);
        SDL_FillRect(IMGFloor, nullptr, 0x7BEF);
    }
    ~FloorFixture() {
        SDL_FreeSurface(IMGFloor);
        IMGFloor = nullptr;
        SDL_FreeSurface(Screen);
    }
    bool Floored(int Column, int Row) const {
        const Uint16* Pixels = static_cast<Uint16*>(Screen->pixels);
        return Pixels[(CellY(Row) + 20) * Screen->pitch / 2 + CellX(Column) + 20] == 0x7BEF;
    }
};

TEST(DrawFloor, FloorLiesInsideTheWallsOutlineAndUnderTheWalls) {
    FloorFixture F;
    auto World = MakeBoard(With({{0, "#........#"},
                                 {2, "..#####..."},
                                 {3, "..#...#..."},
                                 {4, "..#.1.#..."},
                                 {5, "..#####..."},
                                 {11, "#........#"}}));
    DrawFloor(World.get(), F.Screen);
    // Expected floor: every wall, and the cells closed in along row and column.
    const Rows Expected = {"#........#", "..........", "..#####...", "..#####...",
                           "..#####...", "..#####...", "..........", "..........",
                           "..........", "..........", "..........", "#........#"};
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            EXPECT_EQ(F.Floored(Column, Row), Expected[Row][Column] == '#')
                << "cell " << Column << "," << Row;
}

TEST(DrawFloor, WallsFarAwayStillCloseACellIn) {
    FloorFixture F;
    // Row 6 has walls at both edges, column 5 at both ends: only their
    // crossing and the walls themselves get floor.
    auto World = MakeBoard(With({{0, ".....#...."}, {6, "#.1......#"}, {11, ".....#...."}}));
    DrawFloor(World.get(), F.Screen);
    EXPECT_TRUE(F.Floored(5, 6));
    EXPECT_TRUE(F.Floored(0, 6));
    EXPECT_TRUE(F.Floored(5, 0));
    EXPECT_FALSE(F.Floored(2, 6));
    EXPECT_FALSE(F.Floored(5, 5));
    EXPECT_FALSE(F.Floored(4, 6));
}

}  // namespace
