// The harness proven on a small screen-shaped loop of its own: events arrive
// in the frame they were scheduled for, the clock is the test's, sounds are
// recorded, and a frame limit ends a screen that would run forever.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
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
    Driver.EveryFrame([&](int) { Seen.push_back(harness::ColorAt(SDL_GetVideoSurface(), 400, 240)); });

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

TEST_F(HarnessTest, TenSimulatedMinutesRunInWellUnderASecond) {
    harness::FrameDriver Driver;
    Driver.SetMsPerFrame(33);
    Driver.SetFrameLimit(100000, [] {});
    DemoState S;
    const auto T0 = std::chrono::steady_clock::now();
    const int Frames = Driver.Run([&] { DemoScreen(S, true); });
    const double Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();

    EXPECT_TRUE(S.TimedOut);
    EXPECT_EQ(Frames, (600000 + 32) / 33 + 1);  // frame 18182 is the first to read 10:00
    EXPECT_GE(Driver.Now(), 600000u);
    EXPECT_EQ(Driver.CountSound(7), 1);
    EXPECT_LT(Seconds, 1.0) << Frames << " frames took " << Seconds << " s";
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
