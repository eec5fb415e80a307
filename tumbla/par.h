// The fewest tilts that win the level in play from its start, searched in
// the hint's slices, one a frame, while the level is played and, when the
// win comes first, while its stage clear shows; and the stage clear's line
// that sets the player's tilts beside them.
#pragma once

#include <string>

#include "hint.h"

// Starts the search for level Level of pack Pack from its start board.
void StartPar(const std::string& Pack, int Level, const CellBytes& Start, int Budget);
// Forgets the search and what it found.
void StopPar();
// One slice of the search while it does not know yet; once it knows, the
// next piece of the memory of searches retired (hint.h) instead.
void ParSlice();
// Whether the search was started for that level.
bool ParPlayed(const std::string& Pack, int Level);
// The fewest tilts that win that level: -1 while unknown, when the search
// found none, or for another level.
int ParFewest(const std::string& Pack, int Level);
// "Won in N tilts - fewest F", with " - par!" when N is F; only "Won in N
// tilts" while the fewest is unknown (Fewest -1).
std::string ParLine(int Spent, int Fewest);
