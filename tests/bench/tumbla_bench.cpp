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
            WorldParts->Add(new CBox(Column, Row, IMGBlocks, Type));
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

struct SBenchScreen {
    const char* Name;
    void (*Run)();
};

const SBenchScreen BenchScreens[] = {
    {"title", RunTitle},         {"credits", RunCredits},
    {"game", RunGameFull},       {"game-level1", RunGameLevel1},
    {"editor", RunEditor},       {"stageclear", RunStageClear},
    {"packdone", RunLevelpackDone}, {"gameover", RunGameOver},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM_DIR SCREEN [--warmup N] [--frames N | --seconds S]\n"
                     "       %s PROGRAM_DIR --startup\nscreens:",
                     argv[0], argv[0]);
        for (const SBenchScreen& S : BenchScreens) std::fprintf(stderr, " %s", S.Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string ProgramFile = std::string(argv[1]) + "/tumbla";
    InstallBenchClock();
    if (std::strcmp(argv[2], "--startup") == 0) {
        InstallBenchFrameEnd(nullptr, QuitState, true);
        if (TumblaStartUp(ProgramFile.c_str())) TumblaRunScreens();
        TumblaShutDown();
        std::printf("first frame\n");
        return 0;
    }
    const SBenchScreen* Screen = nullptr;
    for (const SBenchScreen& S : BenchScreens)
        if (std::strcmp(S.Name, argv[2]) == 0) Screen = &S;
    SBenchWindow Window;
    if (Screen == nullptr || !ParseBenchWindow(argc, argv, 3, Window)) {
        std::fprintf(stderr, "unknown screen or option\n");
        return 2;
    }
    CBenchCounter TheCounter(Window);
    if (TumblaStartUp(ProgramFile.c_str())) {
        InstallBenchFrameEnd(&TheCounter, QuitState);
        Screen->Run();
        InstallBenchFrameEnd(nullptr, nullptr);
    }
    TumblaShutDown();
    return TheCounter.Closed() ? 0 : 1;
}
