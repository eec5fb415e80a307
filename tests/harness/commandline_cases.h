// A table of command lines run through a program's real main, with what each
// must lead to: the exit status, whether the game starts (and full screen or
// not), and what standard output holds. Both games' start-up tests use it.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace harness {

struct CommandLineCase {
    std::vector<std::string> Args;  // after argv[0]
    int Exit;
    bool Starts;       // a frame of the first screen is reached
    bool FullScreen;   // when it starts: the video surface is full screen
    const char* Says;  // standard output holds this
};

// Runs every case with Run (the program's main with the case's Args) after
// Reset, and checks it. An exit status of 2 must print nothing on standard
// output; a run that does not start must not have started SDL either.
inline void ExpectCommandLines(
    FrameDriver& Driver, const std::vector<CommandLineCase>& Cases,
    const std::function<MainResult(const std::vector<std::string>&)>& Run,
    const std::function<void()>& Reset) {
    for (const CommandLineCase& C : Cases) {
        std::string Line;
        for (const std::string& A : C.Args) Line += " " + A;
        SCOPED_TRACE("command line:" + Line);
        bool Started = false, FullScreen = false;
        Driver.EveryFrame([&](int) {
            Started = true;
            FullScreen = (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0;
        });
        Reset();
        const MainResult Result = Run(C.Args);
        EXPECT_EQ(Result.ExitCode, C.Exit);
        EXPECT_EQ(Started, C.Starts);
        if (C.Starts) {
            EXPECT_EQ(FullScreen, C.FullScreen);
        } else {
            EXPECT_EQ(Result.Output.find("SDL"), std::string::npos) << Result.Output;
        }
        EXPECT_NE(Result.Output.find(C.Says), std::string::npos) << Result.Output;
        if (C.Exit == 2) {
            EXPECT_EQ(Result.Output, "") << "an error is for standard error";
        }
    }
}

}  // namespace harness
