// Boards for the model tests in the level text form, and a way to let a tilt run out.
#include "boardtext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "box.h"
#include "leveltext.h"

namespace {

// The board's cell bytes through the level text reader; a board the reader
// refuses is a broken test.
LevelRecord Read(const Rows& Board, int Moves) {
    LevelRecord Record;
    TextError Error;
    // The ASSERT_ macros need a function returning void, so a refused board ends the whole test
    // program here and no caller gets a half-read record.
    if (!ParseLevelRows(Board, Moves, &Record, &Error)) {
        std::fprintf(stderr, "bad test board, row %d: %s\n", Error.Line, Error.Message.c_str());
        std::abort();
    }
    return Record;
}

}  // namespace

Rows With(std::initializer_list<std::pair<int, const char*>> Lines) {
    Rows Board(NrOfRows, std::string(NrOfCols, CellChar(0)));
    // Row numbers are not checked and must lie in 0 to NrOfRows - 1; if a number is given twice,
    // the later row wins.
    for (const auto& Line : Lines) Board[Line.first] = Line.second;
    return Board;
}

std::unique_ptr<CWorldParts> MakeBoard(const Rows& Board) {
    const LevelRecord Record = Read(Board, 0);
    auto World = std::make_unique<CWorldParts>();
    for (int Cell = 0; Cell < MaxParts; Cell++) {
        // Byte 0 is not a cell, so cell 53 is read from byte 54 and lands on column 3, row 5. The
        // cast keeps bytes above 127 from turning negative where char is signed.
        const int Type = static_cast<unsigned char>(Record[1 + Cell]);
        if (Type != 0) World->Add(new CBox(Cell % NrOfCols, Cell / NrOfCols, Type));
    }
    return World;
}

Rows BoardRows(const CWorldParts& World) {
    // Parts off the board do not show, and where two share a cell the first in list order does.
    Rows Board(NrOfRows, std::string(NrOfCols, CellChar(0)));
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (const CWorldPart* Part = World.GetItemFromPosPlayField(Column, Row))
                Board[Row][Column] = CellChar(static_cast<unsigned char>(Part->GetType()));
    return Board;
}

std::string Show(const Rows& Board) {
    std::string Text = "\n";
    for (const std::string& Row : Board) Text += Row + "\n";
    return Text;
}

int RunUntilRest(CWorldParts& World, int Limit) {
    int Frames = 0;
    while (World.IsMoving()) {
        // Tested before the move, so a board that comes to rest after exactly Limit calls still
        // passes; one already at rest gives 0.
        if (Frames == Limit) {
            // This failure does not stop the test, so callers have to check for the -1.
            ADD_FAILURE() << "the board did not come to rest within " << Limit << " moves";
            return -1;
        }
        World.Move();
        Frames++;
    }
    return Frames;
}

std::string Record(const Rows& Board, int Moves) {
    return Read(Board, Moves);
}
