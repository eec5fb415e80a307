// The transition wipes on a captured screen: how many steps each takes, what
// it takes away and where, the fade's opacities, and which part of the
// display a frame updates while a wipe runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects.h"
#include "functions.h"
#include "globals.h"
#include "harness.h"
#include "present.h"

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = harness::StartSdl();
        ASSERT_NE(Screen, nullptr);
        Dest = SDL_CreateRGBSurface(0, 800, 480, 16, Screen->format->Rmask, Screen->format->Gmask,
                                    Screen->format->Bmask, 0);
        ASSERT_NE(Dest, nullptr);
        Randoms.Seed(12345);
    }
    void TearDown() override {
        SDL_FreeSurface(Dest);
        harness::StopSdl();
    }

    // The screen the wipe captures: white, with a few magenta pixels.
    void PaintScreen() {
        SDL_FillRect(Screen, nullptr, SDL_MapRGB(Screen->format, 255, 255, 255));
        for (const auto& P : MagentaSpots) {
            SDL_Rect R = {static_cast<Sint16>(P.first), static_cast<Sint16>(P.second), 1, 1};
            SDL_FillRect(Screen, &R, SDL_MapRGB(Screen->format, 255, 0, 255));
        }
    }
    // What the next screen shows under the wipe: black.
    void ClearDest() { SDL_FillRect(Dest, nullptr, SDL_MapRGB(Dest->format, 0, 0, 0)); }
    // Draws the effect onto a black frame and counts the white (still
    // covered) pixels inside the rectangle.
    int Drawn(CEffects& Effect, int X, int Y, int W, int H) {
        ClearDest();
        Effect.Draw(Dest);
        int Count = 0;
        for (int y = Y; y < Y + H; y++)
            for (int x = X; x < X + W; x++)
                if (harness::ColorAt(Dest, x, y).r > 128) Count++;
        return Count;
    }
    int DrawnAll(CEffects& Effect) { return Drawn(Effect, 0, 0, 800, 480); }
    // The white pixels of the captured picture the wipe has not taken away
    // yet inside the rectangle (the holes are the key colour, magenta).
    int Covered(CEffects& Effect, int X, int Y, int W, int H) {
        SDL_Surface* Picture = const_cast<SDL_Surface*>(Effect.Picture());
        int Count = 0;
        for (int y = Y; y < Y + H; y++)
            for (int x = X; x < X + W; x++)
                if (harness::ColorAt(Picture, x, y).g > 128) Count++;
        return Count;
    }
    int CoveredAll(CEffects& Effect) { return Covered(Effect, 0, 0, 800, 480); }

    SDL_Surface* Screen = nullptr;
    SDL_Surface* Dest = nullptr;
    harness::HeadlessEnv Env;
    const std::pair<int, int> MagentaSpots[3] = {{0, 0}, {400, 240}, {799, 479}};
};

TEST_F(EffectsTest, AFreshObjectDrawsNothingAndIdleStepsChangeNothing) {
    PaintScreen();
    CEffects Effect(Screen, 0, 0, 799, 479);
    EXPECT_TRUE(Effect.Done);
    EXPECT_EQ(DrawnAll(Effect), 0);
    for (int i = 0; i < 5; i++) Effect.DoEffect();
    EXPECT_TRUE(Effect.Done);
    EXPECT_EQ(DrawnAll(Effect), 0);
    // The idle steps did not clear the picture: a wipe that takes nothing
    // away still shows all of it over its region (which leaves out the last
    // column and row, and the magenta spot there), and nothing outside it.
    EXPECT_EQ(CoveredAll(Effect), 800 * 480 - 3);
    Effect.BlockRemove(10, 0, 5, 5);
    Effect.DoEffect();
    EXPECT_EQ(DrawnAll(Effect), 799 * 479 - 2);
    EXPECT_EQ(Drawn(Effect, 0, 0, 799, 479), 799 * 479 - 2);
}

