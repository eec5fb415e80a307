// Golden frames of Tumbla's screens. Each row of the table brings one screen
// into one state through the real screen function and the frame driver, and
// the frame SDLScreen holds at the chosen frame is compared pixel for pixel
// with its reviewed picture in tests/golden/tumbla (scripts/golden.sh
// --update writes them anew). The wipes draw random rectangles: every frame
// is taken after the screen's wipe has finished, so no pixel depends on the
// clock-seeded random numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "globals.h"
#include "golden.h"
#include "harness.h"
#include "hint.h"
#include "overview.h"
#include "par.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "screens.h"
#include "skins.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// The opening wipes take at most ten steps; frame 10 is the first drawn
// without them.
constexpr int AfterWipe = 12;

// The pack of the game and editor frames. Level 1 has a walled room (floor
// under the cells walls close in on all four sides) with every kind of part,
// and a corridor below it; a tilt right brings the two 1s of the top row
// together while nothing else touches. Level 2 is the last of the pack.
const char TestPack[] = "my_levels1.dat";
std::string TestPackData() {
    const std::string Room = LevelRecord(9, {
                                                "##########",
                                                "#1....1..#",
                                                "#........#",
                                                "#.2...4..#",
                                                "#........#",
                                                "#3.....2.#",
                                                "####..####",
                                                "",
                                                "..3.......",
                                                "",
                                                "#.#.#.#.#.",
                                                "....2.....",
                                            });
    return Room + LevelRecord(3, {"", "", "", "", "", "....2.....", "....2....."});
}

// A pack name too long for the title's pack line and the editor's.
const char LongPack[] = "a_pack_name_far_too_long_for_its_box.dat";

// A tilt down brings the left 2s and the 1s together; the third 2 is left
// alone when the pairs have vanished, in frame LoneLost.
std::string LoneLevel() {
    return LevelRecord(5, {"2........1", "", "", "", "", "", "", "", "", "", "", "2.2......1"});
}
constexpr int LoneLost = 107;

// One tilt down spends the budget of one: both 1s in the bottom row, apart,
// in frame OutOfTiltsLost.
std::string OutOfTiltsLevel() {
    return LevelRecord(1, {"1.........", "", "", "", "", "", "", "", "", "", "", "........1."});
}
constexpr int OutOfTiltsLost = 80;

// Where the editor's controls are (inside their regions).
constexpr int GridButtonX = 60, GridButtonY = 440;
constexpr int PaletteY = 250;
int PaletteTileX(int Tile) {
    return 33 + 40 * Tile + 20;
}

class GoldenFrameTest;

struct FrameCase {
    const char* Name;  // also the picture's file name
    const char* Skin;  // "" the default skin
    // Changes to the program folder before start-up (may be null).
    void (*Content)(GoldenFrameTest& T);
    // Sets the game up as the screens before would leave it and schedules
    // the input, in frames counted from the start of Screen.
    void (*Reach)(GoldenFrameTest& T);
    void (*Screen)();
    GameStates State;
    int Frame;  // the frame of Screen whose end is captured
    // Run at the capture, just before it (may be null).
    void (*AtCapture)();
};

