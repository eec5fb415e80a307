// The text form of boards used by the model tests, and a way to let a tilt run out.
#include "boardtext.h"

#include <cstdlib>

#include "box.h"

namespace {

int TypeOf(char C) {
    switch (C) {
        case '.':
            return 0;
        case '#':
            return IDWall;
        default:
            return C - '0';
    }
}

char CharOf(int Type) {
    if (Type == IDWall) return '#';
    if (Type >= IDBox1 && Type <= IDBox4) return static_cast<char>('0' + Type);
    return '?';
}

}  // namespace

std::unique_ptr<CWorldParts> MakeBoard(const Rows& Board, SDL_Surface* Image) {
    if (Board.size() != NrOfRows) std::abort();
    auto World = std::make_unique<CWorldParts>();
    World->AssignImage(Image);
    for (int Row = 0; Row < NrOfRows; Row++) {
        if (Board[Row].size() != NrOfCols) std::abort();
        for (int Column = 0; Column < NrOfCols; Column++) {
            const int Type = TypeOf(Board[Row][Column]);
            if (Type != 0) World->Add(new CBox(Column, Row, Image, Type));
        }
    }
    return World;
}

Rows BoardRows(const CWorldParts& World) {
    Rows Board(NrOfRows, std::string(NrOfCols, '.'));
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++)
            if (const CWorldPart* Part = World.GetItemFromPosPlayField(Column, Row))
                Board[Row][Column] = CharOf(Part->GetType());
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
        if (Frames == Limit) return -1;
        World.Move();
        Frames++;
    }
    return Frames;
}

std::string Record(const Rows& Board, int Moves) {
    std::string Data(1, static_cast<char>(Moves));
    for (const std::string& Row : Board)
        for (char C : Row) Data += static_cast<char>(TypeOf(C));
    return Data;
}
