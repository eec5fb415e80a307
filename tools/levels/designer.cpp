// tumbla-levels-designer: helps make levels. Given a frame (12 rows of walls,
// stones and fixed blocks; '+' marks the cells blocks may go on, otherwise
// they go inside the walls) and how many blocks of each colour and stones to
// add, it places them at random and moves them one at a time while the
// fewest winning tilts climb towards a target, and prints the level in the
// text form with its budget. It can also insist that the level teaches
// something: that its stones matter, that it needs the push after a
// removal, that the way through holds a chain of removals, or that a wrong
// tilt on the way leaves a lone block. Deterministic for a given seed.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "leveltext.h"
#include "solver.h"

namespace {

// What the designer is asked for: the frame, the blocks to add, the range of
// fewest tilts wanted and how long to search.
struct Request {
    CellBytes Frame{};
    int Add[5] = {0, 0, 0, 0, 0};  // blocks to add by type 1-4
    int Low = 2, High = 3;         // the fewest tilts wanted
    unsigned Seed = 1;
    int Steps = 4000;
    bool StonesMatter = false;  // without the stones the level must play otherwise
    int Slack = 0;              // the budget above the fewest tilts; 0: BudgetFor's
    bool PushMatters = false;   // the way through needs the push after a removal
    bool Chain = false;         // the way through has a tilt with two removals
    bool Trap = false;          // on the way through, a wrong tilt leaves a lone block
};

bool TouchesOwn(const CellBytes& Board, int Cell, int Type) {
    if (Type < 1 || Type > 3) return false;
    const int Row = Cell / 10, Column = Cell % 10;
    return (Column > 0 && Board[Cell - 1] == Type) || (Column < 9 && Board[Cell + 1] == Type) ||
           (Row > 0 && Board[Cell - 10] == Type) || (Row < 11 && Board[Cell + 10] == Type);
}

bool Touching(const CellBytes& Board) {
    for (int Cell = 0; Cell < 120; Cell++) {
        const int T = Board[Cell];
        if (T < 1 || T > 3) continue;
        if (Cell % 10 < 9 && Board[Cell + 1] == T) return true;
        if (Cell < 110 && Board[Cell + 10] == T) return true;
    }
    return false;
}

// The fewest tilts that win (searching up to Cap), or -1.
int Fewest(const CellBytes& Board, int Cap) {
    if (Touching(Board)) return -1;
    const Solution S = Solve(Board, Cap);
    return S.Won ? static_cast<int>(S.Tilts.size()) : -1;
}

// Closed in by walls along its row and its column, as the floor is drawn.
bool Enclosed(const CellBytes& Frame, int Cell) {
    const int Row = Cell / 10, Column = Cell % 10;
    bool Left = false, Right = false, Up = false, Down = false;
    for (int C = Column; C >= 0; C--) Left = Left || Frame[Row * 10 + C] == 5;
    for (int C = Column; C < 10; C++) Right = Right || Frame[Row * 10 + C] == 5;
    for (int R = Row; R >= 0; R--) Up = Up || Frame[R * 10 + Column] == 5;
    for (int R = Row; R < 12; R++) Down = Down || Frame[R * 10 + Column] == 5;
    return Left && Right && Up && Down;
}

int BudgetFor(int Tilts) {
    return Tilts + (Tilts < 4 ? 1 : Tilts < 8 ? 2 : 3);
}

int BudgetFor(const Request& S, int Tilts) {
    return S.Slack > 0 ? Tilts + S.Slack : BudgetFor(Tilts);
}

bool StonesMatter(const CellBytes& Board, int Tilts, int Budget) {
    CellBytes Without = Board;
    bool Any = false;
    for (unsigned char& T : Without)
        if (T == 4) T = 0, Any = true;
    if (!Any) return true;
    const int Other = Fewest(Without, Budget);
    return Other != Tilts;
}

// A tilt played in the game's steps on the cells, to see what happens on the
// way: the slide, each round of removals, and the push after it. With Push
// off the board stops after the first removal (a game without the push, to
// see what the push is worth).
struct TiltTrace {
    Outcome End = Outcome::Refused;
    int Rounds = 0;       // rounds of removals
    bool Pushed = false;  // a push after a removal moved blocks
};

// Every block slides as far as it goes: each stretch of a line between walls
// is packed towards Direction, the blocks keeping their order.
bool Slide(CellBytes* Board, Movements Direction) {
    const bool Across = Direction == MLeft || Direction == MRight;
    const bool Back = Direction == MUp || Direction == MLeft;
    const int Lines = Across ? 12 : 10, Length = Across ? 10 : 12;
    bool Moved = false;
    for (int Line = 0; Line < Lines; Line++) {
        auto At = [&](int I) -> unsigned char& {
            const int Along = Back ? I : Length - 1 - I;
            return (*Board)[Across ? Line * 10 + Along : Along * 10 + Line];
        };
        int To = 0;  // the next free cell of the stretch, from its leading end
        for (int I = 0; I < Length; I++) {
            const unsigned char T = At(I);
            if (T == 5) {
                To = I + 1;
            } else if (T != 0) {
                if (To != I) {
                    At(To) = T;
                    At(I) = 0;
                    Moved = true;
                }
                To++;
            }
        }
    }
    return Moved;
}

// Removes every coloured block that touches one of its colour; false when none does.
bool RemoveGroups(CellBytes* Board) {
    CellBytes Next = *Board;
    bool Any = false;
    for (int Cell = 0; Cell < 120; Cell++)
        if (TouchesOwn(*Board, Cell, (*Board)[Cell])) Next[Cell] = 0, Any = true;
    *Board = Next;
    return Any;
}

Outcome Judge(const CellBytes& Board) {
    int Count[4] = {0, 0, 0, 0};
    for (unsigned char T : Board)
        if (T >= 1 && T <= 3) Count[T]++;
    if (Count[1] + Count[2] + Count[3] == 0) return Outcome::Won;
    return Count[1] == 1 || Count[2] == 1 || Count[3] == 1 ? Outcome::Lost : Outcome::Rest;
}

TiltTrace PlayTilt(CellBytes* Board, Movements Direction, bool Push = true) {
    TiltTrace Trace;
    if (!Slide(Board, Direction)) return Trace;
    Trace.End = Outcome::Rest;
    while (RemoveGroups(Board)) {
        Trace.Rounds++;
        Trace.End = Judge(*Board);
        if (Trace.End != Outcome::Rest || !Push) break;
        if (!Slide(Board, Direction)) break;
        Trace.Pushed = true;
    }
    return Trace;
}

// Whether the push after a removal is needed to win in Tilts, the fewest
// with it: the winning tilts played without the push do not win, and a
// search of the game without the push finds no win in Tilts or fewer (a
// search that reaches its limit first counts as finding none).
bool PushNeeded(const CellBytes& Start, const std::vector<Movements>& Way) {
    CellBytes Board = Start;
    Outcome End = Outcome::Rest;
    for (Movements M : Way)
        if (End == Outcome::Rest) End = PlayTilt(&Board, M, false).End;
    if (End == Outcome::Won) return false;
    Solution Begin;
    Board = Start;
    Begin.Start = StartLevel(&Board);
    SearchLimit Limit;
    Limit.MaxStates = 20000;
    const Solution Without = SearchTilts(
        Begin, Board, static_cast<int>(Way.size()),
        [](const CellBytes& From, int, Movements Direction, CellBytes* After) {
            *After = From;
            return PlayTilt(After, Direction, false).End;
        },
        Limit);
    return !Without.Won;
}

// What the winning tilts show on the way: whether a tilt of them removes
// twice (a chain), whether a push after a removal moves blocks, and whether
// at a board on the way another tilt would leave a lone block (a trap).
// Checks the step-by-step play against the solver's on each tilt.
struct WayThrough {
    bool Chain = false, Trap = false, Pushed = false;
};

WayThrough Look(const CellBytes& Start, const std::vector<Movements>& Tilts) {
    WayThrough Way;
    CellBytes Board = Start;
    for (Movements M : Tilts) {
        for (Movements Other : {MUp, MRight, MDown, MLeft}) {
            if (Other == M) continue;
            CellBytes Wrong = Board;
            if (PlayTilt(&Wrong, Other).End == Outcome::Lost) Way.Trap = true;
        }
        CellBytes Solver = Board;
        const Outcome Expected = ApplyTilt(&Solver, M);
        const TiltTrace Trace = PlayTilt(&Board, M);
        if (Trace.End != Expected || Solver != Board) {
            std::fprintf(stderr, "the designer's play of a tilt differs from the solver's\n");
            std::exit(3);
        }
        Way.Chain = Way.Chain || Trace.Rounds >= 2;
        Way.Pushed = Way.Pushed || Trace.Pushed;
    }
    return Way;
}

// Whether a board of Score fewest tilts teaches all that S asks.
bool Teaches(const Request& S, const CellBytes& Board, int Score) {
    const int Budget = BudgetFor(S, Score);
    if (S.StonesMatter && !StonesMatter(Board, Score, Budget)) return false;
    if (S.Chain || S.Trap || S.PushMatters) {
        const std::vector<Movements> Tilts = Solve(Board, Budget).Tilts;
        const WayThrough Way = Look(Board, Tilts);
        if ((S.Chain && !Way.Chain) || (S.Trap && !Way.Trap)) return false;
        if (S.PushMatters && !(Way.Pushed && PushNeeded(Board, Tilts))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Request S;
    for (int Arg = 1; Arg < argc; Arg++) {
        const std::string A = argv[Arg];
        auto Value = [&]() { return Arg + 1 < argc ? std::atoi(argv[++Arg]) : 0; };
        if (A == "--colours") {
            for (int T = 1; T <= 3 && Arg + 1 < argc; T++) S.Add[T] = Value();
        } else if (A == "--stones") {
            S.Add[4] = Value();
        } else if (A == "--tilts") {
            S.Low = Value();
            S.High = Value();
        } else if (A == "--seed") {
            S.Seed = static_cast<unsigned>(Value());
        } else if (A == "--steps") {
            S.Steps = Value();
        } else if (A == "--stones-matter") {
            S.StonesMatter = true;
        } else if (A == "--slack") {
            S.Slack = Value();
        } else if (A == "--push-matters") {
            S.PushMatters = true;
        } else if (A == "--chain") {
            S.Chain = true;
        } else if (A == "--trap") {
            S.Trap = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s --colours A B C [--stones N] --tilts LOW HIGH "
                         "[--seed N] [--steps N] [--slack N] [--stones-matter] "
                         "[--push-matters] [--chain] [--trap] < FRAME\n",
                         argv[0]);
            return 2;
        }
    }
    std::string Line;
    std::vector<int> Marked;  // cells marked '+' in the frame
    int Row = 0;
    while (Row < 12 && std::getline(std::cin, Line)) {
        if (Line.empty() || Line[0] == ';') continue;
        if (Line.size() != 10) {
            std::fprintf(stderr, "frame row %d is not 10 characters\n", Row + 1);
            return 1;
        }
        for (int Column = 0; Column < 10; Column++) {
            const char C = Line[Column];
            S.Frame[Row * 10 + Column] = C == '#' ? 5 : (C >= '1' && C <= '4') ? C - '0' : 0;
            if (C == '+') Marked.push_back(Row * 10 + Column);
        }
        Row++;
    }
    if (Row != 12) {
        std::fprintf(stderr, "the frame needs 12 rows\n");
        return 1;
    }
    // Blocks go on the cells marked '+', or else on the cells inside the walls.
    std::vector<int> Free = Marked;
    if (Free.empty())
        for (int Cell = 0; Cell < 120; Cell++)
            if (S.Frame[Cell] == 0 && Enclosed(S.Frame, Cell)) Free.push_back(Cell);
    if (Free.size() < 2) {
        std::fprintf(stderr, "the frame has no room for blocks\n");
        return 1;
    }

    std::mt19937 Random(S.Seed);
    const int Cap = BudgetFor(S, S.High);
    for (int Attempt = 0; Attempt < 100; Attempt++) {
        // A random start that can be won at all.
        CellBytes Board = S.Frame;
        std::vector<int> Placed;
        for (int T = 1; T <= 4; T++)
            for (int N = 0; N < S.Add[T]; N++) {
                // A free cell not touching a block of the same colour, if one turns up.
                int Cell;
                int Tries = 0;
                do Cell = Free[Random() % Free.size()];
                while (Board[Cell] != 0 || (Tries++ < 50 && TouchesOwn(Board, Cell, T)));
                Board[Cell] = static_cast<unsigned char>(T);
                Placed.push_back(Cell);
            }
        int Score = Fewest(Board, Cap);  // -1 until it can be won
        for (int Step = 0; Step < S.Steps; Step++) {
            if (Score >= S.Low && Score <= S.High && Teaches(S, Board, Score)) break;
            // Move one placed block to a free cell; keep it unless it gets easier.
            const int Which = Random() % Placed.size();
            int To;
            do To = Free[Random() % Free.size()];
            while (Board[To] != 0);
            CellBytes Next = Board;
            Next[To] = Next[Placed[Which]];
            Next[Placed[Which]] = 0;
            const int NextScore = Fewest(Next, Cap);
            // Now and then a step back, so the climb does not stick on a ledge.
            if (NextScore > S.High || (Score >= 0 && NextScore < 0)) continue;
            if (NextScore < Score && (NextScore < Score - 1 || Random() % 5 != 0)) continue;
            Board = Next;
            Placed[Which] = To;
            Score = NextScore;
        }
        if (std::getenv("DESIGNER_VERBOSE"))
            std::fprintf(stderr, "attempt %d: %d\n", Attempt, Score);
        if (Score < S.Low || Score > S.High) continue;
        if (!Teaches(S, Board, Score)) continue;
        const Solution Found = Solve(Board, BudgetFor(S, Score));
        std::printf("; %d tilts:", Score);
        for (Movements M : Found.Tilts) std::printf(" %s", DirectionName(M));
        std::printf("\n%d\n", BudgetFor(S, Score));
        for (int R = 0; R < 12; R++) {
            for (int C = 0; C < 10; C++) std::putchar(CellChar(Board[R * 10 + C]));
            std::putchar('\n');
        }
        return 0;
    }
    std::fprintf(stderr, "no level found\n");
    return 1;
}
