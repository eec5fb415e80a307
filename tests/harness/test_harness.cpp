// The harness proven on a small screen-shaped loop of its own: events arrive
// in the frame they were scheduled for, the clock is the test's, sounds are
// recorded, and a frame limit ends a screen that would run forever.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "seams.h"

namespace {

// A screen as the games write them: input, drawing, present, frame wait,
// until the state says quit. Keys count, a release paints the screen red and
// plays effect 3, the clock runs a ten-minute countdown that plays effect 7
// at its end and quits.
struct DemoState {
    bool Quit = false;
    int KeysDown = 0;
    int Releases = 0;
    std::vector<int> KeyFrames;
    int Frame = 0;
    Uint32 Start = 0;
    bool TimedOut = false;
};

void DemoScreen(DemoState& S, bool WithTimer) {
    SDL_Surface* Screen = SDL_GetVideoSurface();
    S.Start = GetTicks();
    while (!S.Quit) {
        SDL_Event E;
        while (SDL_PollEvent(&E)) {
            if (E.type == SDL_QUIT) S.Quit = true;
            if (E.type == SDL_KEYDOWN) {
                S.KeysDown++;
                S.KeyFrames.push_back(S.Frame);
            }
            if (E.type == SDL_MOUSEBUTTONUP && E.button.x > 100) {
                S.Releases++;
                PlaySound(3, nullptr);
            }
        }
        if (WithTimer && GetTicks() - S.Start >= 10u * 60u * 1000u) {
            S.TimedOut = true;
            PlaySound(7, nullptr);
            S.Quit = true;
        }
        const Uint32 Color = S.Releases > 0 ? SDL_MapRGB(Screen->format, 255, 0, 0)
                                            : SDL_MapRGB(Screen->format, 0, 0, 255);
        // Only the middle of the screen changes, as on a game screen that
        // redraws a panel; the whole screen is painted on the first frame.
        SDL_Rect Panel = {368, 208, 64, 64};
        SDL_FillRect(Screen, S.Frame == 0 ? nullptr : &Panel, Color);
        SDL_UpdateRect(Screen, Panel.x, Panel.y, Panel.w, Panel.h);
        S.Frame++;
        WaitFrame(nullptr);
    }
}

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(harness::StartSdl(), nullptr); }
    void TearDown() override { harness::StopSdl(); }
    harness::HeadlessEnv Env;
};

TEST_F(HarnessTest, StartsAtTheRequestedSixteenBitMode) {
    SDL_Surface* Screen = SDL_GetVideoSurface();
    EXPECT_EQ(Screen->w, 800);
    EXPECT_EQ(Screen->h, 480);
    EXPECT_EQ(Screen->format->BitsPerPixel, 16);
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
}

TEST_F(HarnessTest, EventsArriveInTheirFrameAndTheHookSeesThePixels) {
    harness::FrameDriver Driver;
    DemoState S;
    Driver.KeyDown(0, SDLK_a);
    Driver.KeyDown(4, SDLK_b);
    Driver.KeyDown(4, SDLK_c);
    Driver.Click(6, 50, 10);   // left of the active area: nothing
    Driver.Click(7, 300, 10);  // paints red from frame 7 on
    Driver.Quit(12);
    std::vector<SDL_Color> Seen;
    Driver.EveryFrame(
        [&](int) { Seen.push_back(harness::ColorAt(SDL_GetVideoSurface(), 400, 240)); });

    const int Frames = Driver.Run([&] { DemoScreen(S, false); });

    EXPECT_EQ(Frames, 13);
    EXPECT_EQ(S.KeyFrames, (std::vector<int>{0, 4, 4}));
    EXPECT_EQ(S.Releases, 1);
    EXPECT_EQ(Driver.Sounds(), std::vector<int>{3});
    ASSERT_EQ(Seen.size(), 13u);
    EXPECT_EQ(Seen[6].b, 255);
    EXPECT_EQ(Seen[7].r, 255);
    EXPECT_EQ(Seen[7].b, 0);
}

// Ten minutes pass on the test clock alone: the screen sees them frame by
// frame without waiting for them.
TEST_F(HarnessTest, TenSimulatedMinutesPassOnTheTestClock) {
    harness::FrameDriver Driver;
    Driver.SetMsPerFrame(33);
    Driver.SetFrameLimit(100000, [] {});
    DemoState S;
    const int Frames = Driver.Run([&] { DemoScreen(S, true); });

    EXPECT_TRUE(S.TimedOut);
    EXPECT_EQ(Frames, (600000 + 32) / 33 + 1);  // frame 18182 is the first to read 10:00
    EXPECT_GE(Driver.Now(), 600000u);
    EXPECT_EQ(Driver.CountSound(7), 1);
    EXPECT_FALSE(Driver.HitLimit());
}

TEST_F(HarnessTest, TheFrameLimitForcesTheQuitState) {
    harness::FrameDriver Driver;
    DemoState S;
    Driver.SetFrameLimit(25, [&] { S.Quit = true; });
    EXPECT_EQ(Driver.Run([&] { DemoScreen(S, false); }), 25);
    EXPECT_TRUE(Driver.HitLimit());
}

