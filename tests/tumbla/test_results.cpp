// The stage-clear bonus and its pay-out, the three advances, leaving early,
// and the end-of-pack and game-over screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "screen_levels.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// Fixture for screens that are run alone: each test sets the globals a played game would have
// left, schedules input by frame number, then lets RunScreen drive the screen and checks the
// globals and sounds afterwards.
class ResultsTest : public tumbla_test::TumblaTest {
protected:
    // A pack of Count levels, level Level open, as the game screen leaves it
    // after a win.
    void ClearedLevel(int Count, int Level, int RetriesLeft, int TiltsLeft) {
        // Record i is built with 1 + i as its number, so level 2 gets a budget of 2 tilts; the
        // next-level test relies on this.
        std::string Pack;
        for (int i = 0; i < Count; i++) Pack += LevelRecord(1 + i, {"1.1......."});
        tumbla_test::InstallPack(Program(), "results.dat", Pack);
        tumbla_test::OpenPack("results.dat", Level);
        // Set after OpenPack, so the amounts passed in stand whatever opening the level assigns.
        Retries = RetriesLeft;
        MaxMoves = TiltsLeft;
        Score = 0;
        PreviousGameState = GSGame;
        GameState = GSStageClear;
    }
    // The driver's frame count runs on from one screen to the next within a test, so input for a
    // later run must be scheduled from here, not from 0.
    int Base() { return Driver().FramesDone(); }
};

TEST_F(ResultsTest, TheClearBonusStepsUpEveryTenLevels) {
    struct {
        // The bonus is 1000 * (Level / 10 + 1) in whole numbers: 9 gives 1000, 10 and 19 give
        // 2000, 20 gives 3000.
        int Level, Bonus;
    } const Cases[] = {{9, 1000}, {10, 2000}, {19, 2000}, {20, 3000}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Level);
        ClearedLevel(20, C.Level, 0, 0);
        // The first advance starts the pay-out, the second pays the rest,
        // the third leaves.
        Driver().Click(Base() + 1, 600, 300);
        Driver().Click(Base() + 2, 600, 300);
        Driver().Click(Base() + 3, 600, 300);
        RunScreen(StageClear, 50);
        EXPECT_EQ(Score, C.Bonus);
        // Level 20 is the last of the 20-level pack, so it ends the pack instead of opening
        // another level.
        EXPECT_EQ(GameState, C.Level < 20 ? GSGame : GSLevelpackDone);
    }
}

// The total is 2000 for level 12, 3 * 1000 for the retries and 4 * 500 for the tilts; at 100
// points a frame that takes 70 frames, 0 to 69.
TEST_F(ResultsTest, LevelTwelveWithThreeRetriesAndFourTiltsPays7000In70Frames) {
    ClearedLevel(20, 12, 3, 4);
    Driver().Key(0, SDLK_SPACE);
    std::vector<int> Scores;
    Driver().EveryFrame([&](int) { Scores.push_back(Score); });
    RunScreen(StageClear, 90);
    // An assertion, because the indexing below needs 70 entries; the frames beyond them show that
    // the score stops at 7000.
    ASSERT_GE(Scores.size(), 72u);
    EXPECT_EQ(Scores[0], 100);
    EXPECT_EQ(Scores[68], 6900);
    EXPECT_EQ(Scores[69], 7000);
    EXPECT_EQ(Scores.back(), 7000);
    // 24 fits one sound every third paying frame: 0, 3, and so on up to 69.
    EXPECT_EQ(Driver().CountSound(SND_Score), 24);
    EXPECT_EQ(Driver().Sounds().front(), SND_Win);
    EXPECT_EQ(Driver().Sounds().back(), SND_WinExit);
    EXPECT_EQ(Retries, 3);  // the retries are paid, not spent
}

TEST_F(ResultsTest, AClearWithNothingLeftStillPaysTheClearBonus) {
    ClearedLevel(3, 1, 0, 0);
    // One click only starts the pay-out; 1000 points need 10 frames, well inside the limit of 20.
    Driver().Click(0, 600, 300);
    RunScreen(StageClear, 20);
    EXPECT_EQ(Score, 1000);
}

TEST_F(ResultsTest, TheThirdAdvanceOpensTheNextLevel) {
    ClearedLevel(3, 1, 5, 2);
    Driver().Click(0, 600, 300);
    Driver().Click(1, 600, 300);  // pays the rest at once
    Driver().Key(2, SDLK_RETURN);
    // The count includes the frame that leaves: input in frames 0, 1 and 2 makes 3 frames.
    EXPECT_EQ(RunScreen(StageClear, 20), 3);
    EXPECT_EQ(Score, 1000 + 5000 + 1000);
    EXPECT_EQ(GameState, GSGame);
    EXPECT_EQ(PreviousGameState, GSStageClear);
    EXPECT_EQ(WorldParts->GetLevel(), 2);
    EXPECT_EQ(WorldParts->LevelMoves, 2);  // level 2's own budget
}

