// The game screen driven by real events: when tilts are taken and refused,
// the retry key, the budget and lone-block checks, winning, the pads and the
// return area, and the level editor's test run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board.h"
#include "globals.h"
#include "rules.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// The whole-screen opening wipe (from the title screen) takes ten steps and
// finishes in frame 10; frame 11 is the first whose input sees it done.
constexpr int FirstFree = 11;

// Two blocks far apart: a tilt down slides the top one 11 cells (55 frames).
const std::string Apart =
    LevelRecord(5, {"1.........", "", "", "", "", "", "", "", "", "", "", ".........1"});

class GameTest : public tumbla_test::TumblaTest {
protected:
    // Installs a one-level pack and sets the game up as the title screen
    // leaves it.
    void Play(const std::string& Level, GameStates From = GSTitleScreen) {
        tumbla_test::InstallPack(Program(), "test.dat", Level);
        tumbla_test::OpenPack("test.dat");
        Retries = 5;
        Score = 0;
        PreviousGameState = From;
        GameState = GSGame;
    }
    int TypeAt(int Column, int Row) {
        CWorldPart* Part = WorldParts->GetItemFromPosPlayField(Column, Row);
        return Part == nullptr ? 0 : Part->GetType();
    }
};

TEST_F(GameTest, TheOpeningWipeHoldsTiltsAndTheSkinKeyBackUntilItIsDone) {
    Play(Apart);
    ASSERT_GT(InstalledSkinsCount, 0);
    const int Skin = SelectedSkin;
    Driver().Key(FirstFree - 2, SDLK_l);
    Driver().Key(FirstFree - 1, SDLK_DOWN);
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree + 1, SDLK_l);
    std::vector<int> Moves, Skins;
    Driver().EveryFrame([&](int) {
        Moves.push_back(MaxMoves);
        Skins.push_back(SelectedSkin);
    });
    RunScreen(Game, FirstFree + 3);
    EXPECT_EQ(Moves[FirstFree - 1], 5);
    EXPECT_EQ(Moves[FirstFree], 4);
    EXPECT_EQ(Skins[FirstFree], Skin) << "the skin key waits for the wipe";
    EXPECT_NE(Skins[FirstFree + 1], Skin);
    EXPECT_EQ(Movement, MDown);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 1);
}

TEST_F(GameTest, ARefusedTiltCostsNothing) {
    // Both blocks rest against the left edge: nothing can move left.
    Play(LevelRecord(5, {"1.........", "", "", "", "", "", "", "", "", "", "", "1........."}));
    Driver().Key(FirstFree, SDLK_LEFT);
    Driver().Click(FirstFree + 1, 33 + 40, 298 + 40);  // the left pad
    RunScreen(Game, FirstFree + 4);
    EXPECT_EQ(MaxMoves, 5);
    EXPECT_EQ(Movement, MNone);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 0);
}

TEST_F(GameTest, TiltsAreRefusedWhileTheBoardSlides) {
    Play(Apart);
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree + 2, SDLK_RIGHT);
    Driver().Click(FirstFree + 3, 208 + 40, 298 + 40);  // the right pad
    RunScreen(Game, FirstFree + 6);
    EXPECT_EQ(MaxMoves, 4);
    EXPECT_EQ(Movement, MDown);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 1);
}

TEST_F(GameTest, TiltsAreRefusedWhileBlocksVanish) {
    // The pair in row 0 is marked in frame 0 and blinks for 40 frames.
    Play(LevelRecord(5, {"11........", "", "", "", "", "", "", "", "", "", "", "2........2"}));
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree + 5, SDLK_LEFT);
    bool SawDying = false;
    Driver().EveryFrame([&](int) { SawDying = SawDying || DeathBlocks(WorldParts); });
    RunScreen(Game, FirstFree + 8);
    EXPECT_TRUE(SawDying);
    EXPECT_EQ(MaxMoves, 5);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 0);
    EXPECT_EQ(Driver().CountSound(SND_Destroy), 1);
}

