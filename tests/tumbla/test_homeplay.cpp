// What the game keeps and offers between and within attempts: progress across
// runs in one HOME, the start level chosen on the title, a pack that cannot be
// played refused, taking tilts back and redoing them, the solution and the hint
// (and what they cost), the stage clear's par, why an attempt was lost, and
// Escape on the game screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "globals.h"
#include "harness.h"
#include "hint.h"
#include "par.h"
#include "playerprogress.h"
#include "present.h"
#include "rules.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "solver.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// The whole-screen opening wipe is done for the input of frame 11 on.
constexpr int FirstFree = 11;

// The title's start level: a click from x 515 to 605 on the pack line's
// right part steps it down, from 705 to 770 up; the level between them
// (606 to 704) opens the levels at a glance.
constexpr int Lower = 580, Higher = 740, PackLineY = 250;

// Won by a tilt left or right.
const std::string OneTilt = LevelRecord(3, {"1.1......."});
// Two blocks far apart: a tilt down slides the top one 11 cells (55 frames).
const std::string Apart =
    LevelRecord(5, {"1.........", "", "", "", "", "", "", "", "", "", "", ".........1"});
const std::string NeverWon = tumbla_test::NeverWonLevel();
// The solver's 22-tilt mixed maze: over four million boards, never won.
const std::string Maze = LevelRecord(
    22, {"1#.4....#2", "#4.444..4#", "4442..44.4", "..#.444...", ".44..4.#..", "44..4444.4",
         ".4..##.4.4", "..14...4..", "...4.1.424", "..........", ".....44.44", "1.2..444.."});

std::string ProgressFile(const std::string& Home) {
    return Home + "/.local/share/tumbla/progress";
}

class HomePlayTest : public tumbla_test::TumblaEnvTest {
protected:
    void Start() { ASSERT_TRUE(StartGame()) << StartOutput(); }
    int Base() { return Driver().FramesDone(); }
    void Select(const std::string& Pack) { tumbla_test::SelectPack(Pack); }
    // A game of the pack's level as the title screen starts it.
    void Play(const std::string& Pack, int Level = 1) {
        Select(Pack);
        tumbla_test::OpenPack(Pack, Level);
        Retries = 5;
        Score = 0;
        PreviousGameState = GSTitleScreen;
        GameState = GSGame;
    }
    CellBytes Board() { return CellBytesOf(*WorldParts); }
    // The pad drawn lit on the screen now (-1 for none): the one whose
    // picture is IMGArrows2's at points off its arrow.
    int LitPad() {
        int Lit = -1;
        for (int T = 0; T < 4; T++) {
            bool All = true;
            for (const auto& P : {std::array<int, 2>{8, 8}, {71, 8}, {8, 71}, {40, 6}}) {
                const SDL_Rect& R = DestRectsArrows[T];
                All = All && ScreenPixel(R.x + P[0], R.y + P[1]) ==
                                 PictureColor(IMGArrows2, P[0], 80 * T + P[1]);
            }
            if (All) {
                EXPECT_EQ(Lit, -1) << "two pads lit";
                Lit = T;
            }
        }
        return Lit;
    }
};

// Progress across runs ------------------------------------------------------

// One run clears level 1 of a pack that is not the first; the next run in the
// same HOME has that pack chosen and starts its game at level 2.
TEST_F(HomePlayTest, AClearedLevelAndTheChosenPackOutliveTheProgram) {
    // The built-in pack and mine.dat alone: the pack line steps to mine.dat.
    tumbla_test::KeepOnlyPacks(Program(), {"levels.dat"});
    tumbla_test::InstallPack(Program(), "mine.dat", OneTilt + OneTilt + OneTilt);
    // First run: the pack line to mine.dat and Play; in the game a tilt left
    // wins; three clicks through the bonus lead into level 2, and there the
    // window closes.
    Driver().Click(FirstFree, 300, PackLineY);
    Driver().Click(FirstFree + 1, 300, 150);
    int Entered = -1;  // the frame the current screen began
    GameStates Showing = GSTitleScreen;
    int Games = 0;
    Driver().EveryFrame([&](int F) {
        if (GameState != Showing) {
            Showing = GameState;
            Entered = F + 1;
            if (GameState == GSGame && ++Games == 2) Driver().Quit(F + 1);
            if (GameState == GSStageClear)
                for (int i = 1; i <= 3; i++) Driver().Click(F + i, 600, 300);
        }
        if (GameState == GSGame && Games == 1 && F == Entered + FirstFree - 1)
            Driver().Key(F + 1, SDLK_LEFT);
    });
    ASSERT_EQ(RunMain(400).ExitCode, 0);
    ASSERT_FALSE(Driver().HitLimit()) << "the first run did not close by itself";
    const std::string Saved = harness::ReadFile(ProgressFile(Home()));
    EXPECT_NE(Saved.find("LastPack=mine.dat\n"), std::string::npos) << Saved;
    EXPECT_NE(Saved.find("Cleared.mine.dat=1\n"), std::string::npos) << Saved;
    // 1000 for the level, 5000 for the retries, 1000 for the two tilts left.
    EXPECT_NE(Saved.find("Best.mine.dat=7000\n"), std::string::npos) << Saved;

    // Second run, as a fresh program: a key starts the game at once.
    GameState = GSTitleScreen;
    std::vector<int> Levels;
    std::string Pack;
    Driver().EveryFrame([&](int) {
        if (GameState == GSGame) Levels.push_back(WorldParts->GetLevel());
        Pack = SelectedPackName();
    });
    const int Start = Driver().FramesDone();
    Driver().Key(Start + FirstFree, SDLK_RETURN);
    Driver().Quit(Start + FirstFree + 5);
    ASSERT_EQ(RunMain(100).ExitCode, 0);
    ASSERT_FALSE(Levels.empty()) << "no game in the second run";
    EXPECT_EQ(Levels.front(), 2);
    EXPECT_EQ(Pack, "mine.dat");
}

