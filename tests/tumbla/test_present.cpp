// What reaches the display: a scripted run through the real entry, presented
// as the game does (only what changed, nothing on a still screen) and again
// with every frame sent whole, must give the display the same picture after
// every frame, at scale 1 and, pixel-replicated, at scale 2. And the scale
// itself: clicks at scaled places, the window's size, the settings line.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calls.h"
#include "globals.h"
#include "noticewatch.h"
#include "present.h"
#include "screencommon.h"
#include "seendisplay.h"
#include "tumbla_fixture.h"

using tumbla_test::TumblaEnvTest;

namespace {

struct SRun {
    std::vector<std::uint64_t> Frames;  // the display's picture after each frame
    long Pixels = 0;                    // handed to SDL
    int EmptyFrames = 0;                // frames that handed SDL nothing
    bool Replicated = true;
    std::set<int> States;  // the screens the script reached
};

class PresentTest : public TumblaEnvTest {
protected:
    void TearDown() override {
        SetPresentEverything(false);
        harness::SetFixedTime(0);
        TumblaEnvTest::TearDown();
    }

    // Title, credits, back, a game (a notice over the board at rest, then
    // four tilts that clear the first level), a skin change, the stage
    // clear counting its bonus, another skin.
    SRun Play(const std::vector<std::string>& Args, bool Everything, int Scale) {
        // Every run starts alike: one seed, the clock at 0, no files.
        harness::SetFixedTime(1767225600);
        for (const auto& Entry : std::filesystem::directory_iterator(Home()))
            std::filesystem::remove_all(Entry.path());
        Driver().SetNow(0);
        SetPresentEverything(Everything);
        harness::FrameDriver& D = Driver();
        const int B = D.FramesDone();
        D.Click(B + 20, Scale * 300, Scale * 300);  // credits
        D.Click(B + 50, Scale * 400, Scale * 400);  // back to the title
        D.Key(B + 80, SDLK_RETURN);                 // play
        D.Key(B + 110, SDLK_RIGHT);
        D.Key(B + 135, SDLK_DOWN);
        D.Key(B + 160, SDLK_LEFT);
        D.Key(B + 185, SDLK_UP);
        D.Key(B + 220, SDLK_l);
        D.Key(B + 250, SDLK_ESCAPE);
        D.Key(B + 290, SDLK_l);
        SRun R;
        harness::SeenDisplay Seen;
        harness::ClearCalls();
        D.EveryFrame([&](int Frame) {
            // A notice that comes and goes over the board at rest.
            if (Frame == B + 95) ShowNotice("A notice", 150);
            Seen.Look();
            R.States.insert(GameState);
            R.Frames.push_back(Seen.Hash(Scale));
            if (Scale > 1 && Frame % 40 == 0) R.Replicated = R.Replicated && Seen.Replicated(Scale);
        });
        const tumbla_test::MainResult Result = RunMainWith(Args, 330);
        EXPECT_EQ(Result.ExitCode, 0);
        R.Pixels = Seen.Pixels();
        R.EmptyFrames = Seen.EmptyLooks();
        return R;
    }
};

void ExpectSameFrames(const SRun& Shown, const SRun& Whole) {
    ASSERT_EQ(Shown.Frames.size(), Whole.Frames.size());
    for (std::size_t F = 0; F < Whole.Frames.size(); F++)
        ASSERT_EQ(Shown.Frames[F], Whole.Frames[F]) << "the display differs after frame " << F;
}

TEST_F(PresentTest, TheDisplayShowsWhatAFullRedrawWouldAfterEveryFrame) {
    const SRun Whole = Play({}, true, 1);
    const SRun Shown = Play({}, false, 1);
    EXPECT_EQ(Shown.States, (std::set<int>{GSTitleScreen, GSCredits, GSGame, GSStageClear}));
    ExpectSameFrames(Shown, Whole);
    // Most frames of the run are still: they hand SDL nothing.
    EXPECT_GT(Shown.EmptyFrames, 150);
    EXPECT_EQ(Whole.EmptyFrames, 0);
    EXPECT_LT(Shown.Pixels * 4, Whole.Pixels);
}

TEST_F(PresentTest, AtScaleTwoTheDisplayIsTheSameFramesPixelReplicated) {
    // The handheld keeps its 800x480 full screen whatever the option says.
    const int Scale = HandheldBuild ? 1 : 2;
    const SRun Whole = Play({}, true, 1);
    const SRun Scaled = Play({"--scale", "2"}, false, Scale);
    ExpectSameFrames(Scaled, Whole);
    EXPECT_TRUE(Scaled.Replicated);
}

// The title's bands (Credits is the fourth, 281-319 high, from x 241 on):
// a click at the scaled place of a band hits it, one just outside does not.
TEST_F(PresentTest, AClickAtAScaledPlaceHitsTheButtonThere) {
    struct Case {
        int Scale, X, Y;
        GameStates Expected;
    };
    const Case Cases[] = {
        {2, 2 * 300, 2 * 300, GSCredits},
        {3, 3 * 300 + 2, 3 * 300 + 2, GSCredits},
        {3, 3 * 241, 3 * 319 + 2, GSCredits},      // the band's corner pixel, scaled
        {2, 300, 300, GSTitleScreen},              // the unscaled place lies off every band
        {3, 3 * 241 - 1, 3 * 300, GSTitleScreen},  // just left of the band
    };
    if (HandheldBuild) GTEST_SKIP() << "the handheld is never scaled";
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << C.Scale << " at " << C.X << "," << C.Y);
        GameStates Reached = GSNone;
        const int B = Driver().FramesDone();
        Driver().Click(B + 15, C.X, C.Y);
        Driver().EveryFrame([&](int Frame) {
            if (Frame == B + 16) Reached = GameState;
        });
        RunMainWith({"--scale", std::to_string(C.Scale)}, 20);
        EXPECT_EQ(Reached, C.Expected);
    }
}