TEST_F(EffectsTest, KeyColouredPixelsAreSeeThroughFromTheFirstFrame) {
    PaintScreen();
    CEffects Effect(Screen, 0, 0, 800, 480);
    Effect.BlockRemove(10, 0, 5, 5);
    Effect.DoEffect();
    ClearDest();
    Effect.Draw(Dest);
    for (const auto& P : MagentaSpots) {
        const SDL_Color C = harness::ColorAt(Dest, P.first, P.second);
        EXPECT_EQ(C.r + C.g + C.b, 0) << P.first << "," << P.second;
    }
    EXPECT_EQ(harness::ColorAt(Dest, 1, 0).r, 255);
    EXPECT_EQ(harness::ColorAt(Dest, 798, 479).r, 255);
}

struct WipeCase {
    const char* Name;
    int Steps;  // frames that change the picture; the one after finishes
    std::function<void(CEffects&)> Start;
};

// The wipes exactly as the screens start them.
const WipeCase ScreenWipes[] = {
    {"Alpha(5,50)", 5, [](CEffects& E) { E.Alpha(5, 50); }},
    {"BlockRemove(10,2000,5,5)", 10, [](CEffects& E) { E.BlockRemove(10, 2000, 5, 5); }},
    {"HorizontalLine(10,20,3)", 10, [](CEffects& E) { E.HorizontalLine(10, 20, 3); }},
    {"VerticalLine(10,20,3)", 10, [](CEffects& E) { E.VerticalLine(10, 20, 3); }},
    {"PixelRemove(10,25000)", 10, [](CEffects& E) { E.PixelRemove(10, 25000); }},
};

TEST_F(EffectsTest, EachWipeRunsItsStepsStaysInItsRegionAndFinishesOnTheNextFrame) {
    for (const WipeCase& Case : ScreenWipes) {
        SCOPED_TRACE(Case.Name);
        PaintScreen();
        // The right-hand region of the stage-clear and game-over screens.
        CEffects Effect(Screen, 330, 0, 469, 479);
        Case.Start(Effect);
        const int Whole = 800 * 480 - 3;
        int Before = Whole;
        for (int Step = 1; Step <= Case.Steps; Step++) {
            Effect.DoEffect();
            ASSERT_FALSE(Effect.Done) << "step " << Step;
            // Left of the region nothing is drawn, whatever the wipe; the
            // wipes but the fade take pixels away, and never left of it.
            EXPECT_EQ(Drawn(Effect, 0, 0, 330, 480), 0) << "step " << Step;
            if (std::string(Case.Name).rfind("Alpha", 0) != 0) {
                EXPECT_EQ(Covered(Effect, 0, 0, 330, 480), 330 * 480 - 1) << "step " << Step;
                const int Now = CoveredAll(Effect);
                EXPECT_LT(Now, Before) << "step " << Step << " took nothing away";
                EXPECT_GT(Now, 0) << "step " << Step << " took everything";
                Before = Now;
            }
        }
        Effect.DoEffect();
        EXPECT_TRUE(Effect.Done);
        EXPECT_EQ(CoveredAll(Effect), 0);
        // A second wipe on the finished picture shows nothing any more.
        Case.Start(Effect);
        Effect.DoEffect();
        EXPECT_FALSE(Effect.Done);
        EXPECT_EQ(CoveredAll(Effect), 0);
    }
}

TEST_F(EffectsTest, TheFadeShowsTheFiveOpacitiesThenFinishes) {
    PaintScreen();
    CEffects Effect(Screen, 330, 0, 469, 479);
    Effect.Alpha(5, 50);
    const int Expected[] = {205, 155, 105, 55, 5};
    for (int Value : Expected) {
        Effect.DoEffect();
        ASSERT_FALSE(Effect.Done);
        ClearDest();
        Effect.Draw(Dest);
        // White over black at opacity a gives grey a (a 16-bit display rounds
        // to steps of 8 in red).
        const SDL_Color C = harness::ColorAt(Dest, 330, 100);
        EXPECT_NEAR(C.r, Value, 9) << "opacity " << Value;
        EXPECT_NEAR(harness::ColorAt(Dest, 798, 478).r, Value, 9) << "the fade covers the region";
        EXPECT_EQ(harness::ColorAt(Dest, 329, 100).r, 0) << "and nothing left of it";
    }
    Effect.DoEffect();
    EXPECT_TRUE(Effect.Done);
    EXPECT_EQ(CoveredAll(Effect), 0);
}

