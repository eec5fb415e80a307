// The present layer on the dummy video driver: what it hands SDL is exactly
// what changed (a still frame hands nothing), the scaled display is the
// picture pixel-replicated, display positions map back to the picture, a
// frame key spares a still frame its drawing; and the scale's option and
// settings line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calls.h"
#include "commandline.h"
#include "harness.h"
#include "present.h"
#include "seendisplay.h"
#include "settings.h"

namespace {

class PresentLayer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    }
    void TearDown() override {
        SetPresentEverything(false);
        ClosePresentedScreen();
        SDL_Quit();
    }
    SDL_Surface* Open(int Scale, int WindowWidth = 0) {
        SPresentMode Mode;
        Mode.Scale = Scale;
        Mode.WindowWidth = WindowWidth;
        Mode.WindowHeight = WindowWidth > 0 ? 480 : 0;
        Mode.Caption = "test";
        SDL_Surface* Picture = OpenPresentedScreen(Mode);
        EXPECT_NE(Picture, nullptr);
        harness::ClearCalls();
        return Picture;
    }
};

Uint16 Pixel(SDL_Surface* S, int X, int Y) {
    return static_cast<Uint16*>(S->pixels)[Y * S->pitch / 2 + X];
}

std::uint64_t Hash(SDL_Surface* S) {
    std::uint64_t H = 1469598103934665603ULL;
    for (int Y = 0; Y < S->h; Y++)
        for (int X = 0; X < S->w; X++) {
            const Uint16 V = Pixel(S, X, Y);
            H = (H ^ (V & 0xFF)) * 1099511628211ULL;
            H = (H ^ (V >> 8)) * 1099511628211ULL;
        }
    return H;
}

// Random rectangles in random colours, some of a single pixel.
void Scribble(SDL_Surface* S, std::mt19937& Random, int Count) {
    for (int I = 0; I < Count; I++) {
        SDL_Rect R = {static_cast<Sint16>(Random() % S->w), static_cast<Sint16>(Random() % S->h),
                      static_cast<Uint16>(I % 3 == 0 ? 1 : 1 + Random() % 90),
                      static_cast<Uint16>(I % 3 == 0 ? 1 : 1 + Random() % 60)};
        SDL_FillRect(S, &R, Random() & 0xFFFF);
    }
}

TEST_F(PresentLayer, HandsSdlWhatChangedAndNothingWhenNothingDid) {
    SDL_Surface* Picture = Open(1);
    std::mt19937 Random(7);
    harness::SeenDisplay Seen;
    for (int Frame = 0; Frame < 40; Frame++) {
        SCOPED_TRACE(Frame);
        const long Before = Seen.Pixels();
        if (Frame % 4 != 3) Scribble(Picture, Random, Frame % 5 + 1);
        PresentChanges();
        Seen.Look();
        // What was handed to SDL, laid over the old display, is the picture.
        for (int Y = 0; Y < 480; Y++)
            for (int X = 0; X < 800; X++)
                if (Pixel(PresentedPicture(), X, Y) != Pixel(Picture, X, Y))
                    FAIL() << "the display lacks the change at " << X << "," << Y;
        EXPECT_EQ(Seen.Hash(), Hash(Picture));
        if (Frame % 4 == 3) {
            EXPECT_EQ(Seen.Pixels(), Before) << "a still frame hands SDL nothing";
        }
        // A few small rectangles never cost a whole screen.
        EXPECT_LT(Seen.Pixels() - Before, 800L * 480 / 4);
    }
}

TEST_F(PresentLayer, EveryChangedPixelReachesTheDisplayWhereverItLies) {
    // Single pixels at the tile borders and the picture's edges.
    SDL_Surface* Picture = Open(1);
    harness::SeenDisplay Seen;
    const int Places[][2] = {{0, 0},   {799, 479}, {31, 15},  {32, 16},
                             {799, 0}, {0, 479},   {415, 240}};
    for (const auto& P : Places) {
        SCOPED_TRACE(testing::Message() << P[0] << "," << P[1]);
        SDL_Rect R = {static_cast<Sint16>(P[0]), static_cast<Sint16>(P[1]), 1, 1};
        SDL_FillRect(Picture, &R, 0xF81F);
        PresentChanges();
        Seen.Look();
        ASSERT_EQ(harness::UpdatedRects().size(), 0u);  // Look cleared them
        EXPECT_EQ(Pixel(PresentedPicture(), P[0], P[1]), 0xF81F);
    }
    EXPECT_EQ(Seen.Rects(), 7);  // one tile each
    EXPECT_LE(Seen.Pixels(), 7L * 32 * 16);
}

