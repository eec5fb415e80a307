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

Hint FindHint(const CellBytes& Board, int TiltsLeft) {
    Hint Answer;
    if (TiltsLeft <= 0) return Answer;
    SearchLimit Limit;
    Limit.MaxStates = HintMaxStates;
    Limit.MaxBytes = HintMaxBytes;
    const Solution Found = Solve(Board, TiltsLeft, Limit);
    if (Found.Won && !Found.Tilts.empty()) {
        Answer.Kind = HintKind::Tilt;
        Answer.Direction = Found.Tilts.front();
    } else if (Found.GaveUp) {
        Answer.Kind = HintKind::TooHard;
    }
    return Answer;
}
