// The level generator: a walled room of a size the difficulty gives, a few
// walls inside it and the blocks placed at random, then a climb: one block at
// a time moves to another free cell, and the move is kept unless the level
// gets easier (now and then one tilt easier, so the climb does not stick on
// a ledge), until the fewest tilts that win are in the difficulty's range.
// Every choice comes from the level's own random numbers and the solver's
// answers, both the same on every machine.
#include "generator.h"

bool TouchesOwn(const CellBytes& Board, int Cell, int Type) {
    if (!IsColour(Type)) return false;
    const int Row = Cell / NrOfCols, Column = Cell % NrOfCols;
    return (Column > 0 && Board[Cell - 1] == Type) ||
           (Column < NrOfCols - 1 && Board[Cell + 1] == Type) ||
           (Row > 0 && Board[Cell - NrOfCols] == Type) ||
           (Row < NrOfRows - 1 && Board[Cell + NrOfCols] == Type);
}

bool ColoursTouch(const CellBytes& Board) {
    for (int Cell = 0; Cell < MaxParts; Cell++)
        if (TouchesOwn(Board, Cell, Board[Cell])) return true;
    return false;
}

namespace {

const DifficultyRule Rules[DifficultyCount] = {
    {Difficulty::Easy, "easy", 4, 8, 4},
    {Difficulty::Medium, "medium", 8, 14, 3},
    {Difficulty::Hard, "hard", 14, 20, 2},
    {Difficulty::Expert, "expert", 20, 28, 1},
};

// The look of a difficulty's levels: the room inside its walls, the walls
// inside the room, the blocks, and how long a climb may go on.
struct Shape {
    int MinWidth, MaxWidth, MinHeight, MaxHeight;
    int MinWalls, MaxWalls;
    int MinColours;            // of the three (the rest of the three now and then)
    int MinBlocks, MaxBlocks;  // of each colour
    int MaxStones;
    int Steps;       // moves tried in one climb
    long MaxStates;  // boards one search may store before the board counts as too wide
};

const Shape Shapes[DifficultyCount] = {
    {4, 6, 4, 6, 0, 2, 2, 2, 3, 1, 300, 20000},
    {5, 7, 5, 8, 0, 3, 2, 2, 3, 1, 600, 60000},
    {5, 8, 6, 9, 1, 4, 3, 2, 3, 2, 900, 150000},
    {6, 8, 6, 10, 1, 5, 3, 2, 4, 2, 1500, 300000},
};

constexpr int Attempts = 200;     // rooms tried before the generator gives up
constexpr int StepBackOdds = 5;   // one in this many steps back is kept
constexpr int TooWide = 1 << 20;  // the score of a board whose search gave up

// The fewest tilts that win within Cap, -1 for none, TooWide when the
// search stored more boards than the shape allows first.
int Fewest(const CellBytes& Board, int Cap, long MaxStates) {
    if (ColoursTouch(Board)) return -1;
    SearchLimit Limit;
    Limit.MaxStates = MaxStates;
    Limit.MaxBytes = 0;  // a count of boards, the same on every machine
    const Solution Found = Solve(Board, Cap, Limit);
    if (Found.GaveUp) return TooWide;
    return Found.Won ? static_cast<int>(Found.Tilts.size()) : -1;
}

// A room of walls with a few walls inside; Free gets the cells inside that
// blocks may take.
CellBytes MakeRoom(const Shape& S, CLevelRandom& Random, std::vector<int>* Free) {
    CellBytes Frame{};
    const int Width = Random.Between(S.MinWidth, S.MaxWidth);
    const int Height = Random.Between(S.MinHeight, S.MaxHeight);
    const int Left = Random.Between(0, NrOfCols - Width - 2);
    const int Top = Random.Between(0, NrOfRows - Height - 2);
    for (int Row = Top; Row < Top + Height + 2; Row++)
        for (int Column = Left; Column < Left + Width + 2; Column++) {
            const bool Edge = Row == Top || Row == Top + Height + 1 || Column == Left ||
                              Column == Left + Width + 1;
            if (Edge) Frame[Row * NrOfCols + Column] = IDWall;
        }
    std::vector<int> Inside;
    for (int Row = Top + 1; Row <= Top + Height; Row++)
        for (int Column = Left + 1; Column <= Left + Width; Column++)
            Inside.push_back(Row * NrOfCols + Column);
    const int Walls = Random.Between(S.MinWalls, S.MaxWalls);
    for (int Wall = 0; Wall < Walls; Wall++)
        Frame[Inside[Random.Below(static_cast<int>(Inside.size()))]] = IDWall;
    Free->clear();
    for (int Cell : Inside)
        if (Frame[Cell] == 0) Free->push_back(Cell);
    return Frame;
}

// How many blocks of each type 1-4 go in the room.
void ChooseBlocks(const Shape& S, CLevelRandom& Random, int* Add) {
    const int Colours = Random.Between(S.MinColours, 3);
    for (int T = IDBox1; T <= IDBox3; T++)
        Add[T] = T <= Colours ? Random.Between(S.MinBlocks, S.MaxBlocks) : 0;
    Add[IDBox4] = Random.Between(0, S.MaxStones);
}

// The blocks on free cells at random, each away from blocks of its colour
// when such a cell turns up; Placed gets their cells.
CellBytes PlaceBlocks(const CellBytes& Frame, const std::vector<int>& Free, const int* Add,
                      CLevelRandom& Random, std::vector<int>* Placed) {
    CellBytes Board = Frame;
    const int Room = static_cast<int>(Free.size());
    for (int T = IDBox1; T <= IDBox4; T++)
        for (int N = 0; N < Add[T]; N++) {
            int Cell, Tries = 0;
            do Cell = Free[Random.Below(Room)];
            while (Board[Cell] != 0 || (Tries++ < 50 && TouchesOwn(Board, Cell, T)));
            Board[Cell] = static_cast<unsigned char>(T);
            Placed->push_back(Cell);
        }
    return Board;
}

// The climb from Board; the fewest tilts of the board it ends on (-1 when
// it cannot be won within the range's top).
int Climb(const DifficultyRule& Rule, const Shape& S, const std::vector<int>& Free,
          CLevelRandom& Random, CellBytes* Board, std::vector<int>* Placed) {
    int Score = Fewest(*Board, Rule.High, S.MaxStates);
    if (Score == TooWide) Score = -1;
    const int Room = static_cast<int>(Free.size());
    for (int Step = 0; Step < S.Steps && Score < Rule.Low; Step++) {
        const int Which = Random.Below(static_cast<int>(Placed->size()));
        int To;
        do To = Free[Random.Below(Room)];
        while ((*Board)[To] != 0);
        CellBytes Next = *Board;
        Next[To] = Next[(*Placed)[Which]];
        Next[(*Placed)[Which]] = 0;
        const int NextScore = Fewest(Next, Rule.High, S.MaxStates);
        if (NextScore == TooWide || (Score >= 0 && NextScore < 0)) continue;
        if (NextScore < Score && (NextScore < Score - 1 || Random.Below(StepBackOdds) != 0))
            continue;
        *Board = Next;
        (*Placed)[Which] = To;
        Score = NextScore;
    }
    return Score;
}

// The tilts of a pattern played from Board, a refused one passed over,
// until the board is won or lost or Budget tilts are spent.
bool PatternWins(CellBytes Board, const Movements* Pattern, int Length, int Budget) {
    int Spent = 0, Refused = 0;
    for (int At = 0; Spent < Budget && Refused < Length; At = (At + 1) % Length) {
        const Outcome Tilted = ApplyTilt(&Board, Pattern[At]);
        if (Tilted == Outcome::Refused) {
            Refused++;
            continue;
        }
        Refused = 0;
        Spent++;
        if (Tilted == Outcome::Won) return true;
        if (Tilted == Outcome::Lost) return false;
    }
    return false;
}

}  // namespace

