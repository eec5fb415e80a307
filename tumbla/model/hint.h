// The board in play as cell bytes and back (for taking a tilt back), and the
// hint: the first tilt of a shortest win from the board as it stands.
#pragma once

#include "solver.h"

class CWorldParts;

// The board's cell bytes, row by row; a board at rest.
CellBytes CellBytesOf(const CWorldParts& World);
// Replaces every part by the blocks and walls of Board, placed row by row as
// a level is loaded.
void PlaceCellBytes(CWorldParts* World, const CellBytes& Board);

// A hint's search stops past this many boards: far more than any level of
// the built-in pack needs, and little enough to answer within one frame.
constexpr long HintMaxStates = 40000;
constexpr std::size_t HintMaxBytes = std::size_t{16} << 20;

enum class HintKind {
    Tilt,    // Direction starts a shortest win
    NoWin,   // no win is left within the tilts left
    TooHard  // the search gave up before it knew
};

struct Hint {
    HintKind Kind = HintKind::NoWin;
    Movements Direction = MNone;
};

// The hint for a board at rest with TiltsLeft tilts to spend.
Hint FindHint(const CellBytes& Board, int TiltsLeft);
