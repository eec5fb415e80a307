// Golden frames of Quadrel's screens. Each row of the table brings one screen
// into one state through the real screen functions and the frame driver, and
// the 800x480 frame that is shown (SDLScreen after PresentFrame) at the
// chosen frame is compared pixel for pixel with its reviewed picture in
// tests/golden/quadrel (scripts/golden.sh --update writes them anew). New
// blocks take rand(): it is seeded with a fixed number right before the
// board is filled and again before a game, so no pixel depends on the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "globals.h"
#include "golden.h"
#include "harness.h"
#include "model/board.h"
#include "model/highscores.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {

constexpr unsigned BoardSeed = 2026;
constexpr unsigned GameSeed = 7;

// The countdown at 33 ms a frame: the board fades in until frame 14, the
// ready picture shows in frames 16-43, the go picture in 44-56, and frame 57
// hands over to the game.
constexpr int AfterFade = 24;

int CellX(int X) {
    return 10 + 46 * X + 23;
}
int CellY(int Y) {
    return 10 + 46 * Y + 23;
}

// Four corners of one colour on the board, the first in column order.
struct Rectangle {
    int X1 = -1, Y1 = -1, X2 = -1, Y2 = -1;
};
Rectangle FindRectangle() {
    auto ColorAt = [](int X, int Y) { return World->Blocks[BlockIndex(X, Y)]->Color; };
    for (int X1 = 0; X1 < BoardSize; X1++)
        for (int X2 = X1 + 1; X2 < BoardSize; X2++)
            for (int Y1 = 0; Y1 < BoardSize; Y1++)
                for (int Y2 = Y1 + 1; Y2 < BoardSize; Y2++) {
                    const int C = ColorAt(X1, Y1);
                    if (ColorAt(X2, Y1) == C && ColorAt(X1, Y2) == C && ColorAt(X2, Y2) == C)
                        return {X1, Y1, X2, Y2};
                }
    return {};
}

// Tables with names and scores of every width the rows are laid out for.
void WriteHighScoreFile(const std::string& Path) {
    SHighScoreTables Tables;
    SetDefaultHighScores(Tables);
    const char* Names[] = {"ann", "bartholomew", "cy", "dora the brave", "eve",
                           "fin", "greta",       "h",  "ingrid",         "jo 2"};
    const int Scores[] = {1234567, 98700, 45600, 9000, 4400, 2100, 800, 400, 100, 0};
    for (int I = 0; I < HighScoreRanks; I++) {
        InsertHighScore(Tables[0], I, Names[I], Scores[I]);
        InsertHighScore(Tables[1], I, Names[HighScoreRanks - 1 - I], Scores[I] / 3);
    }
    unsigned char Bytes[HighScoreFileBytes];
    EncodeHighScores(Tables, Bytes);
    ASSERT_TRUE(
        harness::WriteFile(Path, std::string(reinterpret_cast<char*>(Bytes), sizeof Bytes)));
}

class GoldenFrameTest;

struct FrameCase {
    const char* Name;  // also the picture's file name
    const char* Skin;  // "" the default skin
    // Changes to the program folder or the home folder before start-up (may
    // be null).
    void (*Content)(GoldenFrameTest& T);
    // Sets the game up (running the screens before where the state needs
    // them) and schedules the input, in frames counted from the start of
    // Screen.
    void (*Reach)(GoldenFrameTest& T);
    void (*Screen)();
    ScreenStates State;
    int Frame;  // the frame of Screen whose end is captured
};