TEST_F(PresentLayer, ARegionIsSentWholeAndNothingOutsideIt) {
    SDL_Surface* Picture = Open(1);
    SDL_FillRect(Picture, nullptr, 0x1234);
    const SDL_Rect Region = {330, 0, 469, 479};
    PresentRegion(Region);
    ASSERT_GE(harness::UpdatedRects().size(), 1u);
    const SDL_Rect R = harness::UpdatedRects().front();
    EXPECT_EQ(R.x, 330);
    EXPECT_EQ(R.w, 469);
    EXPECT_EQ(R.h, 479);
    EXPECT_EQ(Pixel(PresentedPicture(), 100, 100), 0);  // outside: still the old (black)
    EXPECT_EQ(Pixel(PresentedPicture(), 400, 100), 0x1234);
    PresentChanges();  // the rest follows with the next whole present
    EXPECT_EQ(Pixel(PresentedPicture(), 100, 100), 0x1234);
    EXPECT_EQ(Pixel(PresentedPicture(), 799, 479), 0x1234);
}

TEST_F(PresentLayer, AFrameThatTellsItsChangedPartsIsComparedThereAlone) {
    // Two changes each frame, at (100, 100) and (600, 300); the frame tells
    // the parts in Told. A change outside every told part stays off the
    // display until a frame that tells nothing, which is compared whole.
    struct Case {
        const char* Name;
        std::vector<SDL_Rect> Told;
        bool First, Second;  // which change reaches the display
    };
    const Case Cases[] = {
        {"nothing told", {}, true, true},
        {"both told", {{96, 96, 8, 8}, {600, 300, 1, 1}}, true, true},
        {"one told", {{100, 100, 1, 1}}, true, false},
        {"told just beside the second", {{601, 300, 40, 40}, {560, 260, 40, 40}}, false, false},
        {"told past the picture's edge", {{550, 250, 0xFFFF, 0xFFFF}}, false, true},
        {"a part of no size", {{0, 0, 800, 0}}, true, true},
    };
    SDL_Surface* Picture = Open(1);
    Uint16 Colour = 0x1000;
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Colour = static_cast<Uint16>(Colour + 0x0841);
        SDL_Rect A = {100, 100, 1, 1}, B = {600, 300, 1, 1};
        SDL_FillRect(Picture, &A, Colour);
        SDL_FillRect(Picture, &B, Colour);
        for (const SDL_Rect& R : C.Told) ChangedOnly(R);
        PresentChanges();
        EXPECT_EQ(Pixel(PresentedPicture(), 100, 100) == Colour, C.First);
        EXPECT_EQ(Pixel(PresentedPicture(), 600, 300) == Colour, C.Second);
        // What was told holds for one frame only.
        PresentChanges();
        EXPECT_EQ(Pixel(PresentedPicture(), 100, 100), Colour);
        EXPECT_EQ(Pixel(PresentedPicture(), 600, 300), Colour);
    }
    // Compared against everything, a told part changes nothing.
    SetPresentEverything(true);
    EXPECT_FALSE(PictureAsDrawn());
    SDL_Rect A = {100, 100, 1, 1};
    SDL_FillRect(Picture, &A, 0xFFFF);
    ChangedOnly({600, 300, 1, 1});
    PresentChanges();
    EXPECT_EQ(Pixel(PresentedPicture(), 100, 100), 0xFFFF);
    SetPresentEverything(false);
    EXPECT_TRUE(PictureAsDrawn());
    // What was told before a new display opened tells nothing about it.
    ChangedOnly({100, 100, 1, 1});
    Picture = Open(1);
    SDL_Rect B = {600, 300, 1, 1};
    SDL_FillRect(Picture, &B, 0xFFFF);
    PresentChanges();
    EXPECT_EQ(Pixel(PresentedPicture(), 600, 300), 0xFFFF);
}

