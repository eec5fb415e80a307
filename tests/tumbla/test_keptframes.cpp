// Kept pictures and text lines never show a stale screen: after a change in
// what a screen shows (its text, the text colour, the skin, the level's
// walls, the lit pad, the start level, a line that says why or what
// happened, a pack name cut to fit), the next frames look exactly as a frame
// drawn with nothing kept; so too once such a line or a hint's light is over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "boardview.h"
#include "drawcache.h"
#include "globals.h"
#include "harness.h"
#include "overview.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "skins.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// Two levels whose walls close in different cells, so the floor lies apart;
// pairs of blocks that do not touch, so the board rests and can be won.
const std::string TwoLevels =
    LevelRecord(7, {"1.1.......", ".#####....", ".#2.2#....", ".#...#....", ".#####....", "", "",
                    "", "", "", "", ".......3.3"}) +
    LevelRecord(9, {"1.1.......", "", "", "", "", "", "....######", "....#....#", "....#2.2.#",
                    "....######", "", ".......3.3"});

const std::string NeverWon = tumbla_test::NeverWonLevel();
// Listed after kept.dat, and too long for the title's pack line and the
// editor's pack box.
const std::string LongName = "kept_" + std::string(40, 'W') + ".dat";

constexpr int ChangeAt = 40;  // every opening wipe is over by then
constexpr int LookAt = ChangeAt + 3;

// The slices of search the overview's frames would run, up to a limit,
// until every level's fewest tilts are known.
void FewestKnown() {
    for (int Slice = 0; Slice < 1000 && !StepFewestTilts(); Slice++) {
    }
    ASSERT_TRUE(StepFewestTilts());
}

struct Case {
    const char* Name;
    void (*Screen)();
    GameStates State;
    std::function<void()> Change;
    // Run ten frames before the change (the opening wipe is over: the
    // game's keys and the editor's clicks wait for it).
    std::function<void()> Begin = nullptr;
    const char* Pack = "kept.dat";
};

class KeptFramesTest : public tumbla_test::TumblaTest {
protected:
    // Input for the frame after the one running now.
    void Click(int X, int Y) { Driver().Click(Now + 1, X, Y); }
    void Key(SDLKey Sym) { Driver().Key(Now + 1, Sym); }
    int Now = 0;
    SDL_Surface* Copy() { return SDL_ConvertSurface(SDLScreen, SDLScreen->format, SDL_SWSURFACE); }
    static bool Same(SDL_Surface* A, SDL_Surface* B) {
        const harness::PixelReader RA(A), RB(B);
        for (int Y = 0; Y < A->h; Y++)
            for (int X = 0; X < A->w; X++)
                if (RA.At(X, Y) != RB.At(X, Y)) return false;
        return true;
    }
};

