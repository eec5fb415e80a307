// Board snapshots and the hint, on the same solver the level tool uses.
#include "hint.h"

#include "box.h"
#include "worldparts.h"

CellBytes CellBytesOf(const CWorldParts& World) {
    CellBytes Board{};
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const CWorldPart* Part = World.GetItemFromPosPlayField(Column, Row);
            Board[Row * NrOfCols + Column] =
                static_cast<unsigned char>(Part != nullptr ? Part->GetType() : 0);
        }
    return Board;
}

void PlaceCellBytes(CWorldParts* World, const CellBytes& Board) {
    World->RemoveAll();
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const int Type = Board[Row * NrOfCols + Column];
            if (Type < IDBox1 || Type > IDWall) continue;
            CBox* Box = new CBox(Column, Row, Type);
            if (!World->Add(Box)) delete Box;
        }
}

namespace {

SearchLimit HintLimit() {
    SearchLimit Limit;
    Limit.MaxStates = HintMaxStates;
    Limit.MaxBytes = HintMaxBytes;
    Limit.InSlices = true;
    return Limit;
}

}  // namespace

CHintSearch::CHintSearch(const CellBytes& Board, int TiltsLeft)
    : Search(Board, TiltsLeft, HintLimit()) {}

bool CHintSearch::Step() {
    const long Before = Search.BoardsTried();
    const bool Known = Search.Run(HintSliceBoards);
    Slice = Search.BoardsTried() - Before;
    return Known;
}

bool CHintSearch::Done() const {
    return Search.Done();
}

Hint CHintSearch::Answer() const {
    Hint Answer;
    if (!Search.Done()) return Answer;
    const Solution& Found = Search.Answer();
    if (Found.Won && !Found.Tilts.empty()) {
        Answer.Kind = HintKind::Tilt;
        Answer.Direction = Found.Tilts.front();
    } else if (Found.GaveUp) {
        Answer.Kind = HintKind::TooHard;
    }
    return Answer;
}

std::vector<Movements> CHintSearch::Way() const {
    if (!Search.Done() || !Search.Answer().Won) return {};
    return Search.Answer().Tilts;
}

Hint FindHint(const CellBytes& Board, int TiltsLeft) {
    CHintSearch Search(Board, TiltsLeft);
    while (!Search.Step()) {
    }
    return Search.Answer();
}