TEST_F(PresentLayer, OnlyTheTilesThatChangedAreSent) {
    // In one band of rows: tiles 0 and 3 change in its first row, tile 1
    // in a later row; tile 2, between changed ones, is sent only when it
    // changed too.
    for (const bool TwoChanges : {false, true}) {
        SCOPED_TRACE(TwoChanges ? "tile 2 changed" : "tile 2 as it was");
        SDL_Surface* Picture = Open(1);
        PresentChanges();
        harness::SeenDisplay Seen;
        const int Places[][2] = {{0, 0}, {96, 0}, {40, 5}, {70, 9}};
        for (int I = 0; I < (TwoChanges ? 4 : 3); I++) {
            SDL_Rect R = {static_cast<Sint16>(Places[I][0]), static_cast<Sint16>(Places[I][1]), 1,
                          1};
            SDL_FillRect(Picture, &R, 0x07E0);
        }
        PresentChanges();
        Seen.Look();
        EXPECT_EQ(Seen.Pixels(), (TwoChanges ? 4L : 3L) * 32 * 16);
        EXPECT_EQ(Pixel(PresentedPicture(), 70, 9), TwoChanges ? 0x07E0 : 0);
        ClosePresentedScreen();
    }
}

TEST_F(PresentLayer, AScaledDisplayIsThePicturePixelReplicated) {
    for (int Scale : {2, 3}) {
        SCOPED_TRACE(Scale);
        SDL_Surface* Picture = Open(Scale);
        SDL_Surface* Display = PresentDisplay();
        ASSERT_EQ(Display->w, 800 * Scale);
        ASSERT_EQ(Display->h, 480 * Scale);
        std::mt19937 Random(Scale);
        harness::SeenDisplay Seen;
        for (int Frame = 0; Frame < 6; Frame++) {
            Scribble(Picture, Random, 12);
            PresentChanges();
            Seen.Look();
        }
        EXPECT_TRUE(Seen.Replicated(Scale));
        for (int Y = 0; Y < Display->h; Y += 7)
            for (int X = 0; X < Display->w; X += 5)
                ASSERT_EQ(Pixel(Display, X, Y), Pixel(Picture, X / Scale, Y / Scale))
                    << X << "," << Y;
        ClosePresentedScreen();
    }
}

TEST_F(PresentLayer, DisplayPositionsMapBackToThePicture) {
    struct Case {
        int Scale, WindowWidth, PartX;
        int X, Y, WantX, WantY;
    };
    const Case Cases[] = {
        {1, 0, 0, 10, 20, 10, 20},
        {2, 0, 0, 601, 599, 300, 299},
        {2, 0, 0, 1599, 959, 799, 479},
        {3, 0, 0, 902, 3, 300, 1},
        {3, 0, 0, 899, 3, 299, 1},
        // A window of the 640-wide part at x 80: its left edge is the
        // picture's x 80.
        {1, 640, 80, 0, 0, 80, 0},
        {2, 640, 80, 1279, 10, 719, 5},
        {2, 0, 0, 5000, -4, 799, 0},  // off the display: kept on the picture
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << C.Scale << " at " << C.X << "," << C.Y);
        Open(C.Scale, C.WindowWidth);
        SetShownPart(C.PartX, 0);
        int X = C.X, Y = C.Y;
        DisplayToPicture(X, Y);
        EXPECT_EQ(X, C.WantX);
        EXPECT_EQ(Y, C.WantY);
        ClosePresentedScreen();
    }
}

TEST_F(PresentLayer, AWindowOfAPartShowsThatPartAloneAndFollowsItsPlace) {
    SDL_Surface* Picture = Open(1, 640);
    ASSERT_EQ(PresentDisplay()->w, 640);
    ASSERT_NE(Picture, PresentDisplay());
    SDL_Rect Mark = {80, 0, 1, 1};
    SDL_FillRect(Picture, &Mark, 0x07E0);
    SetShownPart(80, 0);
    PresentChanges();
    EXPECT_EQ(Pixel(PresentDisplay(), 0, 0), 0x07E0);
    SetShownPart(0, 0);  // moved: the whole part is shown anew
    PresentChanges();
    EXPECT_EQ(Pixel(PresentDisplay(), 80, 0), 0x07E0);
    EXPECT_EQ(Pixel(PresentDisplay(), 0, 0), 0);
}