TEST_F(EffectsTest, AFadeThatDropsBelowZeroFinishesOnTheFollowingFrame) {
    PaintScreen();
    CEffects Effect(Screen, 0, 0, 799, 479);
    Effect.Alpha(10, 200);  // 55, then below zero: clamped to 0
    Effect.DoEffect();
    Effect.DoEffect();
    EXPECT_FALSE(Effect.Done);
    EXPECT_EQ(harness::ColorAt(Screen, 5, 5).r, 255);
    ClearDest();
    Effect.Draw(Dest);
    EXPECT_EQ(harness::ColorAt(Dest, 5, 5).r, 0);
    Effect.DoEffect();
    EXPECT_TRUE(Effect.Done);
}

TEST_F(EffectsTest, AFullScreenRegionNeverPicksTheLastColumnOrRow) {
    // Pixels and vertical lines start at a random x, pixels and horizontal
    // lines at a random y; the region is 799 x 479, so column 799 and row 479
    // are left to the finish.
    struct Edge {
        const char* Name;
        std::function<void(CEffects&)> Start;
        bool Column;  // column 799 stays
        bool Row;     // row 479 stays
    } const Edges[] = {
        {"pixels", [](CEffects& E) { E.PixelRemove(10, 25000); }, true, true},
        {"horizontal lines", [](CEffects& E) { E.HorizontalLine(10, 20, 3); }, true, false},
        {"vertical lines", [](CEffects& E) { E.VerticalLine(10, 20, 3); }, false, true},
    };
    for (const Edge& Case : Edges) {
        SCOPED_TRACE(Case.Name);
        PaintScreen();
        CEffects Effect(Screen, 0, 0, 799, 479);
        Case.Start(Effect);
        for (int i = 0; i < 10; i++) Effect.DoEffect();
        ASSERT_FALSE(Effect.Done);
        if (Case.Column) {
            EXPECT_EQ(Covered(Effect, 799, 0, 1, 480), 479);
        }
        if (Case.Row) {
            EXPECT_EQ(Covered(Effect, 0, 479, 800, 1), 799);
        }
        Effect.DoEffect();
        EXPECT_TRUE(Effect.Done);
        EXPECT_EQ(CoveredAll(Effect), 0);
    }
}

