// The measuring window of the benchmark programs.
#include "bench_frames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "seams.h"

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif
#endif
#ifndef CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#endif

namespace {

// Measures a running game from inside its own frame loop, through a replaced tick source and a
// replaced frame waiter. BenchDriverMain starts the game, points the waiter at BenchFrameEnd and
// runs one screen; BenchFrameEnd then times each frame's work, hands it to the CBenchCounter and
// moves the false clock. The Seam variables carry the state between these calls because the hooks
// are plain function pointers. The clock goes in before start-up, the counter after it.
CBenchCounter* SeamCounter = nullptr;
void (*SeamDone)() = nullptr;
bool SeamFirstFrameOnly = false;
Uint32 SeamClock = 0;
bool SeamClockRuns = true;
bool SeamClockAlwaysRuns = false;
void (*SeamEveryFrame)(int Frame) = nullptr;
int SeamFrame = 0;

Uint32 BenchTicks() {
    return SeamClock;
}

// The work of a frame: from the end of the last frame's wait to the start
// of this one's.
using Clock = std::chrono::steady_clock;
Clock::time_point SeamWaited;

// Work is reported before FrameEnded, so the frame that opens the window is left out of the
// longest and the one that closes it is included.
void BenchFrameEnd(FPSmanager* Manager) {
    const Clock::time_point Worked = Clock::now();
    // Frame 0 has no earlier wait to measure from. The first-frame mode has no counter, so its
    // flag is tested before each use of SeamCounter.
    if (!SeamFirstFrameOnly && SeamFrame > 0)
        SeamCounter->FrameWork(
            std::chrono::duration<double, std::milli>(Worked - SeamWaited).count());
    if (Manager != nullptr) SDL_framerateDelay(Manager);
    SeamWaited = Clock::now();
    const bool Done = SeamFirstFrameOnly || SeamCounter->FrameEnded();
    if (SeamClockRuns) SeamClock += 16;
    // The step above still runs on the opening frame: with a warm-up of 45 the clock stops at 45 *
    // 16 = 720.
    if (!SeamFirstFrameOnly && SeamCounter->InWindow() && !SeamClockAlwaysRuns)
        SeamClockRuns = false;
    if (SeamEveryFrame != nullptr) SeamEveryFrame(SeamFrame);
    SeamFrame++;
    if (Done && SeamDone != nullptr) {
        SeamDone();
        // FrameEnded keeps answering true after the window closes, so clearing this keeps a screen
        // that takes more frames to return from being told twice.
        SeamDone = nullptr;
    }
}

}  // namespace

void InstallBenchClock() {
    const char* Clock = std::getenv("BENCH_CLOCK");
    SeamClockAlwaysRuns = Clock != nullptr && std::strcmp(Clock, "run") == 0;
    SetTickSource(BenchTicks);
}

void InstallBenchFrameEnd(CBenchCounter* Counter, void (*Done)(), bool FirstFrameOnly) {
    SeamCounter = Counter;
    SeamDone = Done;
    SeamFirstFrameOnly = FirstFrameOnly;
    SetFrameWaiter(Counter != nullptr || FirstFrameOnly ? BenchFrameEnd : nullptr);
}

int BenchDriverMain(int argc, char** argv, const SBenchGame& Game, const SBenchScreen* Screens,
                    int Count) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM_DIR SCREEN [--warmup N] [--frames N | --seconds S]\n"
                     "       %s PROGRAM_DIR --startup\nscreens:",
                     argv[0], argv[0]);
        for (int I = 0; I < Count; I++) std::fprintf(stderr, " %s", Screens[I].Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string ProgramFile = std::string(argv[1]) + "/" + Game.Program;
    InstallBenchClock();
    if (std::strcmp(argv[2], "--startup") == 0) {
        // Installed before StartUp, so a frame ended during start-up already counts as the first.
        InstallBenchFrameEnd(nullptr, Game.Quit, true);
        if (Game.StartUp(ProgramFile.c_str())) Game.RunScreens();
        Game.ShutDown();
        std::printf("first frame\n");
        return 0;
    }
    const SBenchScreen* Screen = nullptr;
    for (int I = 0; I < Count; I++)
        if (std::strcmp(Screens[I].Name, argv[2]) == 0) Screen = &Screens[I];
    SBenchWindow Window;
    if (Screen == nullptr || !ParseBenchWindow(argc, argv, 3, Window)) {
        std::fprintf(stderr, "unknown screen or option\n");
        return 2;
    }
    CBenchCounter Counter(Window);
    if (Game.StartUp(ProgramFile.c_str())) {
        // Start-up may have ended frames of its own; the window counts the screen's.
        InstallBenchFrameEnd(&Counter, Screen->Leave);
        SeamEveryFrame = Screen->EveryFrame;
        SeamFrame = 0;
        // Set before Run, since a screen's loop lasts while the state keeps its value.
        Game.SetState(Screen->State);
        Screen->Run();
        // Counter is a local, so the hook must let go of it before this function returns; frames
        // of the shut-down are not counted either.
        InstallBenchFrameEnd(nullptr, nullptr);
        SeamEveryFrame = nullptr;
    }
    Game.ShutDown();
    return Counter.Closed() ? 0 : 1;
}

bool ParseBenchWindow(int Argc, char** Argv, int First, SBenchWindow& Window) {
    for (int I = First; I < Argc; I++) {
        // An option given last without its value falls through to the error branch.
        const bool HasValue = I + 1 < Argc;
        if (std::strcmp(Argv[I], "--warmup") == 0 && HasValue) {
            Window.Warmup = std::atoi(Argv[++I]);
        } else if (std::strcmp(Argv[I], "--frames") == 0 && HasValue) {
            Window.Frames = std::atoi(Argv[++I]);
        } else if (std::strcmp(Argv[I], "--seconds") == 0 && HasValue) {
            Window.Seconds = std::atof(Argv[++I]);
        } else {
            std::fprintf(stderr, "unknown option %s (--warmup N, --frames N, --seconds S)\n",
                         Argv[I]);
            return false;
        }
    }
    if (Window.Warmup < 0) Window.Warmup = 0;
    return true;
}

void CBenchCounter::FrameWork(double Ms) {
    if (InWindow()) LongestMs_ = std::max(LongestMs_, Ms);
}

// The opening frame is not part of the window: with a warm-up of 45 and 3 frames, it opens at the
// end of the 45th call and closes at the end of the 48th. A warm-up of 0 or 1 opens it on the
// first call.
bool CBenchCounter::FrameEnded() {
    if (Closed_) return true;
    Frame_++;
    if (!Open_) {
        if (Frame_ < Window_.Warmup) return false;
        Open_ = true;
        // SDL's real clock, not BenchTicks, which may stand still and would then never let a timed
        // window end.
        OpenedAt_ = SDL_GetTicks();
        std::printf("steady\n");
        std::fflush(stdout);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        return false;
    }
    WindowFrames_++;
    const double Elapsed = (SDL_GetTicks() - OpenedAt_) / 1000.0;
    // A frame count above 0 overrides the seconds. A timed window closes at the first frame end on
    // or past its length, so the time printed can exceed the one asked for.
    const bool Done =
        Window_.Frames > 0 ? WindowFrames_ >= Window_.Frames : Elapsed >= Window_.Seconds;
    if (!Done) return false;
    // Stopped before the printing, which would otherwise be counted.
    CALLGRIND_STOP_INSTRUMENTATION;
    Closed_ = true;
    std::printf("frames %d seconds %.3f\n", WindowFrames_, Elapsed);
    std::printf("longest frame %.3f ms\n", LongestMs_);
    std::fflush(stdout);
    return true;
}
