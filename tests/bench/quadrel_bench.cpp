// Quadrel on one of its screens, for the benchmark script: the real start-up
// (QuadrelStartUp from PROGRAM_DIR), then one screen function in a steady
// state until the measuring window closes, then the real shut-down.
// Usage: quadrel_bench PROGRAM_DIR SCREEN [window options]
//        quadrel_bench PROGRAM_DIR --startup
// With --startup the program ends at the end of its first frame, for
// counting what start-up costs up to the first picture.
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

// A letter stepped every fifth frame.
void NameEntryInput(int Frame) {
    if (Frame % 5 == 0) PressKey(SDLK_UP);
}

// A rectangle of one colour marked corner by corner, again and again: every
// block made one colour first, so each rectangle clears with its pop-up.
void ClearsInput(int Frame) {
    static const SDLKey Steps[] = {SDLK_RETURN, SDLK_RIGHT,  SDLK_RIGHT,  SDLK_RETURN,
                                   SDLK_DOWN,   SDLK_DOWN,   SDLK_RETURN, SDLK_LEFT,
                                   SDLK_LEFT,   SDLK_RETURN, SDLK_UP,     SDLK_UP};
    if (Frame % 4 != 0) return;
    for (SBlock* Block : World->Blocks)
        if (Block != nullptr && !Block->ToClear) Block->Color = 0;
    PressKey(Steps[(Frame / 4) % (sizeof Steps / sizeof Steps[0])]);
}

void RunClears() {
    FillBoard();
    Game();
}

void SetState(int State) {
    GameState = static_cast<ScreenStates>(State);
}

const SBenchScreen BenchScreens[] = {
    {"intro", GSIntro, Intro, QuitState},
    {"title", GSTitleScreen, TitleScreen, QuitState},
    {"gametype", GSGameTypeMenu, GameTypeMenu, QuitState},
    {"credits", GSCredits, Credits, QuitState},
    {"countdown", GSReadyGo, ReadyGo, QuitState},
    {"game", GSGame, RunGame, QuitState},
    {"timeover", GSTimeOver, RunTimeOver, QuitState},
    {"highscores", GSHighScores, ShowHighScores, QuitState},
    {"nameentry", GSTimeOver, RunNameEntry, EscapeKey, NameEntryInput},
    {"clears", GSGame, RunClears, QuitState, ClearsInput},
};

const SBenchGame Quadrel = {
    "quadrel",         [](const char* Program) { return QuadrelStartUp(Program); },
    QuadrelRunScreens, QuadrelShutDown,
    QuitState,         SetState};

}  // namespace

int main(int argc, char** argv) {
    return BenchDriverMain(argc, argv, Quadrel, BenchScreens,
                           static_cast<int>(sizeof BenchScreens / sizeof BenchScreens[0]));
}
