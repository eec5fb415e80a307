// The shared fixture of Tumbla's screen tests: the real start-up and shut-down
// on a private copy of the program folder, headless, with a frame driver.
//
// Interface (stable; add to it, do not change it):
//
//   class TumblaEnvTest : public ::testing::Test   -- nothing started yet
//     Program()      the test's own copy of the build tree's program folder,
//                    ending in '/'; change its content before StartGame()
//     ProgramFile()  Program() + "tumbla", the argv[0] the game starts with
//     Home()         the fresh, empty HOME of this test (no trailing '/')
//     PlayerFolder() the player's data folder below Home() (ending in '/'):
//                    the player's levels/ and skins/; not made beforehand
//     Driver()       the harness::FrameDriver, installed from SetUp on: the
//                    test clock, the frame wait and the sound seam are its;
//                    the search clock (hint.h) stands, so that a slice of
//                    search is bounded by its boards alone
//     StartGame()    the real start-up (TumblaStartUp) from ProgramFile():
//                    SDL 800x480x16, audio on the dummy driver, fonts, level
//                    packs, skins, music, sounds, settings (from Home()),
//                    pictures, WorldParts with the block sheet. Answers
//                    whether the screens may run; StartOutput() holds the
//                    lines it printed.
//     StopGame()     the real shut-down (TumblaShutDown); TearDown calls it,
//                    so a test need not. Safe to call twice.
//     RunScreen(Screen, FrameLimit = 300)
//                    runs one screen function (e.g. TitleScreen) through the
//                    driver; after FrameLimit frames GameState becomes GSQuit.
//                    Returns the number of frames run.
//     RunMain(FrameLimit = 60, Argv0 = nullptr)
//                    runs the real TumblaMain(1, {Argv0 or ProgramFile()})
//                    with the same frame limit; returns its exit code and its
//                    standard output. Do not StartGame() in the same test.
//                    Driver().EveryFrame(...) sees the globals after start-up.
//     RunMainWith(Args, FrameLimit = 60)
//                    the same with Args after ProgramFile() on the command line
//     WriteSettings(Text), ReadSettings()
//                    Home()/.tumblasettings as text ("" when there is none).
//     ScreenPixel(X, Y)            the pixel value on SDLScreen
//     PictureColor(Picture, X, Y)  a picture's pixel as SDLScreen holds it
//
//   class TumblaTest : public TumblaEnvTest        -- SetUp also starts the game
//
// Start-up first puts every program-wide variable back to its initial value,
// so each test starts like a fresh program whether the tests run one per
// process (ctest) or all in one (the shuffled whole-program run).
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"

namespace tumbla_test {

using harness::MainResult;

class TumblaEnvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& Program() const { return Program_; }
    std::string ProgramFile() const { return Program_ + "tumbla"; }
    const std::string& Home() const { return Env_->Home(); }
    std::string PlayerFolder() const { return Env_->Home() + "/.local/share/tumbla/"; }
    harness::FrameDriver& Driver() { return *Driver_; }

    bool StartGame();
    const std::string& StartOutput() const { return StartOutput_; }
    void StopGame();
    int RunScreen(void (*Screen)(), int FrameLimit = 300);
    MainResult RunMain(int FrameLimit = 60, const char* Argv0 = nullptr);
    MainResult RunMainWith(const std::vector<std::string>& Args, int FrameLimit = 60);

    void WriteSettings(const std::string& Text);
    std::string ReadSettings() const;

    Uint32 ScreenPixel(int X, int Y) const;
    Uint32 PictureColor(SDL_Surface* Picture, int X, int Y) const;

private:
    std::unique_ptr<harness::HeadlessEnv> Env_;
    std::unique_ptr<harness::TempDir> Folder_;
    std::unique_ptr<harness::FrameDriver> Driver_;
    std::string Program_;
    std::string StartOutput_;
    bool Started_ = false;
};

class TumblaTest : public TumblaEnvTest {
protected:
    void SetUp() override {
        TumblaEnvTest::SetUp();
        ASSERT_TRUE(StartGame()) << StartOutput();
    }
};

}  // namespace tumbla_test
