// Which wipe a screen opens with and over which part of the screen: the game
// screen after a stage clear draws from one order of the five wipes, stage
// clear and game over from another, over the right-hand part; the others
// open with the block wipe over their own region. A wipe is told by what its
// first step takes away from the captured picture, its region by the part of
// the screen the first frame pushes to the display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "calls.h"
#include "effects.h"
#include "globals.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"

using tumbla_test::TumblaTest;

namespace {

// The right-hand wipe region: x 330 to 798, y 0 to 478.
constexpr int RegionX = 330, RegionY = 0, RegionW = 469, RegionH = 479;
const SDL_Rect RightHand = {RegionX, RegionY, RegionW, RegionH};

const char* Name(Effects Kind) {
    switch (Kind) {
        case EfPixelRemove:
            return "pixels";
        case EfHorizontalLine:
            return "horizontal lines";
        case EfVerticalLine:
            return "vertical lines";
        case EfBlockRemove:
            return "blocks";
        case EfAlpha:
            return "fade";
        default:
            return "none";
    }
}

// The wipe whose first step shows on Screen, where the captured picture was
// all Kept: a pixel of any other colour shows what lies under the picture.
// The fade leaves no pixel of the picture's own colour; lines take whole rows
// or whole columns of the region; the pixel wipe leaves lone pixels, the
// block wipe 5 x 5 squares (cut at the picture's edge, never to one pixel).
Effects WipeSeen(SDL_Surface* Screen, Uint32 Kept, const SDL_Rect& Region = RightHand) {
    const int RegionX = Region.x, RegionY = Region.y, RegionW = Region.w, RegionH = Region.h;
    auto Gone = [&](int X, int Y) { return harness::PixelAt(Screen, X, Y) != Kept; };
    int GoneCount = 0;
    bool WholeRows = true, WholeColumns = true, Lone = false;
    for (int Y = RegionY; Y < RegionY + RegionH; Y++) {
        int InRow = 0;
        for (int X = RegionX; X < RegionX + RegionW; X++) {
            if (!Gone(X, Y)) continue;
            InRow++;
            bool Alone = true;
            const int Around[4][2] = {{X - 1, Y}, {X + 1, Y}, {X, Y - 1}, {X, Y + 1}};
            for (const auto& P : Around)
                if (P[0] >= 0 && P[0] < Screen->w && P[1] >= 0 && P[1] < Screen->h &&
                    Gone(P[0], P[1]))
                    Alone = false;
            Lone = Lone || Alone;
        }
        GoneCount += InRow;
        if (InRow != 0 && InRow != RegionW) WholeRows = false;
    }
    for (int X = RegionX; X < RegionX + RegionW && WholeColumns; X++) {
        int InColumn = 0;
        for (int Y = RegionY; Y < RegionY + RegionH; Y++)
            if (Gone(X, Y)) InColumn++;
        if (InColumn != 0 && InColumn != RegionH) WholeColumns = false;
    }
    // Every other wipe leaves far more than half of the region on its first step.
    if (GoneCount > RegionW * RegionH / 2) return EfAlpha;
    if (GoneCount == 0) return EfNone;
    if (WholeRows) return EfHorizontalLine;
    if (WholeColumns) return EfVerticalLine;
    return Lone ? EfPixelRemove : EfBlockRemove;
}

// True when every pixel the first step took away lies in a 5 x 5 square it
// took away whole (the part of the square inside Region): the block wipe's
// blocks are 5 pixels wide and high.
bool RemovedInSquaresOfFive(SDL_Surface* Screen, Uint32 Kept, const SDL_Rect& Region) {
    auto Inside = [&](int X, int Y) {
        return X >= Region.x && X < Region.x + Region.w && Y >= Region.y && Y < Region.y + Region.h;
    };
    auto Gone = [&](int X, int Y) {
        return !Inside(X, Y) || harness::PixelAt(Screen, X, Y) != Kept;
    };
    for (int Y = Region.y; Y < Region.y + Region.h; Y++)
        for (int X = Region.x; X < Region.x + Region.w; X++) {
            if (!Gone(X, Y)) continue;
            bool InSquare = false;
            for (int SY = Y - 4; SY <= Y && !InSquare; SY++)
                for (int SX = X - 4; SX <= X && !InSquare; SX++) {
                    bool Whole = true;
                    for (int DY = 0; DY < 5 && Whole; DY++)
                        for (int DX = 0; DX < 5 && Whole; DX++) Whole = Gone(SX + DX, SY + DY);
                    InSquare = Whole;
                }
            if (!InSquare) return false;
        }
    return true;
}

// By rand() % 5.
const Effects GameOrder[5] = {EfVerticalLine, EfHorizontalLine, EfBlockRemove, EfPixelRemove,
                              EfAlpha};
const Effects ResultOrder[5] = {EfAlpha, EfBlockRemove, EfHorizontalLine, EfVerticalLine,
                                EfPixelRemove};

// A colour none of the screens draws, for the captured picture.
Uint32 CapturedColor() {
    return SDL_MapRGB(SDLScreen->format, 13, 247, 2);
}

TEST_F(TumblaTest, EachRollStartsTheWipeOfItsScreensOrderOverTheRightHandPart) {
    struct Case {
        RightHandWipes Screen;
        const Effects* Order;
    };
    for (const Case& C : {Case{RightHandWipes::GameScreen, GameOrder},
                          Case{RightHandWipes::ResultScreens, ResultOrder}}) {
        for (int Roll = 0; Roll < 5; Roll++) {
            SCOPED_TRACE(std::string(C.Order == GameOrder ? "game" : "results") + " roll " +
                         std::to_string(Roll));
            SDL_FillRect(SDLScreen, nullptr, CapturedColor());
            CEffects* Effect = OpenRightHandWipe(C.Screen, Roll);
            SDL_Rect Region;
            ASSERT_TRUE(EffectUpdateRect(*Effect, &Region));
            EXPECT_EQ(Region.x, RegionX);
            EXPECT_EQ(Region.y, RegionY);
            EXPECT_EQ(Region.w, RegionW);
            EXPECT_EQ(Region.h, RegionH);
            Effect->DoEffect();
            SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 0, 0, 0));
            Effect->Draw(SDLScreen);
            EXPECT_STREQ(Name(WipeSeen(SDLScreen, CapturedColor())), Name(C.Order[Roll]));
            delete Effect;
        }
    }
}

