// The shared fixture of Quadrel's screen tests (see quadrel_fixture.h).
#include "quadrel_fixture.h"

#include <vector>

#include "calls.h"
#include "quadrel.h"

namespace quadrel_test {

void QuadrelEnvTest::SetUp() {
    Env_ = std::make_unique<harness::HeadlessEnv>();
    Folder_ = std::make_unique<harness::TempDir>("quadrel-program");
    Program_ = Folder_->Folder();
    ASSERT_TRUE(harness::CopyTree(QUADREL_PROGRAM_DIR, Program_))
        << "cannot copy " << QUADREL_PROGRAM_DIR;
    Driver_ = std::make_unique<harness::FrameDriver>();
    harness::ClearCalls();
}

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
    Driver_->SetFrameLimit(Driver_->FramesDone() + FrameLimit, [] { GameState = GSQuit; });
    return Driver_->Run(Screen);
}

MainResult QuadrelEnvTest::RunMain(int FrameLimit, const char* Argv0) {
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

}  // namespace quadrel_test
