// tumbla-levels-generator-bench: the level generator's figures (used by
// scripts/bench-solver.sh; not installed). For each difficulty it makes the
// levels of seeds 1 to N (default 1000), proves each afresh with the solver
// (no limit) within its budget, and prints how many were proven, how many
// have their fewest tilts inside the range, none won by rote, the seconds to
// generate one (median and worst, with its seed), the fewest tilts by count,
// and how many levels hold a stone, three colours and a wall inside the
// room. Figures only; nothing is judged.
//
//   tumbla-levels-generator-bench [N] [DIFFICULTY...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "generator.h"

namespace {

struct Figures {
    int Made = 0, Proven = 0, InRange = 0, ByRote = 0;
    int Stones = 0, ThreeColours = 0, InnerWalls = 0;
    std::vector<double> Seconds;
    double Worst = 0;
    std::uint32_t WorstSeed = 0;
    std::map<int, int> ByFewest;
};

// A wall off the edge of the walls' bounding rectangle (the room).
bool WallInside(const CellBytes& Board) {
    int Top = NrOfRows, Bottom = -1, Left = NrOfCols, Right = -1;
    for (int Cell = 0; Cell < MaxParts; Cell++)
        if (Board[Cell] == IDWall) {
            Top = std::min(Top, Cell / NrOfCols), Bottom = std::max(Bottom, Cell / NrOfCols);
            Left = std::min(Left, Cell % NrOfCols), Right = std::max(Right, Cell % NrOfCols);
        }
    for (int Cell = 0; Cell < MaxParts; Cell++) {
        const int Row = Cell / NrOfCols, Column = Cell % NrOfCols;
        if (Board[Cell] == IDWall && Row > Top && Row < Bottom && Column > Left && Column < Right)
            return true;
    }
    return false;
}

void Measure(const DifficultyRule& Rule, const GeneratedLevel& Level, Figures* F) {
    F->Made++;
    const Solution Proof = Solve(Level.Board, Level.Budget);
    if (Proof.Won && static_cast<int>(Proof.Tilts.size()) == Level.Fewest &&
        !Solve(Level.Board, Level.Fewest - 1).Won)
        F->Proven++;
    if (Level.Fewest >= Rule.Low && Level.Fewest <= Rule.High) F->InRange++;
    if (WonByRote(Level.Board, Level.Budget)) F->ByRote++;
    F->ByFewest[Level.Fewest]++;
    F->Stones += std::count(Level.Board.begin(), Level.Board.end(), IDBox4) > 0 ? 1 : 0;
    F->ThreeColours += std::count(Level.Board.begin(), Level.Board.end(), IDBox3) > 0 ? 1 : 0;
    F->InnerWalls += WallInside(Level.Board) ? 1 : 0;
}

void Report(const DifficultyRule& Rule, int Count, Figures& F) {
    std::sort(F.Seconds.begin(), F.Seconds.end());
    const double Median = F.Seconds.empty() ? 0 : F.Seconds[F.Seconds.size() / 2];
    std::printf(
        "%s (fewest %d-%d, budget +%d): %d seeds, %d made, %d proven, %d in range, "
        "%d won by rote\n",
        Rule.Name, Rule.Low, Rule.High, Rule.Slack, Count, F.Made, F.Proven, F.InRange, F.ByRote);
    std::printf("  seconds to generate: median %.4f, worst %.4f (seed %u)\n", Median, F.Worst,
                F.WorstSeed);
    std::printf("  with a stone %d, three colours %d, a wall inside the room %d\n", F.Stones,
                F.ThreeColours, F.InnerWalls);
    std::printf("  fewest tilts:");
    for (const auto& Entry : F.ByFewest) std::printf(" %d:%d", Entry.first, Entry.second);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const int Count = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::vector<Difficulty> Kinds;
    for (int Arg = 2; Arg < argc; Arg++) {
        Difficulty Kind;
        if (!DifficultyNamed(argv[Arg], &Kind)) {
            std::fprintf(stderr, "usage: %s [N] [easy|medium|hard|expert...]\n", argv[0]);
            return 2;
        }
        Kinds.push_back(Kind);
    }
    if (Kinds.empty())
        for (int Kind = 0; Kind < DifficultyCount; Kind++)
            Kinds.push_back(static_cast<Difficulty>(Kind));
    for (Difficulty Kind : Kinds) {
        const DifficultyRule& Rule = RuleOf(Kind);
        Figures F;
        for (int Seed = 1; Seed <= Count; Seed++) {
            GeneratedLevel Level;
            const auto Started = std::chrono::steady_clock::now();
            const bool Made = GenerateLevel(static_cast<std::uint32_t>(Seed), Kind, &Level);
            const double Seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
            F.Seconds.push_back(Seconds);
            if (Seconds > F.Worst)
                F.Worst = Seconds, F.WorstSeed = static_cast<std::uint32_t>(Seed);
            if (Made) Measure(Rule, Level, &F);
        }
        Report(Rule, Count, F);
    }
    return 0;
}
