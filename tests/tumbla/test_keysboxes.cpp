// The keys boxes of Tumbla's screens: the title, the game, the level
// editor, the stage clear, the end of a pack, game over, the credits, the
// levels at a glance and the generated levels. On each, F1 or '?' shows the
// box over a still screen and F1, '?' or Escape hides it again without the
// screen doing anything else; and every key the box names does, pressed
// while the box shows, what its line says (a table of rows for each screen,
// which between them name every line of the box).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated.h"
#include "globals.h"
#include "keyshelp.h"
#include "overview.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// Every screen's opening wipe is done by this frame; the box is asked for
// here, and a row's input starts two frames on.
constexpr int BoxAsked = 14;
constexpr int InputAt = BoxAsked + 2;
constexpr int Frames = 150;
const int StartVolume = 64;

// The player's pack: level 1 is won by one tilt left or right.
const char Pack[] = "keys.dat";
std::string PackData() {
    return LevelRecord(3, {"1.1"}) + LevelRecord(4, {"2.2"});
}
// The game's pack: Down moves the left 1 a cell, to the bottom row; Right
// wins in one tilt.
const char GamePack[] = "game.dat";
std::string GamePackData() {
    return LevelRecord(5, {"", "", "", "", "", "", "", "", "", "", "1", ".........1"});
}

struct Point {
    int X, Y;
};
constexpr Point MenuButton = {100, 40};
constexpr Point Elsewhere = {560, 420};  // no button of any of these screens
Point EditorCell(int Column, int Row) {
    return {350 + 40 * Column + 20, 40 * Row + 20};
}
Point PaletteTile(int K) {
    return {33 + 40 * K + 20, 250};
}
Point OverviewTile(int Index) {
    return {350 + 100 * (Index % 4) + 50, 96 * (Index / 4) + 48};
}
Point PadCentre(int Direction) {
    const SDL_Rect& R = DestRectsArrows[Direction];
    return {R.x + R.w / 2, R.y + R.h / 2};
}

class KeysBoxTest;

// What a run left: the state the screen went to (its own when it ran to the
// frame limit), whether its box showed in each frame, every notice shown,
// and the score of each frame.
struct Seen {
    GameStates Left = GSQuit;
    std::vector<bool> Shown;
    std::set<std::string> Notices;
    std::vector<int> Scores;
    int VolumeBefore = 0;
    std::string SkinBefore;
};

struct KeyRow {
    const char* Id;
    const char* Named;  // a part of the box's line that names the key
    // Schedules the input from frame At on (the box shows from InputAt).
    std::function<void(KeysBoxTest& T, int At)> Input;
    std::function<void(KeysBoxTest& T, const Seen& S)> Check;
    // Run once the game has started, in place of the screen's Open: it
    // leaves the game as the screen is to open (may be null).
    std::function<void(KeysBoxTest& T)> Before = nullptr;
};

struct ScreenSpec {
    const char* Name;
    GameStates State;
    void (*Screen)();
    const char* Lines;  // its box's lines
    void (*Open)();     // the game as the screens before leave it
    std::vector<KeyRow> Rows;
};

struct KeyCase {
    const ScreenSpec* Spec;
    const KeyRow* Row;
};

void PrintTo(const KeyCase& C, std::ostream* Out) {
    *Out << C.Spec->Name << "_" << C.Row->Id;
}

class KeysBoxTest : public tumbla_test::TumblaEnvTest {
public:
    harness::FrameDriver& D() { return Driver(); }
    std::string Player() const { return PlayerFolder(); }
    int Play(void (*Screen)()) { return RunScreen(Screen, Frames); }

    void Start() {
        tumbla_test::KeepOnlyPacks(Program(), {"levels.dat"});
        tumbla_test::InstallPack(PlayerFolder(), Pack, PackData());
        tumbla_test::InstallPack(PlayerFolder(), GamePack, GamePackData());
        WriteSettings("Volume=" + std::to_string(StartVolume) + "\n");
        ASSERT_TRUE(StartGame()) << StartOutput();
    }

    // The box's double frame at its top left corner: two white lines with
    // the dark ground between them.
    bool BoxShown() const {
        const Uint32 White = SDL_MapRGB(SDLScreen->format, 255, 255, 255);
        return ScreenPixel(120, 70) == White && ScreenPixel(122, 72) == White &&
               ScreenPixel(121, 72) != White;
    }

