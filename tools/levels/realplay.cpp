// The frame-by-frame reference player and the breadth-first search built on it.
#include "realplay.h"

#include <cstdio>
#include <cstdlib>

#include "box.h"
#include "rules.h"
#include "worldparts.h"

namespace {

std::vector<int> RowMajor() {
    std::vector<int> Order;
    for (int Cell = 0; Cell < NrOfRows * NrOfCols; Cell++) Order.push_back(Cell);
    return Order;
}

}  // namespace

CRealPlay::CRealPlay(const Cells& Board, int Budget) : CRealPlay(Board, Budget, RowMajor()) {}

// The budget goes to two places: MaxMoves is the count that Frame spends, while LevelMoves in
// World is set once here.
CRealPlay::CRealPlay(const Cells& Board, int Budget, const std::vector<int>& Order)
    : World(new CWorldParts()), MaxMoves(Budget) {
    for (int Cell : Order) {
        // The range tests come first, so an index outside the board never reaches Board[Cell].
        if (Cell < 0 || Cell >= NrOfRows * NrOfCols || Board[Cell] == 0) continue;
        World->Add(new CBox(Cell % NrOfCols, Cell / NrOfCols, nullptr, Board[Cell]));
    }
    World->LevelMoves = Budget;
}

// Defined here because the header only forward-declares CWorldParts, and unique_ptr needs the
// complete type to delete it.
CRealPlay::~CRealPlay() = default;

// One frame in a fixed order: settle, input, verdicts, then movement and removal. The verdicts
// therefore judge the board as the previous frame's removal left it.
CRealPlay::FrameEnd CRealPlay::Frame(Movements Request, bool* Accepted) {
    CWorldParts* W = World.get();
    FrameCount++;
    *Accepted = false;
    // Settle step: mark touching groups; with nothing vanishing, push on.
    if (!W->IsMoving()) {
        EraseAllBlocks(W);
        // Movement still holds the last accepted tilt, so blocks freed by a removal are pushed on
        // the same way. It is MNone until a first tilt is accepted.
        if (!DeathBlocks(W)) W->MoveToward(Movement);
    }
    // Input: a tilt is taken only from a board at rest with tilts left.
    const bool Ready = MaxMoves > 0 && !DeathBlocks(W) && !W->IsMoving();
    // CanMoveToward is asked before anything changes, so a refused tilt costs no budget and leaves
    // Movement as it was.
    if (Ready && Request != MNone && W->CanMoveToward(Request)) {
        W->MoveToward(Request);
        Movement = Request;
        MaxMoves--;
        *Accepted = true;
    }
    if (LevelWon(W)) return FrameEnd::Won;
    // The last accepted tilt has already brought MaxMoves to 0, so the loss waits until nothing
    // moves or vanishes. The win test above comes first, so a last tilt can still win.
    if (MaxMoves == 0 && !W->IsMoving() && !DeathBlocks(W)) return FrameEnd::Lost;
    if (NoMovesLeft(W)) return FrameEnd::Lost;
    W->Move();
    W->Draw(nullptr);  // turns the blink of vanishing blocks
    RemoveBlocks(W);
    return (Ready && !*Accepted) ? FrameEnd::Waiting : FrameEnd::Running;
}

// Offering MNone means no tilt is ever taken here, so the first frame that is ready for input
// reports Waiting.
Outcome CRealPlay::RunToRest(int FrameLimit) {
    for (int Count = 0; Count < FrameLimit; Count++) {
        bool Accepted;
        switch (Frame(MNone, &Accepted)) {
            case FrameEnd::Waiting:
                return Outcome::Rest;
            case FrameEnd::Won:
                return Outcome::Won;
            case FrameEnd::Lost:
                return Outcome::Lost;
            case FrameEnd::Running:
                break;
        }
    }
    std::fprintf(stderr, "the board did not come to rest in %d frames\n", FrameLimit);
    std::abort();
}

// The direction is offered in a single frame, and the frames after it run with MNone. A board that
// is not yet at rest also answers Refused, hence the need to call RunToRest first.
Outcome CRealPlay::Tilt(Movements Direction, int FrameLimit) {
    bool Accepted;
    const FrameEnd End = Frame(Direction, &Accepted);
    if (End == FrameEnd::Won) return Outcome::Won;
    if (End == FrameEnd::Lost) return Outcome::Lost;
    if (!Accepted) return Outcome::Refused;
    return RunToRest(FrameLimit);
}

Cells CRealPlay::Snapshot() const {
    Cells Board{};
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (const CWorldPart* Part = World->GetItemFromPosPlayField(Column, Row))
                Board[Row * NrOfCols + Column] = static_cast<unsigned char>(Part->GetType());
    return Board;
}

Solution SolveWithRealModel(const Cells& Board, int Budget, const SearchLimit& Limit) {
    Solution Result;
    Cells Start;
    {
        CRealPlay Play(Board, Budget);
        // With a budget of 0 a board that is not won comes back as Lost, and no search follows.
        Result.Start = Play.RunToRest();
        Start = Play.Snapshot();
    }
    if (Result.Start == Outcome::Won) Result.Won = true;
    if (Result.Start != Outcome::Rest) return Result;
    return SearchTilts(
        Result, Start, Budget,
        [](const Cells& From, int TiltsLeft, Movements Direction, Cells* After) {
            // Every tilt is played from a freshly built board at
            // rest with the tilts still left at this depth.
            CRealPlay Play(From, TiltsLeft);
            // SearchTilts skips a Refused answer, so a board that does not settle to Rest is
            // dropped from the search.
            if (Play.RunToRest() != Outcome::Rest) return Outcome::Refused;
            const Outcome Tilted = Play.Tilt(Direction);
            // After is filled only for Rest, the one answer for which SearchTilts reads it.
            if (Tilted == Outcome::Rest) *After = Play.Snapshot();
            return Tilted;
        },
        Limit);
}
