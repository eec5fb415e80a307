// The fast solver. A tilt on the game's board always ends with every movable
// block pushed as far as it goes between walls and edges, so a slide is a
// compaction of each line; the frame-by-frame model agrees (see the tests).
#include "solver.h"

#include <cstdint>
#include <unordered_map>

#include "board.h"

namespace {

constexpr unsigned char Empty = 0;

bool IsColour(unsigned char Type) {
    return Type >= IDBox1 && Type <= IDBox3;
}
bool Clearable(unsigned char Type) {
    return Type != Empty && Type != IDBox4 && Type != IDWall;
}

// Cell index of position K (0 at the edge the blocks move towards) on line L.
int LineCell(Movements Direction, int L, int K) {
    switch (Direction) {
        case MRight:
            return L * NrOfCols + (NrOfCols - 1 - K);
        case MLeft:
            return L * NrOfCols + K;
        case MDown:
            return (NrOfRows - 1 - K) * NrOfCols + L;
        default:
            return K * NrOfCols + L;  // MUp
    }
}

// Pushes every block as far as it goes; true when something moved.
bool Slide(Cells* Board, Movements Direction) {
    const bool Rows = Direction == MLeft || Direction == MRight;
    const int Lines = Rows ? NrOfRows : NrOfCols;
    const int Length = Rows ? NrOfCols : NrOfRows;
    bool Moved = false;
    for (int L = 0; L < Lines; L++) {
        int Free = 0;  // the next position a block would come to rest on
        for (int K = 0; K < Length; K++) {
            const int Cell = LineCell(Direction, L, K);
            const unsigned char Type = (*Board)[Cell];
            if (Type == Empty) continue;
            if (Type == IDWall) {
                Free = K + 1;
                continue;
            }
            if (Free != K) {
                (*Board)[LineCell(Direction, L, Free)] = Type;
                (*Board)[Cell] = Empty;
                Moved = true;
            }
            Free++;
        }
    }
    return Moved;
}

// Clears every clearable block that touches one of its own type; true when
// any went.
bool ClearGroups(Cells* Board) {
    bool Marked[120] = {};
    bool Any = false;
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const int Cell = Row * NrOfCols + Column;
            const unsigned char Type = (*Board)[Cell];
            if (!Clearable(Type)) continue;
            // Right and down neighbours; each pair is seen once.
            if (Column + 1 < NrOfCols && (*Board)[Cell + 1] == Type)
                Marked[Cell] = Marked[Cell + 1] = Any = true;
            if (Row + 1 < NrOfRows && (*Board)[Cell + NrOfCols] == Type)
                Marked[Cell] = Marked[Cell + NrOfCols] = Any = true;
        }
    if (!Any) return false;
    for (int Cell = 0; Cell < 120; Cell++)
        if (Marked[Cell]) (*Board)[Cell] = Empty;
    return true;
}

// After a removal the game tests a win first, then a lone colour.
Outcome AfterRemoval(const Cells& Board) {
    int Count[4] = {0, 0, 0, 0};
    for (unsigned char Type : Board)
        if (IsColour(Type)) Count[Type]++;
    if (Count[1] + Count[2] + Count[3] == 0) return Outcome::Won;
    if (Count[1] == 1 || Count[2] == 1 || Count[3] == 1) return Outcome::Lost;
    return Outcome::Rest;
}

struct CellsHash {
    std::size_t operator()(const Cells& Board) const {
        // 64-bit FNV-1a, also where size_t is 32 bits wide (the handheld).
        std::uint64_t Hash = 1469598103934665603ull;
        for (unsigned char Byte : Board) Hash = (Hash ^ Byte) * 1099511628211ull;
        return static_cast<std::size_t>(Hash);
    }
};

}  // namespace

Cells CellsOf(const LevelRecord& Record) {
    Cells Board{};
    for (int Cell = 0; Cell < 120 && Cell + 1 < static_cast<int>(Record.size()); Cell++)
        Board[Cell] = static_cast<unsigned char>(Record[1 + Cell]);
    return Board;
}

Outcome StartLevel(Cells* Board) {
    const Outcome Before = AfterRemoval(*Board);
    if (Before != Outcome::Rest) return Before;
    if (!ClearGroups(Board)) return Outcome::Rest;
    return AfterRemoval(*Board);
}

Outcome ApplyTilt(Cells* Board, Movements Direction) {
    if (!Slide(Board, Direction)) return Outcome::Refused;
    while (ClearGroups(Board)) {
        const Outcome After = AfterRemoval(*Board);
        if (After != Outcome::Rest) return After;
        if (!Slide(Board, Direction)) break;
    }
    return Outcome::Rest;
}

Solution SearchTilts(Solution Result, const Cells& Start, int Budget, const TiltPlayer& Tilt) {
    struct Node {
        int Parent;
        Movements Tilt;
    };
    std::vector<Node> Nodes{{-1, MNone}};
    std::vector<Cells> Boards{Start};
    std::unordered_map<Cells, int, CellsHash> Seen{{Start, 0}};
    std::vector<int> Frontier{0};
    static const Movements Directions[4] = {MUp, MRight, MDown, MLeft};
    for (int Depth = 1; Depth <= Budget && !Frontier.empty(); Depth++) {
        std::vector<int> Next;
        for (int Index : Frontier)
            for (Movements Direction : Directions) {
                Cells After;
                const Outcome Tilted = Tilt(Boards[Index], Budget - Depth + 1, Direction, &After);
                if (Tilted == Outcome::Refused || Tilted == Outcome::Lost) continue;
                if (Tilted == Outcome::Won) {
                    Result.Won = true;
                    Result.Tilts.push_back(Direction);
                    for (int At = Index; Nodes[At].Parent >= 0; At = Nodes[At].Parent)
                        Result.Tilts.insert(Result.Tilts.begin(), Nodes[At].Tilt);
                    Result.StatesSeen = static_cast<long>(Boards.size());
                    return Result;
                }
                if (Seen.count(After) != 0) continue;
                Seen.emplace(After, static_cast<int>(Boards.size()));
                Nodes.push_back({Index, Direction});
                Boards.push_back(After);
                Next.push_back(static_cast<int>(Boards.size()) - 1);
            }
        Frontier.swap(Next);
    }
    Result.StatesSeen = static_cast<long>(Boards.size());
    return Result;
}

Solution Solve(const Cells& Board, int Budget) {
    Solution Result;
    Cells Start = Board;
    Result.Start = StartLevel(&Start);
    if (Result.Start == Outcome::Won) Result.Won = true;
    if (Result.Start != Outcome::Rest) return Result;
    return SearchTilts(Result, Start, Budget,
                       [](const Cells& From, int, Movements Direction, Cells* After) {
                           *After = From;
                           return ApplyTilt(After, Direction);
                       });
}

const char* DirectionName(Movements Direction) {
    switch (Direction) {
        case MUp:
            return "up";
        case MRight:
            return "right";
        case MDown:
            return "down";
        case MLeft:
            return "left";
        default:
            return "none";
    }
}