    // Opens the screen, asks for its box and runs it with Input scheduled.
    Seen Run(const ScreenSpec& Spec, const std::function<void(int Base)>& Input,
             bool Opened = false) {
        Seen S;
        S.VolumeBefore = Volume;
        S.SkinBefore = SkinName;
        if (!Opened) Spec.Open();
        GameState = Spec.State;
        const int Base = D().FramesDone();
        D().Key(Base + BoxAsked, SDLK_F1);
        Input(Base);
        D().EveryFrame([&](int) {
            S.Shown.push_back(BoxShown());
            S.Notices.insert(CurrentNotice());
            S.Scores.push_back(Score);
        });
        RunScreen(Spec.Screen, Frames);
        D().EveryFrame(nullptr);
        S.Left = D().HitLimit() ? Spec.State : GameState;
        return S;
    }
};

// The rows every screen has: the volume, the skin and the box's own key.
void AddCommonRows(std::vector<KeyRow>& Rows) {
    Rows.push_back({"Plus", "+ and -: volume",
                    [](KeysBoxTest& T, int At) { T.D().Key(At, SDLK_PLUS); },
                    [](KeysBoxTest&, const Seen& S) { EXPECT_GT(Volume, S.VolumeBefore); }});
    Rows.push_back({"Minus", "+ and -: volume",
                    [](KeysBoxTest& T, int At) { T.D().Key(At, SDLK_MINUS); },
                    [](KeysBoxTest&, const Seen& S) { EXPECT_LT(Volume, S.VolumeBefore); }});
    Rows.push_back({"Skin", "l: next skin", [](KeysBoxTest& T, int At) { T.D().Key(At, SDLK_l); },
                    [](KeysBoxTest&, const Seen& S) { EXPECT_NE(S.SkinBefore, SkinName); }});
    Rows.push_back({"F1Again", "F1 or ?: show or hide",
                    [](KeysBoxTest& T, int At) { T.D().Key(At, SDLK_F1); },
                    [](KeysBoxTest&, const Seen& S) {
                        ASSERT_GT(S.Shown.size(), static_cast<std::size_t>(InputAt + 2));
                        EXPECT_TRUE(S.Shown[InputAt - 1]);
                        EXPECT_FALSE(S.Shown.back());
                    }});
}

// Inputs: keys one frame after another, and clicks.
std::function<void(KeysBoxTest&, int)> Keys(std::vector<SDLKey> List) {
    return [List](KeysBoxTest& T, int At) {
        for (SDLKey K : List) T.D().Key(At++, K);
    };
}
std::function<void(KeysBoxTest&, int)> Clicks(std::vector<Point> List) {
    return [List](KeysBoxTest& T, int At) {
        for (const Point& P : List) T.D().Click(At++, P.X, P.Y);
    };
}
std::function<void(KeysBoxTest&, const Seen&)> Leaves(GameStates To) {
    return [To](KeysBoxTest&, const Seen& S) { EXPECT_EQ(S.Left, To); };
}
// A game started at Level of the pack open.
std::function<void(KeysBoxTest&, const Seen&)> Plays(int Level) {
    return [Level](KeysBoxTest&, const Seen& S) {
        EXPECT_EQ(S.Left, GSGame);
        EXPECT_EQ(WorldParts->GetLevel(), Level);
    };
}

int TypeAt(int Column, int Row) {
    CWorldPart* Part = WorldParts->GetItemFromPosPlayField(Column, Row);
    return Part == nullptr ? 0 : Part->GetType();
}

// The title, on the built-in pack with three levels cleared: a game starts
// at level 4 -------------------------------------------------------------------

void OpenTitle() {
    tumbla_test::SelectPack("levels.dat");
    Progress.Cleared("levels.dat", 3);
    PreviousGameState = GSTitleScreen;
}

constexpr Point PlayLine = {300, 150}, EditorLine = {300, 200}, PackLine = {300, 250};
constexpr Point CreditsLine = {300, 300}, QuitLine = {300, 350};
constexpr Point LowerLevel = {560, 250}, HigherLevel = {740, 250}, LevelNumber = {655, 250};