TEST_F(PresentTest, TheScaleIsKeptInTheSettingsAndSizesTheWindow) {
    int Width = 0, Height = 0, Scale = 0;
    auto Measure = [&] {
        Driver().EveryFrame([&](int) {
            Width = PresentDisplay()->w;
            Height = PresentDisplay()->h;
            Scale = PresentScale();
        });
    };
    // The handheld keeps the setting but always shows its 800x480 screen.
    const int Shown = HandheldBuild ? 1 : 3;
    Measure();
    RunMainWith({"--scale", "3"}, 3);
    EXPECT_EQ(Width, 800 * Shown);
    EXPECT_EQ(Height, 480 * Shown);
    EXPECT_EQ(ReadSettings(), "Volume=128\nSkin=\nScale=3\n");

    // The next start without the option takes it from the file.
    Measure();
    RunMainWith({}, 3);
    EXPECT_EQ(Scale, Shown);
    EXPECT_EQ(Width, 800 * Shown);

    // A file of an older version has no such line: scale 1, the rest read.
    WriteSettings("Volume=64\nSkin=\n");
    Measure();
    RunMainWith({}, 3);
    EXPECT_EQ(Scale, 1);
    EXPECT_EQ(Width, 800);
    EXPECT_EQ(Height, 480);
    EXPECT_EQ(ReadSettings(), "Volume=64\nSkin=\n");
}

TEST_F(PresentTest, ABadScaleIsRefusedBeforeAnythingStarts) {
    for (const char* Value : {"0", "5", "two", "-1"}) {
        SCOPED_TRACE(Value);
        EXPECT_EQ(RunMainWith({"--scale", Value}, 3).ExitCode, 2);
    }
    EXPECT_EQ(RunMainWith({"--scale"}, 3).ExitCode, 2);
    EXPECT_EQ(RunMainWith({"--scale", "4"}, 3).ExitCode, 0);
    EXPECT_EQ(RunMainWith({"--scale", "auto"}, 3).ExitCode, 0);
}

// A volume key on the still title shows the new volume for about a second
// in a box at the top, then the title as it was; a skin key shows the skin.
TEST_F(PresentTest, AVolumeOrSkinKeyShowsTheChangeForAboutASecond) {
    harness::SNoticeRun R;
    const int B = Driver().FramesDone();
    harness::WatchNotice(Driver(), B + 30, SkinName, R);
    EXPECT_EQ(RunMainWith({}, 30 + 60).ExitCode, 0);
    harness::ExpectNoticeShownThenGone(R);
}

}  // namespace
