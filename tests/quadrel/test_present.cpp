// What reaches the display: a scripted run through the real entry (intro,
// title, tables, a game) presented as the game does and again with every
// frame sent whole gives the display the same picture after every frame, full
// screen and in a window at scale 2; a window shows the logical screen alone
// and takes clicks at its scaled places; the scale is kept in the settings.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calls.h"
#include "game.h"
#include "globals.h"
#include "noticewatch.h"
#include "present.h"
#include "quadrel_fixture.h"
#include "screens.h"
#include "seendisplay.h"

using quadrel_test::QuadrelEnvTest;
using quadrel_test::QuadrelTest;

namespace {

struct SRun {
    std::vector<std::uint64_t> Frames;
    long Pixels = 0;
    int EmptyFrames = 0;
    bool Replicated = true;
    std::set<int> States;  // the screens the script reached
};

class PresentTest : public QuadrelEnvTest {
protected:
    void TearDown() override {
        SetPresentEverything(false);
        harness::SetFixedTime(0);
        QuadrelEnvTest::TearDown();
    }

    SRun Play(const std::vector<std::string>& Args, bool Everything, int Scale) {
        harness::SetFixedTime(1767225600);
        for (const auto& Entry : std::filesystem::directory_iterator(Home()))
            std::filesystem::remove_all(Entry.path());
        Driver().SetNow(0);
        SetPresentEverything(Everything);
        harness::FrameDriver& D = Driver();
        const int B = D.FramesDone();
        D.Key(B + 10, SDLK_SPACE);  // the intro ends
        D.Key(B + 40, SDLK_DOWN);
        D.Key(B + 60, SDLK_RETURN);  // the tables
        D.Key(B + 90, SDLK_RETURN);
        D.Key(B + 110, SDLK_RETURN);  // the title again
        D.Key(B + 140, SDLK_RETURN);  // play
        D.Key(B + 170, SDLK_RETURN);  // the fixed timer: the countdown
        for (int F = 240; F < 300; F += 6) D.Key(B + F, F % 12 == 0 ? SDLK_RETURN : SDLK_RIGHT);
        D.Key(B + 300, SDLK_ESCAPE);
        D.Key(B + 330, SDLK_l);
        SRun R;
        harness::SeenDisplay Seen;
        harness::ClearCalls();
        D.EveryFrame([&](int Frame) {
            Seen.Look();
            R.States.insert(GameState);
            R.Frames.push_back(Seen.Hash(Scale));
            if (Scale > 1 && Frame % 40 == 0) R.Replicated = R.Replicated && Seen.Replicated(Scale);
        });
        EXPECT_EQ(RunMainWith(Args, 360).ExitCode, 0);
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
    EXPECT_EQ(Shown.States, (std::set<int>{GSIntro, GSTitleScreen, GSHighScores, GSGameTypeMenu,
                                           GSReadyGo, GSGame}));
    ExpectSameFrames(Shown, Whole);
    EXPECT_GT(Shown.EmptyFrames, 60);
    EXPECT_EQ(Whole.EmptyFrames, 0);
    EXPECT_LT(Shown.Pixels * 2, Whole.Pixels);
}

// The name entry, its letters stepped and its place moved along and back.
TEST_F(PresentTest, TheNameEntryShowsWhatAFullRedrawWouldAfterEveryFrame) {
    std::vector<std::uint64_t> Runs[2];
    for (int Run = 0; Run < 2; Run++) {
        ASSERT_TRUE(StartGame()) << StartOutput();
        SetPresentEverything(Run == 0);
        harness::FrameDriver& D = Driver();
        const int B = D.FramesDone();
        const SDLKey Keys[] = {SDLK_UP,   SDLK_UP,    SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT,
                               SDLK_LEFT, SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT};
        int Frame = 3;
        for (SDLKey K : Keys) {
            D.Key(B + Frame, K);
            Frame += 4;
        }
        D.Key(B + Frame + 4, SDLK_RETURN);
        harness::SeenDisplay Seen;
        harness::ClearCalls();
        D.EveryFrame([&](int) {
            Seen.Look();
            Runs[Run].push_back(Seen.Hash());
        });
        char Name[21] = "";
        GameState = GSTimeOver;
        D.SetFrameLimit(B + 100, [] { GameState = GSQuit; });
        D.Run([&] { GetHighScoreName(Name, 2, 5000); });
        EXPECT_STREQ(Name, "c9a");
        StopGame();
    }
    ASSERT_EQ(Runs[0].size(), Runs[1].size());
    for (std::size_t F = 0; F < Runs[0].size(); F++)
        ASSERT_EQ(Runs[1][F], Runs[0][F]) << "the display differs after frame " << F;
}

// The game screen on a board of one colour: a rectangle cleared (its blocks
// vanish and its points show), the hint's outline for its second, the keys
// box shown and hidden, the clock's seconds; frames that show what the one
// before showed draw nothing.
TEST_F(QuadrelTest, TheGameShowsWhatAFullRedrawWouldAfterEveryFrame) {
    std::vector<std::uint64_t> Runs[2];
    int EmptyFrames[2] = {0, 0};
    // One display for both runs: the second starts from what the first left.
    harness::SeenDisplay Seen;
    for (int Run = 0; Run < 2; Run++) {
        std::srand(5);
        ClearBoard(*World);
        for (int I = 0; I < 100; I++) {
            SBlock* Block = NewBlock(I % 10, I / 10);
            Block->Color = 0;
            World->Blocks[BlockIndex(I % 10, I / 10)] = Block;
        }
        Score = 0;
        GameType = TimerKind::Fixed;
        SetPresentEverything(Run == 0);
        harness::FrameDriver& D = Driver();
        const int B = D.FramesDone();
        const SDLKey Keys[] = {SDLK_RETURN, SDLK_RIGHT,  SDLK_RIGHT, SDLK_RETURN, SDLK_DOWN,
                               SDLK_DOWN,   SDLK_RETURN, SDLK_LEFT,  SDLK_LEFT,   SDLK_RETURN};
        for (int K = 0; K < 10; K++) D.Key(B + 5 + 3 * K, Keys[K]);
        D.Key(B + 90, SDLK_h);
        D.Key(B + 170, SDLK_F1);
        D.Key(B + 200, SDLK_F1);
        const int EmptyBefore = Seen.EmptyLooks();
        D.EveryFrame([&](int) {
            Seen.Look();
            Runs[Run].push_back(Seen.Hash());
        });
        RunScreen(Game, GSGame, 260);
        EmptyFrames[Run] = Seen.EmptyLooks() - EmptyBefore;
        D.EveryFrame(nullptr);
    }
    ASSERT_EQ(Runs[0].size(), Runs[1].size());
    for (std::size_t F = 0; F < Runs[0].size(); F++)
        ASSERT_EQ(Runs[1][F], Runs[0][F]) << "the display differs after frame " << F;
    EXPECT_EQ(EmptyFrames[0], 0);
    EXPECT_GT(EmptyFrames[1], 100);
}

TEST_F(PresentTest, AScaledWindowShowsTheLogicalScreenPixelReplicated) {
    const SRun Whole = Play({"--window"}, true, 1);
    const SRun Scaled = Play({"--window", "--scale", "2"}, false, 2);
    ExpectSameFrames(Scaled, Whole);
    EXPECT_TRUE(Scaled.Replicated);
}

TEST_F(PresentTest, AWindowIsTheLogicalScreenTimesTheScaleAndTakesClicksThere) {
    // The title's second item (High Scores) spans 196-442 by 210-273 in the
    // logical screen.
    struct Case {
        int Scale, X, Y;
        ScreenStates Expected;
    };
    const Case Cases[] = {
        {1, 200, 215, GSHighScores},
        {2, 2 * 200, 2 * 215, GSHighScores},
        {3, 3 * 441 + 2, 3 * 272 + 2, GSHighScores},
        {3, 3 * 196 - 1, 3 * 215, GSTitleScreen},  // just left of it
        {2, 200, 215, GSTitleScreen},              // the unscaled place: nothing
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << C.Scale << " at " << C.X << "," << C.Y);
        ScreenStates Reached = GSQuit;
        int Width = 0, Height = 0;
        const int B = Driver().FramesDone();
        Driver().Key(B + 5, SDLK_SPACE);  // the intro ends
        Driver().Click(B + 30, C.X, C.Y);
        Driver().EveryFrame([&](int Frame) {
            Width = PresentDisplay()->w;
            Height = PresentDisplay()->h;
            if (Frame == B + 31) Reached = GameState;
        });
        RunMainWith({"--window", "--scale", std::to_string(C.Scale)}, 34);
        EXPECT_EQ(Width, 640 * C.Scale);
        EXPECT_EQ(Height, 480 * C.Scale);
        EXPECT_EQ(Reached, C.Expected);
    }
}

TEST_F(PresentTest, TheScaleIsKeptInTheSettingsAndAnOlderFileStillLoads) {
    int Scale = 0;
    Driver().EveryFrame([&](int) { Scale = PresentScale(); });
    RunMainWith({"--window", "--scale", "2"}, 3);
    EXPECT_EQ(ReadSettings(), "Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\nScale=2\n");
    RunMainWith({"--window"}, 3);
    EXPECT_EQ(Scale, 2);
    WriteSettings("Volume=40\nStartScreenX=0\nStartScreenY=0\nSkin=\n");
    RunMainWith({"--window"}, 3);
    EXPECT_EQ(Scale, 1);
    EXPECT_EQ(ReadSettings(), "Volume=40\nStartScreenX=0\nStartScreenY=0\nSkin=\n");
}

// A volume key on the still title shows the new volume for about a second
// in a box at the top, then the title as it was; a skin key shows the skin.
TEST_F(PresentTest, AVolumeOrSkinKeyShowsTheChangeForAboutASecond) {
    harness::SNoticeRun R;
    const int B = Driver().FramesDone();
    Driver().Key(B + 10, SDLK_SPACE);  // the intro ends
    harness::WatchNotice(Driver(), B + 60, SkinName, R);
    EXPECT_EQ(RunMainWith({}, 60 + 60).ExitCode, 0);
    harness::ExpectNoticeShownThenGone(R);
}

}  // namespace
