// The board rules of the tilt game: marking touching blocks of one colour,
// taking vanished blocks away, won, lost and playable, and where floor lies.
#pragma once

#include "board.h"

class CWorldParts;

// Marks the block at (X, Y) and the blocks of its colour it touches; 0 for an
// empty cell, 1 when nothing new was marked from it, more when pairs were.
int EraseBlocks(CWorldParts* aWorldParts, int X, int Y);
// The full-board pass (column outer, row inner); the number of calls of
// EraseBlocks in it that marked pairs.
int EraseAllBlocks(CWorldParts* aWorldParts);
bool DeathBlocks(CWorldParts* aWorldParts);
void RemoveBlocks(CWorldParts* aWorldParts);
bool LevelWon(CWorldParts* aWorldParts);
bool NoMovesLeft(CWorldParts* aWorldParts);
bool CanPlay(CWorldParts* aWorldParts);
// The cells with floor under them: every cell closed in by walls along both
// its row and its column (so every wall too), indexed [Column][Row].
struct FloorCells {
    bool Cell[NrOfCols][NrOfRows];
};
FloorCells FloorUnder(const CWorldParts* aWorldParts);