TEST_F(KeptFramesTest, AChangedScreenLooksAsIfDrawnWithNothingKept) {
    const Case Cases[] = {
        {"title: text colour", TitleScreen, GSTitleScreen,
         [] {
             TextColor = SDL_Color{0, 250, 0, 0};
         }},
        {"title: next skin", TitleScreen, GSTitleScreen, [] { NextSkin(); }},
        // Only the pictures change, the text colour stays.
        {"title: next skin, same colour", TitleScreen, GSTitleScreen,
         [this] {
             const std::string Skin = Program() + "skins/" + InstalledSkins[0] + "/color.txt";
             std::filesystem::copy_file(Program() + "graphics/color.txt", Skin,
                                        std::filesystem::copy_options::overwrite_existing);
             NextSkin();
         }},
        {"credits: next skin", Credits, GSCredits, [] { NextSkin(); }},
        {"game: tilts left", Game, GSGame, [] { MaxMoves = 3; }},
        {"game: score", Game, GSGame, [] { Score = 12345; }},
        {"game: another level", Game, GSGame, [] { WorldParts->SetLevel(2); }},
        // The same texts, one wall less: only the floor changes.
        {"game: a wall taken away", Game, GSGame, [] { WorldParts->Remove(1, 1); }},
        {"game: next skin", Game, GSGame, [] { NextSkin(); }},
        {"editor: grid", LevelEditor, GSLevelEditor, [] { Grid = 2; }},
        {"editor: another level", LevelEditor, GSLevelEditor, [] { WorldParts->SetLevel(2); }},
        {"editor: a wall taken away", LevelEditor, GSLevelEditor, [] { WorldParts->Remove(1, 1); }},
        {"editor: budget", LevelEditor, GSLevelEditor, [] { WorldParts->LevelMoves = 42; }},
        {"game over: lit pad", GameOver, GSGameOver, [] { Movement = MUp; }},
        {"game over: retries", GameOver, GSGameOver, [] { Retries = 3; }},
        {"level pack done: next skin", LevelpackDone, GSLevelpackDone, [] { NextSkin(); }},
        // The title's start level, its refusal of an empty pack and the pack
        // line's fitted name.
        {"title: start level", TitleScreen, GSTitleScreen, [this] { Click(580, 250); }},
        {"title: empty pack refused", TitleScreen, GSTitleScreen, [this] { Click(377, 150); },
         nullptr, "empty.dat"},
        {"title: the refusal is over", TitleScreen, GSTitleScreen,
         [this] { Driver().Advance(5000); }, [this] { Click(377, 150); }, "empty.dat"},
        {"title: a long pack name", TitleScreen, GSTitleScreen, [this] { Click(377, 250); }},
        // The game's hint, its end, no win left, and why an attempt was lost.
        {"game: hint", Game, GSGame, [this] { Key(SDLK_h); }},
        {"game: the hint is over", Game, GSGame, [this] { Driver().Advance(1500); },
         [this] { Key(SDLK_h); }},
        {"game: no win left", Game, GSGame, [this] { Key(SDLK_h); }, nullptr, "never.dat"},
        {"game: the attempt lost", Game, GSGame, [] { MaxMoves = 0; }},
        {"game: the loss's reason is over", Game, GSGame, [this] { Driver().Advance(1500); },
         [] { MaxMoves = 0; }},
        // The editor's information text: a reason, a question, their end,
        // the fitted name.
        {"editor: a refusal", LevelEditor, GSLevelEditor,
         [] { ShowNotice("Cannot write this pack", 100000); }},
        {"editor: a question", LevelEditor, GSLevelEditor, [this] { Click(200, 410); }},
        {"editor: the question is over", LevelEditor, GSLevelEditor,
         [this] { Driver().Advance(5000); }, [this] { Click(200, 410); }},
        {"editor: a long pack name", LevelEditor, GSLevelEditor, [this] { Click(100, 110); }},
        // The levels at a glance, once the fewest tilts are known: a win's
        // tilts, the chosen level moved, the skin.
        {"overview: a level won", LevelOverview, GSStageSelect,
         [] { Progress.Won("kept.dat", 1, 1); }, FewestKnown},  // a win in one tilt shows too
        {"overview: the chosen level", LevelOverview, GSStageSelect, [this] { Key(SDLK_LEFT); },
         FewestKnown},
        {"overview: next skin", LevelOverview, GSStageSelect, [] { NextSkin(); }, FewestKnown},
    };
    tumbla_test::InstallPack(Program(), "kept.dat", TwoLevels);
    tumbla_test::InstallPack(Program(), LongName, TwoLevels);
    tumbla_test::InstallPack(Program(), "empty.dat", "");
    tumbla_test::InstallPack(Program(), "never.dat", NeverWon);
    SearchForLevelPacks();
    // Both reached level 2 once: the start level may step, and the two pack
    // lines differ in the name alone.
    Progress.Cleared("kept.dat", 1);
    Progress.Cleared(LongName, 1);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        tumbla_test::SelectPack(C.Pack);
        tumbla_test::OpenPack(C.Pack);
        ClearNotice();
        MaxMoves = WorldParts->LevelMoves;
        Score = 0;
        Retries = 5;
        Grid = 0;
        Movement = MNone;
        PreviousGameState = GSTitleScreen;
        GameState = C.State;
        SDL_Surface* Before = nullptr;
        SDL_Surface* Kept = nullptr;
        SDL_Surface* Fresh = nullptr;
        int First = -1;  // the driver counts frames across screens
        Driver().EveryFrame([&](int Frame) {
            if (First < 0) First = Frame;
            Now = Frame;
            Frame -= First;
            if (Frame == ChangeAt - 10 && C.Begin) {
                C.Begin();
            } else if (Frame == ChangeAt) {
                Before = Copy();
                C.Change();
            } else if (Frame == LookAt) {
                Kept = Copy();
                DropKeptDrawings();
            } else if (Frame == LookAt + 1) {
                Fresh = Copy();
            }
        });
        RunScreen(C.Screen, LookAt + 2);
        ASSERT_TRUE(Before && Kept && Fresh);
        EXPECT_FALSE(Same(Before, Kept)) << "the change shows";
        EXPECT_TRUE(Same(Kept, Fresh)) << "nothing stale is shown";
        for (SDL_Surface* S : {Before, Kept, Fresh}) SDL_FreeSurface(S);
        // The next case starts from the default skin and colours.
        while (SelectedSkin != -1) NextSkin();
        LoadGraphics();
        BoardView.AssignImage(IMGBlocks);
    }
    Progress = CProgress();
    HintUsed = false;
}

}  // namespace