TEST_F(HomePlayTest, ADamagedOrMissingProgressFileIsNoProgress) {
    tumbla_test::InstallPack(Program(), "mine.dat", OneTilt + OneTilt);
    const std::string File = ProgressFile(Home());
    std::filesystem::create_directories(std::filesystem::path(File).parent_path());
    struct {
        std::string Text;
        const char* Pack;  // the pack chosen at start-up
    } const Cases[] = {
        {"", "levels.dat"},
        // Cut short: the whole line before the cut still counts.
        {std::string("LastPack=mine.dat\nCleared.mine.dat=1", 20) + std::string(40, '\0'),
         "mine.dat"},
        {"\xff\xfe garbage\n=\n==\nLastPack=\nCleared.mine.dat=x\n", "levels.dat"},
        {"LastPack=gone.dat\nCleared.gone.dat=9\n", "levels.dat"},
    };
    for (const auto& C : Cases) {
        ASSERT_TRUE(harness::WriteFile(File, C.Text));
        SCOPED_TRACE(C.Text);
        GameState = GSTitleScreen;  // as a fresh program has it
        GameStates Seen = GSNone;
        int Level = -1;
        std::string Pack;
        Driver().EveryFrame([&](int) {
            if (GameState != GSGame || Seen == GSGame) return;
            Seen = GameState;
            Level = WorldParts->GetLevel();
            Pack = SelectedPackName();
        });
        const int Start = Driver().FramesDone();
        Driver().Key(Start + FirstFree, SDLK_RETURN);
        Driver().Quit(Start + FirstFree + 3);
        EXPECT_EQ(RunMain(100).ExitCode, 0);
        EXPECT_EQ(Level, 1);
        EXPECT_EQ(Pack, C.Pack);
    }
    // A folder where the file should be: no progress, and none written.
    std::filesystem::remove(File);
    std::filesystem::create_directory(File);
    GameState = GSTitleScreen;
    EXPECT_EQ(RunMain(3).ExitCode, 0);
    EXPECT_TRUE(std::filesystem::is_directory(File));
}

// A run that changes nothing writes nothing: no data folder appears.
TEST_F(HomePlayTest, ARunThatChangesNothingWritesNoProgress) {
    EXPECT_EQ(RunMain(20).ExitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(Home() + "/.local"));
}

// The start level on the title ---------------------------------------------

// The clicks right of the pack line step the level a game starts from; Play
// then starts it there.
TEST_F(HomePlayTest, TheStartLevelIsChosenByMouseWithinTheLevelsReached) {
    std::string Pack;
    for (int i = 0; i < 6; i++) Pack += OneTilt;
    tumbla_test::InstallPack(Program(), "mine.dat", Pack);
    Start();
    Progress.Cleared("mine.dat", 3);
    struct {
        std::vector<int> Clicks;
        int Level;
        int Steps;    // clicks that stepped (each with SND_Select)
        int Refused;  // clicks past an end (each with SND_Error)
    } const Cases[] = {
        {{}, 4, 0, 0},                             // the highest reached, at once
        {{Lower}, 3, 1, 0},                        // one lower
        {{515, 605}, 2, 2, 0},                     // the "-" reaches from x 515 to 605
        {{Higher}, 4, 0, 1},                       // past the highest: it stops there
        {{Lower, Lower, Lower, Higher}, 2, 4, 0},  // and back up
        {{Lower, Lower, Lower, Lower}, 1, 3, 1},   // below 1: it stops at 1
        {{Lower, Lower, Lower, Lower, Lower, Higher}, 2, 4, 2},  // and back up from there
        {{Lower, Lower, 705, 770}, 4, 4, 0},                     // the "+" from x 705 to 770
        {{771, 799}, 4, 0, 0},                                   // right of the panel: nothing
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "level " << C.Level);
        Select("mine.dat");
        GameState = GSTitleScreen;
        const int Start = Base();
        int F = Start + FirstFree;
        for (int X : C.Clicks) Driver().Click(F++, X, PackLineY);
        Driver().ClearSounds();
        Driver().Click(F, 300, 150);
        RunScreen(TitleScreen, F - Start + 5);
        ASSERT_EQ(GameState, GSGame);
        EXPECT_EQ(WorldParts->GetLevel(), C.Level);
        EXPECT_STREQ(SelectedPackName(), "mine.dat");
        EXPECT_EQ(Driver().CountSound(SND_Select), C.Steps + 1);  // and Play's
        EXPECT_EQ(Driver().CountSound(SND_Error), C.Refused);
    }
}

// The shipped packs each start from their own level reached, as the progress
// file of an earlier run has it; a pack cleared to its end starts from its
// last level, and stepping the pack line on the title takes each pack's own.
TEST_F(HomePlayTest, EachShippedPackStartsFromItsOwnLevelReached) {
    tumbla_test::KeepOnlyPacks(Program(), {"levels.dat", "tricky.dat", "masters.dat"});
    const std::string File = ProgressFile(Home());
    std::filesystem::create_directories(std::filesystem::path(File).parent_path());
    ASSERT_TRUE(harness::WriteFile(File,
                                   "LastPack=tricky.dat\nCleared.tricky.dat=7\n"
                                   "Best.tricky.dat=900\nCleared.masters.dat=40\n"
                                   "Best.masters.dat=90000\n"));
    Start();
    EXPECT_STREQ(SelectedPackName(), "tricky.dat") << "the pack chosen last";
    ASSERT_EQ(InstalledLevelPacksCount, 3);
    struct {
        const char* Selected;
        int PackLineClicks;
        const char* Played;
        int Level;
    } const Cases[] = {
        {"tricky.dat", 0, "tricky.dat", 8},     // one past the highest cleared
        {"masters.dat", 0, "masters.dat", 40},  // all 40 cleared: the last
        {"levels.dat", 0, "levels.dat", 1},     // nothing cleared
        {"levels.dat", 1, "tricky.dat", 8},     // the pack line takes the next one's
        {"levels.dat", 2, "masters.dat", 40},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Selected << " +" << C.PackLineClicks);
        Select(C.Selected);
        GameState = GSTitleScreen;
        const int Start = Base();
        int F = Start + FirstFree;
        for (int i = 0; i < C.PackLineClicks; i++) Driver().Click(F++, 300, PackLineY);
        Driver().Click(F, 300, 150);
        RunScreen(TitleScreen, F - Start + 5);
        ASSERT_EQ(GameState, GSGame);
        EXPECT_STREQ(SelectedPackName(), C.Played);
        EXPECT_EQ(WorldParts->GetLevel(), C.Level);
        EXPECT_EQ(WorldParts->LevelCount, C.Played == std::string("levels.dat") ? 42 : 40);
    }
}

TEST_F(HomePlayTest, WithNothingClearedTheStartLevelStaysAtOneAndSaysSo) {
    tumbla_test::InstallPack(Program(), "mine.dat", OneTilt + OneTilt);
    Start();
    Select("mine.dat");
    Driver().Click(FirstFree, Higher, PackLineY);
    Driver().Click(FirstFree + 1, Lower, PackLineY);
    Driver().Key(FirstFree + 2, SDLK_RETURN);
    RunScreen(TitleScreen, FirstFree + 5);
    ASSERT_EQ(GameState, GSGame);
    EXPECT_EQ(WorldParts->GetLevel(), 1);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Error, SND_Error}));
}

// A pack that cannot be played ------------------------------------------------

