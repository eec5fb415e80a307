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
// "frames F seconds S" with what the window held.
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
    bool InWindow() const { return Open_ && !Closed_; }
    bool Closed() const { return Closed_; }

private:
    SBenchWindow Window_;
    int Frame_ = 0;
    int WindowFrames_ = 0;
    Uint32 OpenedAt_ = 0;
    bool Open_ = false;
    bool Closed_ = false;
};