TEST_F(HarnessTest, TheHookCanScheduleInputAndMoveTheClock) {
    harness::FrameDriver Driver;
    DemoState S;
    Driver.EveryFrame([&](int Frame) {
        if (Frame == 2) Driver.KeyDown(3, SDLK_x);
        if (Frame == 3) Driver.Advance(10u * 60u * 1000u);
    });
    Driver.SetFrameLimit(50, [&] { S.Quit = true; });
    Driver.Run([&] { DemoScreen(S, true); });
    EXPECT_EQ(S.KeyFrames, std::vector<int>{3});
    EXPECT_TRUE(S.TimedOut);
    EXPECT_EQ(S.Frame, 5);  // frame 4 saw the clock past ten minutes
}

// A keyed, run-length encoded picture as the games load them: one reader
// sees the pixels it was filled with, and once the reader is gone the picture
// blits again with its key.
TEST_F(HarnessTest, APixelReaderReadsARunLengthEncodedPictureAndLetsItGo) {
    SDL_Surface* Screen = SDL_GetVideoSurface();
    SDL_Surface* Raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 16, Screen->format->Rmask,
                                            Screen->format->Gmask, Screen->format->Bmask, 0);
    ASSERT_NE(Raw, nullptr);
    SDL_Surface* Picture = SDL_DisplayFormat(Raw);
    SDL_FreeSurface(Raw);
    const Uint32 Key = SDL_MapRGB(Picture->format, 255, 0, 255);
    const Uint32 Green = SDL_MapRGB(Picture->format, 0, 255, 0);
    SDL_FillRect(Picture, nullptr, Key);
    SDL_Rect Square = {10, 5, 20, 10};
    SDL_FillRect(Picture, &Square, Green);
    SDL_SetColorKey(Picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, Key);
    SDL_FillRect(Screen, nullptr, SDL_MapRGB(Screen->format, 0, 0, 255));
    // The first blit encodes it (the classic library then asks for a lock
    // to read it; the one over SDL2 keeps the pixels readable as they are).
    SDL_BlitSurface(Picture, nullptr, Screen, nullptr);
    {
        const harness::PixelReader Reader(Picture);
        EXPECT_EQ(Reader.Width(), 40);
        EXPECT_EQ(Reader.At(0, 0), Key);
        EXPECT_EQ(Reader.At(10, 5), Green);
        EXPECT_EQ(Reader.At(29, 14), Green);
        EXPECT_EQ(Reader.At(30, 14), Key);
        EXPECT_EQ(Reader.ColorAt(15, 8).g, 255);
        EXPECT_EQ(Reader.ColorIn(15, 8, Screen->format), SDL_MapRGB(Screen->format, 0, 255, 0));
    }
    SDL_Rect Place = {100, 100, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(Picture, nullptr, Screen, &Place), 0);
    EXPECT_EQ(harness::PixelAt(Screen, 100, 100), SDL_MapRGB(Screen->format, 0, 0, 255));
    EXPECT_EQ(harness::PixelAt(Screen, 115, 110), SDL_MapRGB(Screen->format, 0, 255, 0));
    EXPECT_EQ(harness::PixelAt(Picture, 12, 7), Green);
    SDL_FreeSurface(Picture);
}

TEST_F(HarnessTest, APixelOutsideTheSurfaceEndsTheTestProgram) {
    SDL_Surface* Screen = SDL_GetVideoSurface();
    EXPECT_DEATH(harness::PixelAt(Screen, 800, 0), "outside the 800x480 surface");
    EXPECT_DEATH(harness::PixelAt(Screen, 0, -1), "outside");
}

TEST(HarnessEnvTest, GivesEachTestAFreshHomeAndPutsTheOldOneBack) {
    const char* Before = std::getenv("HOME");
    const std::string Old = Before ? Before : "";
    std::string First;
    {
        harness::HeadlessEnv Env;
        First = Env.Home();
        EXPECT_EQ(std::string(std::getenv("HOME")), First);
        EXPECT_NE(First, Old);
        ASSERT_TRUE(harness::WriteFile(First + "/.somesettings", "x"));
    }
    {
        harness::HeadlessEnv Env;
        EXPECT_NE(Env.Home(), First);
        EXPECT_FALSE(harness::WriteFile(First + "/.somesettings", "x")) << "the old home is gone";
    }
    const char* After = std::getenv("HOME");
    EXPECT_EQ(After ? std::string(After) : std::string(), Old);
}

TEST(HarnessEnvTest, CapturesWhatTheProgramPrints) {
    harness::StdoutCapture Capture;
    std::printf("SDL Succesfully initialized\n");
    std::printf("line two\n");
    EXPECT_EQ(Capture.Text(), "SDL Succesfully initialized\nline two\n");
}

}  // namespace

namespace {

// The suite runs once on the classic SDL 1.2 and once on SDL 1.2 over SDL2
// (GAMES_EXPECT_SDL=compat); make sure each run has the library it claims.
TEST(SdlLibrary, IsTheOneThisRunAsksFor) {
    const SDL_version* Linked = SDL_Linked_Version();
    const char* Expect = std::getenv("GAMES_EXPECT_SDL");
    const bool Compat = Expect != nullptr && std::string(Expect) == "compat";
    ASSERT_EQ(Linked->major, 1);
    ASSERT_EQ(Linked->minor, 2);
    if (Compat)
        EXPECT_GE(Linked->patch, 50) << "expected the library over SDL2";
    else
        EXPECT_LT(Linked->patch, 50) << "expected the classic library";
}

}  // namespace
