// Boards for the model tests written as the 12 rows of the level text form
// (leveltext.h): '.' empty, '1' '2' '3' the colours, '4' the sliding
// obstacle, '#' a wall.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "worldparts.h"

using Rows = std::vector<std::string>;

// An empty board but for the rows given as (row number, row) pairs.
Rows With(std::initializer_list<std::pair<int, const char*>> Lines);

// A container holding the board's parts in row-major order, as a loaded level has them.
std::unique_ptr<CWorldParts> MakeBoard(const Rows& Board);
// The board as its 12 strings, from the parts' logical cells ('?' for a type
// with no character).
Rows BoardRows(const CWorldParts& World);
// One string of all rows, for readable failure messages.
std::string Show(const Rows& Board);
// Calls Move() until nothing moves; the number of calls, or -1 past Limit.
int RunUntilRest(CWorldParts& World, int Limit = 2000);
// The same board layout as a 121-byte level record with budget Moves.
std::string Record(const Rows& Board, int Moves);
