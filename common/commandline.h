// The command line of both games and the level tool: --help, --version and
// a program's own switches, read before anything else starts.
#pragma once

#include <string>

// A switch a program takes (for example "--window"); reading it sets *On.
struct CommandLineSwitch {
    const char* Name;
    bool* On;
};

// The version of the games and their tool, as "1.0.0".
const char* GamesVersion();

// Reads argv[1] on: --help prints Help on standard output, --version prints
// "<Program> <version>"; a switch of Switches sets its flag; anything else
// is one line on standard error. The answer is -1 when the program should
// go on, else the exit status to end with (0 after --help or --version, 2
// after an error).
int ReadCommandLine(int argc, char** argv, const char* Program, const char* Help,
                    const CommandLineSwitch* Switches = nullptr, int SwitchCount = 0);

// One line of a help text's file list: "  <Path>  <What>", the descriptions
// lined up.
std::string HelpFileLine(const std::string& Path, const char* What);

// Takes "--scale N" (1 to Largest) or "--scale auto" (Scale 0) out of argv,
// wherever it stands; Scale is left as it is when there is none. Answers -1
// to go on, or 2 after a line on standard error for a missing or wrong value.
int TakeScaleOption(int& argc, char** argv, const char* Program, int Largest, int& Scale);

// A game's main: its name and help, its one switch and where that switch's
// setting (already at its default) is kept, its largest scale, and the three
// stages it runs once the command line lets it go on.
struct GameProgram {
    const char* Name;
    const char* Help;
    const char* SwitchName;
    bool* Switch;
    int MaxScale;
    bool (*StartUp)(const char* ProgramFile, bool Switch, int Scale);
    void (*RunScreens)();
    void (*ShutDown)();
};

// Reads the command line (--scale, the switch, --help, --version), then
// starts the game, runs its screens after a start-up that succeeded and shuts
// it down. The exit status: the command line's, or 0 once the game has run.
int RunGameProgram(int argc, char** argv, const GameProgram& Game);