// A pack with no level, and a pack not read whole (a part of a record at its
// end, more than 200 levels), is not played: Play, a key and the start level
// are refused, and the title's first line says why, inside the menu's panel.
TEST_F(HomePlayTest, APackThatCannotBePlayedIsNotAndTheTitleSaysWhy) {
    std::string Huge;
    for (int I = 0; I < 201; I++) Huge += OneTilt;
    struct {
        const char* Pack;
        std::string Data;
        const char* Said;
    } const Cases[] = {
        {"empty.dat", "", "This pack is empty"},
        {"short.dat", std::string(120, '\1'), "This pack cannot be read: 120 bytes"},
        {"stray.dat", OneTilt + std::string(60, '\0'), "This pack cannot be read: 181 bytes"},
        {"huge.dat", Huge, "This pack cannot be read: 24321 bytes"},
    };
    for (const auto& C : Cases) tumbla_test::InstallPack(Program(), C.Pack, C.Data);
    // The largest pack that is read whole is played.
    tumbla_test::InstallPack(Program(), "full.dat", Huge.substr(OneTilt.size()));
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pack);
        Select(C.Pack);
        GameState = GSTitleScreen;
        Driver().ClearSounds();
        const int Start = Base();
        Driver().Click(Start + FirstFree, 300, 150);               // Play
        Driver().Key(Start + FirstFree + 1, SDLK_RETURN);          // a key
        Driver().Click(Start + FirstFree + 2, Higher, PackLineY);  // the start level
        std::string Notice;
        Driver().EveryFrame([&](int F) {
            if (F == Start + FirstFree + 3) Notice = CurrentNotice();
        });
        RunScreen(TitleScreen, FirstFree + 5);
        EXPECT_EQ(GameState, GSQuit) << "only the frame limit ended the title";
        EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Error, SND_Error, SND_Error}));
        EXPECT_EQ(Notice, C.Said);
        // The first line's band: the reason is drawn, and within the panel
        // (x 240 to 770).
        int Inside = 0, Outside = 0;
        for (int Y = 131; Y < 170; Y++)
            for (int X = 0; X < 800; X++)
                if (ScreenPixel(X, Y) != PictureColor(IMGTitleScreen, X, Y))
                    (X >= 240 && X <= 770 ? Inside : Outside)++;
        EXPECT_GT(Inside, 300);
        EXPECT_EQ(Outside, 0);
    }
    Driver().EveryFrame([](int) {});
    Select("full.dat");
    GameState = GSTitleScreen;
    Driver().ClearSounds();
    Driver().Click(Base() + FirstFree, 300, 150);
    RunScreen(TitleScreen, FirstFree + 5);
    EXPECT_EQ(GameState, GSGame);
    EXPECT_EQ(WorldParts->LevelCount, 200);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
    // The pack line steps on to another pack: the line is about the one left.
    Select("empty.dat");
    GameState = GSTitleScreen;
    const int Start = Base();
    Driver().Click(Start + FirstFree, 300, 150);
    Driver().Click(Start + FirstFree + 1, 300, PackLineY);
    std::string Notice = "unread";
    Driver().EveryFrame([&](int F) {
        if (F == Start + FirstFree + 1) Notice = CurrentNotice();
    });
    RunScreen(TitleScreen, FirstFree + 3);
    EXPECT_STRNE(SelectedPackName(), "empty.dat");
    EXPECT_EQ(Notice, "");
}

// Taking tilts back --------------------------------------------------------

TEST_F(HomePlayTest, UAndBackspaceTakeBackEachTiltOfTheAttempt) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    for (SDLKey Key : {SDLK_u, SDLK_BACKSPACE}) {
        SCOPED_TRACE(Key);
        Play("t.dat");
        Driver().ClearSounds();
        const CellBytes AtStart = Board();
        CellBytes AfterDown{};
        const int S = Base();
        Driver().Key(S + FirstFree, SDLK_DOWN);  // rests after 55 frames
        Driver().Key(S + FirstFree + 60, SDLK_RIGHT);
        int Moves = -1;
        Movements Lit = MNone;
        Driver().EveryFrame([&](int F) {
            if (F == S + FirstFree + 59) AfterDown = Board();
            if (F == S + FirstFree + 120) Driver().Key(F + 1, Key);  // back to after down
            if (F == S + FirstFree + 121) {
                EXPECT_EQ(Board(), AfterDown);
                Moves = MaxMoves;
                Lit = Movement;
                Driver().Key(F + 1, Key);  // back to the start
            }
        });
        RunScreen(Game, FirstFree + 125);
        EXPECT_EQ(Moves, 4);
        EXPECT_EQ(Lit, MDown) << "the pad of the tilt before stays lit";
        EXPECT_EQ(Board(), AtStart);
        EXPECT_EQ(MaxMoves, 5);
        EXPECT_EQ(Movement, MNone);
        EXPECT_EQ(Driver().CountSound(SND_Select), 2);
    }
}

TEST_F(HomePlayTest, NothingIsTakenBackBeforeATiltAfterALostAttemptOrDuringTheWipe) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    Play("t.dat");
    const CellBytes AtStart = Board();
    Driver().Key(FirstFree - 2, SDLK_DOWN);  // refused: the wipe runs
    Driver().Key(FirstFree - 1, SDLK_u);     // ignored: the wipe runs
    Driver().Key(FirstFree, SDLK_u);         // nothing to take back
    Driver().Key(FirstFree + 1, SDLK_DOWN);
    Driver().Key(FirstFree + 3, SDLK_RETURN);  // gives the attempt up
    Driver().Key(FirstFree + 4, SDLK_u);
    RunScreen(Game, FirstFree + 6);
    EXPECT_EQ(Board(), AtStart);
    EXPECT_EQ(Retries, 4);
    EXPECT_EQ(MaxMoves, 5);
    EXPECT_EQ(Driver().CountSound(SND_Error), 2);
    EXPECT_EQ(Driver().CountSound(SND_Select), 0);
}

TEST_F(HomePlayTest, ATiltIsTakenBackWhileItStillSlidesOrItsBlocksVanish) {
    // A tilt left brings the 1s and the 2s together: they meet and blink.
    tumbla_test::InstallPack(
        Program(), "t.dat",
        LevelRecord(5, {"1.......1.", "", "", "", "", "", "", "", "", "", "", ".......2.2"}));
    Start();
    Play("t.dat");
    const CellBytes AtStart = Board();
    Driver().Key(FirstFree, SDLK_LEFT);
    Driver().Key(FirstFree + 3, SDLK_u);  // still sliding
    Driver().Key(FirstFree + 4, SDLK_LEFT);
    Driver().Key(FirstFree + 50, SDLK_u);  // blinking
    bool Blinked = false;
    Driver().EveryFrame([&](int F) {
        if (F == FirstFree + 49) Blinked = DeathBlocks(WorldParts);
    });
    RunScreen(Game, FirstFree + 53);
    EXPECT_TRUE(Blinked);
    EXPECT_EQ(Board(), AtStart);
    EXPECT_EQ(MaxMoves, 5);
    EXPECT_FALSE(WorldParts->IsMoving());
    EXPECT_FALSE(DeathBlocks(WorldParts));
    EXPECT_EQ(Retries, 5);
}

