// The frame-by-frame reference player and the breadth-first search built on it.
#include "realplay.h"

#include <cstdio>
#include <cstdlib>

#include "box.h"
#include "framestep.h"
#include "worldparts.h"

namespace {

std::vector<int> RowMajor() {
    std::vector<int> Order;
    for (int Cell = 0; Cell < NrOfRows * NrOfCols; Cell++) Order.push_back(Cell);
    return Order;
}

}  // namespace

CRealPlay::CRealPlay(const CellBytes& Board, int Budget) : CRealPlay(Board, Budget, RowMajor()) {}

// Settles the members in dependency order: the boxes go into World first, then its tilt count, and
// only then is Play built on that World.
CRealPlay::CRealPlay(const CellBytes& Board, int Budget, const std::vector<int>& Order)
    : World(new CWorldParts()) {
    for (int Cell : Order) {
        // The range test must come before Board[Cell] is read. A zero cell gets no box, but an
        // index listed twice would add two boxes on one cell.
        if (Cell < 0 || Cell >= NrOfRows * NrOfCols || Board[Cell] == 0) continue;
        // With 10 columns, cell 23 becomes column 3, row 2.
        World->Add(new CBox(Cell % NrOfCols, Cell / NrOfCols, Board[Cell]));
    }
    World->LevelMoves = Budget;
    Play.reset(new CReplay(*World, Budget));
}

// Defined here because the header only forward-declares CWorldParts and CReplay, and unique_ptr
// needs the complete types to delete them.
CRealPlay::~CRealPlay() = default;

int CRealPlay::MovesLeft() const {
    return Play->TiltsLeft();
}

long CRealPlay::Frames() const {
    return Play->Frames();
}

namespace {

// A won or lost frame ends the attempt; a board that waited for a tilt and
// took none is at rest.
bool Ended(const FrameReport& Report, Outcome* End) {
    // A win is tested first, so a frame reporting both a win and a loss counts as won. End is
    // written only when the answer is true.
    if (Report.Won)
        *End = Outcome::Won;
    else if (Report.Lost != Loss::None)
        *End = Outcome::Lost;
    else if (Report.Ready && !Report.Tilted)
        *End = Outcome::Rest;
    else
        return false;
    return true;
}

}  // namespace

Outcome CRealPlay::RunToRest(int FrameLimit) {
    for (int Count = 0; Count < FrameLimit; Count++) {
        Outcome End;
        if (Ended(Play->Step(), &End)) return End;
    }
    std::fprintf(stderr, "the board did not come to rest in %d frames\n", FrameLimit);
    std::abort();
}

Outcome CRealPlay::Tilt(Movements Direction, int FrameLimit) {
    FrameInput Input;
    Input.Tilt = Direction;
    // Ready is not looked at, so call this only after RunToRest gave Rest. This frame does not
    // count towards FrameLimit.
    const FrameReport Report = Play->Step(Input);
    if (Report.Won) return Outcome::Won;
    if (Report.Lost != Loss::None) return Outcome::Lost;
    if (!Report.Tilted) return Outcome::Refused;
    return RunToRest(FrameLimit);
}

CellBytes CRealPlay::Snapshot() const {
    // Starts zeroed, so a cell without a part stays 0 and the result can be passed back to the
    // constructor.
    CellBytes Board{};
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (const CWorldPart* Part = World->GetItemFromPosPlayField(Column, Row))
                Board[Row * NrOfCols + Column] = static_cast<unsigned char>(Part->GetType());
    return Board;
}

Solution SolveWithRealModel(const CellBytes& Board, int Budget, const SearchLimit& Limit) {
    Solution Result;
    CellBytes Start;
    {
        CRealPlay Play(Board, Budget);
        Result.Start = Play.RunToRest();
        Start = Play.Snapshot();
    }
    if (Result.Start == Outcome::Won) Result.Won = true;
    if (Result.Start != Outcome::Rest) return Result;
    return SearchTilts(
        Result, Start, Budget,
        [](const CellBytes& From, int TiltsLeft, Movements Direction, CellBytes* After) {
            // Every tilt is played from a freshly built board at
            // rest with the tilts still left at this depth.
            CRealPlay Play(From, TiltsLeft);
            // With a budget of 5, a tilt at depth 2 gets TiltsLeft 4. SearchTilts skips a Refused
            // board.
            if (Play.RunToRest() != Outcome::Rest) return Outcome::Refused;
            const Outcome Tilted = Play.Tilt(Direction);
            // SearchTilts reads After only for Rest, so other outcomes leave it unset.
            if (Tilted == Outcome::Rest) *After = Play.Snapshot();
            return Tilted;
        },
        Limit);
}