TEST_F(EffectsTest, EachStepTakesAwayItsRectanglesWholeAndCutOnlyAtThePicturesEdge) {
    // A step's rectangles, from the same random numbers in the same order,
    // filled by SDL: the holes the step must leave, no pixel more or less.
    // Narrow regions at the right and bottom edge cut blocks and lines to
    // one to four pixels; the wide one gives lines longer than any store.
    struct Case {
        const char* Name;
        SDL_Rect Region;
        std::function<void(CEffects&)> Start;
        std::function<void(const SDL_Rect&, const std::function<void(SDL_Rect)>&)> Step;
    };
    const auto Sized = [](Uint16 W, Uint16 H) {
        return [W, H](const SDL_Rect& G, const std::function<void(SDL_Rect)>& Fill) {
            for (int I = 0; I < 300; I++) {
                const int X = G.x + rand() % G.w;
                const int Y = G.y + rand() % G.h;
                Fill({Sint16(X), Sint16(Y), W, H});
            }
        };
    };
    const auto Blocks = Sized(5, 5);
    const auto Rows = [](const SDL_Rect& G, const std::function<void(SDL_Rect)>& Fill) {
        for (int I = 0; I < 20; I++) Fill({G.x, Sint16(G.y + rand() % G.h), G.w, 3});
    };
    const auto Columns = [](const SDL_Rect& G, const std::function<void(SDL_Rect)>& Fill) {
        for (int I = 0; I < 20; I++) Fill({Sint16(G.x + rand() % G.w), G.y, 3, G.h});
    };
    // 5000 and 4000 pixels: the numbers come three pairs at a time, and each
    // count leaves a different rest.
    const auto Pixels = [](int Many) {
        return [Many](const SDL_Rect& G, const std::function<void(SDL_Rect)>& Fill) {
            for (int I = 0; I < Many; I++) {
                const int X = G.x + rand() % G.w;
                const int Y = G.y + rand() % G.h;
                Fill({Sint16(X), Sint16(Y), 1, 1});
            }
        };
    };
    const Case Cases[] = {
        {"blocks at the corner",
         {792, 472, 8, 8},
         [](CEffects& E) { E.BlockRemove(3, 300, 5, 5); },
         Blocks},
        {"blocks", {330, 0, 469, 479}, [](CEffects& E) { E.BlockRemove(3, 300, 5, 5); }, Blocks},
        // Rows of three to nine pixels: each way a row is filled, and the
        // widths where one way hands over to the next.
        {"blocks 3 wide",
         {330, 0, 469, 479},
         [](CEffects& E) { E.BlockRemove(3, 300, 3, 2); },
         Sized(3, 2)},
        {"blocks 4 wide",
         {330, 0, 469, 479},
         [](CEffects& E) { E.BlockRemove(3, 300, 4, 2); },
         Sized(4, 2)},
        {"blocks 8 wide",
         {330, 0, 469, 479},
         [](CEffects& E) { E.BlockRemove(3, 300, 8, 2); },
         Sized(8, 2)},
        {"blocks 9 wide",
         {330, 0, 469, 479},
         [](CEffects& E) { E.BlockRemove(3, 300, 9, 2); },
         Sized(9, 2)},
        {"rows at the bottom",
         {0, 476, 800, 4},
         [](CEffects& E) { E.HorizontalLine(3, 20, 3); },
         Rows},
        {"columns at the right",
         {796, 0, 4, 480},
         [](CEffects& E) { E.VerticalLine(3, 20, 3); },
         Columns},
        {"columns", {330, 0, 469, 479}, [](CEffects& E) { E.VerticalLine(3, 20, 3); }, Columns},
        {"pixels", {330, 0, 469, 479}, [](CEffects& E) { E.PixelRemove(3, 5000); }, Pixels(5000)},
        {"pixels of the whole screen",
         {0, 0, 799, 479},
         [](CEffects& E) { E.PixelRemove(3, 4000); },
         Pixels(4000)},
        // Up to the picture's corner, past it, and left of and above it: the
        // places outside are left out.
        {"pixels up to the corner",
         {760, 440, 40, 40},
         [](CEffects& E) { E.PixelRemove(3, 700); },
         Pixels(700)},
        {"pixels past the corner",
         {780, 460, 40, 40},
         [](CEffects& E) { E.PixelRemove(3, 700); },
         Pixels(700)},
        {"pixels before the corner",
         {-20, -20, 40, 40},
         [](CEffects& E) { E.PixelRemove(3, 700); },
         Pixels(700)},
    };
    SDL_Surface* Expected = SDL_CreateRGBSurface(0, 800, 480, 16, Dest->format->Rmask,
                                                 Dest->format->Gmask, Dest->format->Bmask, 0);
    ASSERT_NE(Expected, nullptr);
    const Uint32 White = SDL_MapRGB(Dest->format, 255, 255, 255);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SDL_FillRect(Screen, nullptr, White);
        CEffects Effect(Screen, C.Region.x, C.Region.y, C.Region.w, C.Region.h);
        C.Start(Effect);
        SDL_FillRect(Expected, nullptr, White);
        for (int Step = 0; Step < 2; Step++) {
            Randoms.Seed(41 + Step);
            Effect.DoEffect();
            srand(41 + Step);
            C.Step(C.Region, [&](SDL_Rect R) { SDL_FillRect(Expected, &R, 0); });
        }
        // The holes in the picture, all over it; and what Draw shows of it
        // over the region, where the picture's holes let the black through.
        SDL_Surface* Picture = const_cast<SDL_Surface*>(Effect.Picture());
        const Uint32 Key = Picture->format->colorkey;
        ClearDest();
        Effect.Draw(Dest);
        SDL_Rect Shown;
        ASSERT_TRUE(IntersectRect(C.Region, {0, 0, 800, 480}, Shown));
        int Wrong = 0, Gone = 0, WrongDrawn = 0;
        for (int Y = 0; Y < 480; Y++)
            for (int X = 0; X < 800; X++) {
                const bool Hole = harness::PixelAt(Expected, X, Y) == 0;
                Gone += Hole;
                Wrong += (harness::PixelAt(Picture, X, Y) == Key) != Hole;
                const bool Inside =
                    X >= Shown.x && X < Shown.x + Shown.w && Y >= Shown.y && Y < Shown.y + Shown.h;
                WrongDrawn += harness::PixelAt(Dest, X, Y) !=
                              (Inside ? harness::PixelAt(Expected, X, Y) : 0u);
            }
        EXPECT_GT(Gone, 0);
        EXPECT_EQ(Wrong, 0);
        EXPECT_EQ(WrongDrawn, 0);
    }
    SDL_FreeSurface(Expected);
}