// Redo ----------------------------------------------------------------------

// Each tilt taken back is made again by `r`, latest first: it slides as a
// tilt does, spends its tilt and lights its pad; one more redo than there
// were undos is refused. Apart tilted down then up never wins.
TEST_F(HomePlayTest, RTakesEachTiltTakenBackAgainAndNoMore) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    Play("t.dat");
    const CellBytes AtStart = Board();
    const int S = Base() + FirstFree;
    Driver().Key(S, SDLK_DOWN);
    Driver().Key(S + 60, SDLK_UP);
    Driver().Key(S + 121, SDLK_u);
    Driver().Key(S + 122, SDLK_u);
    Driver().Key(S + 123, SDLK_r);
    Driver().Key(S + 186, SDLK_r);
    Driver().Key(S + 249, SDLK_r);  // a third: refused
    CellBytes AfterDown{}, AfterUp{}, Undone{}, Redone1{}, Redone2{};
    int Moves1 = -1, Moves2 = -1, Lit1 = -2, Lit2 = -2, Tilts = -1, Errors = -1;
    bool Slid = false;
    Driver().EveryFrame([&](int F) {
        if (F == S + 59) AfterDown = Board();
        if (F == S + 120) AfterUp = Board();
        if (F == S + 122) Undone = Board();
        if (F == S + 124) Slid = WorldParts->IsMoving();
        if (F == S + 185) {
            Redone1 = Board();
            Moves1 = MaxMoves;
            Lit1 = LitPad();
        }
        if (F == S + 248) {
            Redone2 = Board();
            Moves2 = MaxMoves;
            Lit2 = LitPad();
            Tilts = Driver().CountSound(SND_DirectionMove);
            Errors = Driver().CountSound(SND_Error);
        }
    });
    RunScreen(Game, FirstFree + 252);
    ASSERT_NE(GameState, GSStageClear);
    ASSERT_NE(AfterDown, AfterUp);
    EXPECT_EQ(Undone, AtStart);
    EXPECT_TRUE(Slid) << "a redo slides as a tilt does";
    EXPECT_EQ(Redone1, AfterDown);
    EXPECT_EQ(Moves1, 4);
    EXPECT_EQ(Lit1, MDown);
    EXPECT_EQ(Redone2, AfterUp);
    EXPECT_EQ(Moves2, 3);
    EXPECT_EQ(Lit2, MUp);
    EXPECT_EQ(Tilts, 4) << "each redo plays the tilt's sound";
    EXPECT_EQ(Errors, 0);
    EXPECT_EQ(Board(), AfterUp);
    EXPECT_EQ(MaxMoves, 3);
    EXPECT_EQ(Driver().CountSound(SND_Error), 1);
}

// A key pressed in a scripted attempt.
struct Press {
    int At;  // frames after the wipe
    SDLKey Key;
};

// What a redo list holds: the undos since the last new tilt of the attempt.
TEST_F(HomePlayTest, ANewTiltOrALostAttemptClearsWhatRedoWouldTake) {
    const struct {
        const char* Name;
        std::vector<Press> Keys;
        int TiltsLeft, Errors, RetriesLeft;
    } Cases[] = {
        {"two undos, two redos",
         {{0, SDLK_DOWN},
          {60, SDLK_UP},
          {121, SDLK_u},
          {122, SDLK_u},
          {123, SDLK_r},
          {186, SDLK_r}},
         3,
         0,
         5},
        {"one undo, two redos",
         {{0, SDLK_DOWN}, {60, SDLK_UP}, {121, SDLK_u}, {122, SDLK_r}, {186, SDLK_r}},
         3,
         1,
         5},
        {"a new tilt after the undo",
         {{0, SDLK_DOWN}, {60, SDLK_u}, {61, SDLK_UP}, {125, SDLK_r}},
         4,
         1,
         5},
        {"given up after the undo",
         {{0, SDLK_DOWN}, {60, SDLK_UP}, {121, SDLK_u}, {122, SDLK_RETURN}, {123, SDLK_r}},
         5,
         1,
         4},
        {"nothing taken back", {{0, SDLK_DOWN}, {60, SDLK_r}}, 4, 1, 5},
    };
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play("t.dat");
        Driver().ClearSounds();
        const int S = Base() + FirstFree;
        for (const Press& P : C.Keys) Driver().Key(S + P.At, P.Key);
        RunScreen(Game, FirstFree + 260);
        ASSERT_NE(GameState, GSStageClear);
        EXPECT_EQ(MaxMoves, C.TiltsLeft);
        EXPECT_EQ(Driver().CountSound(SND_Error), C.Errors);
        EXPECT_EQ(Retries, C.RetriesLeft);
    }
}

// The solution ----------------------------------------------------------------

// `s` thinks as the hint does, then plays the solver's shortest win a tilt at
// a time, each half a second after the board came to rest (the first half a
// second after the answer); the level is then won in the fewest tilts and
// costs a hint.
TEST_F(HomePlayTest, TheSolutionWinsEachFixtureLevelInTheFewestTiltsAtAPace) {
    const struct {
        const char* Pack;
        int Level;
    } Cases[] = {{"levels.dat", 1}, {"levels.dat", 7}, {"levels.dat", 15},
                 {"tricky.dat", 1}, {"tricky.dat", 4}, {"masters.dat", 38}};
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Pack) + " " + std::to_string(C.Level));
        Play(C.Pack, C.Level);
        HintUsed = false;
        const Solution Shortest = Solve(Board(), WorldParts->LevelMoves);
        ASSERT_TRUE(Shortest.Won);
        Driver().ClearSounds();
        const int S = Base() + FirstFree;
        Driver().Key(S, SDLK_s);
        std::vector<int> Waits;  // frames the board rested before each tilt
        int Rested = 0, Tilts = 0;
        bool SawThinking = false;
        Driver().EveryFrame([&](int F) {
            if (F < S || GameState != GSGame) return;
            const bool Thinks = std::string(CurrentNotice()) == "Thinking...";
            SawThinking = SawThinking || Thinks;
            const int Now = Driver().CountSound(SND_DirectionMove);
            if (Now > Tilts) Waits.push_back(Rested);
            Tilts = Now;
            // The first tilt waits its pause from the answer on.
            const bool Rests = !Thinks && !WorldParts->IsMoving() && !DeathBlocks(WorldParts);
            Rested = Rests ? Rested + 1 : 0;
        });
        RunScreen(Game, 6000);
        ASSERT_EQ(GameState, GSStageClear);
        EXPECT_EQ(WorldParts->LevelMoves - MaxMoves, static_cast<int>(Shortest.Tilts.size()));
        EXPECT_TRUE(HintUsed);
        ASSERT_EQ(Waits.size(), Shortest.Tilts.size());
        for (int Wait : Waits) {
            EXPECT_GE(Wait, 14) << "half a second at rest first";
            EXPECT_LE(Wait, 17);
        }
        if (C.Level == 38) {
            EXPECT_TRUE(SawThinking) << "no Thinking notice shown";
        }
    }
}

