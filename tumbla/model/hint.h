// The board in play as cell bytes and back (for taking a tilt back), and the
// hint: the first tilt of a shortest win from the board as it stands.
#pragma once

#include <cstddef>
#include <memory>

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
// A frame's slice of search ends once it has taken SliceMicroseconds on the
// search clock, so that the frame keeps its time however slow the machine or
// however busy it is; and it tries at most HintSliceBoards boards (the
// overview its own number), so that a slice is never unbounded. A desktop
// tries some 10 000 boards in that time.
constexpr long SliceMicroseconds = 3500;
constexpr long HintSliceBoards = 20000;

// The clock a slice is timed by, in microseconds from any start: the
// system's monotonic clock unless a test sets its own (null restores it).
using SearchClock = long long (*)();
void SetSearchClock(SearchClock Clock);
// The end of a slice that begins now: true once SliceMicroseconds have
// passed on the search clock.
SliceOver TimedSlice();

// A search that is over or dropped gives its memory back over the frames
// that follow, ReleaseBytes a frame (a large search's at once would take a
// frame's time): RetireSearch takes it, ReleaseRetired gives back the next
// piece (a hint's Step does, and the screens that search call it each
// frame) and says whether none is left.
constexpr std::size_t ReleaseBytes = std::size_t{4} << 20;
void RetireSearch(std::unique_ptr<CSolveRun> Search);
bool ReleaseRetired();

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
    // Retires the search.
    ~CHintSearch();
    CHintSearch(const CHintSearch&) = delete;
    CHintSearch& operator=(const CHintSearch&) = delete;
    // One timed slice of at most HintSliceBoards more boards; true once the
    // hint is known.
    bool Step();
    bool Done() const;
    // The hint, once Done.
    Hint Answer() const;
    // The whole shortest win, once Done; empty when there is none.
    std::vector<Movements> Way() const;
    // The boards the last Step tried, and every Step so far.
    long LastSlice() const { return Slice; }
    long BoardsTried() const { return Search->BoardsTried(); }

private:
    std::unique_ptr<CSolveRun> Search;
    long Slice = 0;
};

// The whole hint at once.
Hint FindHint(const CellBytes& Board, int TiltsLeft);
