// The shared fixture of Tumbla's screen tests (see tumbla_fixture.h).
#include "tumbla_fixture.h"

#include "calls.h"
#include "globals.h"
#include "hint.h"
#include "tumbla.h"
#include "worldparts.h"

namespace tumbla_test {

namespace {

// The search clock of the screen tests stands, so that every slice of
// search tries its full count of boards, however busy the machine.
long long StandingClock() {
    return 0;
}

}  // namespace

// A failed copy leaves SetUp before the driver is made; TearDown still runs then and copes, since
// Started_ is false and resetting an empty pointer does nothing.
void TumblaEnvTest::SetUp() {
    SetSearchClock(StandingClock);
    Env_ = std::make_unique<harness::HeadlessEnv>();
    Folder_ = std::make_unique<harness::TempDir>("tumbla-program");
    Program_ = Folder_->Folder();
    ASSERT_TRUE(harness::CopyTree(TUMBLA_PROGRAM_DIR, Program_))
        << "cannot copy " << TUMBLA_PROGRAM_DIR;
    Driver_ = std::make_unique<harness::FrameDriver>();
    harness::ClearCalls();
}

void TumblaEnvTest::TearDown() {
    // The game shuts down while the driver, the program folder and the environment still exist;
    // these then go in the reverse of the order SetUp made them.
    StopGame();
    delete WorldParts;
    // The global outlives the test, so it must not keep pointing at the deleted object.
    WorldParts = nullptr;
    Driver_.reset();
    Folder_.reset();
    Env_.reset();
    SetSearchClock(nullptr);
}

bool TumblaEnvTest::StartGame() {
    harness::StdoutCapture Capture;
    const std::string File = ProgramFile();
    const bool Ready = TumblaStartUp(File.c_str());
    StartOutput_ = Capture.Text();
    // Set even when start-up fails, so that TearDown still runs the shut-down.
    Started_ = true;
    return Ready;
}

void TumblaEnvTest::StopGame() {
    if (!Started_) return;
    TumblaShutDown();
    Started_ = false;
}

int TumblaEnvTest::RunScreen(void (*Screen)(), int FrameLimit) {
    // The limit counts frames over the driver's whole life: after 300 frames, a FrameLimit of 1
    // stops at 301.
    Driver_->SetFrameLimit(Driver_->FramesDone() + FrameLimit, [] { GameState = GSQuit; });
    return Driver_->Run(Screen);
}

MainResult TumblaEnvTest::RunMain(int FrameLimit, const char* Argv0) {
    // Started_ stays false here, so TearDown does not call TumblaShutDown after TumblaMain.
    return harness::RunMain(*Driver_, TumblaMain, Argv0 != nullptr ? Argv0 : ProgramFile(),
                            FrameLimit, [] { GameState = GSQuit; });
}

MainResult TumblaEnvTest::RunMainWith(const std::vector<std::string>& Args, int FrameLimit) {
    return harness::RunMain(
        *Driver_, TumblaMain, ProgramFile(), FrameLimit, [] { GameState = GSQuit; }, Args);
}

void TumblaEnvTest::WriteSettings(const std::string& Text) {
    ASSERT_TRUE(harness::WriteFile(Home() + "/.tumblasettings", Text));
}

std::string TumblaEnvTest::ReadSettings() const {
    return harness::ReadFile(Home() + "/.tumblasettings");
}

Uint32 TumblaEnvTest::ScreenPixel(int X, int Y) const {
    return harness::PixelAt(SDLScreen, X, Y);
}

Uint32 TumblaEnvTest::PictureColor(SDL_Surface* Picture, int X, int Y) const {
    // Converted to the screen's format, the result compares directly with ScreenPixel.
    return harness::PictureColorIn(Picture, X, Y, SDLScreen->format);
}

}  // namespace tumbla_test