// Any key or click stops the solution and does nothing else: a tilt key
// tilts nothing, and the solution plays no further tilt. A solution stopped
// while it thinks costs nothing; once it played a tilt it costs a hint.
TEST_F(HomePlayTest, AKeyOrAClickStopsTheSolution) {
    const SDL_Rect& Up = DestRectsArrows[MUp];
    const struct {
        const char* Name;
        int After;   // frames after `s`
        SDLKey Key;  // SDLK_UNKNOWN: a click on the up pad
        int Spent;   // tilts spent in all
        bool Costs;
    } Cases[] = {
        {"a letter while it thinks", 2, SDLK_a, 0, false},
        {"the up pad while it thinks", 2, SDLK_UNKNOWN, 0, false},
        {"a tilt key after a tilt", 0, SDLK_UP, 1, true},
        {"the up pad after a tilt", 0, SDLK_UNKNOWN, 1, true},
        {"the solution key after a tilt", 0, SDLK_s, 1, true},
    };
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play("masters.dat", 38);
        HintUsed = false;
        Driver().ClearSounds();
        const int S = Base() + FirstFree;
        Driver().Key(S, SDLK_s);
        bool Pressed = false;
        int PressedAt = -1;
        std::string NoticeThen = "unread";
        auto Press = [&](int F) {
            Pressed = true;
            PressedAt = F;
            if (C.Key != SDLK_UNKNOWN)
                Driver().Key(F, C.Key);
            else
                Driver().Click(F, Up.x + 40, Up.y + 40);
        };
        if (C.After > 0) Press(S + C.After);
        int Rested = 0;
        Driver().EveryFrame([&](int F) {
            if (F == PressedAt) NoticeThen = CurrentNotice();
            if (Pressed || F < S) return;
            Rested = !WorldParts->IsMoving() && !DeathBlocks(WorldParts) ? Rested + 1 : 0;
            // Pressed while the board rests before the solution's next tilt.
            if (Driver().CountSound(SND_DirectionMove) == 1 && Rested == 5) Press(F + 1);
        });
        RunScreen(Game, 1500);
        ASSERT_TRUE(Pressed);
        ASSERT_NE(GameState, GSStageClear);
        EXPECT_EQ(WorldParts->LevelMoves - MaxMoves, C.Spent);
        EXPECT_EQ(HintUsed, C.Costs);
        EXPECT_EQ(NoticeThen, "") << "Thinking... stays";
    }
}

TEST_F(HomePlayTest, WithNoWinLeftTheSolutionSaysSoAndCostsNothing) {
    tumbla_test::InstallPack(Program(), "t.dat", NeverWon);
    Start();
    Play("t.dat");
    Driver().Key(FirstFree, SDLK_s);
    std::string Notice;
    Driver().EveryFrame([&](int) {
        if (Notice.empty()) Notice = CurrentNotice();
    });
    RunScreen(Game, FirstFree + 60);
    EXPECT_EQ(Notice, "No win left: Return tries again");
    EXPECT_EQ(MaxMoves, WorldParts->LevelMoves);
    EXPECT_EQ(Driver().CountSound(SND_Error), 1);
    EXPECT_FALSE(HintUsed);
}

// Par -------------------------------------------------------------------------

// A level won in play: its stage clear sets the tilts of the winning attempt
// beside the fewest from the level's start, found while the level is
// played, and marks a win in the fewest. Up then right wins; left, up, left
// wins in one more.
TEST_F(HomePlayTest, TheStageClearSetsTheWinsTiltsBesideTheFewest) {
    const struct {
        const char* Name;
        std::vector<Press> Keys;
        const char* Line;
    } Cases[] = {
        {"the fewest", {{0, SDLK_UP}, {60, SDLK_RIGHT}}, "Won in 2 tilts - fewest 2 - par!"},
        {"one over",
         {{0, SDLK_LEFT}, {60, SDLK_UP}, {120, SDLK_LEFT}},
         "Won in 3 tilts - fewest 2"},
        {"after a lost attempt",
         {{0, SDLK_LEFT}, {60, SDLK_RETURN}, {70, SDLK_UP}, {130, SDLK_RIGHT}},
         "Won in 2 tilts - fewest 2 - par!"},
        {"a tilt taken back",
         {{0, SDLK_LEFT}, {60, SDLK_u}, {61, SDLK_UP}, {121, SDLK_RIGHT}},
         "Won in 2 tilts - fewest 2 - par!"},
        {"a tilt redone",
         {{0, SDLK_UP}, {60, SDLK_u}, {61, SDLK_r}, {121, SDLK_RIGHT}},
         "Won in 2 tilts - fewest 2 - par!"},
    };
    tumbla_test::InstallPack(
        Program(), "t.dat",
        LevelRecord(6, {"1.........", "", "", "", "", "", "", "", "", "", "", "...#....1."}));
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play("t.dat");
        const int S = Base() + FirstFree;
        for (const Press& P : C.Keys) Driver().Key(S + P.At, P.Key);
        int KnownAt = -1;
        Driver().EveryFrame([&](int F) {
            if (KnownAt < 0 && ParFewest("t.dat", 1) >= 0) KnownAt = F;
        });
        RunScreen(Game, FirstFree + 300);
        ASSERT_EQ(GameState, GSStageClear);
        EXPECT_GE(KnownAt, 0);
        EXPECT_LT(KnownAt, S) << "known while the level is played";
        std::string Line = "unread";
        Driver().EveryFrame([&](int) { Line = StageClearParLine(); });
        RunScreen(StageClear, 2);
        EXPECT_EQ(Line, C.Line);
    }
}

