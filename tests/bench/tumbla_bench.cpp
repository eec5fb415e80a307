// Tumbla on one of its screens, for the benchmark script: the real start-up
// (TumblaStartUp from PROGRAM_DIR), one screen function in a fixed state
// until the measuring window closes, then the real shut-down.
// Usage: tumbla_bench PROGRAM_DIR SCREEN [window options]
//        tumbla_bench PROGRAM_DIR --startup
// With --startup the program ends at the end of the first frame of the title
// screen, for counting what start-up costs up to the first picture.
//
// "game" and "editor" hold a full board: a ring of walls (so the floor lies
// under every other cell) round 80 blocks of which no two alike touch, so
// the board rests and nothing vanishes.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "bench_frames.h"
#include "box.h"
#include "drawcache.h"
#include "effects.h"
#include "globals.h"
#include "overview.h"
#include "screencommon.h"
#include "screens.h"
#include "seams.h"
#include "tumbla.h"
#include "worldparts.h"

namespace {

void QuitState() {
    GameState = GSQuit;
}

void FullBoard() {
    WorldParts->RemoveAll();
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const bool Edge =
                Row == 0 || Column == 0 || Row == NrOfRows - 1 || Column == NrOfCols - 1;
            // Neighbours differ by 1 or 2 modulo 3: never the same colour.
            const int Type = Edge ? IDWall : 1 + (Column + 2 * Row) % 3;
            WorldParts->Add(new CBox(Column, Row, Type));
        }
    WorldParts->LevelMoves = 50;
}

// As the title screen leaves it: the chosen pack open at level 1.
void FromTitle(GameStates State) {
    WorldParts->LoadLevelPack(InstalledLevelPacks[SelectedLevelPack], StartPath);
    WorldParts->SetLevel(1);
    PreviousGameState = GSTitleScreen;
    GameState = State;
    Retries = 5;
    Score = 0;
}

void RunTitle() {
    FromTitle(GSTitleScreen);
    TitleScreen();
}

void RunCredits() {
    FromTitle(GSCredits);
    Credits();
}

void RunGameFull() {
    FromTitle(GSGame);
    FullBoard();
    Game();
}

void RunGameLevel1() {
    FromTitle(GSGame);
    Game();
}

void RunEditor() {
    FromTitle(GSLevelEditor);
    FullBoard();
    Grid = 1;
    LevelEditor();
}

void RunStageClear() {
    FromTitle(GSStageClear);
    PreviousGameState = GSGame;
    MaxMoves = 7;
    StageClear();
}

void RunLevelpackDone() {
    FromTitle(GSLevelpackDone);
    LevelpackDone();
}

void RunGameOver() {
    FromTitle(GSGameOver);
    GameOver();
}

// The levels at a glance of the chosen pack, its fewest tilts worked out
// meanwhile, a slice of search a frame.
void RunOverview() {
    FromTitle(GSStageSelect);
    LevelOverview();
}

void SetState(int State) {
    GameState = static_cast<GameStates>(State);
}

void PushKey(SDLKey Key) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = SDL_KEYDOWN;
    E.key.type = SDL_KEYDOWN;
    E.key.state = SDL_PRESSED;
    E.key.keysym.sym = Key;
    SDL_PushEvent(&E);
}

// Walls round the edge; two blocks of colour 2 walled in at the bottom, so
// the level is neither won nor lost; Extra adds the rest.
void WalledBoard(void (*Extra)()) {
    WorldParts->RemoveAll();
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const bool Edge =
                Row == 0 || Column == 0 || Row == NrOfRows - 1 || Column == NrOfCols - 1;
            const bool Pocket = (Row == NrOfRows - 3 && (Column <= 2 || Column >= 7)) ||
                                (Row == NrOfRows - 2 && (Column == 2 || Column == 7));
            if (Edge || Pocket) WorldParts->Add(new CBox(Column, Row, IDWall));
        }
    WorldParts->Add(new CBox(1, NrOfRows - 2, 2));
    WorldParts->Add(new CBox(NrOfCols - 2, NrOfRows - 2, 2));
    Extra();
    WorldParts->LevelMoves = 99;
}

// A column of sliding obstacles, tilted right and left in turn.
void RunSlide() {
    FromTitle(GSGame);
    WalledBoard([] {
        for (int Row = 1; Row <= 6; Row++) WorldParts->Add(new CBox(1, Row, IDBox4));
    });
    Game();
}

// From frame 12 on, once the opening wipe (which holds tilts back) is done.
void SlideInput(int Frame) {
    if (Frame % 40 == 12) PushKey((Frame / 40) % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT);
}

// Two touching blocks of colour 1 blink from the first frame for 40 frames.
void RunBlink() {
    FromTitle(GSGame);
    WalledBoard([] {
        WorldParts->Add(new CBox(4, 4, 1));
        WorldParts->Add(new CBox(5, 4, 1));
    });
    Game();
}

// The stage-clear pay-out started at once, with a bonus that lasts.
void RunCountUp() {
    FromTitle(GSStageClear);
    PreviousGameState = GSGame;
    MaxMoves = 99;
    StageClear();
}

// The stage clear from its first frame, its count-up under its opening wipe:
// the wipe of Roll (the result screens' order). The screen seeds the roll
// with the clock's second, so it is opened as a second that gives Roll
// begins.
void WaitForRoll(int Roll) {
    for (int Tries = 0; Tries < 60; Tries++) {
        const std::time_t Now = std::time(nullptr);
        CRandomNumbers Next;
        Next.Seed(static_cast<unsigned>(Now + 1));
        const bool Gives = Next.Next() % 5 == Roll;
        while (std::time(nullptr) == Now) SDL_Delay(1);
        if (Gives) return;
    }
    std::fprintf(stderr, "bench: no second gave roll %d\n", Roll);
}

