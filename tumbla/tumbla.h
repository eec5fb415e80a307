// Tumbla's entry: start-up, the screen-state loop and shut-down.
#pragma once

#include "platform.h"

// The whole program: the command line (--help, --version and --fullscreen,
// before anything starts), start-up, the screens until GSQuit, shut-down.
// argv[0] gives the program folder. Returns 0, or 2 for a command line it
// does not take.
int TumblaMain(int argc, char** argv);

// What --help prints: usage, options, keys and files.
const char* TumblaHelp();

// The three stages of TumblaMain, also for tests that drive the game piece by
// piece. TumblaStartUp runs start-up up to the screen-state loop and answers
// whether the loop may run; on a failure it has printed its line.
// TumblaShutDown releases what start-up got, in reverse order (settings are
// saved only after a complete start-up); call it after either answer.
// FullScreen opens the screen full screen (always so on the handheld);
// Scale is the window's scale (0 the largest that fits), -1 the settings' one.
bool TumblaStartUp(const char* ProgramFile, bool FullScreen = HandheldBuild, int Scale = -1);
void TumblaRunScreens();
void TumblaShutDown();