void PrintTo(const FrameCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class GoldenFrameTest : public tumbla_test::TumblaEnvTest,
                        public ::testing::WithParamInterface<FrameCase> {
public:
    void Key(int Frame, SDLKey K) { Driver().Key(Frame, K); }
    void Click(int Frame, int X, int Y) { Driver().Click(Frame, X, Y); }
    const std::string& Folder() const { return Program(); }

    // A game of the test pack's level as the title screen starts it.
    void PlayTestLevel(int Level) {
        tumbla_test::OpenPack(TestPack, Level);
        Retries = 5;
        Score = 0;
        PreviousGameState = GSTitleScreen;
    }
    // The editor on the test pack, as the title screen opens it.
    void EditTestPack() { Edit(TestPack); }
    void Edit(const char* Pack) {
        Select(Pack);
        tumbla_test::OpenPack(InstalledLevelPacks[SelectedLevelPack], 1);
        PreviousGameState = GSTitleScreen;
    }
    void Select(const char* Pack) { tumbla_test::SelectPack(Pack); }
    void Install(const char* Pack, const std::string& Data) {
        tumbla_test::InstallPack(Program(), Pack, Data);
    }
    // A game of the pack's level 1 as the title screen starts it.
    void Play(const char* Pack) {
        Select(Pack);
        tumbla_test::OpenPack(Pack, 1);
        Retries = 5;
        Score = 0;
        PreviousGameState = GSTitleScreen;
    }
    // The built-in pack's levels at a glance, as the title opens them, with
    // every level's fewest tilts worked out before.
    void Overview() {
        Select("levels.dat");
        Progress.Cleared("levels.dat", 11);
        Progress.Scored("levels.dat", 23400);
        Progress.Won("levels.dat", 1, 3);
        Progress.Won("levels.dat", 2, 5);
        Progress.Won("levels.dat", 5, 9);
        tumbla_test::OpenPack("levels.dat", 1);
        BeginFewestTilts("levels.dat");
        // The slices the overview's frames would run, up to a limit.
        for (int Slice = 0; Slice < 20000 && !StepFewestTilts(); Slice++) {
        }
        ASSERT_TRUE(StepFewestTilts()) << "the fewest tilts took too many slices";
        PreviousGameState = GSTitleScreen;
    }
    // The figures a cleared level leaves for the result screens.
    static void Cleared(const char* Pack, int Level, int RetriesLeft, int MovesLeft, int Points) {
        tumbla_test::OpenPack(Pack, Level);
        Retries = RetriesLeft;
        MaxMoves = MovesLeft;
        Score = Points;
        HintUsed = false;  // a level won without a hint, unless a case says so
        PreviousGameState = GSGame;
    }
    // The same for a level won in play, Over tilts past its fewest: the
    // fewest are searched out first, as the game does while it is played.
    static void ClearedInPlay(const char* Pack, int Level, int RetriesLeft, int Over, int Points) {
        Cleared(Pack, Level, RetriesLeft, 0, Points);
        StartPar(Pack, Level, CellBytesOf(*WorldParts), WorldParts->LevelMoves);
        for (int Slice = 0; Slice < 1000 && ParFewest(Pack, Level) < 0; Slice++) ParSlice();
        ASSERT_GT(ParFewest(Pack, Level), 0);
        MaxMoves = WorldParts->LevelMoves - ParFewest(Pack, Level) - Over;
    }
};

// The generated levels as the title's g opens them: Right to medium, and
// the start of a code typed.
void TypeGeneratedCode(GoldenFrameTest& T) {
    PreviousGameState = GSTitleScreen;
    T.Key(1, SDLK_RIGHT);
    const SDLKey Typed[] = {SDLK_h, SDLK_0, SDLK_4, SDLK_k, SDLK_9, SDLK_t};
    for (int At = 0; At < 6; At++) T.Key(2 + At, Typed[At]);
}

// A held loss, a lone block or out of tilts, with show the loss switched on.
void HoldLoss(GoldenFrameTest& T) {
    T.Play("lone.dat");
    ShowLoss = true;
    T.Key(11, SDLK_DOWN);
}
void InstallLone(GoldenFrameTest& T) {
    T.Install("lone.dat", LoneLevel());
}
void HoldOutOfTilts(GoldenFrameTest& T) {
    T.Play("out.dat");
    ShowLoss = true;
    T.Key(11, SDLK_DOWN);
}
void InstallOutOfTilts(GoldenFrameTest& T) {
    T.Install("out.dat", OutOfTiltsLevel());
}
void CheckTestLevel(GoldenFrameTest& T) {
    T.EditTestPack();
    T.Key(AfterWipe, SDLK_c);
}

// The keys box of a screen, asked for once the screen's wipe is done; the
// frame is taken two frames on.
constexpr int KeysShown = AfterWipe + 2;
void AskForKeys(GoldenFrameTest& T) {
    T.Key(AfterWipe, SDLK_F1);
}
void EditorKeys(GoldenFrameTest& T) {
    T.EditTestPack();
    AskForKeys(T);
}
void StageClearKeys(GoldenFrameTest& T) {
    GoldenFrameTest::Cleared("levels.dat", 12, 3, 4, 12300);
    AskForKeys(T);
}
void GameOverKeys(GoldenFrameTest& T) {
    GoldenFrameTest::Cleared("levels.dat", 7, 0, 0, 4200);
    AskForKeys(T);
}
void OverviewKeys(GoldenFrameTest& T) {
    T.Overview();
    AskForKeys(T);
}
void GeneratedKeys(GoldenFrameTest& T) {
    TypeGeneratedCode(T);
    AskForKeys(T);
}

const FrameCase Cases[] = {
    // Title and credits. The test pack is second in the list.
    {"title", "", nullptr, [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen, AfterWipe, nullptr},
    {"title_next_pack", "", nullptr,
     [](GoldenFrameTest& T) { T.Click(AfterWipe, 300, 250); },  // the pack line
     TitleScreen, GSTitleScreen, AfterWipe + 1, nullptr},
    {"credits", "", nullptr, [](GoldenFrameTest&) {}, Credits, GSCredits, AfterWipe, nullptr},
    // The game screen at rest, mid-tilt (the right pad lit, the blocks 24
    // pixels on) and with the two 1s blinking: the last block comes to rest
    // in frame 45 after seven cells, the 1s are marked in frame 46 and show
    // their blink picture in frames 49-52.
    {"game_at_rest", "", nullptr, [](GoldenFrameTest& T) { T.PlayTestLevel(1); }, Game, GSGame,
     AfterWipe, nullptr},
    {"game_mid_tilt", "", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(11, SDLK_RIGHT);
     },
     Game, GSGame, 13, nullptr},
    {"game_blinking", "", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(11, SDLK_RIGHT);
     },
     Game, GSGame, 50, nullptr},
    // Stage clear of level 12 with 3 retries and 4 tilts left: before the
    // pay-out and 20 frames into it (100 points a frame).
    {"stage_clear", "", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::Cleared("levels.dat", 12, 3, 4, 12300); }, StageClear,
     GSStageClear, AfterWipe, nullptr},
    {"stage_clear_paying", "", nullptr,
     [](GoldenFrameTest& T) {
         GoldenFrameTest::Cleared("levels.dat", 12, 3, 4, 12300);
         T.Key(AfterWipe, SDLK_SPACE);
     },
     StageClear, GSStageClear, AfterWipe + 20, nullptr},
    // A level won in play: its tilts beside the fewest, matched (the mark)
    // in every skin and two over.
    {"stage_clear_par", "", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::ClearedInPlay("levels.dat", 12, 3, 0, 12300); },
     StageClear, GSStageClear, AfterWipe, nullptr},
    {"stage_clear_over_par", "", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::ClearedInPlay("levels.dat", 12, 3, 2, 12300); },
     StageClear, GSStageClear, AfterWipe, nullptr},
    {"candy_stage_clear_par", "candy", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::ClearedInPlay("levels.dat", 12, 3, 0, 12300); },
     StageClear, GSStageClear, AfterWipe, nullptr},
    {"night_stage_clear_par", "night", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::ClearedInPlay("levels.dat", 12, 3, 0, 12300); },
     StageClear, GSStageClear, AfterWipe, nullptr},
    {"levelpack_done", "", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::Cleared(TestPack, 2, 2, 1, 31500); }, LevelpackDone,
     GSLevelpackDone, AfterWipe, nullptr},
    {"game_over", "", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::Cleared("levels.dat", 7, 0, 0, 4200); }, GameOver,
     GSGameOver, AfterWipe, nullptr},
    // The editor: the grid over the field (its first look), the white
    // backdrop, no grid, and the stone chosen in the palette.
    {"editor_grid1", "", nullptr, [](GoldenFrameTest& T) { T.EditTestPack(); }, LevelEditor,
     GSLevelEditor, AfterWipe, nullptr},
    {"editor_grid2", "", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, GridButtonX, GridButtonY);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    {"editor_grid0", "", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, GridButtonX, GridButtonY);
         T.Click(AfterWipe + 1, GridButtonX, GridButtonY);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 2, nullptr},
    {"editor_palette_stone", "", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, PaletteTileX(3), PaletteY);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    // What the player at home meets: the start level on the title (level 11
    // cleared), Play refused on an empty pack, a long pack name cut, a lost
    // attempt's reason, a hint's pad and a hint that finds no win, the
    // editor's question before Del Pack and the bonus of a level won after a
    // hint.
    {"title_start_level", "", nullptr, [](GoldenFrameTest&) { Progress.Cleared("levels.dat", 11); },
     TitleScreen, GSTitleScreen, AfterWipe, nullptr},
    {"title_empty_pack", "", [](GoldenFrameTest& T) { T.Install("empty.dat", ""); },
     [](GoldenFrameTest& T) {
         T.Select("empty.dat");
         T.Click(AfterWipe, 300, 150);
     },
     TitleScreen, GSTitleScreen, AfterWipe + 1, nullptr},
    // A pack not read whole: Play refused with the reason (in the small
    // font, too wide for the big one), and the reason in the editor's panel
    // over the levels that were read.
    {"title_pack_not_read", "",
     [](GoldenFrameTest& T) { T.Install("huge.dat", std::string(24321, '\0')); },
     [](GoldenFrameTest& T) {
         T.Select("huge.dat");
         T.Click(AfterWipe, 300, 150);
     },
     TitleScreen, GSTitleScreen, AfterWipe + 1, nullptr},
    {"editor_pack_not_read", "",
     [](GoldenFrameTest& T) { T.Install("stray.dat", TestPackData() + std::string(60, '\0')); },
     [](GoldenFrameTest& T) { T.Edit("stray.dat"); }, LevelEditor, GSLevelEditor, AfterWipe,
     nullptr},
    {"title_long_pack_name", "", [](GoldenFrameTest& T) { T.Install(LongPack, TestPackData()); },
     [](GoldenFrameTest& T) { T.Select(LongPack); }, TitleScreen, GSTitleScreen, AfterWipe,
     nullptr},
    {"game_lone_block", "", [](GoldenFrameTest& T) { T.Install("lone.dat", LoneLevel()); },
     [](GoldenFrameTest& T) {
         T.Play("lone.dat");
         T.Key(11, SDLK_DOWN);
     },
     Game, GSGame, LoneLost + 2, nullptr},
    {"game_hint", "", [](GoldenFrameTest& T) { T.Install("hint.dat", LevelRecord(3, {"1.1"})); },
     [](GoldenFrameTest& T) {
         T.Play("hint.dat");
         T.Key(11, SDLK_h);
     },
     Game, GSGame, 12, nullptr},
    // The test level cannot be won: the hint says so.
    {"game_no_win_left", "", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(11, SDLK_h);
     },
     Game, GSGame, 12, nullptr},
    {"editor_del_pack_asks", "", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, 200, 410);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    // The check of the test level: it cannot be won.
    {"editor_check", "", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Key(AfterWipe, SDLK_c);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    {"editor_long_pack_name", "", [](GoldenFrameTest& T) { T.Install(LongPack, TestPackData()); },
     [](GoldenFrameTest& T) { T.Edit(LongPack); }, LevelEditor, GSLevelEditor, AfterWipe, nullptr},
    {"stage_clear_after_hint", "", nullptr,
     [](GoldenFrameTest&) {
         GoldenFrameTest::Cleared("levels.dat", 12, 3, 4, 12300);
         HintUsed = true;
     },
     StageClear, GSStageClear, AfterWipe, nullptr},
    {"night_title_start_level", "night", nullptr,
     [](GoldenFrameTest&) { Progress.Cleared("levels.dat", 11); }, TitleScreen, GSTitleScreen,
     AfterWipe, nullptr},
    {"candy_game_lone_block", "candy",
     [](GoldenFrameTest& T) { T.Install("lone.dat", LoneLevel()); },
     [](GoldenFrameTest& T) {
         T.Play("lone.dat");
         T.Key(11, SDLK_DOWN);
     },
     Game, GSGame, LoneLost + 2, nullptr},
    {"night_editor_del_pack_asks", "night", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, 200, 410);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    // The skin banner over the finished title frame. The banner is flipped
    // and then drawn over by the next frame, so it is caught by the call the
    // skin key makes, at the end of a frame. With one skin left installed
    // its name is known.
    {"skin_banner", "",
     [](GoldenFrameTest& T) { std::filesystem::remove_all(T.Folder() + "skins/candy"); },
     [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen, AfterWipe, NextSkin},
    // The levels at a glance of the built-in pack, eleven levels cleared,
    // three with the player's best tilts: its first page, a locked level
    // refused, the next page with the chosen level moved; and in the other
    // skins.
    {"overview", "", nullptr, [](GoldenFrameTest& T) { T.Overview(); }, LevelOverview,
     GSStageSelect, AfterWipe, nullptr},
    {"overview_locked", "", nullptr,
     [](GoldenFrameTest& T) {
         T.Overview();
         T.Click(AfterWipe, 550, 340);  // level 15
     },
     LevelOverview, GSStageSelect, AfterWipe + 1, nullptr},
    {"overview_next_page", "", nullptr,
     [](GoldenFrameTest& T) {
         T.Overview();
         T.Key(AfterWipe, SDLK_PAGEDOWN);
         T.Key(AfterWipe + 1, SDLK_RIGHT);
     },
     LevelOverview, GSStageSelect, AfterWipe + 2, nullptr},
    {"night_overview", "night", nullptr, [](GoldenFrameTest& T) { T.Overview(); }, LevelOverview,
     GSStageSelect, AfterWipe, nullptr},
    {"candy_overview", "candy", nullptr, [](GoldenFrameTest& T) { T.Overview(); }, LevelOverview,
     GSStageSelect, AfterWipe, nullptr},
    // The other skins.
    {"night_title", "night", nullptr, [](GoldenFrameTest&) {}, TitleScreen, GSTitleScreen,
     AfterWipe, nullptr},
    {"night_game_mid_tilt", "night", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(11, SDLK_RIGHT);
     },
     Game, GSGame, 13, nullptr},
    {"night_editor_grid1", "night", nullptr, [](GoldenFrameTest& T) { T.EditTestPack(); },
     LevelEditor, GSLevelEditor, AfterWipe, nullptr},
    {"candy_game_at_rest", "candy", nullptr, [](GoldenFrameTest& T) { T.PlayTestLevel(1); }, Game,
     GSGame, AfterWipe, nullptr},
    {"candy_stage_clear", "candy", nullptr,
     [](GoldenFrameTest&) { GoldenFrameTest::Cleared("levels.dat", 12, 3, 4, 12300); }, StageClear,
     GSStageClear, AfterWipe, nullptr},
    // The game's keys box over a board at rest, with the comforts' states
    // (tilt ahead switched on by its key), in each skin; and a held loss
    // with its lone block ringed.
    {"game_keys", "", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(AfterWipe, SDLK_F1);
         T.Key(AfterWipe + 1, SDLK_1);
     },
     Game, GSGame, AfterWipe + 3, nullptr},
    {"night_game_keys", "night", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(AfterWipe, SDLK_F1);
     },
     Game, GSGame, AfterWipe + 3, nullptr},
    {"candy_game_keys", "candy", nullptr,
     [](GoldenFrameTest& T) {
         T.PlayTestLevel(1);
         T.Key(AfterWipe, SDLK_F1);
     },
     Game, GSGame, AfterWipe + 3, nullptr},
    {"game_loss_held", "", [](GoldenFrameTest& T) { T.Install("lone.dat", LoneLevel()); },
     [](GoldenFrameTest& T) {
         T.Play("lone.dat");
         ShowLoss = true;
         T.Key(11, SDLK_DOWN);
     },
     Game, GSGame, LoneLost + 10, nullptr},
    {"title_keys", "", nullptr, [](GoldenFrameTest& T) { T.Key(AfterWipe, SDLK_F1); }, TitleScreen,
     GSTitleScreen, AfterWipe + 2, nullptr},
    {"night_title_keys", "night", nullptr, AskForKeys, TitleScreen, GSTitleScreen, KeysShown,
     nullptr},
    {"candy_title_keys", "candy", nullptr, AskForKeys, TitleScreen, GSTitleScreen, KeysShown,
     nullptr},
    // The keys box of every other screen, over the screen as its golden
    // frames above show it, in each skin (the credits and the end of a pack
    // share game over's box).
    {"editor_keys", "", nullptr, EditorKeys, LevelEditor, GSLevelEditor, KeysShown, nullptr},
    {"night_editor_keys", "night", nullptr, EditorKeys, LevelEditor, GSLevelEditor, KeysShown,
     nullptr},
    {"candy_editor_keys", "candy", nullptr, EditorKeys, LevelEditor, GSLevelEditor, KeysShown,
     nullptr},
    {"stage_clear_keys", "", nullptr, StageClearKeys, StageClear, GSStageClear, KeysShown, nullptr},
    {"night_stage_clear_keys", "night", nullptr, StageClearKeys, StageClear, GSStageClear,
     KeysShown, nullptr},
    {"candy_stage_clear_keys", "candy", nullptr, StageClearKeys, StageClear, GSStageClear,
     KeysShown, nullptr},
    {"game_over_keys", "", nullptr, GameOverKeys, GameOver, GSGameOver, KeysShown, nullptr},
    {"night_game_over_keys", "night", nullptr, GameOverKeys, GameOver, GSGameOver, KeysShown,
     nullptr},
    {"candy_game_over_keys", "candy", nullptr, GameOverKeys, GameOver, GSGameOver, KeysShown,
     nullptr},
    {"levelpack_done_keys", "", nullptr,
     [](GoldenFrameTest& T) {
         GoldenFrameTest::Cleared(TestPack, 2, 2, 1, 31500);
         AskForKeys(T);
     },
     LevelpackDone, GSLevelpackDone, KeysShown, nullptr},
    {"credits_keys", "", nullptr, AskForKeys, Credits, GSCredits, KeysShown, nullptr},
    {"overview_keys", "", nullptr, OverviewKeys, LevelOverview, GSStageSelect, KeysShown, nullptr},
    {"night_overview_keys", "night", nullptr, OverviewKeys, LevelOverview, GSStageSelect,
     KeysShown, nullptr},
    {"candy_overview_keys", "candy", nullptr, OverviewKeys, LevelOverview, GSStageSelect,
     KeysShown, nullptr},
    {"generated_keys", "", nullptr, GeneratedKeys, Generated, GSGenerated, KeysShown, nullptr},
    {"night_generated_keys", "night", nullptr, GeneratedKeys, Generated, GSGenerated, KeysShown,
     nullptr},
    {"candy_generated_keys", "candy", nullptr, GeneratedKeys, Generated, GSGenerated, KeysShown,
     nullptr},
    // The texts of a held loss and of the editor's check and question in
    // the other skins.
    {"night_game_loss_held", "night", InstallLone, HoldLoss, Game, GSGame, LoneLost + 10, nullptr},
    {"candy_game_loss_held", "candy", InstallLone, HoldLoss, Game, GSGame, LoneLost + 10, nullptr},
    {"game_out_of_tilts_held", "", InstallOutOfTilts, HoldOutOfTilts, Game, GSGame,
     OutOfTiltsLost + 10, nullptr},
    {"night_game_out_of_tilts_held", "night", InstallOutOfTilts, HoldOutOfTilts, Game, GSGame,
     OutOfTiltsLost + 10, nullptr},
    {"candy_game_out_of_tilts_held", "candy", InstallOutOfTilts, HoldOutOfTilts, Game, GSGame,
     OutOfTiltsLost + 10, nullptr},
    {"night_editor_check", "night", nullptr, CheckTestLevel, LevelEditor, GSLevelEditor,
     AfterWipe + 1, nullptr},
    {"candy_editor_check", "candy", nullptr, CheckTestLevel, LevelEditor, GSLevelEditor,
     AfterWipe + 1, nullptr},
    {"candy_editor_del_pack_asks", "candy", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, 200, 410);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    {"candy_editor_palette_wall", "candy", nullptr,
     [](GoldenFrameTest& T) {
         T.EditTestPack();
         T.Click(AfterWipe, PaletteTileX(4), PaletteY);
     },
     LevelEditor, GSLevelEditor, AfterWipe + 1, nullptr},
    // The generated levels: medium chosen and a code begun; the frame that
    // shows "Making a level..." before the level is made.
    {"generated", "", nullptr, TypeGeneratedCode, Generated, GSGenerated, AfterWipe, nullptr},
    {"night_generated", "night", nullptr, TypeGeneratedCode, Generated, GSGenerated, AfterWipe,
     nullptr},
    {"candy_generated", "candy", nullptr, TypeGeneratedCode, Generated, GSGenerated, AfterWipe,
     nullptr},
    {"generated_making", "", nullptr,
     [](GoldenFrameTest& T) {
         PreviousGameState = GSTitleScreen;
         T.Key(AfterWipe, SDLK_RETURN);
     },
     Generated, GSGenerated, AfterWipe, nullptr},
};