TEST_F(EffectsTest, TheFrameAWipeEndsIsSentWholeAndTheNextOnlyWhatChanged) {
    SDL_Surface* Picture = OpenPresentedScreen(SPresentMode{});
    ASSERT_NE(Picture, nullptr);
    SDL_FillRect(Picture, nullptr, SDL_MapRGB(Picture->format, 255, 255, 255));
    CEffects Effect(Picture, 330, 0, 469, 479);
    Effect.BlockRemove(2, 50, 5, 5);
    const auto Frame = [&] {
        Effect.DoEffect();
        Effect.Draw(Picture);
        const SPresentStats Before = GetPresentStats();
        PresentFrame(Picture, Effect);
        return GetPresentStats().Pixels - Before.Pixels;
    };
    EXPECT_EQ(Frame(), 469 * 479);
    EXPECT_FALSE(Effect.JustDone);
    EXPECT_EQ(Frame(), 469 * 479);
    EXPECT_EQ(Frame(), 800 * 480) << "the frame the wipe ends";
    EXPECT_TRUE(Effect.JustDone);
    EXPECT_EQ(Frame(), 0) << "the same frame again";
    EXPECT_FALSE(Effect.JustDone);
    SDL_Rect Spot = {10, 10, 1, 1};
    SDL_FillRect(Picture, &Spot, 0);
    const long Changed = Frame();
    EXPECT_GT(Changed, 0);
    EXPECT_LT(Changed, 800 * 480) << "only what changed";
    ClosePresentedScreen();
}

TEST_F(EffectsTest, WhileAWipeRunsOnlyItsRegionReachesTheDisplay) {
    PaintScreen();
    CEffects Effect(Screen, 0, 0, 799, 479);
    SDL_Rect R;
    EXPECT_FALSE(EffectUpdateRect(Effect, &R)) << "idle: the whole screen is flipped";
    Effect.BlockRemove(10, 2000, 5, 5);
    for (int i = 0; i < 10; i++) {
        Effect.DoEffect();
        ASSERT_TRUE(EffectUpdateRect(Effect, &R));
        EXPECT_EQ(R.x, 0);
        EXPECT_EQ(R.y, 0);
        EXPECT_EQ(R.w, 799);  // the last column and row wait for the flip
        EXPECT_EQ(R.h, 479);
        PresentFrame(Screen, Effect);
    }
    Effect.DoEffect();
    EXPECT_FALSE(EffectUpdateRect(Effect, &R));
    PresentFrame(Screen, Effect);

    CEffects Right(Screen, 330, 0, 469, 479);
    Right.PixelRemove(10, 25000);
    Right.DoEffect();
    ASSERT_TRUE(EffectUpdateRect(Right, &R));
    EXPECT_EQ(R.x, 330);
    EXPECT_EQ(R.w, 469);
    EXPECT_EQ(R.h, 479);
}

}  // namespace

