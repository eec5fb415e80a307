// The shared fixture of Quadrel's screen tests: the real start-up and
// shut-down on a private copy of the program folder, headless, with a frame
// driver whose clock is the game's clock.
//
// Interface (stable; add to it, do not change it):
//
//   class QuadrelEnvTest : public ::testing::Test  -- nothing started yet
//     Program()      the test's own copy of the build tree's program folder,
//                    ending in '/'; change its content before StartGame()
//     ProgramFile()  Program() + "quadrel", the argv[0] the game starts with
//     Home()         the fresh, empty HOME of this test (no trailing '/')
//     Driver()       the harness::FrameDriver, installed from SetUp on: the
//                    tick clock, the frame wait and the sound seam are its.
//                    Every PresentFrame ends one frame of the driver (and
//                    moves its clock) instead of waiting on Fpsman.
//     StartGame()    the real start-up (QuadrelStartUp) from ProgramFile():
//                    SDL 800x480x16 (dummy), Buffer, audio on the
//                    dummy driver, the three fonts, music, skins, settings
//                    (from Home()), pictures, sounds, high scores (from
//                    Home()) and World. Answers whether the screens may run;
//                    StartOutput() holds the lines it printed.
//     StopGame()     the real shut-down (QuadrelShutDown: high scores and
//                    settings are written to Home()); TearDown calls it, so a
//                    test need not. Safe to call twice.
//     RunScreen(Screen, FrameLimit = 300)
//                    sets GameState to State (unless State is GSQuit) and
//                    runs one screen function through the driver; after
//                    FrameLimit more frames GameState becomes GSQuit. Returns
//                    the number of frames run.
//     RunMain(FrameLimit = 600, Argv0 = nullptr)
//                    runs the real QuadrelMain(1, {Argv0 or ProgramFile()})
//                    with the same frame limit; returns its exit code and its
//                    standard output. Do not StartGame() in the same test.
//                    Driver().EveryFrame(...) sees the globals after start-up.
//     RunMainWith(Args, FrameLimit = 600)
//                    the same with Args after ProgramFile() on the command line
//     WriteSettings(Text), ReadSettings()
//                    Home()/.quadrelsettings as text ("" when there is none).
//     HighScoreFile()            Home() + "/.quadrelhighscore"
//     BufferPixel(X, Y)          the pixel value in Buffer (640x480)
//     ScreenPixel(X, Y)          the pixel value on SDLScreen (800x480)
//     PictureColor(Picture, X, Y)  a picture's pixel as Buffer holds it
//                                (Buffer and SDLScreen share one format)
//     Hit(X, Y)      a Buffer position as a display position (adds
//                    StartScreenX, StartScreenY), for clicks
//
//   class QuadrelTest : public QuadrelEnvTest     -- SetUp also starts the game
//
// Start-up first puts every program-wide variable back to its initial value,
// so each test starts like a fresh program whether the tests run one per
// process (ctest) or all in one (the shuffled whole-program run).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "globals.h"
#include "harness.h"

namespace quadrel_test {

using harness::MainResult;

// Copies of Buffer, one per frame, freed with the list.
class CFrameShots {
public:
    CFrameShots() = default;
    ~CFrameShots();
    CFrameShots(const CFrameShots&) = delete;
    CFrameShots& operator=(const CFrameShots&) = delete;
    void Take();  // a copy of Buffer as it is now
    SDL_Surface* operator[](std::size_t I) const { return Shots_[I]; }
    std::size_t size() const { return Shots_.size(); }

private:
    std::vector<SDL_Surface*> Shots_;
};

// Whether Frame is Picture laid over Under at the per-surface Alpha as
// SDL_BlitSurface gives it (at 255: whether Frame is Picture). On SDL 1.2
// over SDL2 (whose blitter rounds by rules of its own) each channel may be
// one step off.
::testing::AssertionResult BlendedOver(SDL_Surface* Frame, SDL_Surface* Picture, SDL_Surface* Under,
                                       int Alpha);

class QuadrelEnvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Program() const { return Program_; }
    std::string ProgramFile() const { return Program_ + "quadrel"; }
    const std::string& Home() const { return Env_->Home(); }
    harness::FrameDriver& Driver() { return *Driver_; }

    bool StartGame();
    const std::string& StartOutput() const { return StartOutput_; }
    void StopGame();
    int RunScreen(void (*Screen)(), ScreenStates State, int FrameLimit = 300);
    MainResult RunMain(int FrameLimit = 600, const char* Argv0 = nullptr);
    MainResult RunMainWith(const std::vector<std::string>& Args, int FrameLimit = 600);

    void WriteSettings(const std::string& Text);
    std::string ReadSettings() const;
    std::string HighScoreFile() const { return Home() + "/.quadrelhighscore"; }

    Uint32 BufferPixel(int X, int Y) const;
    Uint32 ScreenPixel(int X, int Y) const;
    Uint32 PictureColor(SDL_Surface* Picture, int X, int Y) const;
    static std::pair<int, int> Hit(int X, int Y) { return {X + StartScreenX, Y + StartScreenY}; }

private:
    std::unique_ptr<harness::HeadlessEnv> Env_;
    std::unique_ptr<harness::TempDir> Folder_;
    std::unique_ptr<harness::FrameDriver> Driver_;
    std::string Program_;
    std::string StartOutput_;
    bool Started_ = false;
};

class QuadrelTest : public QuadrelEnvTest {
protected:
    void SetUp() override {
        QuadrelEnvTest::SetUp();
        ASSERT_TRUE(StartGame()) << StartOutput();
    }
};

}  // namespace quadrel_test
