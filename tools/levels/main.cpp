// tumbla-levels: level packs as text and back, their problems, the fewest
// tilts that win each level, and new levels from a seed.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atomicfile.h"
#include "board.h"
#include "box.h"
#include "commandline.h"
#include "generator.h"
#include "packfile.h"
#include "realplay.h"
#include "rules.h"
#include "solver.h"
#include "worldparts.h"

namespace {

// The exit statuses; when more than one holds, the first of 1, 3 and 4.
constexpr int ExitFine = 0;
constexpr int ExitInput = 1;   // a file cannot be read, used or written
constexpr int ExitUsage = 2;   // as the common command line has it
constexpr int ExitFaulty = 3;  // a level breaks a rule, cannot be won, or none was made
constexpr int ExitGaveUp = 4;  // solve: a search reached its limit first

const char* const Usage =
    "Usage: tumbla-levels COMMAND ...\n"
    "  text PACK.dat            print a level pack in the text form\n"
    "  pack LEVELS.txt OUT.dat  write a level pack from the text form\n"
    "  check PACK.dat           report each level's budget, blocks, whether it is\n"
    "                           playable and whether it starts lost, and the file's\n"
    "                           own problems\n"
    "  solve [--reference] [--max-states N] [--max-memory MB] PACK.dat [LEVEL]\n"
    "                           the fewest tilts that win each level (or LEVEL);\n"
    "                           --reference plays every tilt on the game's own\n"
    "                           model frame by frame (slow); a level's search\n"
    "                           gives up past N boards or MB megabytes of them\n"
    "                           (by default 1024 MB and no count)\n"
    "  generate --seed S --difficulty D [--count N]\n"
    "                           print the generated level of seed S (0 to\n"
    "                           4294967295) and difficulty D (easy: 4-8 tilts at\n"
    "                           the fewest, medium: 8-14, hard: 14-20, expert:\n"
    "                           20-28), each proven by the solver, in the text\n"
    "                           form; with N (1 to 200) the levels of seeds S to\n"
    "                           S+N-1; the same on every machine\n"
    "  --help                   this text\n"
    "  --version                the version of the tool\n"
    "\n"
    "The text form holds one level after another: a line with the tilt budget\n"
    "(1 to 100), then 12 rows of 10 characters: '.' empty, '1' '2' '3' the\n"
    "colours, '4' the sliding stone, '#' a wall. Blank lines between levels and\n"
    "lines starting with ';' are skipped.\n"
    "\n"
    "Exit status:\n"
    "  0  all is well: every level checked keeps the rules, every level solved\n"
    "     is won within its budget\n"
    "  1  a file cannot be read, used or written: a pack or text that is\n"
    "     missing, damaged or too large (a pack over 24200 bytes, a text over\n"
    "     204800), a faulty text, no level LEVEL in the pack, or output that\n"
    "     cannot be written\n"
    "  2  a usage error: an unknown command or option, a missing or bad argument\n"
    "  3  a level is faulty: check found one with a budget outside 1-100, not\n"
    "     playable or starting lost; solve found one that cannot be won within\n"
    "     its budget; generate found no level for a seed (none is known)\n"
    "  4  solve gave up on a level at its search limit\n"
    "When more than one holds, the first of 1, 3 and 4 is the status.\n";

// One line on standard error.
int UsageError(const char* Message) {
    std::fprintf(stderr, "tumbla-levels: %s (try 'tumbla-levels --help')\n", Message);
    // Handing back the status lets a caller report the mistake and leave in one statement.
    return ExitUsage;
}

// Reads a pack and prints its own problems; false when it cannot be read.
bool LoadPack(const char* Path, PackFile* Pack) {
    // False means that nothing could be read. A pack that was read but has problems still gives
    // true, so each command goes on with its whole levels and must look at Pack->Problems itself
    // before it settles its status.
    std::string Error;
    if (!ReadPackFile(Path, Pack, &Error)) {
        std::fprintf(stderr, "tumbla-levels: %s\n", Error.c_str());
        return false;
    }
    for (const std::string& Problem : Pack->Problems)
        std::fprintf(stderr, "%s: %s\n", Path, Problem.c_str());
    return true;
}

// A whole number from 1 to 2^30 (a count of boards or of megabytes).
bool ParseCount(const char* Text, long* Value) {
    char* End = nullptr;
    errno = 0;
    // strtol reports an overflow only through errno, which is why errno is zeroed first. "12x"
    // fails because End stops at the x, and an empty text because End never moves. Value is
    // written only on success. The upper bound of 2^30 also fits where long has 32 bits.
    const long Number = std::strtol(Text, &End, 10);
    if (End == Text || *End != '\0' || errno != 0 || Number < 1 || Number > (1L << 30))
        return false;
    *Value = Number;
    return true;
}

// The budget is byte 0 of the record, so the record must not be empty. The cast keeps a byte such
// as 200 from reading as -56 where char is signed.
int Budget(const LevelRecord& Record) {
    return static_cast<unsigned char>(Record[0]);
}

int TextCommand(const char* PackPath) {
    PackFile Pack;
    if (!LoadPack(PackPath, &Pack)) return ExitInput;
    // A pack with problems is still printed, foreign cell bytes as '?', and only the status tells
    // that it was not whole.
    const std::string Text = LevelsToText(Pack.Levels);
    std::fwrite(Text.data(), 1, Text.size(), stdout);
    return Pack.Problems.empty() ? ExitFine : ExitInput;
}

int PackCommand(const char* TextPath, const char* OutPath) {
    std::string Text, Why;
    if (!ReadFileAtMost(TextPath, MaxLevelTextSize, &Text, &Why)) {
        // A text that is too large leaves one byte more than the limit in Text, which tells this
        // case from a file that could not be opened or read.
        if (Text.size() > MaxLevelTextSize) Why += ", the most a level text may be";
        std::fprintf(stderr, "tumbla-levels: cannot read %s\n", Why.c_str());
        return ExitInput;
    }
    std::vector<LevelRecord> Levels;
    TextError Error;
    // The whole text is parsed before the output is touched, so a faulty text leaves the file at
    // OutPath as it was.
    if (!ParseLevelText(Text, &Levels, &Error)) {
        std::fprintf(stderr, "%s:%d: %s\n", TextPath, Error.Line, Error.Message.c_str());
        return ExitInput;
    }
    std::string Data;
    // A pack has no header or separators: the 121-byte records simply follow one another, and
    // ReadPackFile splits them again by length alone.
    for (const LevelRecord& Record : Levels) Data += Record;
    if (!WriteFileAtomically(OutPath, Data.data(), Data.size(), false, &Why)) {
        std::fprintf(stderr, "tumbla-levels: cannot write %s: %s\n", OutPath, Why.c_str());
        return ExitInput;
    }
    std::printf("wrote %zu level%s to %s\n", Levels.size(), Levels.size() == 1 ? "" : "s", OutPath);
    return ExitFine;
}

int CheckCommand(const char* PackPath) {
    PackFile Pack;
    if (!LoadPack(PackPath, &Pack)) return ExitInput;
    bool Faulty = false;
    for (std::size_t Level = 0; Level < Pack.Levels.size(); Level++) {
        const LevelRecord& Record = Pack.Levels[Level];
        const CellBytes Board = CellBytesOf(Record);
        int Count[7] = {0, 0, 0, 0, 0, 0, 0};  // by type; 6 for foreign bytes
        // Each level gets a world of its own, so that boxes of the level before cannot count in
        // the tests below.
        CWorldParts World;
        for (int Cell = 0; Cell < MaxParts; Cell++) {
            const unsigned char Type = Board[Cell];
            if (Type == 0) continue;
            // Types 1 to 5 count under their own number and anything higher goes to slot 6, so a
            // byte of 9 cannot index past the array. The foreign cell is still added to the world
            // as a box.
            Count[Type <= IDWall ? Type : 6]++;
            // Cells run row by row, so with 10 columns cell 23 becomes column 3, row 2.
            World.Add(new CBox(Cell % NrOfCols, Cell / NrOfCols, Type));
        }
        const bool Playable = CanPlay(&World);
        const bool StartsLost = NoMovesLeft(&World);
        // The budget byte can hold 0 to 255, so values outside the rule do reach this point and
        // are reported rather than refused earlier.
        const bool BudgetOk = Budget(Record) >= 1 && Budget(Record) <= 100;
        std::printf("%zu: budget %d%s; blocks 1: %d, 2: %d, 3: %d, 4: %d, walls: %d", Level + 1,
                    Budget(Record), BudgetOk ? "" : " (outside 1-100)", Count[1], Count[2],
                    Count[3], Count[4], Count[5]);
        if (Count[6] > 0) std::printf(", unknown: %d", Count[6]);
        std::printf("; %s; %s\n", Playable ? "playable" : "not playable",
                    StartsLost ? "starts lost (a colour with one block)" : "does not start lost");
        if (!Playable || StartsLost || !BudgetOk) Faulty = true;
    }
    // Foreign cell bytes do not set Faulty. They are already among the pack's problems, and those
    // take precedence over faulty levels.
    return !Pack.Problems.empty() ? ExitInput : Faulty ? ExitFaulty : ExitFine;
}

// One level's answer on standard output; the exit status it calls for.
int PrintAnswer(int Level, int Budget, const Solution& Found) {
    // This is tested before the losing cases because a search stopped at its limit has proved
    // nothing: the level may still be winnable, so it must not be reported as one that cannot be
    // won.
    if (Found.GaveUp) {
        std::printf("level %d: gave up after %ld states (limit)\n", Level, Found.StatesSeen);
        return ExitGaveUp;
    }
    if (Found.Won) {
        std::printf("%d: %zu tilt%s:", Level, Found.Tilts.size(),
                    Found.Tilts.size() == 1 ? "" : "s");
        for (Movements Tilt : Found.Tilts) std::printf(" %s", DirectionName(Tilt));
        std::printf("\n");
        return ExitFine;
    }
    // A board that starts lost gets its own message, since no larger budget would help it.
    if (Found.Start == Outcome::Lost)
        std::printf("%d: cannot be won: it starts with a colour of one block\n", Level);
    else
        std::printf("%d: cannot be won within %d tilt%s\n", Level, Budget, Budget == 1 ? "" : "s");
    return ExitFaulty;
}

int SolveCommand(const char* PackPath, int Only, bool Reference, const SearchLimit& Limit) {
    PackFile Pack;
    if (!LoadPack(PackPath, &Pack)) return ExitInput;
    // Only is 0 when no level was named, which passes this test and makes the loop below take
    // every level. The upper bound can be checked only here, once the pack has been read.
    if (Only > static_cast<int>(Pack.Levels.size())) {
        std::fprintf(stderr, "tumbla-levels: %s has %zu levels, no level %d\n", PackPath,
                     Pack.Levels.size(), Only);
        return ExitInput;
    }
    int Faulty = 0, GaveUp = 0, Asked = 0;
    const auto Started = std::chrono::steady_clock::now();
    for (int Level = 1; Level <= static_cast<int>(Pack.Levels.size()); Level++) {
        if (Only > 0 && Level != Only) continue;
        const LevelRecord& Record = Pack.Levels[Level - 1];
        const int Moves = Budget(Record);
        // Both searches give the same kind of Solution from the same board, budget and limit, so
        // everything after this line is shared by the two ways of playing.
        const Solution Found = Reference ? SolveWithRealModel(CellBytesOf(Record), Moves, Limit)
                                         : Solve(CellBytesOf(Record), Moves, Limit);
        // A level that fails or gives up does not end the loop. The outcomes are only counted, and
        // the status is settled after the last level.
        const int Status = PrintAnswer(Level, Moves, Found);
        Asked++;
        Faulty += Status == ExitFaulty ? 1 : 0;
        GaveUp += Status == ExitGaveUp ? 1 : 0;
    }
    // The time goes to standard error, which keeps standard output to the answers alone.
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    if (GaveUp > 0)
        std::fprintf(stderr, "gave up on %d of %d level%s at the limit, after %.3f s\n", GaveUp,
                     Asked, Asked == 1 ? "" : "s", Seconds);
    else
        std::fprintf(stderr, "solved in %.3f s\n", Seconds);
    // The order of these tests carries the precedence of the statuses: a pack with one level that
    // cannot be won and another that gave up ends with 3, and with 1 if the file itself has
    // problems too.
    if (!Pack.Problems.empty()) return ExitInput;
    return Faulty > 0 ? ExitFaulty : GaveUp > 0 ? ExitGaveUp : ExitFine;
}

// What a command printed must have reached its reader: output that could
// not be written (a full disk, a closed pipe) is a failure of the run.
int FinishOutput(int Code) {
    // Standard output is buffered, so a failed write may show only at this flush. The error flag
    // is tested as well because it stays set from an earlier failed write even when the last flush
    // succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // Copied at once, since the calls that print the message may change errno.
        const int Error = errno;
        std::fprintf(stderr, "tumbla-levels: cannot write the output: %s\n",
                     Error != 0 ? std::strerror(Error) : "write error");
        return Code == ExitFine ? ExitInput : Code;
    }
    return Code;
}

