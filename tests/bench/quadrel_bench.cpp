// Quadrel on one of its screens, for the benchmark script: the real start-up
// (QuadrelStartUp from PROGRAM_DIR), then one screen function in a steady
// state until the measuring window closes, then the real shut-down.
// Usage: quadrel_bench PROGRAM_DIR SCREEN [window options]
//
// The tick clock moves 16 ms a frame during the warm-up (so the countdown
// reaches its ready picture) and stands still in the window, so no screen
// leaves on a timer while it is measured; the frame wait is the game's own.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_frames.h"
#include "game.h"
#include "globals.h"
#include "model/board.h"
#include "quadrel.h"
#include "screens.h"
#include "seams.h"

namespace {

CBenchCounter* Counter = nullptr;
Uint32 Clock = 0;
bool ClockRuns = true;
void (*Leave)() = nullptr;

Uint32 BenchTicks() {
    return Clock;
}

void BenchFrameEnd(FPSmanager* Manager) {
    if (Manager != nullptr) SDL_framerateDelay(Manager);
    const bool Done = Counter->FrameEnded();
    if (ClockRuns) Clock += 16;
    if (Counter->InWindow()) ClockRuns = false;
    if (Done && Leave != nullptr) {
        Leave();
        Leave = nullptr;
    }
}

void PushKey(SDLKey Key, bool Down) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = Down ? SDL_KEYDOWN : SDL_KEYUP;
    E.key.type = E.type;
    E.key.state = Down ? SDL_PRESSED : SDL_RELEASED;
    E.key.keysym.sym = Key;
    SDL_PushEvent(&E);
}

void PressKey(SDLKey Key) {
    PushKey(Key, true);
    PushKey(Key, false);
}

void FillBoard() {
    for (int X = 0; X < BoardSize; X++)
        for (int Y = 0; Y < BoardSize; Y++) {
            SBlock*& Cell = World->Blocks[BlockIndex(X, Y)];
            delete Cell;
            Cell = NewBlock(X, Y);
        }
    Score = 0;
}

void QuitState() {
    GameState = GSQuit;
}

void EscapeKey() {
    PressKey(SDLK_ESCAPE);
}

void RunGame() {
    FillBoard();
    // A block selected under the cursor, the cursor moved on.
    PressKey(SDLK_RETURN);
    PressKey(SDLK_RIGHT);
    PressKey(SDLK_DOWN);
    Game();
}

void RunTimeOver() {
    FillBoard();  // a score of 0 does not rank: no name entry follows
    TimeOver();
}

void RunNameEntry() {
    char Name[HighScoreMaxName + 1] = "";
    GetHighScoreName(Name, 3, 123456);
}

struct SBenchScreen {
    const char* Name;
    ScreenStates State;
    void (*Run)();
    void (*Leave)();
};

const SBenchScreen BenchScreens[] = {
    {"intro", GSIntro, Intro, QuitState},
    {"title", GSTitleScreen, TitleScreen, QuitState},
    {"gametype", GSGameTypeMenu, GameTypeMenu, QuitState},
    {"credits", GSCredits, Credits, QuitState},
    {"countdown", GSReadyGo, ReadyGo, QuitState},
    {"game", GSGame, RunGame, QuitState},
    {"timeover", GSTimeOver, RunTimeOver, QuitState},
    {"highscores", GSHighScores, ShowHighScores, QuitState},
    {"nameentry", GSTimeOver, RunNameEntry, EscapeKey},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM_DIR SCREEN [--warmup N] [--frames N | --seconds S]\n",
                     argv[0]);
        std::fprintf(stderr, "screens:");
        for (const SBenchScreen& S : BenchScreens) std::fprintf(stderr, " %s", S.Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const SBenchScreen* Screen = nullptr;
    for (const SBenchScreen& S : BenchScreens)
        if (std::strcmp(S.Name, argv[2]) == 0) Screen = &S;
    SBenchWindow Window;
    if (Screen == nullptr || !ParseBenchWindow(argc, argv, 3, Window)) {
        std::fprintf(stderr, "unknown screen or option\n");
        return 2;
    }
    const std::string ProgramFile = std::string(argv[1]) + "/quadrel";
    CBenchCounter TheCounter(Window);
    Counter = &TheCounter;
    SetTickSource(BenchTicks);
    if (QuadrelStartUp(ProgramFile.c_str())) {
        // Start-up may have ended frames of its own; the window counts the screen's.
        TheCounter = CBenchCounter(Window);
        SetFrameWaiter(BenchFrameEnd);
        Leave = Screen->Leave;
        GameState = Screen->State;
        Screen->Run();
        SetFrameWaiter(nullptr);
    }
    QuadrelShutDown();
    return TheCounter.Closed() ? 0 : 1;
}
