// The shared fixture of Quadrel's screen tests (see quadrel_fixture.h).
#include "quadrel_fixture.h"

#include <vector>

#include "calls.h"
#include "golden.h"
#include "quadrel.h"

namespace quadrel_test {

// The order matters: the environment comes first and the driver last. A failed copy leaves SetUp
// early with Driver_ still null, which TearDown copes with because resetting an empty pointer does
// nothing.
void QuadrelEnvTest::SetUp() {
    Env_ = std::make_unique<harness::HeadlessEnv>();
    Folder_ = std::make_unique<harness::TempDir>("quadrel-program");
    Program_ = Folder_->Folder();
    ASSERT_TRUE(harness::CopyTree(QUADREL_PROGRAM_DIR, Program_))
        << "cannot copy " << QUADREL_PROGRAM_DIR;
    Driver_ = std::make_unique<harness::FrameDriver>();
    harness::ClearCalls();
}

// Undoes SetUp in reverse. The game shuts down first, while its driver, program folder and home
// still exist.
void QuadrelEnvTest::TearDown() {
    StopGame();
    Driver_.reset();
    Folder_.reset();
    Env_.reset();
}

bool QuadrelEnvTest::StartGame() {
    harness::StdoutCapture Capture;
    const std::string File = ProgramFile();
    const bool Ready = QuadrelStartUp(File.c_str());
    StartOutput_ = Capture.Text();
    // Set even when start-up fails, so that StopGame still runs the shut-down for whatever was set
    // up before the failure.
    Started_ = true;
    return Ready;
}

void QuadrelEnvTest::StopGame() {
    if (!Started_) return;
    harness::StdoutCapture Quiet;  // "Freed"
    QuadrelShutDown();
    Started_ = false;
}

int QuadrelEnvTest::RunScreen(void (*Screen)(), ScreenStates State, int FrameLimit) {
    if (State != GSQuit) GameState = State;
    // The driver's frame count runs on from one screen to the next within a test, so the limit is
    // added to it: after 40 frames, a limit of 300 falls at frame 340.
    Driver_->SetFrameLimit(Driver_->FramesDone() + FrameLimit, [] { GameState = GSQuit; });
    return Driver_->Run(Screen);
}

MainResult QuadrelEnvTest::RunMain(int FrameLimit, const char* Argv0) {
    // Started_ stays false here, so TearDown does not run the shut-down a second time after
    // QuadrelMain.
    return harness::RunMain(*Driver_, QuadrelMain, Argv0 != nullptr ? Argv0 : ProgramFile(),
                            FrameLimit, [] { GameState = GSQuit; });
}

MainResult QuadrelEnvTest::RunMainWith(const std::vector<std::string>& Args, int FrameLimit) {
    return harness::RunMain(
        *Driver_, QuadrelMain, ProgramFile(), FrameLimit, [] { GameState = GSQuit; }, Args);
}

void QuadrelEnvTest::WriteSettings(const std::string& Text) {
    ASSERT_TRUE(harness::WriteFile(Home() + "/.quadrelsettings", Text));
}

std::string QuadrelEnvTest::ReadSettings() const {
    return harness::ReadFile(Home() + "/.quadrelsettings");
}

Uint32 QuadrelEnvTest::BufferPixel(int X, int Y) const {
    return harness::PixelAt(Buffer, X, Y);
}

Uint32 QuadrelEnvTest::ScreenPixel(int X, int Y) const {
    return harness::PixelAt(SDLScreen, X, Y);
}

Uint32 QuadrelEnvTest::PictureColor(SDL_Surface* Picture, int X, int Y) const {
    return harness::PictureColorIn(Picture, X, Y, Buffer->format);
}

CFrameShots::~CFrameShots() {
    for (SDL_Surface* S : Shots_) SDL_FreeSurface(S);
}

void CFrameShots::Take() {
    // Converting to the same format makes a separate surface, so later drawing in Buffer leaves
    // the shot as it was.
    Shots_.push_back(SDL_ConvertSurface(Buffer, Buffer->format, SDL_SWSURFACE));
}

::testing::AssertionResult BlendedOver(SDL_Surface* Frame, SDL_Surface* Picture, SDL_Surface* Under,
                                       int Alpha) {
    // Works on copies, since the blit writes to its target and SDL_SetAlpha changes its surface;
    // the caller's Under and Picture stay as they were.
    SDL_Surface* Want = SDL_ConvertSurface(Under, Under->format, SDL_SWSURFACE);
    SDL_Surface* Over = SDL_ConvertSurface(Picture, Picture->format, SDL_SWSURFACE);
    SDL_SetAlpha(Over, SDL_SRCALPHA, static_cast<Uint8>(Alpha));
    SDL_BlitSurface(Over, nullptr, Want, nullptr);
    const int Slack = harness::RunsOnCompatSdl() ? 1 : 0;
    const SDL_PixelFormat* F = Frame->format;
    ::testing::AssertionResult Result = ::testing::AssertionSuccess();
    // Testing Result in both loops stops at the first pixel that differs, which is the one the
    // message names.
    for (int Y = 0; Y < Frame->h && Result; Y++)
        for (int X = 0; X < Frame->w && Result; X++) {
            const Uint32 G = harness::PixelAt(Frame, X, Y), W = harness::PixelAt(Want, X, Y);
            for (Uint32 Mask : {F->Rmask, F->Gmask, F->Bmask}) {
                // Moves the channel down to bit 0 so that Off counts in the channel's own steps:
                // with a green mask of 0x07E0 the shift is 5, and 0x0420 against 0x0400 gives 33 -
                // 32 = 1. Both pixels are read with Frame's masks, so Under must have Frame's
                // format.
                const int Shift = __builtin_ctz(Mask);
                const int Off =
                    static_cast<int>((G & Mask) >> Shift) - static_cast<int>((W & Mask) >> Shift);
                if (Off > Slack || Off < -Slack)
                    Result = ::testing::AssertionFailure()
                             << "pixel (" << X << ", " << Y << ") is " << std::hex << G
                             << ", SDL's blend at alpha " << std::dec << Alpha << " gives "
                             << std::hex << W;
            }
        }
    SDL_FreeSurface(Over);
    SDL_FreeSurface(Want);
    return Result;
}

}  // namespace quadrel_test