// The blink is counted from the frame that marks the pair: the screen shows
// the blink picture from the fourth frame on, every four frames, and on the
// fortieth the blink picture is drawn once more and the blocks are gone
// after it.
TEST_F(GameTest, AMarkedPairBlinksForFortyFramesAndGoesAfterTheLast) {
    Play(LevelRecord(
        5, {"1........1", "", "", "", "", "", "", "", "", "2.........", "", "2........."}));
    Driver().Key(FirstFree, SDLK_RIGHT);
    // A pixel where the plain and the blink picture of the first colour differ.
    int PX = -1, PY = -1;
    for (int Y = 0; Y < 40 && PX < 0; Y++)
        for (int X = 0; X < 40 && PX < 0; X++)
            if (PictureColor(IMGBlocks, X, Y) != PictureColor(IMGBlocks, 40 + X, Y)) {
                PX = X;
                PY = Y;
            }
    ASSERT_GE(PX, 0);
    const Uint32 Plain = PictureColor(IMGBlocks, PX, PY);
    const Uint32 Blink = PictureColor(IMGBlocks, 40 + PX, PY);
    int Marked = -1;
    std::string Seen;  // from the marking frame on: p plain, b blink, - neither
    std::vector<int> Parts;
    Driver().EveryFrame([&](int F) {
        if (Marked < 0 && Driver().CountSound(SND_Destroy) > 0) Marked = F;
        if (Marked < 0 || F > Marked + 40) return;
        const Uint32 Pixel = ScreenPixel(CellX(9) + PX, CellY(0) + PY);
        Seen += Pixel == Plain ? 'p' : Pixel == Blink ? 'b' : '-';
        Parts.push_back(WorldParts->ItemCount);
    });
    RunScreen(Game, 120);
    ASSERT_GT(Marked, FirstFree);
    std::string Expected;
    for (int Frame = 1; Frame < 40; Frame++) Expected += (Frame / 4) % 2 ? 'b' : 'p';
    Expected += "b-";
    EXPECT_EQ(Seen, Expected);
    ASSERT_EQ(Parts.size(), 41u);
    EXPECT_EQ(Parts[38], 4);
    EXPECT_EQ(Parts[39], 2);
}

TEST_F(GameTest, WithNoTiltLeftAKeyIsRefusedAndTheRetryFollows) {
    Play(LevelRecord(1, {"1.........", "", "", "", "", "", "", "", "", "", "", ".........1"}));
    Driver().Key(FirstFree, SDLK_DOWN);
    int RestFrame = -1;
    Driver().EveryFrame([&](int Frame) {
        // The frame after the board came to rest with no tilt left.
        if (Frame > FirstFree && RestFrame < 0 && !WorldParts->IsMoving()) {
            RestFrame = Frame;
            Driver().Key(Frame + 1, SDLK_RIGHT);
        }
    });
    RunScreen(Game, FirstFree + 70);
    ASSERT_GT(RestFrame, 0);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 1);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 1);
    EXPECT_EQ(Retries, 4);
    EXPECT_EQ(MaxMoves, 1);  // the level restarted with its budget
}

TEST_F(GameTest, AfterAKeyTiltTheFramesFurtherKeysAreDropped) {
    Play(Apart);
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree, SDLK_RETURN);
    Driver().Key(FirstFree, SDLK_MINUS);
    Driver().Key(FirstFree + 1, SDLK_MINUS);  // a later frame takes keys again
    RunScreen(Game, FirstFree + 3);
    EXPECT_EQ(Retries, 5);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 0);
    EXPECT_EQ(Volume, 120);
    EXPECT_EQ(MaxMoves, 4);
}

TEST_F(GameTest, ReturnGivesUpOnlyAfterATiltAndThenEvenWhileSliding) {
    Play(Apart);
    Driver().Key(FirstFree, SDLK_RETURN);  // no tilt yet: nothing
    Driver().Key(FirstFree + 1, SDLK_DOWN);
    Driver().Key(FirstFree + 3, SDLK_RETURN);
    std::vector<int> RetriesSeen;
    bool MovingBeforeRetry = false;
    Driver().EveryFrame([&](int Frame) {
        RetriesSeen.push_back(Retries);
        if (Frame == FirstFree + 2) MovingBeforeRetry = WorldParts->IsMoving();
    });
    RunScreen(Game, FirstFree + 6);
    EXPECT_EQ(RetriesSeen[FirstFree], 5);
    EXPECT_TRUE(MovingBeforeRetry);
    EXPECT_EQ(RetriesSeen[FirstFree + 3], 4);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 1);
    // The level starts again: blocks back in place, the full budget, no
    // direction.
    EXPECT_EQ(TypeAt(0, 0), 1);
    EXPECT_EQ(TypeAt(9, 11), 1);
    EXPECT_FALSE(WorldParts->IsMoving());
    EXPECT_EQ(MaxMoves, 5);
    EXPECT_EQ(Movement, MNone);
    EXPECT_EQ(GameState, GSQuit);  // still playing when the frame limit came
}