TEST_F(PresentLayer, AFrameKeyAsPresentedSparesTheDrawingUntilAnythingElseDraws) {
    Open(1);
    EXPECT_FALSE(FrameUnchanged("a"));  // nothing presented yet
    PresentChanges();
    EXPECT_TRUE(FrameUnchanged("a"));
    EXPECT_TRUE(FrameSkipped());
    PresentChanges();
    EXPECT_FALSE(FrameSkipped());
    EXPECT_FALSE(FrameUnchanged("b"));  // another frame
    PresentChanges();
    PresentChanges();  // a frame drawn without a key
    EXPECT_FALSE(FrameUnchanged("b"));
    PresentChanges();
    ForgetPresentedFrame();  // a new skin
    EXPECT_FALSE(FrameUnchanged("b"));
    PresentChanges();
    SetPresentEverything(true);
    EXPECT_FALSE(FrameUnchanged("b"));
}

TEST(FitScale, TheLargestWholeNumberThatFitsTheDesktop) {
    struct Case {
        int W, H, DW, DH, Want;
    };
    const Case Cases[] = {
        {800, 480, 1920, 1080, 2}, {800, 480, 1600, 960, 2},  {800, 480, 1599, 960, 1},
        {800, 480, 3840, 2160, 4}, {640, 480, 1920, 1440, 3}, {800, 480, 800, 480, 1},
        {800, 480, 0, 0, 1},       {800, 480, 8000, 4800, 4},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FitScale(C.W, C.H, C.DW, C.DH), C.Want) << C.DW << "x" << C.DH;
}

TEST(ScaleOption, TakenOutOfTheCommandLineWithItsValue) {
    struct Case {
        std::vector<std::string> Words;
        int Status, Scale, ArgsLeft;
    };
    const Case Cases[] = {
        {{"p"}, -1, -1, 1},
        {{"p", "--scale", "2"}, -1, 2, 1},
        {{"p", "--window", "--scale", "auto"}, -1, 0, 2},
        {{"p", "--scale", "4", "--window"}, -1, 4, 2},
        {{"p", "--scale", "1"}, -1, 1, 1},
        {{"p", "--scale", "5"}, 2, -1, 3},
        {{"p", "--scale", "0"}, 2, -1, 3},
        {{"p", "--scale", "22"}, 2, -1, 3},
        {{"p", "--scale"}, 2, -1, 2},
    };
    for (const Case& C : Cases) {
        std::vector<std::vector<char>> Store;
        std::vector<char*> Argv;
        for (const std::string& W : C.Words) Store.emplace_back(W.begin(), W.end());
        for (auto& S : Store) {
            S.push_back('\0');
            Argv.push_back(S.data());
        }
        Argv.push_back(nullptr);
        int Argc = static_cast<int>(C.Words.size());
        int Scale = -1;
        EXPECT_EQ(TakeScaleOption(Argc, Argv.data(), "p", 4, Scale), C.Status);
        EXPECT_EQ(Scale, C.Scale);
        if (C.Status < 0) {
            EXPECT_EQ(Argc, C.ArgsLeft);
        }
        if (C.ArgsLeft == 2 && C.Status < 0) {
            EXPECT_STREQ(Argv[1], "--window");
        }
    }
}

TEST(ScaleSetting, ReadFromItsLineAnOlderFileHasNone) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    struct Case {
        const char* Text;
        int Want;
    };
    const Case Cases[] = {
        {"Volume=8\nScale=3\nSkin=a\n", 3},
        {"Volume=8\nSkin=a\n", 1},
        {"Scale=0\n", 0},
        {"Scale=9\n", 4},
        {"Scale=x\n", 1},
        {"scale=2\n", 1},
    };
    for (const Case& C : Cases) {
        ASSERT_TRUE(harness::WriteFile(Path, C.Text));
        EXPECT_EQ(ReadScaleSetting(Path.c_str(), 4, 1), C.Want) << C.Text;
    }
    EXPECT_EQ(ReadScaleSetting((Path + ".none").c_str(), 4, 1), 1);
    ScaleSetting = 2;
    EXPECT_EQ(ScaleLine(), "Scale=2\n");
    ScaleSetting = 1;
    EXPECT_EQ(ScaleLine(), "");
}

}  // namespace
