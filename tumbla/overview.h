// The chosen pack's levels at a glance (state GSStageSelect): a small picture
// of each level's board with the fewest tilts that win it, the player's best
// tilts, which are cleared and which are still locked, and the best score of
// a run; a click on a reached level starts a game there.
#pragma once

#include <string>
#include <vector>

#include "solver.h"

void LevelOverview();

// The fewest tilts of each level of a pack are worked out one level after
// the other, a slice of search in each frame of the overview (none while
// another screen shows), and kept for the run: a frame draws what is known
// so far.
enum FewestAnswers {
    FewestUnknown = -3,  // not worked out yet
    FewestNoWin = -2,    // no win within the level's budget
    FewestGaveUp = -1    // the search was too large to finish
};
// Starts working out the levels of the pack WorldParts holds, named Pack
// (nothing new when that pack, with the same levels, was started before).
void BeginFewestTilts(const std::string& Pack);
// The same for levels at hand: each board as the level starts, and its budget.
struct LevelJob {
    CellBytes Board;
    int Budget;
};
void BeginFewestTilts(const std::string& Pack, const std::vector<LevelJob>& Levels);
// The answer for Level (1 on) of the pack begun last: the fewest tilts, or
// one of FewestAnswers.
int FewestTilts(int Level);
// What the overview shows of level Level (1 on) of the selected pack, whose
// levels number Count: from the progress and the fewest tilts known so far.
struct LevelMark {
    bool Cleared = false;  // cleared (within the highest cleared, or won)
    bool Locked = false;   // past the highest level a game may start from
    int Fewest = FewestUnknown;
    int Best = 0;  // the player's best tilts, 0 for none
};
LevelMark MarkOf(int Level, int Count);

// The most boards one frame's slice may try (a few milliseconds of search on
// a desktop); a slice also ends in time, as a hint's does (hint.h).
constexpr long FewestSliceBoards = 6000;
// One frame's slice for the pack begun last: at most FewestSliceBoards
// boards tried, on the first level not known (and the next once that one
// is); true when every level is known.
bool StepFewestTilts();
// The boards the last StepFewestTilts tried.
long LastFewestSlice();