const DifficultyRule& RuleOf(Difficulty Kind) {
    return Rules[static_cast<int>(Kind)];
}

bool DifficultyNamed(const std::string& Name, Difficulty* Kind) {
    for (const DifficultyRule& Rule : Rules)
        if (Name == Rule.Name) {
            *Kind = Rule.Kind;
            return true;
        }
    return false;
}

std::uint64_t CLevelRandom::Next() {
    State += 0x9E3779B97F4A7C15ull;
    std::uint64_t Z = State;
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

int CLevelRandom::Below(int Count) {
    return static_cast<int>(Next() % static_cast<std::uint64_t>(Count));
}

bool WonByRote(const CellBytes& Board, int Budget) {
    CellBytes Start = Board;
    if (StartLevel(&Start) != Outcome::Rest) return false;
    for (int First = MUp; First <= MLeft; First++) {
        const Movements One = static_cast<Movements>(First);
        const Movements Clockwise[4] = {One, static_cast<Movements>((First + 1) % 4),
                                        static_cast<Movements>((First + 2) % 4),
                                        static_cast<Movements>((First + 3) % 4)};
        const Movements Anticlockwise[4] = {One, Clockwise[3], Clockwise[2], Clockwise[1]};
        if (PatternWins(Start, &One, 1, Budget) || PatternWins(Start, Clockwise, 4, Budget) ||
            PatternWins(Start, Anticlockwise, 4, Budget))
            return true;
        for (int Second = MUp; Second <= MLeft; Second++) {
            const Movements Turns[2] = {One, static_cast<Movements>(Second)};
            if (Second != First && PatternWins(Start, Turns, 2, Budget)) return true;
        }
    }
    return false;
}

bool GenerateLevel(std::uint32_t Seed, Difficulty Kind, GeneratedLevel* Level) {
    const DifficultyRule& Rule = RuleOf(Kind);
    const Shape& S = Shapes[static_cast<int>(Kind)];
    // The difficulty goes into the seed, so one seed gives unlike levels.
    CLevelRandom Random((static_cast<std::uint64_t>(static_cast<int>(Kind)) << 32) | Seed);
    for (int Attempt = 0; Attempt < Attempts; Attempt++) {
        std::vector<int> Free, Placed;
        const CellBytes Frame = MakeRoom(S, Random, &Free);
        int Add[IDBox4 + 1] = {0, 0, 0, 0, 0};
        ChooseBlocks(S, Random, Add);
        int Blocks = 0;
        for (int T = IDBox1; T <= IDBox4; T++) Blocks += Add[T];
        if (Blocks + 2 > static_cast<int>(Free.size())) continue;  // and a cell to move to

        CellBytes Board = PlaceBlocks(Frame, Free, Add, Random, &Placed);
        const int Score = Climb(Rule, S, Free, Random, &Board, &Placed);
        if (Score < Rule.Low || Score > Rule.High) continue;
        const int Budget = Score + Rule.Slack;
        SearchLimit Limit;
        Limit.MaxStates = S.MaxStates;
        Limit.MaxBytes = 0;
        const Solution Proof = Solve(Board, Budget, Limit);
        if (!Proof.Won || static_cast<int>(Proof.Tilts.size()) != Score) continue;
        if (WonByRote(Board, Budget)) continue;
        Level->Board = Board;
        Level->Budget = Budget;
        Level->Fewest = Score;
        Level->Tilts = Proof.Tilts;
        return true;
    }
    return false;
}
