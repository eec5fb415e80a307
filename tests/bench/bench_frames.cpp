// The measuring window of the benchmark programs.
#include "bench_frames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

bool ParseBenchWindow(int Argc, char** Argv, int First, SBenchWindow& Window) {
    for (int I = First; I < Argc; I++) {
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

bool CBenchCounter::FrameEnded() {
    if (Closed_) return true;
    Frame_++;
    if (!Open_) {
        if (Frame_ < Window_.Warmup) return false;
        Open_ = true;
        OpenedAt_ = SDL_GetTicks();
        std::printf("steady\n");
        std::fflush(stdout);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
        return false;
    }
    WindowFrames_++;
    const double Elapsed = (SDL_GetTicks() - OpenedAt_) / 1000.0;
    const bool Done =
        Window_.Frames > 0 ? WindowFrames_ >= Window_.Frames : Elapsed >= Window_.Seconds;
    if (!Done) return false;
    CALLGRIND_STOP_INSTRUMENTATION;
    Closed_ = true;
    std::printf("frames %d seconds %.3f\n", WindowFrames_, Elapsed);
    std::fflush(stdout);
    return true;
}
