// Tumbla's entry: start-up, the screen-state loop and shut-down.
#pragma once

// The whole program: start-up, the screens until GSQuit, shut-down. Only
// argv[0] is used (its folder is the program folder). Always returns 0.
int TumblaMain(int argc, char** argv);

// The three stages of TumblaMain, also for tests that drive the game piece by
// piece. TumblaStartUp runs start-up up to the screen-state loop and answers
// whether the loop may run; on a failure it has printed its line.
// TumblaShutDown releases what start-up got, in reverse order (settings are
// saved only after a complete start-up); call it after either answer.
bool TumblaStartUp(const char* ProgramFile);
void TumblaRunScreens();
void TumblaShutDown();