void PrintTo(const FrameCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class GoldenFrameTest : public quadrel_test::QuadrelEnvTest,
                        public ::testing::WithParamInterface<FrameCase> {
public:
    using QuadrelEnvTest::Driver;
    using QuadrelEnvTest::RunScreen;

    // Input, in frames from now.
    void Key(int Frame, SDLKey K) { Driver().Key(Driver().FramesDone() + Frame, K); }
    void ClickCell(int Frame, int X, int Y) {
        const auto P = Hit(CellX(X), CellY(Y));
        Driver().Click(Driver().FramesDone() + Frame, P.first, P.second);
    }
    const std::string& Folder() const { return Program(); }
    std::string ScoreFile() const { return HighScoreFile(); }
    void Settings(const std::string& Text) { WriteSettings(Text); }

    // A countdown of game type Type on a board of the fixed seed, run until it
    // hands over to the game; the game's new blocks come from the second seed.
    void CountDown(TimerKind Type) {
        GameType = Type;
        std::srand(BoardSeed);
        RunScreen(ReadyGo, GSReadyGo, 100);
        ASSERT_EQ(GameState, GSGame) << "the countdown did not end";
        std::srand(GameSeed);
    }
    // The four corners of the first rectangle, one a frame from frame First.
    void CompleteRectangle(int First) {
        const Rectangle R = FindRectangle();
        ASSERT_GE(R.X1, 0) << "no rectangle on the board of this seed";
        ClickCell(First, R.X1, R.Y1);
        ClickCell(First + 1, R.X2, R.Y2);
        ClickCell(First + 2, R.X1, R.Y2);
        ClickCell(First + 3, R.X2, R.Y1);
    }
};

void NameEntry() {
    char Name[HighScoreMaxName + 1] = "";
    GetHighScoreName(Name, 2, 47000);  // ranks third in the fixed table
}

const FrameCase Cases[] = {
    // The intro: the first picture, the second fading in over it (alpha 60 in
    // its third frame; each picture stands for 113 frames), the third.
    {"intro_first", "", nullptr, [](GoldenFrameTest&) {}, Intro, GSIntro, 10},
    {"intro_second_fading", "", nullptr, [](GoldenFrameTest&) {}, Intro, GSIntro, 115},
    {"intro_third", "", nullptr, [](GoldenFrameTest&) {}, Intro, GSIntro, 236},
    // The menus after their fade-in, an item other than the first lit.
    {"title_credits_lit", "", nullptr,
     [](GoldenFrameTest& T) {
         T.Key(16, SDLK_DOWN);
         T.Key(17, SDLK_DOWN);
     },
     TitleScreen, GSTitleScreen, AfterFade},
    {"gametype_relative_lit", "", nullptr, [](GoldenFrameTest& T) { T.Key(16, SDLK_DOWN); },
     GameTypeMenu, GSGameTypeMenu, AfterFade},
    {"credits", "", nullptr, [](GoldenFrameTest&) {}, Credits, GSCredits, AfterFade},
    // The countdown with its two pictures over the new board.
    {"countdown_ready", "", nullptr,
     [](GoldenFrameTest&) {
         GameType = TimerKind::Fixed;
         std::srand(BoardSeed);
     },
     ReadyGo, GSReadyGo, 30},
    {"countdown_go", "", nullptr,
     [](GoldenFrameTest&) {
         GameType = TimerKind::Relative;
         std::srand(BoardSeed);
     },
     ReadyGo, GSReadyGo, 50},
    // The game: two corners selected (the first one's animation over, the
    // second one's still running) and the cursor moved on from them.
    {"game_selection", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         const Rectangle R = FindRectangle();
         T.ClickCell(2, R.X1, R.Y1);
         T.ClickCell(6, R.X2, R.Y2);
         T.Key(8, SDLK_RIGHT);
         T.Key(9, SDLK_DOWN);
     },
     Game, GSGame, 13},
    // A completed rectangle 15 frames on: marked for clearing (after 350 ms)
    // and its points pending (700 ms), with the relative timer also the
    // seconds they will add.
    {"game_popup_fixed", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.CompleteRectangle(2);
     },
     Game, GSGame, 20},
    {"game_popup_relative", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Relative);
         T.CompleteRectangle(2);
     },
     Game, GSGame, 20},
    // The timer panel: with a second a frame, frame N shows N seconds gone.
    {"timer_9_05", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.Driver().SetMsPerFrame(1001);
     },
     Game, GSGame, 55},
    {"timer_0_59_relative", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Relative);
         T.Driver().SetMsPerFrame(1001);
     },
     Game, GSGame, 141},
    // The end of a fixed-timer game that scored one rectangle.
    {"time_over", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.CompleteRectangle(2);
         // The rectangle is banked after 700 ms; then a second a frame.
         const int Start = T.Driver().FramesDone();
         T.Driver().EveryFrame([&T, Start](int Frame) {
             if (Frame == Start + 40) T.Driver().SetMsPerFrame(1001);
         });
         T.RunScreen(Game, GSGame, 1000);
         ASSERT_EQ(GameState, GSTimeOver);
         T.Driver().SetMsPerFrame(33);
         T.Driver().EveryFrame(nullptr);
     },
     TimeOver, GSTimeOver, 5},
    // The keys of a screen (F1), over the game, the title, the tables, the
    // game-type menu and the name entry, in the three skins.
    {"game_keys", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.Key(2, SDLK_F1);
     },
     Game, GSGame, 4},
    {"candy_title_keys", "candy", nullptr, [](GoldenFrameTest& T) { T.Key(AfterFade, SDLK_F1); },
     TitleScreen, GSTitleScreen, AfterFade + 2},
    {"neon_tables_keys", "neon", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest& T) {
         GameType = TimerKind::Fixed;
         T.Key(AfterFade, SDLK_F1);
     },
     ShowHighScores, GSHighScores, AfterFade + 2},
    {"neon_gametype_keys", "neon", nullptr, [](GoldenFrameTest& T) { T.Key(AfterFade, SDLK_F1); },
     GameTypeMenu, GSGameTypeMenu, AfterFade + 2},
    {"name_entry_keys", "", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest& T) {
         GameType = TimerKind::Fixed;
         T.Key(2, SDLK_F1);
     },
     NameEntry, GSTimeOver, 4},
    // The hint (h) on a board of the fixed seed, in each skin.
    {"game_hint", "", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.Key(2, SDLK_h);
     },
     Game, GSGame, 5},
    {"candy_game_hint", "candy", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.Key(2, SDLK_h);
     },
     Game, GSGame, 5},
    {"neon_game_hint", "neon", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         T.Key(2, SDLK_h);
     },
     Game, GSGame, 5},
    // The tables, and the name entry with "bob" typed at rank 3.
    {"highscores_fixed", "", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest&) { GameType = TimerKind::Fixed; }, ShowHighScores, GSHighScores,
     AfterFade},
    {"highscores_relative", "", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest&) { GameType = TimerKind::Relative; }, ShowHighScores, GSHighScores,
     AfterFade},
    // The fixed table turned to the relative one: the caption follows the table.
    {"highscores_fixed_turned", "", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest& T) {
         GameType = TimerKind::Fixed;
         T.Key(AfterFade, SDLK_RETURN);
     },
     ShowHighScores, GSHighScores, AfterFade + 2},
    {"name_entry", "", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest& T) {
         GameType = TimerKind::Fixed;
         int F = 1;
         T.Key(F++, SDLK_UP);  // b
         T.Key(F++, SDLK_RIGHT);
         for (int I = 0; I < 14; I++) T.Key(F++, SDLK_UP);  // o
         T.Key(F++, SDLK_RIGHT);
         T.Key(F++, SDLK_UP);  // b
     },
     NameEntry, GSTimeOver, 22},
    // The skin banner over the title; with one skin left its name is known.
    {"skin_banner", "",
     [](GoldenFrameTest& T) { std::filesystem::remove_all(T.Folder() + "skins/neon"); },
     [](GoldenFrameTest& T) { T.Key(AfterFade, SDLK_l); }, TitleScreen, GSTitleScreen, AfterFade},
    // The logical screen placed at the top left instead of the middle.
    {"title_at_origin", "",
     [](GoldenFrameTest& T) { T.Settings("Volume=128\nStartScreenX=0\nStartScreenY=0\nSkin=\n"); },
     [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen, AfterFade},
    // The other skins.
    {"candy_title", "candy", nullptr, [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen,
     AfterFade},
    {"candy_game_selection", "candy", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Fixed);
         const Rectangle R = FindRectangle();
         T.ClickCell(2, R.X1, R.Y1);
         T.ClickCell(6, R.X2, R.Y2);
         T.Key(8, SDLK_RIGHT);
         T.Key(9, SDLK_DOWN);
     },
     Game, GSGame, 13},
    // A name typed on the keyboard, the cursor on the place after it.
    {"candy_name_entry_typed", "candy",
     [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest& T) {
         GameType = TimerKind::Relative;
         T.Key(1, SDLK_j);
         T.Key(2, SDLK_o);
         T.Key(3, SDLK_SPACE);
         T.Key(4, SDLK_3);
     },
     NameEntry, GSTimeOver, 8},
    {"neon_title", "neon", nullptr, [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen, AfterFade},
    {"neon_highscores_fixed", "neon", [](GoldenFrameTest& T) { WriteHighScoreFile(T.ScoreFile()); },
     [](GoldenFrameTest&) { GameType = TimerKind::Fixed; }, ShowHighScores, GSHighScores,
     AfterFade},
    {"neon_game_popup_relative", "neon", nullptr,
     [](GoldenFrameTest& T) {
         T.CountDown(TimerKind::Relative);
         T.CompleteRectangle(2);
     },
     Game, GSGame, 20},
};

