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

#include "board.h"
#include "generator.h"
#include "leveltext.h"
#include "solver.h"

namespace {

// What the designer is asked for: the frame, the blocks to add, the range of
// fewest tilts wanted and how long to search.
struct Request {
    CellBytes Frame{};
    int Add[IDBox4 + 1] = {0, 0, 0, 0, 0};  // blocks to add by type 1-4
    int Low = 2, High = 3;                  // the fewest tilts wanted
    unsigned Seed = 1;
    int Steps = 4000;
    bool StonesMatter = false;  // without the stones the level must play otherwise
    int Slack = 0;              // the budget above the fewest tilts; 0: BudgetFor's
    bool PushMatters = false;   // the way through needs the push after a removal
    bool Chain = false;         // the way through has a tilt with two removals
    bool Trap = false;          // on the way through, a wrong tilt leaves a lone block
};

// The fewest tilts that win (searching up to Cap), or -1.
int Fewest(const CellBytes& Board, int Cap) {
    if (ColoursTouch(Board)) return -1;
    const Solution S = Solve(Board, Cap);
    return S.Won ? static_cast<int>(S.Tilts.size()) : -1;
}

// Closed in by walls along its row and its column, as the floor is drawn.
bool Enclosed(const CellBytes& Frame, int Cell) {
    const int Row = Cell / NrOfCols, Column = Cell % NrOfCols;
    bool Left = false, Right = false, Up = false, Down = false;
    for (int C = Column; C >= 0; C--) Left = Left || Frame[Row * NrOfCols + C] == IDWall;
    for (int C = Column; C < NrOfCols; C++) Right = Right || Frame[Row * NrOfCols + C] == IDWall;
    for (int R = Row; R >= 0; R--) Up = Up || Frame[R * NrOfCols + Column] == IDWall;
    for (int R = Row; R < NrOfRows; R++) Down = Down || Frame[R * NrOfCols + Column] == IDWall;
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
        if (T == IDBox4) T = 0, Any = true;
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
    const int Lines = Across ? NrOfRows : NrOfCols, Length = Across ? NrOfCols : NrOfRows;
    bool Moved = false;
    for (int Line = 0; Line < Lines; Line++) {
        auto At = [&](int I) -> unsigned char& {
            const int Along = Back ? I : Length - 1 - I;
            return (*Board)[Across ? Line * NrOfCols + Along : Along * NrOfCols + Line];
        };
        int To = 0;  // the next free cell of the stretch, from its leading end
        for (int I = 0; I < Length; I++) {
            const unsigned char T = At(I);
            if (T == IDWall) {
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
    for (int Cell = 0; Cell < MaxParts; Cell++)
        if (TouchesOwn(*Board, Cell, (*Board)[Cell])) Next[Cell] = 0, Any = true;
    *Board = Next;
    return Any;
}

Outcome Judge(const CellBytes& Board) {
    int Count[IDBox3 + 1] = {0, 0, 0, 0};
    for (unsigned char T : Board)
        if (IsColour(T)) Count[T]++;
    if (Count[IDBox1] + Count[IDBox2] + Count[IDBox3] == 0) return Outcome::Won;
    return Count[IDBox1] == 1 || Count[IDBox2] == 1 || Count[IDBox3] == 1 ? Outcome::Lost
                                                                          : Outcome::Rest;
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

// Reads the options into S; false on one it does not know.
bool ReadArguments(int argc, char** argv, Request* S) {
    for (int Arg = 1; Arg < argc; Arg++) {
        const std::string A = argv[Arg];
        auto Value = [&]() { return Arg + 1 < argc ? std::atoi(argv[++Arg]) : 0; };
        if (A == "--colours") {
            for (int T = IDBox1; T <= IDBox3 && Arg + 1 < argc; T++) S->Add[T] = Value();
        } else if (A == "--stones") {
            S->Add[IDBox4] = Value();
        } else if (A == "--tilts") {
            S->Low = Value();
            S->High = Value();
        } else if (A == "--seed") {
            S->Seed = static_cast<unsigned>(Value());
        } else if (A == "--steps") {
            S->Steps = Value();
        } else if (A == "--stones-matter") {
            S->StonesMatter = true;
        } else if (A == "--slack") {
            S->Slack = Value();
        } else if (A == "--push-matters") {
            S->PushMatters = true;
        } else if (A == "--chain") {
            S->Chain = true;
        } else if (A == "--trap") {
            S->Trap = true;
        } else {
            return false;
        }
    }
    return true;
}

// Reads the frame's 12 rows from In into S->Frame (blank lines and comments
// skipped) and lists the cells marked '+'; false, with a word on standard
// error, when a row is not 10 characters or rows are missing.
bool ReadFrame(std::istream& In, Request* S, std::vector<int>* Marked) {
    std::string Line;
    int Row = 0;
    while (Row < NrOfRows && std::getline(In, Line)) {
        if (Line.empty() || Line[0] == ';') continue;
        if (Line.size() != static_cast<std::size_t>(NrOfCols)) {
            std::fprintf(stderr, "frame row %d is not 10 characters\n", Row + 1);
            return false;
        }
        for (int Column = 0; Column < NrOfCols; Column++) {
            const char C = Line[Column];
            const int Cell = Row * NrOfCols + Column;
            S->Frame[Cell] = C == '#' ? IDWall : (C >= '1' && C <= '4') ? C - '0' : 0;
            if (C == '+') Marked->push_back(Cell);
        }
        Row++;
    }
    if (Row != NrOfRows) {
        std::fprintf(stderr, "the frame needs 12 rows\n");
        return false;
    }
    return true;
}

// Blocks go on the cells marked '+', or else on the cells inside the walls.
std::vector<int> FreeCells(const CellBytes& Frame, const std::vector<int>& Marked) {
    std::vector<int> Free = Marked;
    if (Free.empty())
        for (int Cell = 0; Cell < MaxParts; Cell++)
            if (Frame[Cell] == 0 && Enclosed(Frame, Cell)) Free.push_back(Cell);
    return Free;
}

// A random start: the blocks asked for on free cells, each away from blocks
// of its colour if such a cell turns up; Placed gets their cells.
CellBytes RandomStart(const Request& S, const std::vector<int>& Free, std::mt19937& Random,
                      std::vector<int>* Placed) {
    CellBytes Board = S.Frame;
    for (int T = IDBox1; T <= IDBox4; T++)
        for (int N = 0; N < S.Add[T]; N++) {
            int Cell;
            int Tries = 0;
            do Cell = Free[Random() % Free.size()];
            while (Board[Cell] != 0 || (Tries++ < 50 && TouchesOwn(Board, Cell, T)));
            Board[Cell] = static_cast<unsigned char>(T);
            Placed->push_back(Cell);
        }
    return Board;
}

// Now and then a step back (one in this many), so the climb does not stick
// on a ledge.
constexpr unsigned StepBackOdds = 5;

// Moves one placed block at a time to a free cell, keeping the move unless
// the level gets easier, until the fewest tilts are in the range asked for
// and the level teaches what S asks, or the steps run out. The fewest tilts
// of the board it ends on, -1 when it cannot be won.
int Climb(const Request& S, const std::vector<int>& Free, std::mt19937& Random, CellBytes* Board,
          std::vector<int>* Placed) {
    const int Cap = BudgetFor(S, S.High);
    int Score = Fewest(*Board, Cap);  // -1 until it can be won
    for (int Step = 0; Step < S.Steps; Step++) {
        if (Score >= S.Low && Score <= S.High && Teaches(S, *Board, Score)) break;
        const int Which = Random() % Placed->size();
        int To;
        do To = Free[Random() % Free.size()];
        while ((*Board)[To] != 0);
        CellBytes Next = *Board;
        Next[To] = Next[(*Placed)[Which]];
        Next[(*Placed)[Which]] = 0;
        const int NextScore = Fewest(Next, Cap);
        if (NextScore > S.High || (Score >= 0 && NextScore < 0)) continue;
        if (NextScore < Score && (NextScore < Score - 1 || Random() % StepBackOdds != 0)) continue;
        *Board = Next;
        (*Placed)[Which] = To;
        Score = NextScore;
    }
    return Score;
}

// The level in the text form: a comment with its fewest tilts and the
// tilts themselves, the budget, the rows.
void PrintLevel(const Request& S, const CellBytes& Board, int Score) {
    const Solution Found = Solve(Board, BudgetFor(S, Score));
    std::printf("; %d tilts:", Score);
    for (Movements M : Found.Tilts) std::printf(" %s", DirectionName(M));
    std::printf("\n%d\n", BudgetFor(S, Score));
    for (int R = 0; R < NrOfRows; R++) {
        for (int C = 0; C < NrOfCols; C++) std::putchar(CellChar(Board[R * NrOfCols + C]));
        std::putchar('\n');
    }
}

constexpr int Attempts = 100;  // random starts before the designer gives up

}  // namespace

int main(int argc, char** argv) {
    Request S;
    if (!ReadArguments(argc, argv, &S)) {
        std::fprintf(stderr,
                     "usage: %s --colours A B C [--stones N] --tilts LOW HIGH "
                     "[--seed N] [--steps N] [--slack N] [--stones-matter] "
                     "[--push-matters] [--chain] [--trap] < FRAME\n",
                     argv[0]);
        return 2;
    }
    std::vector<int> Marked;  // cells marked '+' in the frame
    if (!ReadFrame(std::cin, &S, &Marked)) return 1;
    const std::vector<int> Free = FreeCells(S.Frame, Marked);
    if (Free.size() < 2) {
        std::fprintf(stderr, "the frame has no room for blocks\n");
        return 1;
    }
    std::mt19937 Random(S.Seed);
    for (int Attempt = 0; Attempt < Attempts; Attempt++) {
        std::vector<int> Placed;
        CellBytes Board = RandomStart(S, Free, Random, &Placed);
        const int Score = Climb(S, Free, Random, &Board, &Placed);
        if (std::getenv("DESIGNER_VERBOSE"))
            std::fprintf(stderr, "attempt %d: %d\n", Attempt, Score);
        if (Score < S.Low || Score > S.High) continue;
        if (!Teaches(S, Board, Score)) continue;
        PrintLevel(S, Board, Score);
        return 0;
    }
    std::fprintf(stderr, "no level found\n");
    return 1;
}
