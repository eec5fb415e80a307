// The fast solver: a tilt computed directly on the 120 cell bytes (slide to
// rest, clear touching groups, push on in the same direction, repeat), and a
// breadth-first search over tilts for the fewest that win a level.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "leveltext.h"

// Cell bytes, row by row, as in a level record.
using Cells = std::array<unsigned char, 120>;

Cells CellsOf(const LevelRecord& Record);

enum class Outcome {
    Refused,  // nothing can move that way; no tilt is spent
    Rest,     // the board came to rest and waits for the next tilt
    Won,      // no block of a colour is left
    Lost      // a removal left one block of some colour
};

// The level as it starts: touching groups vanish (no push follows), then
// Won, Lost or Rest.
Outcome StartLevel(Cells* Board);
// One tilt and everything it sets off, until the board rests or the attempt
// is decided.
Outcome ApplyTilt(Cells* Board, Movements Direction);

struct Solution {
    Outcome Start = Outcome::Rest;  // Lost: the level cannot be played at all
    bool Won = false;               // a win within the budget was found
    std::vector<Movements> Tilts;   // the fewest tilts that win
    long StatesSeen = 0;
};

// The fewest tilts that win within Budget tilts.
Solution Solve(const Cells& Board, int Budget);

// Plays one tilt from a board at rest with TiltsLeft tilts to spend; After is
// the board it comes to rest on when the answer is Rest.
using TiltPlayer =
    std::function<Outcome(const Cells& From, int TiltsLeft, Movements Direction, Cells* After)>;
// The breadth-first search both solvers share, from Start (a board at rest,
// Result.Start already set): every board reached is tried with up, right,
// down and left in turn, one tilt deeper at a time up to Budget.
Solution SearchTilts(Solution Result, const Cells& Start, int Budget, const TiltPlayer& Tilt);

const char* DirectionName(Movements Direction);
