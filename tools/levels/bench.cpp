// tumbla-levels-bench: the solver's figures for levels of a pack (used by
// scripts/bench-solver.sh; not installed). For each level asked for it
// prints one line: the answer, the boards stored, the seconds, the memory
// the boards took and the process's peak resident memory so far (run one
// level a process for a peak of its own). For a whole pack a last line adds
// them up. With --hints it times instead the game's hint (its own limit, a
// timed slice a frame) from the start of each level and from every board on
// its shortest win.
//
//   tumbla-levels-bench [--reference] [--max-states N] [--max-memory MB] PACK.dat [LEVEL]
//   tumbla-levels-bench --hints PACK.dat [LEVEL]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "hint.h"
#include "packfile.h"
#include "realplay.h"
#include "solver.h"

namespace {

double PeakResident() {  // in MB
    rusage Usage;
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss / 1024.0;
}

// The processor time this thread has taken, so that other programs running
// beside the bench do not count.
double ThreadSeconds() {
    timespec Now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return Now.tv_sec + Now.tv_nsec / 1e9;
}

// One hint as the game thinks it out, a slice a frame.
struct HintFigures {
    Hint Found;
    int Frames = 0;      // slices until the answer
    double Longest = 0;  // seconds, the slowest slice
    double Total = 0;    // seconds, every slice
    long Boards = 0;     // boards tried
};

HintFigures ThinkHint(const CellBytes& Board, int Left) {
    HintFigures Figures;
    CHintSearch Search(Board, Left);
    for (bool Known = false; !Known;) {
        const double Began = ThreadSeconds();
        Known = Search.Step();
        const double Seconds = ThreadSeconds() - Began;
        Figures.Frames++;
        Figures.Total += Seconds;
        if (Seconds > Figures.Longest) Figures.Longest = Seconds;
    }
    Figures.Found = Search.Answer();
    Figures.Boards = Search.BoardsTried();
    return Figures;
}

// The hint from the start and from each board along the shortest win, as
// the game asks for it with the tilts left, thought out a slice a frame as
// the game does: for each level the most frames a hint thinks and the
// slowest slice (the search time a frame takes), and over the pack the
// slowest slice and the search time of an average slice.
int BenchHints(const PackFile& Pack, int Only) {
    double Slowest = 0, Total = 0;
    int SlowestAt = 0, Hints = 0, Answered = 0, MostFrames = 0, MostAt = 0, Slices = 0;
    for (int Level = 1; Level <= static_cast<int>(Pack.Levels.size()); Level++) {
        if (Only > 0 && Level != Only) continue;
        const LevelRecord& Record = Pack.Levels[Level - 1];
        int Left = static_cast<unsigned char>(Record[0]);
        CellBytes Board = CellBytesOf(Record);
        const Outcome Start = StartLevel(&Board);
        double Worst = 0;
        int Asked = 0, Frames = 0;
        long Boards = 0;
        while (Start == Outcome::Rest) {
            const HintFigures Hint = ThinkHint(Board, Left);
            Asked++;
            Hints++;
            Slices += Hint.Frames;
            Total += Hint.Total;
            Worst = std::max(Worst, Hint.Longest);
            if (Hint.Frames > Frames) {
                Frames = Hint.Frames;
                Boards = Hint.Boards;
            }
            if (Hint.Found.Kind != HintKind::Tilt) break;
            Answered++;
            if (ApplyTilt(&Board, Hint.Found.Direction) != Outcome::Rest) break;
            Left--;
        }
        if (Worst > Slowest) {
            Slowest = Worst;
            SlowestAt = Level;
        }
        if (Frames > MostFrames) {
            MostFrames = Frames;
            MostAt = Level;
        }
        std::printf("level %d: %d hints, most %d frames (%ld boards), slowest slice %.3f ms\n",
                    Level, Asked, Frames, Boards, Worst * 1000);
    }
    std::printf(
        "hints: %d asked, %d showed a tilt; most %d frames (level %d, %.2f s at 30 frames a "
        "second); slowest slice %.3f ms (level %d), %.3f ms on average; a frame is %.1f ms\n",
        Hints, Answered, MostFrames, MostAt, MostFrames / 30.0, Slowest * 1000, SlowestAt,
        Slices > 0 ? Total / Slices * 1000 : 0.0, 1000.0 / 30);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool Reference = false;
    bool Hints = false;
    SearchLimit Limit;
    int Arg = 1;
    for (; Arg + 1 < argc && std::strncmp(argv[Arg], "--", 2) == 0; Arg++) {
        const std::string Option = argv[Arg];
        if (Option == "--reference") {
            Reference = true;
        } else if (Option == "--hints") {
            Hints = true;
        } else if (Option == "--max-states") {
            Limit.MaxStates = std::atol(argv[++Arg]);
        } else if (Option == "--max-memory") {
            Limit.MaxBytes = static_cast<std::size_t>(std::atol(argv[++Arg])) << 20;
        } else {
            break;
        }
    }
    if (Arg >= argc || argc - Arg > 2) {
        std::fprintf(stderr,
                     "usage: %s [--reference | --hints] [--max-states N] [--max-memory MB] "
                     "PACK.dat [LEVEL]\n",
                     argv[0]);
        return 2;
    }
    PackFile Pack;
    std::string Error;
    if (!ReadPackFile(argv[Arg], &Pack, &Error)) {
        std::fprintf(stderr, "%s\n", Error.c_str());
        return 1;
    }
    const int Only = argc - Arg == 2 ? std::atoi(argv[Arg + 1]) : 0;
    if (Hints) return BenchHints(Pack, Only);
    long States = 0, Most = 0;
    int MostAt = 0, Levels = 0, GaveUp = 0;
    double Total = 0;
    for (int Level = 1; Level <= static_cast<int>(Pack.Levels.size()); Level++) {
        if (Only > 0 && Level != Only) continue;
        const LevelRecord& Record = Pack.Levels[Level - 1];
        const int Budget = static_cast<unsigned char>(Record[0]);
        const auto Started = std::chrono::steady_clock::now();
        const Solution Found = Reference ? SolveWithRealModel(CellBytesOf(Record), Budget, Limit)
                                         : Solve(CellBytesOf(Record), Budget, Limit);
        const double Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
        Levels++;
        GaveUp += Found.GaveUp ? 1 : 0;
        Total += Seconds;
        States += Found.StatesSeen;
        if (Found.StatesSeen > Most) {
            Most = Found.StatesSeen;
            MostAt = Level;
        }
        char Answer[64];
        if (Found.GaveUp)
            std::snprintf(Answer, sizeof Answer, "gave up (limit)");
        else if (Found.Won)
            std::snprintf(Answer, sizeof Answer, "%zu tilts", Found.Tilts.size());
        else
            std::snprintf(Answer, sizeof Answer, "not within %d tilts", Budget);
        std::printf(
            "level %d: %s; states %ld; seconds %.4f; boards %.1f MB; peak resident %.1f MB\n",
            Level, Answer, Found.StatesSeen, Seconds, Found.Bytes / 1048576.0, PeakResident());
    }
    if (Only == 0) {
        char Given[32] = "";
        if (GaveUp > 0) std::snprintf(Given, sizeof Given, " (%d gave up)", GaveUp);
        std::printf(
            "pack: %d levels%s; states %ld (most %ld, level %d); seconds %.4f; peak resident "
            "%.1f MB\n",
            Levels, Given, States, Most, MostAt, Total, PeakResident());
    }
    return 0;
}