// Once a removal is over, the settle step pushes the board on in the
// direction of the last tilt, at no cost: the tilt brings a pair together
// with a colour-2 block behind it, and once the pair is gone that block
// slides on to the edge. Its partner rests in a corner where
// that push does not move it.
TEST_F(GameTest, AfterARemovalTheBoardIsPushedOnInTheLastDirection) {
    struct {
        const char* Name;
        SDLKey Key;
        std::string Level;
        int FromColumn, FromRow, ToColumn, ToRow;
    } const Cases[] = {
        {"left", SDLK_LEFT,
         LevelRecord(5, {"1.1..2....", "", "", "", "", "", "", "", "", "", "", "2........."}), 2, 0,
         0, 0},
        {"right", SDLK_RIGHT,
         LevelRecord(5, {"....2.1.1.", "", "", "", "", "", "", "", "", "", "", ".........2"}), 7, 0,
         9, 0},
        {"up", SDLK_UP,
         LevelRecord(5, {".........2", "1", "", "1", "", "2", "", "", "", "", "", ""}), 0, 2, 0, 0},
        {"down", SDLK_DOWN,
         LevelRecord(5, {"", "", "", "", "", "", "2", "", "1", "", "1", ".........2"}), 0, 9, 0,
         11},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play(C.Level);
        Driver().ClearSounds();
        const int Base = Driver().FramesDone();
        Driver().Key(Base + FirstFree, C.Key);
        bool SawItWait = false;  // resting where the tilt left it, beside the pair
        Driver().EveryFrame([&](int) {
            SawItWait =
                SawItWait || (TypeAt(C.FromColumn, C.FromRow) == 2 && DeathBlocks(WorldParts));
        });
        RunScreen(Game, FirstFree + 120);
        EXPECT_TRUE(SawItWait);
        EXPECT_EQ(TypeAt(C.ToColumn, C.ToRow), 2);
        EXPECT_EQ(TypeAt(C.FromColumn, C.FromRow), 0);
        EXPECT_EQ(WorldParts->ItemCount, 2);
        EXPECT_FALSE(WorldParts->IsMoving());
        EXPECT_EQ(MaxMoves, 4) << "the push costs no tilt";
        EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 1);
        EXPECT_EQ(Retries, 5);
    }
}

// The settle step plays the destroy sound once for every call of the
// board pass that marked a pair, not once a frame: an L of three is reached
// by two such calls.
TEST_F(GameTest, EachMarkingCallOfTheBoardPassPlaysTheDestroySound) {
    struct {
        const char* Name;
        std::string Level;
        int Sounds;
    } const Cases[] = {
        {"one pair", LevelRecord(5, {"11........"}), 1},
        {"two pairs apart", LevelRecord(5, {"11...22..."}), 2},
        {"a row of four", LevelRecord(5, {"3333......"}), 1},
        {"an L of three", LevelRecord(5, {"11........", ".1........"}), 2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play(C.Level);
        Driver().ClearSounds();
        std::vector<int> PerFrame;
        Driver().EveryFrame([&](int) { PerFrame.push_back(Driver().CountSound(SND_Destroy)); });
        RunScreen(Game, 5);
        ASSERT_EQ(PerFrame.size(), 5u);
        EXPECT_EQ(PerFrame[0], C.Sounds) << "all in the first frame's pass";
        EXPECT_EQ(PerFrame[4], C.Sounds) << "marked blocks are not marked again";
    }
}

TEST_F(GameTest, TheTiltThatSpendsTheLastMoveAndClearsTheBoardWins) {
    Play(LevelRecord(1, {"1.1......."}));
    Driver().Key(FirstFree, SDLK_LEFT);
    RunScreen(Game, 200);
    EXPECT_EQ(GameState, GSStageClear);
    EXPECT_EQ(PreviousGameState, GSGame);
    EXPECT_EQ(Retries, 5);
    EXPECT_EQ(MaxMoves, 0);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 0);
    EXPECT_EQ(Driver().CountSound(SND_Destroy), 1);
}