namespace {
// A 16-bit picture of random colours, some of them the key colour.
void Noise(SDL_Surface* S, unsigned Seed) {
    srand(Seed);
    const Uint16 Key = static_cast<Uint16>(SDL_MapRGB(S->format, 255, 0, 255));
    for (int Y = 0; Y < S->h; Y++) {
        Uint16* Row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(S->pixels) + Y * S->pitch);
        for (int X = 0; X < S->w; X++)
            Row[X] = rand() % 50 == 0 ? Key : static_cast<Uint16>(rand() & 0xFFFF);
    }
}
}  // namespace

TEST_F(EffectsTest, EachWipeDrawsWhatABlitOfItsOldPictureOverItsRegionDraws) {
    // The new picture under the wipe is the old one but at a few places (a
    // row of the table), or nothing, or all of it. A wipe drawn onto a
    // surface one pixel wider is blitted over its whole region, without the
    // search for the part that differs: the picture to match.
    SDL_Surface* Wider = SDL_CreateRGBSurface(0, 801, 480, 16, Dest->format->Rmask,
                                              Dest->format->Gmask, Dest->format->Bmask, 0);
    ASSERT_NE(Wider, nullptr);
    ASSERT_EQ(Screen->format->BytesPerPixel, 2);
    const std::vector<std::vector<std::pair<int, int>>> Changes = {{},
                                                                   {{0, 0}},
                                                                   {{799, 479}},
                                                                   {{799, 0}, {0, 479}},
                                                                   {{1, 10}, {0, 20}},
                                                                   {{798, 10}, {799, 20}},
                                                                   {{400, 240}},
                                                                   {{-1, -1}}};
    for (const WipeCase& Case : ScreenWipes) {
        for (std::size_t Row = 0; Row < Changes.size(); Row++) {
            SCOPED_TRACE(testing::Message() << Case.Name << ", changes " << Row);
            Noise(Screen, 7);
            CEffects Fast(Screen, 330, 0, 469, 479), Whole(Screen, 330, 0, 469, 479);
            Randoms.Seed(99);
            Case.Start(Fast);
            for (int Step = 0; Step < 2; Step++) Fast.DoEffect();
            Randoms.Seed(99);
            Case.Start(Whole);
            for (int Step = 0; Step < 2; Step++) Whole.DoEffect();
            SDL_BlitSurface(Screen, nullptr, Dest, nullptr);
            for (const auto& P : Changes[Row]) {
                if (P.first < 0) {
                    Noise(Dest, 8);
                    continue;
                }
                SDL_Rect R = {static_cast<Sint16>(P.first), static_cast<Sint16>(P.second), 1, 1};
                SDL_FillRect(Dest, &R, harness::PixelAt(Dest, P.first, P.second) ^ 0x0821);
            }
            SDL_BlitSurface(Dest, nullptr, Wider, nullptr);
            Fast.Draw(Dest);
            Whole.Draw(Wider);
            int Wrong = 0;
            for (int Y = 0; Y < 480; Y++)
                for (int X = 0; X < 800; X++)
                    if (harness::PixelAt(Dest, X, Y) != harness::PixelAt(Wider, X, Y)) Wrong++;
            EXPECT_EQ(Wrong, 0);
        }
    }
    SDL_FreeSurface(Wider);
}