std::vector<KeyRow> TitleRows() {
    const char* Lines = "Click Play, a pack, the editor, credits or quit";
    std::vector<KeyRow> Rows = {
        {"Play", Lines, Clicks({PlayLine}), Plays(4)},
        {"PackLine", Lines, Clicks({PackLine}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Left, GSTitleScreen);
             EXPECT_STRNE(SelectedPackName(), "levels.dat");
         }},
        {"Editor", Lines, Clicks({EditorLine}), Leaves(GSLevelEditor)},
        {"Credits", Lines, Clicks({CreditsLine}), Leaves(GSCredits)},
        {"Quit", Lines, Clicks({QuitLine}), Leaves(GSQuit)},
        {"LowerLevel", "Click - or + beside the level", Clicks({LowerLevel, PlayLine}), Plays(3)},
        {"HigherLevel", "Click - or + beside the level",
         Clicks({LowerLevel, LowerLevel, HigherLevel, PlayLine}), Plays(3)},
        {"OKey", "o or a click on the level", Keys({SDLK_o}), Leaves(GSStageSelect)},
        {"LevelNumber", "o or a click on the level", Clicks({LevelNumber}), Leaves(GSStageSelect)},
        {"GKey", "g: the generated levels", Keys({SDLK_g}), Leaves(GSGenerated)},
        {"OtherKey", "Any other key: play the chosen pack", Keys({SDLK_SPACE}), Plays(4)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The game screen on the game pack's level ---------------------------------------

void OpenGame() {
    tumbla_test::SelectPack(GamePack);
    tumbla_test::OpenPack(GamePack, 1);
    Retries = 5;
    Score = 0;
    PreviousGameState = GSTitleScreen;
}

// A tilt down, then further keys each 20 frames on (the board rests by then).
std::function<void(KeysBoxTest&, int)> AfterDown(std::vector<SDLKey> List) {
    return [List](KeysBoxTest& T, int At) {
        T.D().Key(At, SDLK_DOWN);
        for (SDLKey K : List) T.D().Key(At += 20, K);
    };
}
// Where the left 1 stands, and the tilts left.
std::function<void(KeysBoxTest&, const Seen&)> Stands(int Row, int TiltsLeft) {
    return [Row, TiltsLeft](KeysBoxTest&, const Seen& S) {
        EXPECT_EQ(S.Left, GSGame);
        EXPECT_EQ(TypeAt(0, Row), IDBox1);
        EXPECT_EQ(MaxMoves, TiltsLeft);
    };
}

std::vector<KeyRow> GameRows() {
    std::vector<KeyRow> Rows = {
        {"ArrowKey", "Arrow keys or the pads", AfterDown({}), Stands(11, 4)},
        {"Pad", "Arrow keys or the pads", Clicks({PadCentre(MDown)}), Stands(11, 4)},
        {"Undo", "u or Backspace: take the last tilt back", AfterDown({SDLK_u}), Stands(10, 5)},
        {"Backspace", "u or Backspace: take the last tilt back", AfterDown({SDLK_BACKSPACE}),
         Stands(10, 5)},
        {"Redo", "r: make a tilt taken back again", AfterDown({SDLK_u, SDLK_r}), Stands(11, 4)},
        {"Hint", "h: a hint", Keys({SDLK_h}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Left, GSGame);
             EXPECT_TRUE(HintUsed);
             EXPECT_EQ(MaxMoves, 5) << "a hint makes no tilt";
         }},
        {"Solution", "s: play the solution", Keys({SDLK_s}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Left, GSStageClear);
             EXPECT_TRUE(HintUsed);
         }},
        {"GiveUp", "Return: give the attempt up", AfterDown({SDLK_RETURN}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(Retries, 4);
             EXPECT_EQ(S.Left, GSGame);
             EXPECT_EQ(TypeAt(0, 10), IDBox1) << "the level starts again";
             EXPECT_EQ(MaxMoves, 5);
         }},
        {"NoGiveUpBeforeATilt", "(once a tilt is made)", Keys({SDLK_RETURN}),
         [](KeysBoxTest&, const Seen&) { EXPECT_EQ(Retries, 5); }},
        {"Escape", "Escape or Menu", Keys({SDLK_ESCAPE, SDLK_ESCAPE}), Leaves(GSTitleScreen)},
        {"Menu", "Escape or Menu", Clicks({MenuButton}), Leaves(GSTitleScreen)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The level editor -------------------------------------------------------

void OpenEditor() {
    tumbla_test::SelectPack(Pack);
    tumbla_test::OpenPack(Pack, 1);
    PreviousGameState = GSTitleScreen;
}

void DragAcrossRowNine(KeysBoxTest& T, int At) {
    T.D().Click(At, PaletteTile(4).X, PaletteTile(4).Y);  // the wall
    const Point From = EditorCell(1, 9), To = EditorCell(6, 9);
    T.D().MouseDown(At + 1, From.X, From.Y);
    SDL_Event Motion = {};
    Motion.type = SDL_MOUSEMOTION;
    Motion.motion.state = SDL_BUTTON(SDL_BUTTON_LEFT);
    Motion.motion.x = static_cast<Uint16>(To.X);
    Motion.motion.y = static_cast<Uint16>(To.Y);
    T.D().Push(At + 2, Motion);
    T.D().MouseUp(At + 3, To.X, To.Y);
}

std::vector<KeyRow> EditorRows() {
    std::vector<KeyRow> Rows = {
        {"PaletteThenCell", "Click a tile of the palette",
         Clicks({PaletteTile(4), EditorCell(3, 10)}),
         [](KeysBoxTest&, const Seen&) {
             EXPECT_EQ(TypeAt(3, 10), IDWall);
             EXPECT_EQ(TypeAt(4, 10), 0);
         }},
        {"Drag", "Press and drag on the field", DragAcrossRowNine,
         [](KeysBoxTest&, const Seen&) {
             for (int Column = 1; Column <= 6; Column++)
                 EXPECT_EQ(TypeAt(Column, 9), IDWall) << "column " << Column;
             EXPECT_EQ(TypeAt(7, 9), 0);
         }},
        {"NextLevel", "Click the buttons", Clicks({{80, 290}}),
         [](KeysBoxTest&, const Seen&) { EXPECT_EQ(WorldParts->GetLevel(), 2); }},
        {"IncTilts", "Click the buttons", Clicks({{80, 350}}),
         [](KeysBoxTest&, const Seen&) { EXPECT_EQ(WorldParts->LevelMoves, 4); }},
        {"NewPack", "Click the buttons", Clicks({{200, 380}}),
         [](KeysBoxTest& T, const Seen&) {
             EXPECT_STRNE(SelectedPackName(), Pack);
             EXPECT_TRUE(std::filesystem::exists(T.Player() + "levels/" + SelectedPackName()));
         }},
        {"Grid", "Click the buttons", Clicks({{80, 440}}),
         [](KeysBoxTest&, const Seen&) { EXPECT_NE(Grid, 1); }},
        {"Play", "Click the buttons", Clicks({{200, 440}}), Leaves(GSGame)},
        {"PackName", "Click the pack's name", Clicks({{100, 110}}),
         [](KeysBoxTest&, const Seen&) { EXPECT_STREQ(SelectedPackName(), "levels.dat"); }},
        {"Check", "c: check the level", Keys({SDLK_c}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Notices.count("Won in 1 tilt\n(budget 3)"), 1u);
         }},
        {"Escape", "Escape or Menu", Keys({SDLK_ESCAPE, SDLK_ESCAPE}), Leaves(GSTitleScreen)},
        {"Menu", "Escape or Menu", Clicks({MenuButton}), Leaves(GSTitleScreen)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The stage clear of level 12: a bonus of 7000 paid 100 a frame --------------

constexpr int ClearedScore = 12300, ClearBonus = 7000;

void OpenStageClear() {
    tumbla_test::OpenPack("levels.dat", 12);
    Retries = 3;
    MaxMoves = 4;
    Score = ClearedScore;
    HintUsed = false;
    PreviousGameState = GSGame;
}

std::vector<KeyRow> StageClearRows() {
    // Three frames after the first key or click, the pay-out has begun and
    // is not done.
    auto PaysOut = [](KeysBoxTest&, const Seen& S) {
        ASSERT_GT(S.Scores.size(), static_cast<std::size_t>(InputAt + 3));
        EXPECT_GT(S.Scores[InputAt + 3], ClearedScore);
        EXPECT_LT(S.Scores[InputAt + 3], ClearedScore + ClearBonus);
        EXPECT_EQ(S.Left, GSStageClear);
    };
    std::vector<KeyRow> Rows = {
        {"KeyPays", "Any key or click: pay the bonus", Keys({SDLK_SPACE}), PaysOut},
        {"ClickPays", "Any key or click: pay the bonus", Clicks({Elsewhere}), PaysOut},
        {"SecondPaysAll", "a second: the rest at once", Keys({SDLK_SPACE, SDLK_SPACE}),
         [](KeysBoxTest&, const Seen& S) {
             ASSERT_GT(S.Scores.size(), static_cast<std::size_t>(InputAt + 3));
             EXPECT_EQ(S.Scores[InputAt + 3], ClearedScore + ClearBonus);
             EXPECT_EQ(S.Left, GSStageClear);
         }},
        {"ThirdGoesOn", "a third: go on", Clicks({Elsewhere, Elsewhere, Elsewhere}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Left, GSGame);
             EXPECT_EQ(WorldParts->GetLevel(), 13);
             EXPECT_EQ(Score, ClearedScore + ClearBonus);
         }},
        {"Menu", "Click Menu: back to the title", Clicks({MenuButton}), Leaves(GSTitleScreen)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The end of a pack, game over and the credits ---------------------------------

void OpenPackDone() {
    tumbla_test::OpenPack(Pack, 2);
    Score = 31500;
    PreviousGameState = GSStageClear;
}
void OpenGameOver() {
    tumbla_test::OpenPack("levels.dat", 7);
    Retries = 0;
    Score = 4200;
    PreviousGameState = GSGame;
}
void OpenCredits() {
    PreviousGameState = GSTitleScreen;
}

std::vector<KeyRow> LeaveAnywhereRows() {
    std::vector<KeyRow> Rows = {
        {"Key", "Any key or click: back to the title", Keys({SDLK_SPACE}), Leaves(GSTitleScreen)},
        {"Click", "Any key or click: back to the title", Clicks({Elsewhere}),
         Leaves(GSTitleScreen)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The built-in pack's levels at a glance, 25 cleared: level 26 is framed, on
// the second page ------------------------------------------------------------

void OpenOverview() {
    tumbla_test::SelectPack("levels.dat");
    Progress.Cleared("levels.dat", 25);
    tumbla_test::OpenPack("levels.dat", 1);
    PreviousGameState = GSTitleScreen;
}

std::vector<KeyRow> OverviewRows() {
    std::vector<KeyRow> Rows = {
        {"ClickLevel", "Click a level", Clicks({PadCentre(MUp), OverviewTile(2)}), Plays(3)},
        {"Return", "or Return on the framed one", Keys({SDLK_RETURN}), Plays(26)},
        {"ArrowLeft", "Arrow keys: move the frame", Keys({SDLK_LEFT, SDLK_RETURN}), Plays(25)},
        {"ArrowUp", "Arrow keys: move the frame", Keys({SDLK_UP, SDLK_RETURN}), Plays(22)},
        {"PageUp", "Page Up, Page Down", Keys({SDLK_PAGEUP, SDLK_RETURN}), Plays(1)},
        {"PageDown", "Page Up, Page Down", Keys({SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_RETURN}),
         Plays(21)},
        {"Pads", "or the pads: turn the page",
         [](KeysBoxTest& T, int At) {
             const Point Up = PadCentre(MUp), Down = PadCentre(MDown);
             T.D().Click(At, Up.X, Up.Y);
             T.D().Click(At + 1, Down.X, Down.Y);
             T.D().Key(At + 2, SDLK_RETURN);
         },
         Plays(21)},
        {"Escape", "Escape or Menu", Keys({SDLK_ESCAPE, SDLK_ESCAPE}), Leaves(GSTitleScreen)},
        {"Menu", "Escape or Menu", Clicks({MenuButton}), Leaves(GSTitleScreen)},
    };
    AddCommonRows(Rows);
    return Rows;
}

// The generated levels -----------------------------------------------------------

void OpenGenerated() {
    ResetGenerated();
    PreviousGameState = GSTitleScreen;
}

// A level of Kind made and started on the game screen.
std::function<void(KeysBoxTest&, const Seen&)> Makes(Difficulty Kind) {
    return [Kind](KeysBoxTest&, const Seen& S) {
        EXPECT_EQ(S.Left, GSGame);
        EXPECT_TRUE(GeneratedCode().Kind == Kind);
    };
}

std::vector<KeyRow> GeneratedRows() {
    std::vector<KeyRow> Rows = {
        {"Right", "Left and Right, Up and Down", Keys({SDLK_RIGHT, SDLK_RETURN}),
         Makes(Difficulty::Medium)},
        {"Down", "Left and Right, Up and Down", Keys({SDLK_DOWN, SDLK_RETURN}),
         Makes(Difficulty::Medium)},
        {"Left", "Left and Right, Up and Down", Keys({SDLK_LEFT, SDLK_RETURN}),
         Makes(Difficulty::Expert)},
        {"Up", "Left and Right, Up and Down", Keys({SDLK_UP, SDLK_UP, SDLK_RETURN}),
         Makes(Difficulty::Hard)},
        {"TypedCode", "Letters and digits: a code   Backspace: one back",
         Keys({SDLK_m, SDLK_0, SDLK_0, SDLK_0, SDLK_0, SDLK_4, SDLK_p, SDLK_q, SDLK_BACKSPACE,
               SDLK_n, SDLK_RETURN}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(S.Left, GSGame);
             EXPECT_EQ(FormatLevelCode(GeneratedCode()), "M-0000-4PN");
         }},
        {"Return", "Return: play the code typed, or a new level", Keys({SDLK_RETURN}),
         Makes(Difficulty::Easy)},
        {"Tab", "Tab: keep the last level in generated.dat", Keys({SDLK_TAB}),
         [](KeysBoxTest& T, const Seen& S) {
             EXPECT_EQ(S.Notices.count("Kept in generated.dat"), 1u);
             EXPECT_EQ(std::filesystem::file_size(T.Player() + "levels/generated.dat"), 121u);
         },
         // A level made and played first; the screen opens again after it.
         [](KeysBoxTest& T) {
             OpenGenerated();
             GameState = GSGenerated;
             T.D().Key(T.D().FramesDone() + BoxAsked, SDLK_RETURN);
             T.Play(Generated);
             ASSERT_EQ(GameState, GSGame);
             EndGeneratedRun(GeneratedEnd::Left);
         }},
        {"Escape", "Escape: back to the title", Keys({SDLK_ESCAPE, SDLK_ESCAPE}),
         Leaves(GSTitleScreen)},
        {"MinusInACode", "not - in a code", Keys({SDLK_m, SDLK_MINUS}),
         [](KeysBoxTest&, const Seen& S) {
             EXPECT_EQ(Volume, S.VolumeBefore);
             EXPECT_EQ(S.Left, GSGenerated);
         }},
    };
    AddCommonRows(Rows);
    return Rows;
}

const std::vector<ScreenSpec>& Screens() {
    static const std::vector<ScreenSpec> All = {
        {"Title", GSTitleScreen, TitleScreen, screenkeys::Title, OpenTitle, TitleRows()},
        {"Game", GSGame, Game, screenkeys::Game, OpenGame, GameRows()},
        {"Editor", GSLevelEditor, LevelEditor, screenkeys::Editor, OpenEditor, EditorRows()},
        {"StageClear", GSStageClear, StageClear, screenkeys::StageClear, OpenStageClear,
         StageClearRows()},
        {"PackDone", GSLevelpackDone, LevelpackDone, screenkeys::LeaveAnywhere, OpenPackDone,
         LeaveAnywhereRows()},
        {"GameOver", GSGameOver, GameOver, screenkeys::LeaveAnywhere, OpenGameOver,
         LeaveAnywhereRows()},
        {"Credits", GSCredits, Credits, screenkeys::LeaveAnywhere, OpenCredits,
         LeaveAnywhereRows()},
        {"Overview", GSStageSelect, LevelOverview, screenkeys::Overview, OpenOverview,
         OverviewRows()},
        {"Generated", GSGenerated, Generated, screenkeys::Generated, OpenGenerated,
         GeneratedRows()},
    };
    return All;
}

std::vector<KeyCase> AllKeyCases() {
    std::vector<KeyCase> Cases;
    for (const ScreenSpec& Spec : Screens())
        for (const KeyRow& Row : Spec.Rows) Cases.push_back({&Spec, &Row});
    return Cases;
}

class ScreenKeyTest : public KeysBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// The key of the row, pressed (or clicked) while the box shows, does what
// the box's line says.
TEST_P(ScreenKeyTest, DoesWhatTheBoxSays) {
    const KeyCase& C = GetParam();
    ASSERT_NE(std::string(C.Spec->Lines).find(C.Row->Named), std::string::npos)
        << "the box names no \"" << C.Row->Named << "\"";
    Start();
    if (HasFatalFailure()) return;
    if (C.Row->Before) C.Row->Before(*this);
    if (HasFatalFailure()) return;
    const Seen S = Run(
        *C.Spec, [&](int Base) { C.Row->Input(*this, Base + InputAt); }, C.Row->Before != nullptr);
    ASSERT_GT(S.Shown.size(), static_cast<std::size_t>(InputAt));
    EXPECT_TRUE(S.Shown[InputAt - 1]) << "the box showed before the input";
    C.Row->Check(*this, S);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKeyTest, ::testing::ValuesIn(AllKeyCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& Info) {
                             return std::string(Info.param.Spec->Name) + "_" + Info.param.Row->Id;
                         });

class ScreenBoxTest : public KeysBoxTest, public ::testing::WithParamInterface<ScreenSpec> {};

void PrintTo(const ScreenSpec& S, std::ostream* Out) {
    *Out << S.Name;
}

// Every line of the box is named by one of the screen's rows: no key is
// told of that the table does not try.
TEST_P(ScreenBoxTest, EveryLineOfTheBoxIsTried) {
    const ScreenSpec& Spec = GetParam();
    std::istringstream Lines(Spec.Lines);
    std::string Line;
    while (std::getline(Lines, Line)) {
        bool Named = false;
        for (const KeyRow& Row : Spec.Rows) Named = Named || Line.find(Row.Named) != Line.npos;
        EXPECT_TRUE(Named) << "no row tries \"" << Line << "\"";
    }
}

// F1 shows the box on the still screen, F1 hides it, '?' (as typed: shifted
// '/') shows it, Escape hides it and does nothing else (it neither leaves
// the screen nor counts as the stage clear's "any key"), and the '?' key
// shows it again; each for as long as the screen stays still.
TEST_P(ScreenBoxTest, ShowsAndHidesOnAStillScreen) {
    const ScreenSpec& Spec = GetParam();
    Start();
    if (HasFatalFailure()) return;
    SDL_Event Question = {};
    Question.type = SDL_KEYDOWN;
    Question.key.keysym.sym = SDLK_SLASH;
    Question.key.keysym.mod = KMOD_LSHIFT;
    SDL_Event QuestionKey = Question;
    QuestionKey.key.keysym.sym = SDLK_QUESTION;
    QuestionKey.key.keysym.mod = KMOD_NONE;
    const Seen S = Run(Spec, [&](int Base) {
        D().Key(Base + BoxAsked + 10, SDLK_F1);
        D().Push(Base + BoxAsked + 20, Question);
        D().Key(Base + BoxAsked + 30, SDLK_ESCAPE);
        D().Push(Base + BoxAsked + 40, QuestionKey);
    });
    ASSERT_EQ(S.Shown.size(), static_cast<std::size_t>(Frames));
    EXPECT_EQ(S.Left, Spec.State) << "none of these keys leaves the screen";
    EXPECT_EQ(S.Scores.back(), S.Scores.front()) << "none of them pays a bonus out";
    const struct {
        int From, To;
        bool Shown;
    } Spans[] = {{2, BoxAsked - 1, false},
                 {BoxAsked + 1, BoxAsked + 9, true},
                 {BoxAsked + 11, BoxAsked + 19, false},
                 {BoxAsked + 21, BoxAsked + 29, true},
                 {BoxAsked + 31, BoxAsked + 39, false},
                 {BoxAsked + 41, Frames - 1, true}};
    for (const auto& Span : Spans)
        for (int F = Span.From; F <= Span.To; F++)
            EXPECT_EQ(S.Shown[F], Span.Shown) << Spec.Name << ", frame " << F;
}

// A box left showing is hidden when its screen opens again.
TEST_P(ScreenBoxTest, IsHiddenWhenTheScreenOpensAgain) {
    const ScreenSpec& Spec = GetParam();
    Start();
    if (HasFatalFailure()) return;
    const Seen First = Run(Spec, [](int) {});
    ASSERT_TRUE(First.Shown.back()) << "the box showed when the screen was left";
    Spec.Open();
    GameState = Spec.State;
    std::vector<bool> Shown;
    D().EveryFrame([&](int) { Shown.push_back(BoxShown()); });
    RunScreen(Spec.Screen, BoxAsked + 10);
    D().EveryFrame(nullptr);
    // The opening wipe starts from the picture left on the screen; what it
    // opens onto has no box.
    ASSERT_EQ(Shown.size(), static_cast<std::size_t>(BoxAsked + 10));
    for (std::size_t F = BoxAsked - 2; F < Shown.size(); F++)
        EXPECT_FALSE(Shown[F]) << Spec.Name << ", frame " << F << " of the second opening";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenBoxTest, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<ScreenSpec>& Info) {
                             return std::string(Info.param.Name);
                         });

}  // namespace
