// Quadrel's timed screens on the test clock across the wrap of the 32-bit
// tick (about 49.7 days after start) and at slow frame rates: a screen that
// runs through the wrap behaves frame for frame as one that does not, and a
// game lasts its time at any frame rate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game.h"
#include "globals.h"
#include "present.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {

using quadrel_test::QuadrelTest;

// A tick Ms milliseconds before the clock wraps to 0.
constexpr Uint32 BeforeWrap(Uint32 Ms) {
    return 0u - Ms;
}

// Every fourth row of Buffer, hashed: tells two frames apart.
std::uint64_t FrameHash() {
    const harness::PixelReader Reader(Buffer);
    std::uint64_t Hash = 1469598103934665603ull;
    for (int Y = 0; Y < Reader.Height(); Y += 4)
        for (int X = 0; X < Reader.Width(); X++) Hash = (Hash ^ Reader.At(X, Y)) * 1099511628211ull;
    return Hash;
}

struct SRun {
    std::vector<std::uint64_t> Frames;  // what each frame showed
    std::vector<int> States;            // GameState after each frame
    std::vector<int> Sounds;
};

struct ScreenCase {
    const char* Name;
    void (*Screen)();
    ScreenStates State;
    Uint32 MsPerFrame;
    Uint32 WrapAfter;  // ms from the screen's start to the wrap
    // Sets up the screen and schedules its input (frames from its first).
    std::function<void(harness::FrameDriver& Driver, int First)> Prepare;
};

class ClockTest : public QuadrelTest {
protected:
    // Runs C's screen from tick Start with a fixed seed, recording each frame.
    SRun RunFrom(const ScreenCase& C, Uint32 Start) {
        std::srand(7);
        Score = 0;
        GameType = TimerKind::Fixed;
        FillBoard(*World);
        SDL_FillRect(Buffer, nullptr, 0);  // what a screen fades in over
        ForgetPresentedFrame();            // the picture changed behind the present's back
        Driver().ClearSounds();
        Driver().SetMsPerFrame(C.MsPerFrame);
        Driver().SetNow(Start);
        const int First = Driver().FramesDone();
        if (C.Prepare) C.Prepare(Driver(), First);
        SRun Run;
        Driver().EveryFrame([&](int) {
            Run.Frames.push_back(FrameHash());
            Run.States.push_back(GameState);
        });
        RunScreen(C.Screen, C.State, 5000);
        EXPECT_FALSE(Driver().HitLimit()) << C.Name;
        Run.Sounds = Driver().Sounds();
        return Run;
    }
};

void SameCorners(harness::FrameDriver& Driver, int First) {
    const int Cells[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int I = 0; I < 4; I++)
        Driver.Click(First + 1 + I, StartScreenX + 10 + 46 * Cells[I][0] + 23,
                     StartScreenY + 10 + 46 * Cells[I][1] + 23);
}

// Each timed screen run so that the clock wraps in the middle of it shows
// the same frames, hears the same sounds and ends in the same frame as when
// it runs far from the wrap: the intro's pictures, the countdown's steps, the
// time-over screen's hold, the goodbye pause, and on the game screen a
// rectangle marked, cleared and its points on show and banked, and a
// relative timer that counts down through the wrap to its end.
TEST_F(ClockTest, EveryTimedScreenKeepsItsTimesAcrossTheWrap) {
    const ScreenCase Cases[] = {
        {"intro, wrapping in the second picture", Intro, GSIntro, 33, 5000, nullptr},
        {"countdown, wrapping before the go", ReadyGo, GSReadyGo, 33, 1000, nullptr},
        {"countdown, wrapping as the ready shows", ReadyGo, GSReadyGo, 33, 510, nullptr},
        {"time over", TimeOver, GSTimeOver, 33, 600, nullptr},
        {"goodbye pause", TitleScreen, GSTitleScreen, 33, 5 * 33 + 300,
         [](harness::FrameDriver& Driver, int First) { Driver.Key(First + 5, SDLK_ESCAPE); }},
        {"game: a rectangle cleared and banked across the wrap", Game, GSGame, 50, 5 * 50 + 100,
         [](harness::FrameDriver& Driver, int First) {
             SameCorners(Driver, First);
             Driver.Key(First + 60, SDLK_ESCAPE);
         }},
        {"game: the relative timer counts down through the wrap", Game, GSGame, 250, 3000,
         [](harness::FrameDriver& Driver, int First) {
             GameType = TimerKind::Relative;
             SameCorners(Driver, First);
         }},
    };
    for (const ScreenCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const SRun Far = RunFrom(C, 1000);
        const SRun Across = RunFrom(C, BeforeWrap(C.WrapAfter));
        ASSERT_GT(Far.Frames.size(), C.WrapAfter / C.MsPerFrame + 2) << "ends before the wrap";
        EXPECT_EQ(Across.Frames.size(), Far.Frames.size());
        EXPECT_EQ(Across.Frames, Far.Frames);
        EXPECT_EQ(Across.States, Far.States);
        EXPECT_EQ(Across.Sounds, Far.Sounds);
    }
}

// A fixed-timer game lasts its ten minutes of the clock, to within a frame,
// at the usual 16 ms frames and on a slow machine's 100 and 250 ms ones,
// also when it starts five seconds before the clock wraps.
TEST_F(ClockTest, AFixedGameLastsTenMinutesAtEveryFrameRate) {
    // The slow frames, through the real screen; a normal frame rate (16 ms,
    // 37 500 frames a game) is the timer model's own test, which is far
    // cheaper than the screen over SDL2's blitters.
    for (Uint32 Frame : {100u, 250u}) {
        for (Uint32 Start : {1000u, BeforeWrap(5000)}) {
            SCOPED_TRACE(std::to_string(Frame) + " ms frames from " + std::to_string(Start));
            GameType = TimerKind::Fixed;
            Driver().SetMsPerFrame(Frame);
            Driver().SetNow(Start);
            Driver().EveryFrame(nullptr);
            RunScreen(Game, GSGame, 700000 / Frame);
            EXPECT_EQ(GameState, GSTimeOver);
            const Uint32 Lasted = Driver().Now() - Start;
            EXPECT_GT(Lasted, 600000u);
            EXPECT_LE(Lasted, 600000u + Frame);
        }
    }
}

}  // namespace