TEST_F(GameTest, ARemovalThatLeavesALoneBlockCostsARetryInTheVeryNextFrame) {
    // Column 3 from the top: a colour-1 block, an obstacle, a colour-1 block,
    // and at the bottom another. Tilted down, the lower two meet and vanish;
    // the push after the removal slides the obstacle and the last colour-1
    // block on, and that block is alone.
    Play(LevelRecord(5, {"...1......", "...4......", "...1......", "", "", "", "", "", "", "", "",
                         "...1......"}));
    Driver().Key(FirstFree, SDLK_DOWN);
    int RemovedFrame = -1;
    int RetryFrame = -1;
    Driver().EveryFrame([&](int Frame) {
        if (RemovedFrame < 0 && WorldParts->ItemCount == 2) RemovedFrame = Frame;
        if (RetryFrame < 0 && Retries == 4) RetryFrame = Frame;
    });
    RunScreen(Game, 200);
    ASSERT_GT(RemovedFrame, FirstFree);
    EXPECT_EQ(RetryFrame, RemovedFrame + 1);
}

TEST_F(GameTest, ALevelWithALoneBlockEndsAFreshGameInSixFrames) {
    Play(LevelRecord(5, {"1........."}));
    const int Frames = RunScreen(Game, 50);
    EXPECT_EQ(Frames, 6);
    EXPECT_EQ(GameState, GSGameOver);
    EXPECT_EQ(Retries, 0);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 6);
}

TEST_F(GameTest, AWayOutChosenInTheFrameOfTheLastRetryStands) {
    // On the last attempt a lone block would end the game in frame 0; a quit
    // or a click on the return area in that frame is not overridden.
    struct {
        const char* Name;
        std::function<void(harness::FrameDriver&, int)> Input;
        GameStates Want;
    } const Cases[] = {
        {"window closed", [](harness::FrameDriver& D, int F) { D.Quit(F); }, GSQuit},
        {"return area", [](harness::FrameDriver& D, int F) { D.Click(F, 100, 40); }, GSTitleScreen},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play(LevelRecord(5, {"1........."}));
        Retries = 0;
        C.Input(Driver(), Driver().FramesDone());
        EXPECT_EQ(RunScreen(Game, 20), 1);
        EXPECT_EQ(GameState, C.Want);
        EXPECT_EQ(Retries, 0);
    }
}

TEST_F(GameTest, PadsCountOnlyStrictlyInsideTheirBorders) {
    struct {
        int X, Y, Want;
    } const Cases[] = {
        {122, 260, -1},    {123, 260, MUp},    {201, 260, MUp},    {202, 260, -1},
        {160, 224, -1},    {160, 225, MUp},    {160, 303, MUp},    {160, 304, -1},
        {208, 330, -1},    {209, 330, MRight}, {287, 330, MRight}, {288, 330, -1},
        {250, 298, -1},    {250, 377, MRight}, {250, 378, -1},     {160, 370, -1},
        {160, 371, MDown}, {160, 449, MDown},  {160, 450, -1},     {33, 330, -1},
        {34, 330, MLeft},  {112, 330, MLeft},  {113, 330, -1},     {70, 298, -1},
        {70, 377, MLeft},  {205, 330, -1},     {400, 240, -1},
    };
    for (const auto& C : Cases) EXPECT_EQ(GetMouseSelection(C.X, C.Y), C.Want) << C.X << "," << C.Y;
}

TEST_F(GameTest, AClickOnAPadBorderIsNoTiltAndOneInsideIs) {
    Play(Apart);
    Driver().Click(FirstFree, 122, 330 + 40);  // the down pad's left border
    Driver().Click(FirstFree + 1, 160, 370);   // its top border
    Driver().Click(FirstFree + 2, 123, 371);   // just inside
    RunScreen(Game, FirstFree + 4);
    EXPECT_EQ(MaxMoves, 4);
    EXPECT_EQ(Movement, MDown);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 1);
}

