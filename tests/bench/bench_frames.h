// What the benchmark programs share: a measuring window counted in frames
// (callgrind instrumentation around it) or in seconds (the benchmark script
// samples the process's CPU time meanwhile), and the lines they print.
#pragma once

#include <SDL.h>

// The options of a benchmark program:
//   --warmup N    frames before the window (default 45)
//   --frames N    the window is N frames; callgrind counts only those
//   --seconds S   the window is S seconds (default 6)
// A program prints "steady" when the window opens and, when it closes,
// "frames F seconds S" with what the window held, and "longest frame M ms",
// the most work one of its frames took.
struct SBenchWindow {
    int Warmup = 45;
    int Frames = 0;  // 0: the window is timed
    double Seconds = 6;
};

// Reads the options above from Argv[First...]; false (after a usage line)
// on anything else.
bool ParseBenchWindow(int Argc, char** Argv, int First, SBenchWindow& Window);

// Counts one ended frame. Answers true once the window has closed (the
// program should stop). Frame numbers count from 0.
class CBenchCounter {
public:
    explicit CBenchCounter(const SBenchWindow& Window) : Window_(Window) {}
    bool FrameEnded();
    // The milliseconds of work (drawing included, the wait not) of the frame
    // about to end; the longest of the window's frames is printed with it.
    void FrameWork(double Ms);
    bool InWindow() const { return Open_ && !Closed_; }
    bool Closed() const { return Closed_; }

private:
    SBenchWindow Window_;
    int Frame_ = 0;
    int WindowFrames_ = 0;
    Uint32 OpenedAt_ = 0;
    bool Open_ = false;
    bool Closed_ = false;
    double LongestMs_ = 0;
};

// What a game's bench driver installs in the game's seams (before its
// start-up, the clock; after it, the frame end): a tick clock that starts at
// 0 and moves 16 ms a frame until the window opens, then stands still (so no
// screen leaves on a timer while it is measured; with BENCH_CLOCK=run in the
// environment it keeps moving, for fades, timers and count-ups), and a frame end that waits
// as the game's own does and counts the frame on Counter. Done is called
// once, when the window has closed, or at the end of the very first frame
// when FirstFrameOnly (for measuring start-up). Null restores the game's own.
void InstallBenchClock();
void InstallBenchFrameEnd(CBenchCounter* Counter, void (*Done)(), bool FirstFrameOnly = false);

// A screen a bench driver holds: State is the game's state for it, Run sets
// up its fixed state and runs it, Leave makes it return once the window has
// closed.
// EveryFrame, when set, is called at the end of every frame with its number
// (from 0), for input a screen needs while it is measured (a tilt, a key).
struct SBenchScreen {
    const char* Name;
    int State;
    void (*Run)();
    void (*Leave)();
    void (*EveryFrame)(int Frame) = nullptr;
};

// What a bench driver needs of its game.
struct SBenchGame {
    const char* Program;  // the program file's name in its folder
    bool (*StartUp)(const char* ProgramFile);
    void (*RunScreens)();
    void (*ShutDown)();
    void (*Quit)();  // sets the game's quit state
    void (*SetState)(int State);
};

// The whole of a bench driver:
//   DRIVER PROGRAM_DIR SCREEN [window options]   the real start-up, SCREEN
//                                                until its window closes,
//                                                the real shut-down
//   DRIVER PROGRAM_DIR --startup                 start-up and the screens up
//                                                to the end of the first frame
// Answers the exit status: 0 when the window closed, 1 when not, 2 on a
// usage error.
int BenchDriverMain(int argc, char** argv, const SBenchGame& Game, const SBenchScreen* Screens,
                    int Count);