TEST_P(GoldenFrameTest, MatchesItsReviewedPicture) {
    const FrameCase& C = GetParam();
    // The built-in pack and the test pack, and no other: the pack line steps
    // to the test pack. The test pack is the player's, as the editor makes
    // it (the editor deletes no pack that came with the game).
    tumbla_test::KeepOnlyPacks(Program(), {"levels.dat"});
    tumbla_test::InstallPack(PlayerFolder(), TestPack, TestPackData());
    if (C.Skin[0] != '\0') WriteSettings(std::string("Volume=128\nSkin=") + C.Skin + "\n");
    if (C.Content != nullptr) C.Content(*this);
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_STREQ(SkinName, C.Skin) << "the skin of the settings is installed";

    C.Reach(*this);
    if (HasFatalFailure()) return;
    GameState = C.State;
    harness::RgbImage Shot;
    bool Captured = false;
    const int Start = Driver().FramesDone();
    Driver().EveryFrame([&](int Frame) {
        if (Captured || Frame - Start != C.Frame) return;
        if (C.AtCapture != nullptr) C.AtCapture();
        Shot = harness::CaptureRgb(SDLScreen);
        Captured = true;
        GameState = GSQuit;
    });
    RunScreen(C.Screen, C.Frame + 5);
    ASSERT_TRUE(Captured) << C.Name << ": the screen left before frame " << C.Frame;
    EXPECT_TRUE(harness::MatchesGolden(C.Name, Shot, {GOLDEN_DIR, GOLDEN_OUTPUT_DIR}));
}

INSTANTIATE_TEST_SUITE_P(Tumbla, GoldenFrameTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<FrameCase>& Info) {
                             return std::string(Info.param.Name);
                         });

}  // namespace
