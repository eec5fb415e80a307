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

// A hint's search stops past this many boards or this much memory for them:
// about three times what the widest board of the shipped packs needs (the
// start of masters level 38, about 1.06 million boards and 69 MB).
constexpr long HintMaxStates = 3000000;
constexpr std::size_t HintMaxBytes = std::size_t{192} << 20;
// The boards a hint tries in one frame: a few milliseconds of work on a
// desktop, counted in boards so that a hint thinks the same number of frames
// on every machine.
constexpr long HintSliceBoards = 10000;

enum class HintKind {
    Tilt,    // Direction starts a shortest win
    NoWin,   // no win is left within the tilts left
    TooHard  // the search gave up before it knew
};

struct Hint {
    HintKind Kind = HintKind::NoWin;
    Movements Direction = MNone;
};

// A hint for a board at rest with TiltsLeft tilts to spend, thought out a
// frame's slice at a time.
class CHintSearch {
public:
    CHintSearch(const CellBytes& Board, int TiltsLeft);
    // Tries at most HintSliceBoards more boards; true once the hint is known.
    bool Step();
    bool Done() const;
    // The hint, once Done.
    Hint Answer() const;
    // The whole shortest win, once Done; empty when there is none.
    std::vector<Movements> Way() const;
    // The boards the last Step tried, and every Step so far.
    long LastSlice() const { return Slice; }
    long BoardsTried() const { return Search.BoardsTried(); }

private:
    CSolveRun Search;
    long Slice = 0;
};

// The whole hint at once.
Hint FindHint(const CellBytes& Board, int TiltsLeft);