// The generated level of one seed as the text form has it, its code and its
// shortest win in a comment above it.
bool PrintGenerated(std::uint32_t Seed, Difficulty Kind) {
    GeneratedLevel Level;
    // Generation comes before any printing, so a seed without a level leaves nothing half written
    // on standard output.
    if (!GenerateLevel(Seed, Kind, &Level)) {
        std::fprintf(stderr, "tumbla-levels: no %s level found for seed %u\n", RuleOf(Kind).Name,
                     Seed);
        return false;
    }
    // The leading ';' makes this line a comment in the text form, so the output can be given to
    // the pack command as it is.
    std::printf("; %s %u: %d tilts:", RuleOf(Kind).Name, Seed, Level.Fewest);
    for (Movements Tilt : Level.Tilts) std::printf(" %s", DirectionName(Tilt));
    std::printf("\n%d\n", Level.Budget);
    for (int Row = 0; Row < NrOfRows; Row++) {
        for (int Column = 0; Column < NrOfCols; Column++)
            std::putchar(CellChar(Level.Board[Row * NrOfCols + Column]));
        std::putchar('\n');
    }
    return true;
}

// generate's options: the seed, the difficulty and the count.
int GenerateArguments(int argc, char** argv) {
    bool HaveSeed = false, HaveKind = false;
    unsigned long long Seed = 0, Count = 1;
    Difficulty Kind = Difficulty::Easy;
    // Every option here takes a value, so the arguments are walked in pairs, starting after the
    // program's name and the command. An option given twice keeps its last value.
    for (int Arg = 2; Arg < argc; Arg += 2) {
        const std::string Option = argv[Arg];
        if (Option != "--seed" && Option != "--difficulty" && Option != "--count")
            return UsageError(("unknown option " + Option).c_str());
        if (Arg + 1 >= argc) return UsageError((Option + " needs a value").c_str());
        const char* Value = argv[Arg + 1];
        char* End = nullptr;
        errno = 0;
        if (Option == "--difficulty") {
            if (!DifficultyNamed(Value, &Kind))
                return UsageError("--difficulty is one of easy, medium, hard, expert");
            HaveKind = true;
        } else if (Option == "--seed") {
            Seed = std::strtoull(Value, &End, 10);
            // The first character must be a digit because strtoull would also take leading blanks
            // and a sign, and would turn "-1" into a huge number instead of failing. The same test
            // refuses an empty value.
            if (Value[0] < '0' || Value[0] > '9' || *End != '\0' || errno != 0 || Seed > UINT32_MAX)
                return UsageError("--seed takes a whole number from 0 to 4294967295");
            HaveSeed = true;
        } else {
            Count = std::strtoull(Value, &End, 10);
            if (Value[0] < '0' || Value[0] > '9' || *End != '\0' || errno != 0 || Count < 1 ||
                Count > static_cast<unsigned long long>(MaxLevels))
                return UsageError("--count takes a whole number from 1 to 200");
        }
    }
    // Kind starts as Easy only to have a value. Without --difficulty the run ends here, so that
    // default is never generated from.
    if (!HaveSeed || !HaveKind) return UsageError("generate takes --seed S and --difficulty D");
    // Seed 4294967295 with a count of 1 passes, while a count of 2 would reach 4294967296 and is
    // refused. The sum itself cannot overflow, as both numbers were bounded above.
    if (Seed + Count - 1 > UINT32_MAX) return UsageError("the last seed would pass 4294967295");
    // The counter is wider than a seed on purpose: a 32-bit one would wrap to 0 after 4294967295
    // and the loop would not end there.
    for (unsigned long long At = Seed; At < Seed + Count; At++) {
        if (At > Seed) std::printf("\n");
        // The first seed without a level ends the run, and the levels printed before it stay in
        // the output.
        if (!PrintGenerated(static_cast<std::uint32_t>(At), Kind)) return ExitFaulty;
    }
    return ExitFine;
}