TEST_P(GoldenFrameTest, MatchesItsReviewedPicture) {
    const FrameCase& C = GetParam();
    if (C.Skin[0] != '\0')
        WriteSettings(std::string("Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=") + C.Skin +
                      "\n");
    if (C.Content != nullptr) C.Content(*this);
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_STREQ(SkinName, C.Skin) << "the skin of the settings is installed";

    C.Reach(*this);
    if (HasFatalFailure()) return;
    harness::RgbImage Shot;
    bool Captured = false;
    const int Start = Driver().FramesDone();
    Driver().EveryFrame([&](int Frame) {
        if (Captured || Frame - Start != C.Frame) return;
        Shot = harness::CaptureRgb(SDLScreen);
        Captured = true;
        // The name entry ends only on input; the time-over screen ignores
        // the quit event but not the quit state.
        GameState = GSQuit;
        Driver().Quit(Frame + 1);
    });
    RunScreen(C.Screen, C.State, C.Frame + 5);
    ASSERT_TRUE(Captured) << C.Name << ": the screen left before frame " << C.Frame;
    EXPECT_TRUE(harness::MatchesGolden(C.Name, Shot, {GOLDEN_DIR, GOLDEN_OUTPUT_DIR}));
}

INSTANTIATE_TEST_SUITE_P(Quadrel, GoldenFrameTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FrameCase>& Info) {
                             return std::string(Info.param.Name);
                         });

}  // namespace
