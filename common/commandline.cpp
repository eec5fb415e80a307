// --help, --version and the switches of a program.
#include "commandline.h"

#include <cstdio>
#include <cstring>

#ifndef GAMES_VERSION
// Turns a command line into a running game or an exit status. RunGameProgram first lets
// TakeScaleOption cut --scale and its value out of argv, then gives the rest to ReadCommandLine,
// which refuses words it does not know, so the order matters. Both answer -1 to go on; a status of
// 0 or more ends the run before StartUp is called.
#define GAMES_VERSION "0"
#endif

const char* GamesVersion() {
    return GAMES_VERSION;
}

int ReadCommandLine(int argc, char** argv, const char* Program, const char* Help,
                    const CommandLineSwitch* Switches, int SwitchCount) {
    // Words are taken in order: a switch ahead of --help has already set its flag, and an unknown
    // word ahead of it ends with 2 before any help is printed.
    for (int Arg = 1; Arg < argc; Arg++) {
        const char* Word = argv[Arg];
        if (std::strcmp(Word, "--help") == 0 || std::strcmp(Word, "-h") == 0) {
            std::fputs(Help, stdout);
            // The flush brings a failed write to light before the status is chosen, so help sent
            // to a full disk ends with 1.
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        if (std::strcmp(Word, "--version") == 0) {
            std::printf("%s %s\n", Program, GamesVersion());
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        }
        bool Known = false;
        for (int I = 0; I < SwitchCount && !Known; I++) {
            if (std::strcmp(Word, Switches[I].Name) == 0) {
                *Switches[I].On = true;
                Known = true;
            }
        }
        if (!Known) {
            if (Word[0] == '-')
                std::fprintf(stderr, "%s: unknown option '%s' (try '%s --help')\n", Program, Word,
                             Program);
            else
                std::fprintf(stderr,
                             "%s: takes no file or other argument: '%s' (try '%s --help')\n",
                             Program, Word, Program);
            return 2;
        }
    }
    return -1;
}

std::string HelpFileLine(const std::string& Path, const char* What) {
    std::string Line = "  " + Path;
    // Pads to column 34: a path of 10 characters makes 12 with its indent, so 22 blanks follow. A
    // longer line still gets one blank.
    Line.append(Line.size() < 34 ? 34 - Line.size() : 1, ' ');
    return Line + What + "\n";
}

int TakeScaleOption(int& argc, char** argv, const char* Program, int Largest, int& Scale) {
    for (int Arg = 1; Arg < argc; Arg++) {
        if (std::strcmp(argv[Arg], "--scale") != 0) continue;
        const char* Value = Arg + 1 < argc ? argv[Arg + 1] : nullptr;
        int Taken = -1;
        if (Value != nullptr && std::strcmp(Value, "auto") == 0) Taken = 0;
        // Exactly one digit passes: with Largest 4, "4" is taken while "0", "5" and "12" leave
        // Taken at -1.
        if (Value != nullptr && Value[0] >= '1' && Value[0] <= '0' + Largest && Value[1] == '\0')
            Taken = Value[0] - '0';
        if (Taken < 0) {
            std::fprintf(stderr, "%s: --scale takes 1 to %d or auto (try '%s --help')\n", Program,
                         Largest, Program);
            return 2;
        }
        Scale = Taken;
        for (int From = Arg + 2; From < argc; From++) argv[From - 2] = argv[From];
        argc -= 2;
        // Another word has moved into this place, so it is looked at again; with several --scale
        // options the last one wins.
        Arg--;
    }
    return -1;
}

int RunGameProgram(int argc, char** argv, const GameProgram& Game) {
    // Stays -1 when no --scale is given, which StartUp can tell from 0 for auto.
    int Scale = -1;
    const CommandLineSwitch Switches[] = {{Game.SwitchName, Game.Switch}};
    int Status = TakeScaleOption(argc, argv, Game.Name, Game.MaxScale, Scale);
    if (Status < 0) Status = ReadCommandLine(argc, argv, Game.Name, Game.Help, Switches, 1);
    if (Status >= 0) return Status;
    // ShutDown also follows a StartUp that failed, so it must cope with a game only partly
    // started.
    if (Game.StartUp(argc > 0 ? argv[0] : nullptr, *Game.Switch, Scale)) Game.RunScreens();
    Game.ShutDown();
    return 0;
}