// The fewest of masters level 38 take over twenty frames to find: a win
// before then leaves them out, and the stage clear searches on until they
// are known; a level cleared other than in play (a test run) has no line.
TEST_F(HomePlayTest, TheFewestLeftOutUntilKnownAndSearchedOnAtTheStageClear) {
    EXPECT_EQ(ParLine(9, -1), "Won in 9 tilts");
    EXPECT_EQ(ParLine(1, 1), "Won in 1 tilt - fewest 1 - par!");
    Start();
    Play("masters.dat", 38);
    const CellBytes AtStart = Board();
    StartPar("masters.dat", 38, AtStart, WorldParts->LevelMoves);
    ParSlice();
    ASSERT_EQ(ParFewest("masters.dat", 38), -1);
    MaxMoves = WorldParts->LevelMoves - 20;
    PreviousGameState = GSGame;
    GameState = GSStageClear;
    std::vector<std::string> Lines;
    Driver().EveryFrame([&](int) { Lines.push_back(StageClearParLine()); });
    RunScreen(StageClear, 200);
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.front(), "Won in 20 tilts");
    const Solution Shortest = Solve(AtStart, WorldParts->LevelMoves);
    ASSERT_TRUE(Shortest.Won);
    EXPECT_EQ(Lines.back(), "Won in 20 tilts - fewest " + std::to_string(Shortest.Tilts.size()));
    EXPECT_EQ(ParFewest("masters.dat", 37), -1) << "another level's";
    EXPECT_EQ(ParFewest("tricky.dat", 38), -1) << "another pack's";
    StopPar();
    EXPECT_EQ(StageClearParLine(), "");
}

// The hint -------------------------------------------------------------------

// Following the lit pad from the start wins each level in the fewest tilts,
// and the level pays no tilt bonus.
TEST_F(HomePlayTest, FollowingTheHintWinsInTheFewestTiltsWithoutATiltBonus) {
    // No tilt wins alone; up then right does (and right then up).
    tumbla_test::InstallPack(
        Program(), "t.dat",
        LevelRecord(6, {"1.........", "", "", "", "", "", "", "", "", "", "", "...#....1."}) +
            OneTilt);
    Start();
    Play("t.dat");
    std::vector<int> Shown;
    int Asked = -1;
    int RestingFor = 0;  // frames; the first frame at rest marks pairs only in the next
    Driver().EveryFrame([&](int F) {
        if (GameState != GSGame || F < FirstFree) return;
        RestingFor = !WorldParts->IsMoving() && !DeathBlocks(WorldParts) ? RestingFor + 1 : 0;
        if (Asked < 0 && RestingFor >= 2) {
            Driver().Key(F + 1, SDLK_h);
            Asked = F + 1;
        } else if (Asked >= 0 && F == Asked) {
            const int Pad = LitPad();
            Shown.push_back(Pad);
            const SDLKey Keys[] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT};
            if (Pad >= 0) Driver().Key(F + 1, Keys[Pad]);
        } else if (Asked >= 0 && F == Asked + 2) {
            Asked = -1;
        }
    });
    RunScreen(Game, 400);
    ASSERT_EQ(GameState, GSStageClear);
    EXPECT_EQ(Shown, (std::vector<int>{MUp, MRight}));
    EXPECT_EQ(MaxMoves, 4);
    EXPECT_TRUE(HintUsed);

    // The stage clear pays the level and the retries, not the 4 tilts left.
    Driver().Click(Base() + 1, 600, 300);
    Driver().Click(Base() + 2, 600, 300);
    Driver().Click(Base() + 3, 600, 300);
    Score = 0;
    RunScreen(StageClear, 20);
    EXPECT_EQ(Score, 1000 + 5 * 1000);

    // The next level starts without the hint's mark: its tilts pay again.
    ASSERT_EQ(GameState, GSGame);
    Driver().EveryFrame([](int) {});
    Driver().Key(Base() + FirstFree, SDLK_LEFT);
    RunScreen(Game, 200);
    ASSERT_EQ(GameState, GSStageClear);
    EXPECT_FALSE(HintUsed);
}

TEST_F(HomePlayTest, AHintLightsItsPadForASecondAndATiltPutsItOut) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    Play("t.dat");
    std::vector<int> Lit;
    Driver().Key(FirstFree, SDLK_h);
    Driver().EveryFrame([&](int F) {
        if (F >= FirstFree) Lit.push_back(LitPad());
    });
    RunScreen(Game, FirstFree + 40);
    // Two blocks at opposite corners: a tilt down or up brings neither
    // together; the fewest tilts start with down (then right) here.
    const int Pad = Lit.front();
    ASSERT_GE(Pad, 0);
    EXPECT_EQ(Lit[29], Pad) << "still lit after 29 frames";
    EXPECT_EQ(Lit[31], -1) << "out after a second";
    EXPECT_EQ(Driver().CountSound(SND_Select), 1);
}

// The hint's pad is ringed in white and dark dashes while the hint shows,
// on a board at rest; the last tilt's lit pad never is.
TEST_F(HomePlayTest, TheHintsPadIsRingedAndTheLastTiltsIsNot) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    Play("t.dat");
    // The pad whose ring is drawn (-1 for none): white at its corner, the
    // dark dash after the first white one along its top.
    auto RingedPad = [this] {
        const Uint32 White = SDL_MapRGB(SDLScreen->format, 255, 255, 255);
        const Uint32 Dark = SDL_MapRGB(SDLScreen->format, 16, 16, 32);
        int Ringed = -1;
        for (int T = 0; T < 4; T++) {
            const SDL_Rect& R = DestRectsArrows[T];
            if (ScreenPixel(R.x + 1, R.y + 1) == White && ScreenPixel(R.x + 9, R.y + 1) == Dark &&
                ScreenPixel(R.x + R.w - 2, R.y + 12) == Dark)
                Ringed = T;
        }
        return Ringed;
    };
    std::vector<int> Lit, Ringed;
    Driver().Key(FirstFree, SDLK_h);
    Driver().Key(FirstFree + 40, SDLK_RIGHT);
    Driver().EveryFrame([&](int F) {
        if (F < FirstFree) return;
        Lit.push_back(LitPad());
        Ringed.push_back(RingedPad());
    });
    RunScreen(Game, FirstFree + 80);
    ASSERT_EQ(Ringed.size(), 80u);
    // The hint answers within its first frames; from then on it lasts a second.
    int At = 0;
    while (At < 10 && Ringed[At] < 0) At++;
    ASSERT_LT(At, 10) << "no pad ringed";
    EXPECT_EQ(Ringed[At], Lit[At]);
    EXPECT_EQ(Ringed[At + 28], Lit[At]) << "still ringed after 28 frames";
    EXPECT_EQ(Ringed[At + 31], -1) << "the ring is gone with the hint";
    EXPECT_EQ(Lit[79], MRight);
    EXPECT_EQ(Ringed[79], -1) << "a tilt's lit pad is not ringed";
}

TEST_F(HomePlayTest, WithNoWinLeftTheHintSaysReturnTriesAgain) {
    tumbla_test::InstallPack(Program(), "t.dat", NeverWon);
    Start();
    Play("t.dat");
    Driver().Key(FirstFree, SDLK_LEFT);
    Driver().Key(FirstFree + 1, SDLK_h);  // answered once the board rests
    std::string Notice;
    int AnsweredAt = -1;
    Driver().EveryFrame([&](int F) {
        if (AnsweredAt < 0 && CurrentNotice()[0] != '\0') {
            AnsweredAt = F;
            Notice = CurrentNotice();
        }
    });
    RunScreen(Game, FirstFree + 40);
    EXPECT_EQ(Notice, "No win left: Return tries again");
    EXPECT_GT(AnsweredAt, FirstFree + 10) << "not before the board rests";
    EXPECT_EQ(Driver().CountSound(SND_Error), 1);
    EXPECT_FALSE(HintUsed) << "no tilt was shown";
}