TEST_F(GameTest, TheReturnAreaWorksDuringTheOpeningWipe) {
    Play(Apart);
    Driver().Click(2, 19, 8);
    const int Frames = RunScreen(Game, 50);
    EXPECT_EQ(Frames, 3);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(PreviousGameState, GSGame);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
}

TEST_F(GameTest, TheReturnAreaEndsAtItsBorders) {
    for (const auto& P : {std::make_pair(18, 40), std::make_pair(290, 40), std::make_pair(100, 7),
                          std::make_pair(100, 79)})
        EXPECT_FALSE(InReturnArea(P.first, P.second)) << P.first << "," << P.second;
    for (const auto& P : {std::make_pair(19, 8), std::make_pair(289, 78)})
        EXPECT_TRUE(InReturnArea(P.first, P.second)) << P.first << "," << P.second;
}

TEST_F(GameTest, ThePadOfATiltStaysLitAndARetryPutsItOut) {
    // A pixel of the down pad where the lit and the resting picture differ.
    int PX = -1, PY = -1;
    for (int Y = 160; Y < 240 && PX < 0; Y++)
        for (int X = 0; X < 80 && PX < 0; X++) {
            const Uint32 Lit = PictureColor(IMGArrows2, X, Y);
            const Uint32 Rest = PictureColor(IMGArrows1, X, Y);
            const Uint32 Key = SDL_MapRGB(SDLScreen->format, 255, 0, 255);
            if (Lit != Rest && Lit != Key && Rest != Key) {
                PX = X;
                PY = Y;
            }
        }
    ASSERT_GE(PX, 0) << "the lit down pad looks like the resting one";
    const Uint32 Lit = PictureColor(IMGArrows2, PX, PY);
    const Uint32 Rest = PictureColor(IMGArrows1, PX, PY);

    Play(Apart);
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree + 20, SDLK_RETURN);
    std::vector<Uint32> Seen;
    Driver().EveryFrame([&](int) { Seen.push_back(ScreenPixel(122 + PX, 370 + PY - 160)); });
    RunScreen(Game, FirstFree + 22);
    EXPECT_EQ(Seen[FirstFree - 1], Rest);
    EXPECT_EQ(Seen[FirstFree], Lit);
    EXPECT_EQ(Seen[FirstFree + 19], Lit);
    EXPECT_EQ(Seen[FirstFree + 20], Rest);
}

// In a test run from the level editor every way out leads back to it, with
// the level as the editor saved it and five retries.
TEST_F(GameTest, EveryWayOutOfATestRunLeadsBackToTheEditor) {
    struct Way {
        const char* Name;
        std::string Level;
        std::function<void(harness::FrameDriver&, int Base)> Input;
    } const Ways[] = {
        {"won", LevelRecord(3, {"1.1......."}),
         [](harness::FrameDriver& D, int Base) { D.Key(Base + FirstFree, SDLK_LEFT); }},
        {"retries used up", LevelRecord(3, {"1........."}), [](harness::FrameDriver&, int) {}},
        {"return area", Apart,
         [](harness::FrameDriver& D, int Base) {
             D.Key(Base + FirstFree, SDLK_DOWN);
             D.Click(Base + FirstFree + 3, 150, 40);
         }},
    };
    for (const Way& W : Ways) {
        SCOPED_TRACE(W.Name);
        Play(W.Level, GSLevelEditor);
        Retries = 2;
        const int Before = WorldParts->ItemCount;
        // Frames count on across runs: schedule from where this one starts.
        W.Input(Driver(), Driver().FramesDone());
        RunScreen(Game, 300);
        EXPECT_EQ(GameState, GSLevelEditor);
        EXPECT_EQ(PreviousGameState, GSGame);
        EXPECT_EQ(Retries, 5);
        EXPECT_EQ(WorldParts->ItemCount, Before);
        EXPECT_FALSE(WorldParts->IsMoving());
    }
}

}  // namespace