// Through the real screens: each seeds the generator with the time and
// draws its roll, so the test knows the roll from the second it ran in.
TEST_F(TumblaTest, TheGameScreenAfterAStageClearAndTheResultScreensOpenWithTheirOwnOrder) {
    struct Case {
        const char* Name;
        void (*Screen)();
        GameStates State;
        const Effects* Order;
    };
    const Case Cases[] = {
        {"game after a stage clear", Game, GSGame, GameOrder},
        {"stage clear", StageClear, GSStageClear, ResultOrder},
        {"game over", GameOver, GSGameOver, ResultOrder},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Effects Seen = EfNone;
        std::time_t Before = 0, During = 1;
        for (int Attempt = 0; Attempt < 5 && Before != During; Attempt++) {
            tumbla_test::OpenPack("levels.dat", 1);
            PreviousGameState = GSStageClear;
            GameState = C.State;
            SDL_FillRect(SDLScreen, nullptr, CapturedColor());
            Before = std::time(nullptr);
            Driver().EveryFrame([&](int) {
                During = std::time(nullptr);
                Seen = WipeSeen(SDLScreen, CapturedColor());
            });
            RunScreen(C.Screen, 1);
        }
        ASSERT_EQ(Before, During) << "the second changed on every attempt";
        std::srand(static_cast<unsigned>(Before));
        const int Roll = std::rand() % 5;
        EXPECT_STREQ(Name(Seen), Name(C.Order[Roll])) << "roll " << Roll;
    }
}

// Every screen through its real code: the part of the screen its first frame
// pushes to the display is its wipe's region, and the screens whose wipe
// does not come from a roll open with the block wipe.
TEST_F(TumblaTest, EachScreenOpensItsWipeOverItsOwnRegion) {
    const SDL_Rect Full = {0, 0, 799, 479};  // never the last column and row
    struct Case {
        const char* Name;
        void (*Screen)();
        GameStates State, Previous;
        SDL_Rect Region;
        bool Blocks;  // the block wipe, whatever the roll
    };
    const Case Cases[] = {
        {"title", TitleScreen, GSTitleScreen, GSQuit, Full, true},
        {"credits", Credits, GSCredits, GSTitleScreen, Full, true},
        {"level editor", LevelEditor, GSLevelEditor, GSTitleScreen, Full, true},
        {"game from the title", Game, GSGame, GSTitleScreen, Full, true},
        {"game from the editor", Game, GSGame, GSLevelEditor, Full, true},
        {"game after a stage clear", Game, GSGame, GSStageClear, RightHand, false},
        {"stage clear", StageClear, GSStageClear, GSGame, RightHand, false},
        {"game over", GameOver, GSGameOver, GSGame, RightHand, false},
        {"level pack done", LevelpackDone, GSLevelpackDone, GSStageClear, {300, 0, 499, 479}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        tumbla_test::OpenPack("levels.dat", 1);
        PreviousGameState = C.Previous;
        GameState = C.State;
        SDL_FillRect(SDLScreen, nullptr, CapturedColor());
        harness::ClearCalls();
        Effects Seen = EfNone;
        bool Squares = false;
        Driver().EveryFrame([&](int) {
            Seen = WipeSeen(SDLScreen, CapturedColor(), C.Region);
            Squares = RemovedInSquaresOfFive(SDLScreen, CapturedColor(), C.Region);
        });
        RunScreen(C.Screen, 1);
        ASSERT_FALSE(harness::UpdatedRects().empty()) << "the first frame flipped the whole screen";
        const SDL_Rect& R = harness::UpdatedRects().front();
        EXPECT_EQ(R.x, C.Region.x);
        EXPECT_EQ(R.y, C.Region.y);
        EXPECT_EQ(R.w, C.Region.w);
        EXPECT_EQ(R.h, C.Region.h);
        if (C.Blocks) {
            EXPECT_STREQ(Name(Seen), Name(EfBlockRemove));
            EXPECT_TRUE(Squares) << "blocks of 5 x 5";
        }
    }
}

}  // namespace