// Advances that come together in one frame leave before the frame that would
// pay the rest: the bonus is paid whole all the same.
TEST_F(ResultsTest, AdvancesInOneFrameStillPayTheWholeBonus) {
    struct Case {
        const char* Name;
        std::vector<int> Frames;  // of the clicks
        int FramesRun;
    };
    const Case Cases[] = {
        {"the second and third together", {0, 1, 1}, 2},
        {"all three together", {0, 0, 0}, 1},
        // A click past the third, in the frame that leaves, opens no further level.
        {"a fourth with the three", {0, 0, 0, 0}, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ClearedLevel(3, 1, 5, 2);
        const int First = Driver().FramesDone();
        for (int Frame : C.Frames) Driver().Click(First + Frame, 600, 300);
        EXPECT_EQ(RunScreen(StageClear, 20), C.FramesRun);
        EXPECT_EQ(Score, 1000 + 5000 + 1000);
        EXPECT_EQ(GameState, GSGame);
        // The pack has a third level, so a fourth click that advanced again would show up as level
        // 3.
        EXPECT_EQ(WorldParts->GetLevel(), 2);
    }
}

TEST_F(ResultsTest, AfterThePacksLastLevelTheThirdAdvanceEndsThePack) {
    ClearedLevel(3, 3, 1, 1);
    Driver().Click(0, 600, 300);
    Driver().Click(1, 600, 300);
    Driver().Click(2, 600, 300);
    RunScreen(StageClear, 20);
    EXPECT_EQ(GameState, GSLevelpackDone);
    EXPECT_EQ(PreviousGameState, GSStageClear);
    EXPECT_EQ(WorldParts->GetLevel(), 3);
    EXPECT_EQ(Score, 1000 + 1000 + 500);
}

TEST_F(ResultsTest, TheCommonKeysDoNotAdvance) {
    ClearedLevel(3, 1, 1, 1);
    Driver().Key(0, SDLK_PLUS);
    Driver().Key(1, SDLK_MINUS);
    Driver().Key(2, SDLK_l);
    RunScreen(StageClear, 10);
    // Nothing here leaves the screen, so it runs to its 10-frame limit and ends in GSQuit.
    EXPECT_EQ(GameState, GSQuit);
    EXPECT_EQ(Score, 0);
}

TEST_F(ResultsTest, TheReturnAreaBeforeThePayOutLeavesWithoutTheBonus) {
    ClearedLevel(3, 1, 5, 5);
    // A starting score other than 0 tells an untouched score from one that was reset.
    Score = 300;
    Driver().Click(4, 19, 8);
    EXPECT_EQ(RunScreen(StageClear, 20), 5);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(PreviousGameState, GSStageClear);
    EXPECT_EQ(Score, 300);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Win, SND_Select, SND_WinExit}));
}

TEST_F(ResultsTest, AnyClickOrKeyLeavesTheEndOfPackAndGameOverScreens) {
    struct Screen {
        const char* Name;
        GameStates State;
        void (*Run)();
    } const Screens[] = {{"end of pack", GSLevelpackDone, LevelpackDone},
                         {"game over", GSGameOver, GameOver}};
    struct Leave {
        const char* Name;
        std::function<void(harness::FrameDriver&, int)> Input;
    } const Leaves[] = {
        {"click top left", [](harness::FrameDriver& D, int F) { D.Click(F, 0, 0); }},
        {"click bottom right", [](harness::FrameDriver& D, int F) { D.Click(F, 799, 479); }},
        {"right button",
         [](harness::FrameDriver& D, int F) { D.MouseUp(F, 500, 200, SDL_BUTTON_RIGHT); }},
        {"key", [](harness::FrameDriver& D, int F) { D.Key(F, SDLK_a); }},
    };
    for (const Screen& S : Screens) {
        for (const Leave& L : Leaves) {
            SCOPED_TRACE(std::string(S.Name) + ", " + L.Name);
            GameState = S.State;
            // Starts as a real direction so that the reset to MNone can be seen.
            Movement = MDown;
            // All eight combinations share one driver, so an earlier case's SND_Select could
            // otherwise satisfy the check below.
            Driver().ClearSounds();
            const int Start = Base();
            Driver().Key(Start, SDLK_PLUS);
            Driver().Key(Start + 1, SDLK_MINUS);
            Driver().Key(Start + 2, SDLK_l);
            L.Input(Driver(), Start + 4);
            // Five frames means the input in the fifth one left the screen, and the three common
            // keys before it did not.
            EXPECT_EQ(RunScreen(S.Run, 30), 5);
            EXPECT_EQ(GameState, GSTitleScreen);
            EXPECT_EQ(PreviousGameState, S.State);
            EXPECT_EQ(Movement, MNone);
            EXPECT_EQ(Driver().Sounds().back(), SND_Select);
        }
    }
}

TEST_F(ResultsTest, GameOverPlaysItsSoundOnEntry) {
    GameState = GSGameOver;
    Driver().Click(3, 400, 240);
    RunScreen(GameOver, 30);
    // Comparing the whole list also shows that the entry sound is not repeated during the frames
    // before the click.
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_GameOver, SND_Select}));
}

}  // namespace
