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
#include <string>

#include "bench_frames.h"
#include "box.h"
#include "globals.h"
#include "screens.h"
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

void SetState(int State) {
    GameState = static_cast<GameStates>(State);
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
};

const SBenchGame Tumbla = {"tumbla", [](const char* Program) { return TumblaStartUp(Program); },
                           TumblaRunScreens, TumblaShutDown, QuitState,
                           SetState};

}  // namespace

int main(int argc, char** argv) {
    return BenchDriverMain(argc, argv, Tumbla, BenchScreens,
                           static_cast<int>(sizeof BenchScreens / sizeof BenchScreens[0]));
}