template <int Roll>
void RunCountUpWiped() {
    FromTitle(GSStageClear);
    PreviousGameState = GSGame;
    MaxMoves = 99;
    WaitForRoll(Roll);
    StageClear();
}

void CountUpInput(int Frame) {
    if (Frame == 0) PushKey(SDLK_SPACE);
}

// Level 38 of masters.dat, whose hint thinks over many frames, asked for
// once the opening wipe is done; the frames it thinks are counted.
int ThinkingFrames = 0;

void RunHintThinks() {
    FromTitle(GSGame);
    for (int I = 0; I < InstalledLevelPacksCount; I++)
        if (std::strcmp(InstalledLevelPacks[I], "masters.dat") == 0) SelectedLevelPack = I;
    if (std::strcmp(InstalledLevelPacks[SelectedLevelPack], "masters.dat") != 0)
        std::fprintf(stderr, "bench: no masters.dat\n");
    FromTitle(GSGame);
    WorldParts->SetLevel(38);
    Game();
    std::printf("thinking frames %d\n", ThinkingFrames);
}

void HintInput(int Frame) {
    if (Frame == 12) PushKey(SDLK_h);
    if (std::strcmp(CurrentNotice(), "Thinking...") == 0) ThinkingFrames++;
}

// A transition over a result screen's picture, started anew whenever it
// ends: the frame pattern of the screens (the picture put back from the
// screen's kept copy, the wipe, the present). With Before, each wipe takes
// that picture away (as a result screen takes the game's board away); else
// the result screen's own.
void RunWipe(CEffects* (*Open)(), SDL_Surface* Before = nullptr) {
    const auto Start = [&] {
        if (Before != nullptr) SDL_BlitSurface(Before, nullptr, SDLScreen, nullptr);
        return Open();
    };
    CKeptPicture Kept;
    CEffects* Effect = Start();
    while (GameState != GSQuit) {
        if (Effect->Done) {
            delete Effect;
            Effect = Start();
        }
        if (!Kept.Draw(SDLScreen, "result")) {
            SDL_BlitSurface(IMGLevelDone, nullptr, SDLScreen, nullptr);
            Kept.Keep(SDLScreen, "result");
        }
        Effect->DoEffect();
        Effect->Draw(SDLScreen);
        PresentFrame(SDLScreen, *Effect);
        WaitFrame(&Fpsman);
    }
    delete Effect;
}

template <int Roll>
void RunRightHandWipe() {
    RunWipe([] { return OpenRightHandWipe(RightHandWipes::ResultScreens, Roll); });
}

// The alpha wipe blends every pixel of the two pictures where they differ:
// it fades the game's background into the result screen.
void RunAlphaWipe() {
    RunWipe([] { return OpenRightHandWipe(RightHandWipes::ResultScreens, 0); }, IMGBackground);
}

void RunFullWipe() {
    RunWipe(OpenFullScreenWipe);
}

const SBenchScreen BenchScreens[] = {
    {"title", GSTitleScreen, RunTitle, QuitState},
    {"credits", GSCredits, RunCredits, QuitState},
    {"game", GSGame, RunGameFull, QuitState},
    {"game-level1", GSGame, RunGameLevel1, QuitState},
    {"editor", GSLevelEditor, RunEditor, QuitState},
    {"stageclear", GSStageClear, RunStageClear, QuitState},
    {"packdone", GSLevelpackDone, RunLevelpackDone, QuitState},
    {"gameover", GSGameOver, RunGameOver, QuitState},
    {"slide", GSGame, RunSlide, QuitState, SlideInput},
    {"blink", GSGame, RunBlink, QuitState},
    {"countup", GSStageClear, RunCountUp, QuitState, CountUpInput},
    {"countup-alpha", GSStageClear, RunCountUpWiped<0>, QuitState, CountUpInput},
    {"countup-blocks", GSStageClear, RunCountUpWiped<1>, QuitState, CountUpInput},
    {"countup-hlines", GSStageClear, RunCountUpWiped<2>, QuitState, CountUpInput},
    {"countup-vlines", GSStageClear, RunCountUpWiped<3>, QuitState, CountUpInput},
    {"countup-pixels", GSStageClear, RunCountUpWiped<4>, QuitState, CountUpInput},
    {"hint-thinks", GSGame, RunHintThinks, QuitState, HintInput},
    {"wipe-alpha", GSStageClear, RunAlphaWipe, QuitState},
    {"wipe-blocks", GSStageClear, RunRightHandWipe<1>, QuitState},
    {"wipe-hlines", GSStageClear, RunRightHandWipe<2>, QuitState},
    {"wipe-vlines", GSStageClear, RunRightHandWipe<3>, QuitState},
    {"wipe-pixels", GSStageClear, RunRightHandWipe<4>, QuitState},
    {"wipe-full", GSTitleScreen, RunFullWipe, QuitState},
    {"overview", GSStageSelect, RunOverview, QuitState},
};

const SBenchGame Tumbla = {
    "tumbla",         [](const char* Program) { return TumblaStartUp(Program); },
    TumblaRunScreens, TumblaShutDown,
    QuitState,        SetState};

}  // namespace

int main(int argc, char** argv) {
    return BenchDriverMain(argc, argv, Tumbla, BenchScreens,
                           static_cast<int>(sizeof BenchScreens / sizeof BenchScreens[0]));
}