// solve's options, its pack and its level.
int SolveArguments(int argc, char** argv) {
    int Arg = 2;
    bool Reference = false;
    SearchLimit Limit;
    // Options must stand before the pack file: the first argument that does not begin with "--"
    // ends this loop, and what follows is taken as the pack and the level.
    for (; Arg < argc && std::strncmp(argv[Arg], "--", 2) == 0; Arg++) {
        const std::string Option = argv[Arg];
        if (Option == "--reference") {
            Reference = true;
            continue;
        }
        if (Option != "--max-states" && Option != "--max-memory")
            return UsageError(("unknown option " + Option).c_str());
        long Value = 0;
        if (Arg + 1 >= argc || !ParseCount(argv[Arg + 1], &Value))
            return UsageError((Option + " takes a whole number from 1 up").c_str());
        // Megabytes become bytes by a shift of 20. Where size_t has 32 bits the largest count that
        // fits is 4095, so 5000 is held at SIZE_MAX instead of wrapping to a small limit. With 64
        // bits even the largest count ParseCount lets through fits.
        if (Option == "--max-states")
            Limit.MaxStates = Value;
        else
            Limit.MaxBytes = static_cast<std::size_t>(Value) > (SIZE_MAX >> 20)
                                 ? SIZE_MAX
                                 : static_cast<std::size_t>(Value) << 20;
        // Steps over the value just used; the loop's own step passes the option.
        Arg++;
    }
    if (argc - Arg < 1 || argc - Arg > 2) return UsageError("solve takes a pack file and a level");
    int Only = 0;
    if (argc - Arg == 2) {
        char* End = nullptr;
        const long Level = std::strtol(argv[Arg + 1], &End, 10);
        // errno need not be looked at here: on overflow strtol gives the largest or smallest long,
        // and both fail the range test.
        if (End == argv[Arg + 1] || *End != '\0' || Level < 1 || Level > MaxLevels)
            return UsageError("LEVEL must be a number from 1 to 200");
        Only = static_cast<int>(Level);
    }
    return SolveCommand(argv[Arg], Only, Reference, Limit);
}