// Level 38 of masters.dat needs about a million boards searched from its
// start: the hint thinks one slice of the search a frame, saying so, and
// then lights the first tilt of the level tool's answer (down). The frames it
// thinks are the slices the search takes, each of at most HintSliceBoards
// boards (so no frame searches more); the fixture's search clock stands, so
// that here the boards alone end a slice, the same on every machine.
TEST_F(HomePlayTest, AHintThinksASliceAFrameAndThenLightsItsPad) {
    Start();
    Play("masters.dat", 38);
    ASSERT_EQ(WorldParts->GetLevel(), 38);
    CHintSearch Model(Board(), WorldParts->LevelMoves);
    int Slices = 1;
    for (; !Model.Step(); Slices++) ASSERT_EQ(Model.LastSlice(), HintSliceBoards);
    EXPECT_LE(Model.LastSlice(), HintSliceBoards);
    ASSERT_GE(Slices, 20) << "too small a search to show thinking";
    Driver().Key(FirstFree, SDLK_h);
    std::vector<std::string> Notices;
    std::vector<int> Lit;
    Driver().EveryFrame([&](int F) {
        if (F < FirstFree) return;
        Notices.push_back(CurrentNotice());
        Lit.push_back(LitPad());
    });
    RunScreen(Game, FirstFree + Slices + 5);
    ASSERT_EQ(static_cast<int>(Lit.size()), Slices + 5);
    for (int F = 0; F + 1 < Slices; F++) {
        SCOPED_TRACE(F);
        EXPECT_EQ(Notices[F], "Thinking...");
        EXPECT_EQ(Lit[F], -1);
    }
    EXPECT_EQ(Notices[Slices - 1], "");
    EXPECT_EQ(Lit[Slices - 1], MDown) << "answered with the last slice";
    EXPECT_EQ(Lit[Slices + 4], MDown);
    EXPECT_TRUE(HintUsed);
    EXPECT_EQ(Driver().CountSound(SND_Select), 1);
    EXPECT_EQ(MaxMoves, WorldParts->LevelMoves) << "a hint spends no tilt";
}

// A board at rest shows the same frame and presents nothing; the notice of
// a hint that thinks is part of that frame, so it reaches the display on a
// board at rest (and goes again with the answer).
TEST_F(HomePlayTest, TheThinkingNoticeReachesTheDisplayOfABoardAtRest) {
    Start();
    Play("masters.dat", 38);
    const int Asked = FirstFree + 3;
    Driver().Key(Asked, SDLK_h);
    std::vector<std::string> Shown;
    std::vector<long> Sent;  // pixels presented so far
    std::vector<std::string> Notices;
    Driver().EveryFrame([&](int F) {
        if (F < FirstFree) return;
        Notices.push_back(CurrentNotice());
        SDL_Surface* P = PresentedPicture();
        Shown.emplace_back(static_cast<const char*>(P->pixels),
                           static_cast<std::size_t>(P->pitch) * P->h);
        Sent.push_back(GetPresentStats().Pixels);
    });
    RunScreen(Game, Asked + 6);
    ASSERT_EQ(Shown.size(), 9u);
    EXPECT_EQ(Sent[2], Sent[1]) << "a board at rest presents nothing";
    for (int F = 4; F < 9; F++) {
        SCOPED_TRACE(F);
        ASSERT_EQ(Notices[F], "Thinking...");
        EXPECT_TRUE(Shown[F] != Shown[2]) << "the notice is not on the display";
        EXPECT_TRUE(Shown[F] == Shown[4]);
    }
}

// Any key or a pad stops a hint that thinks: nothing is lit and the level
// still pays its tilt bonus; the key does what it does besides (the hint key
// nothing more: it does not start again). A click off the pads is no key
// and no tilt: the hint thinks on.
TEST_F(HomePlayTest, AKeyOrAPadWhileTheHintThinksStopsItAndCostsNothing) {
    const SDL_Rect& Down = DestRectsArrows[MDown];
    const SDL_Rect& Up = DestRectsArrows[MUp];
    const struct {
        const char* Name;
        SDLKey Key;  // SDLK_UNKNOWN: a click at X, Y instead
        int X, Y;
        bool Stops;
        int TiltsSpent;
    } Cases[] = {
        {"the hint key", SDLK_h, 0, 0, true, 0},
        {"a tilt key", SDLK_DOWN, 0, 0, true, 1},
        {"a volume key", SDLK_PLUS, 0, 0, true, 0},
        {"the down pad", SDLK_UNKNOWN, Down.x + 40, Down.y + 40, true, 1},
        {"the up pad", SDLK_UNKNOWN, Up.x + 40, Up.y + 40, true, 1},
        {"a click on the board", SDLK_UNKNOWN, 600, 300, false, 0},
    };
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Play("masters.dat", 38);
        HintUsed = false;
        const int S = Base();
        Driver().Key(S + FirstFree, SDLK_h);
        const int At = S + FirstFree + 3;
        if (C.Key != SDLK_UNKNOWN)
            Driver().Key(At, C.Key);
        else
            Driver().Click(At, C.X, C.Y);
        const int Selects = Driver().CountSound(SND_Select);
        std::string NoticeAfter = "?";
        bool EverLit = false;
        Driver().EveryFrame([&](int F) {
            if (F == At) NoticeAfter = CurrentNotice();
            if (F >= At && GameState == GSGame && LitPad() >= 0 && Movement == MNone)
                EverLit = true;
        });
        RunScreen(Game, FirstFree + 120);
        EXPECT_EQ(MaxMoves, WorldParts->LevelMoves - C.TiltsSpent);
        if (C.Stops) {
            EXPECT_EQ(NoticeAfter, "") << "still thinking";
            EXPECT_FALSE(EverLit);
            EXPECT_FALSE(HintUsed);
            EXPECT_EQ(Driver().CountSound(SND_Select), Selects);
        } else {
            EXPECT_EQ(NoticeAfter, "Thinking...");
            EXPECT_TRUE(EverLit);
            EXPECT_TRUE(HintUsed);
        }
        GameState = GSGame;
    }
}

// A pad whose tilt is refused (the maze tilted up refuses up) stops a
// thinking hint all the same, and spends no tilt.
TEST_F(HomePlayTest, APadWhoseTiltIsRefusedStopsTheHintToo) {
    tumbla_test::InstallPack(Program(), "maze.dat", Maze);
    Start();
    Play("maze.dat");
    CellBytes Up = Board();
    ASSERT_EQ(ApplyTilt(&Up, MUp), Outcome::Rest);
    PlaceCellBytes(WorldParts, Up);
    ASSERT_EQ(ApplyTilt(&Up, MUp), Outcome::Refused);
    const SDL_Rect& Pad = DestRectsArrows[MUp];
    Driver().Key(FirstFree, SDLK_h);
    Driver().Click(FirstFree + 3, Pad.x + 40, Pad.y + 40);
    std::vector<std::string> Notices;
    Driver().EveryFrame([&](int F) {
        if (F >= FirstFree) Notices.push_back(CurrentNotice());
    });
    RunScreen(Game, FirstFree + 10);
    ASSERT_EQ(Notices.size(), 10u);
    EXPECT_EQ(Notices[2], "Thinking...");
    for (int F = 3; F < 10; F++) EXPECT_EQ(Notices[F], "") << F;
    EXPECT_EQ(MaxMoves, 22);
    EXPECT_EQ(Board(), Up);
}

// Past the hint's limit, which no board of the shipped packs reaches, the
// hint says it has none, lights no pad, and costs nothing: the 22-tilt maze
// of the solver's hard levels takes over four million boards.
TEST_F(HomePlayTest, PastItsLimitTheHintSaysSoAndCostsNothing) {
    tumbla_test::InstallPack(Program(), "maze.dat", Maze);
    Start();
    Play("maze.dat");
    Driver().Key(FirstFree, SDLK_h);
    // The limit is on the boards stored, about two for each tried here.
    const int Frames = static_cast<int>(HintMaxStates / HintSliceBoards / 3);
    std::string Notice;
    int AnsweredAt = -1, Lit = -1;
    Driver().EveryFrame([&](int F) {
        if (AnsweredAt < 0 && F >= FirstFree && std::string(CurrentNotice()) != "Thinking...") {
            AnsweredAt = F;
            Notice = CurrentNotice();
            Lit = LitPad();
        }
    });
    RunScreen(Game, FirstFree + 4 * Frames);
    EXPECT_EQ(Notice, "No hint: too many ways to try");
    EXPECT_GE(AnsweredAt, FirstFree + Frames) << "given up before the limit";
    EXPECT_EQ(Lit, -1);
    EXPECT_EQ(Driver().CountSound(SND_Error), 1);
    EXPECT_FALSE(HintUsed);
}

// The game's hint agrees with the level tool on the first tilt of every
// built-in level.
TEST_F(HomePlayTest, TheHintFromEveryBuiltInLevelIsTheLevelToolsFirstTilt) {
    const std::string Pack = Program() + "levels/levels.dat";
    const std::string Command = std::string(TUMBLA_LEVELS_TOOL) + " solve " + Pack + " 2>/dev/null";
    FILE* Pipe = popen(Command.c_str(), "r");
    ASSERT_NE(Pipe, nullptr);
    std::vector<std::string> First;  // by level
    char Line[512];
    while (std::fgets(Line, sizeof Line, Pipe) != nullptr) {
        int Level = 0, Tilts = 0;
        char Word[16] = "";
        if (std::sscanf(Line, "%d: %d tilt%*[s]: %15s", &Level, &Tilts, Word) == 3 ||
            std::sscanf(Line, "%d: %d tilt: %15s", &Level, &Tilts, Word) == 3)
            First.push_back(Word);
    }
    ASSERT_EQ(pclose(Pipe), 0);
    Start();
    tumbla_test::OpenPack("levels.dat");
    ASSERT_EQ(static_cast<int>(First.size()), WorldParts->LevelCount)
        << "a level the tool cannot win";
    const char* Names[] = {"up", "right", "down", "left"};
    for (int Level = 1; Level <= static_cast<int>(First.size()); Level++) {
        SCOPED_TRACE(Level);
        Play("levels.dat", Level);
        int Pad = -1;
        const int S = Base();
        Driver().Key(S + FirstFree, SDLK_h);
        Driver().EveryFrame([&](int F) {
            if (F == S + FirstFree) Pad = LitPad();
        });
        RunScreen(Game, FirstFree + 1);
        ASSERT_GE(Pad, 0);
        EXPECT_EQ(Names[Pad], First[Level - 1]);
    }
}

// Why an attempt was lost, and Escape ----------------------------------------

TEST_F(HomePlayTest, ALostAttemptSaysWhyForAboutASecond) {
    struct {
        const char* Why;
        std::string Level;
        SDLKey Tilt;
    } const Cases[] = {
        // The 2s at the left meet and vanish; the third is alone.
        {"A lone block is left",
         LevelRecord(5, {"2........1", "", "", "", "", "", "", "", "", "", "", "2.2......1"}),
         SDLK_DOWN},
        {"Out of tilts", LevelRecord(1, {"1....#...1", ".....#"}), SDLK_LEFT},
    };
    tumbla_test::InstallPack(Program(), "a.dat", Cases[0].Level);
    tumbla_test::InstallPack(Program(), "b.dat", Cases[1].Level);
    Start();
    const char* Packs[] = {"a.dat", "b.dat"};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(Cases[i].Why);
        Play(Packs[i]);
        const int S = Base();
        Driver().Key(S + FirstFree, Cases[i].Tilt);
        int LostAt = -1;
        std::vector<std::string> Notices;
        Driver().EveryFrame([&](int F) {
            if (LostAt < 0 && Retries == 4) LostAt = F;
            if (LostAt >= 0) Notices.push_back(CurrentNotice());
        });
        RunScreen(Game, 200);
        ASSERT_GE(LostAt, 0) << "the attempt was not lost";
        ASSERT_GE(Notices.size(), 40u);
        EXPECT_EQ(Notices[0], Cases[i].Why);
        EXPECT_EQ(Notices[28], Cases[i].Why);
        EXPECT_EQ(Notices[32], "") << "gone after about a second";
    }
}

TEST_F(HomePlayTest, EscapeOnTheGameScreenIsTheMenuButton) {
    tumbla_test::InstallPack(Program(), "t.dat", Apart);
    Start();
    // Also during the opening wipe, as the button.
    Play("t.dat");
    Driver().Key(Base() + 2, SDLK_ESCAPE);
    RunScreen(Game, 10);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(PreviousGameState, GSGame);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});

    // In a test run it goes back to the editor.
    Play("t.dat");
    PreviousGameState = GSLevelEditor;
    Retries = 2;
    Driver().Key(Base() + FirstFree, SDLK_DOWN);
    Driver().Key(Base() + FirstFree + 3, SDLK_ESCAPE);
    RunScreen(Game, FirstFree + 5);
    EXPECT_EQ(GameState, GSLevelEditor);
    EXPECT_EQ(Retries, 5);
    EXPECT_FALSE(WorldParts->IsMoving());
}

}  // namespace