// Each path returns its status instead of exiting, so that main can pass it to FinishOutput after
// all printing is done.
int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "tumbla-levels: no command given\n%s", Usage);
        return ExitUsage;
    }
    const std::string Command = argv[1];
    if (Command == "--help" || Command == "-h" || Command == "help") {
        std::fputs(Usage, stdout);
        return ExitFine;
    }
    if (Command == "--version") {
        std::printf("tumbla-levels %s\n", GamesVersion());
        return ExitFine;
    }
    if (Command == "text") {
        // The counts include the program's name and the command, so 3 means exactly one argument.
        if (argc != 3) return UsageError("text takes one pack file");
        return TextCommand(argv[2]);
    }
    if (Command == "pack") {
        if (argc != 4) return UsageError("pack takes a text file and the pack file to write");
        return PackCommand(argv[2], argv[3]);
    }
    if (Command == "check") {
        if (argc != 3) return UsageError("check takes one pack file");
        return CheckCommand(argv[2]);
    }
    if (Command == "solve") return SolveArguments(argc, argv);
    if (Command == "generate") return GenerateArguments(argc, argv);
    if (Command[0] == '-') return UsageError(("unknown option '" + Command + "'").c_str());
    return UsageError(("unknown command '" + Command + "'").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    return FinishOutput(Run(argc, argv));
}
