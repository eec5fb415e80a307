// Board snapshots and the hint, on the same solver the level tool uses.
#include "hint.h"

#include <ctime>
#include <new>
#include <utility>
#include <vector>

#include "box.h"
#include "worldparts.h"

// The cell index is row times the number of columns plus column, the layout CellBytes has
// throughout. A cell with no part reads as 0, the same byte as an empty cell.
CellBytes CellBytesOf(const CWorldParts& World) {
    CellBytes Board{};
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const CWorldPart* Part = World.GetItemFromPosPlayField(Column, Row);
            Board[Row * NrOfCols + Column] =
                static_cast<unsigned char>(Part != nullptr ? Part->GetType() : 0);
        }
    return Board;
}

// Clears the world first, so nothing of the old board stays. Bytes outside IDBox1 to IDWall make
// no part, which is how a 0 leaves its cell empty.
void PlaceCellBytes(CWorldParts* World, const CellBytes& Board) {
    World->RemoveAll();
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            const int Type = Board[Row * NrOfCols + Column];
            if (Type < IDBox1 || Type > IDWall) continue;
            CBox* Box = new CBox(Column, Row, Type);
            // A box that Add turns down still belongs to this function, so it is deleted here.
            if (!World->Add(Box)) delete Box;
        }
}

namespace {

long long MonotonicMicroseconds() {
    timespec Now;
    clock_gettime(CLOCK_MONOTONIC, &Now);
    // Seconds are widened before multiplying. 2 s and 5,000,000 ns give 2,000,000 + 5,000 =
    // 2,005,000 microseconds.
    return static_cast<long long>(Now.tv_sec) * 1000000 + Now.tv_nsec / 1000;
}

SearchClock Clock = MonotonicMicroseconds;

// Never destroyed, so that a search retired as the program ends finds it.
std::vector<std::unique_ptr<CSolveRun>>& Retired() {
    static auto* Queue = new std::vector<std::unique_ptr<CSolveRun>>;
    return *Queue;
}

// Step runs the search piece by piece, hence InSlices; the board and the byte limit both apply to
// the whole search, not to one slice.
SearchLimit HintLimit() {
    SearchLimit Limit;
    Limit.MaxStates = HintMaxStates;
    Limit.MaxBytes = HintMaxBytes;
    Limit.InSlices = true;
    return Limit;
}

}  // namespace

void SetSearchClock(SearchClock NewClock) {
    Clock = NewClock != nullptr ? NewClock : MonotonicMicroseconds;
}

SliceOver TimedSlice() {
    // The returned check keeps its own copy of the clock, so a SetSearchClock during a slice
    // cannot mix readings from two clocks.
    const SearchClock Timer = Clock;
    const long long Began = Timer();
    return [Timer, Began] { return Timer() - Began >= SliceMicroseconds; };
}

void RetireSearch(std::unique_ptr<CSolveRun> Search) {
    if (Search == nullptr) return;
    try {
        Retired().push_back(std::move(Search));
    } catch (const std::bad_alloc&) {
        // Without room to wait, it goes at once.
    }
}

bool ReleaseRetired() {
    std::vector<std::unique_ptr<CSolveRun>>& Queue = Retired();
    // One allowance is handed to the runs in turn, oldest first. The loop stops at the first run
    // whose Release returns false; that run stays at the front for the next call.
    std::size_t Budget = ReleaseBytes;
    while (!Queue.empty() && Queue.front()->Release(&Budget)) Queue.erase(Queue.begin());
    return Queue.empty();
}

CHintSearch::CHintSearch(const CellBytes& Board, int TiltsLeft)
    : Search(new CSolveRun(Board, TiltsLeft, HintLimit())) {}

CHintSearch::~CHintSearch() {
    RetireSearch(std::move(Search));
}

// What the slice gives back of searches retired counts in its time.
bool CHintSearch::Step() {
    const SliceOver Over = TimedSlice();
    ReleaseRetired();
    // BoardsTried is a running total, so the slice is the difference: 20000 before and 35000 after
    // make 15000.
    const long Before = Search->BoardsTried();
    const bool Known = Search->Run(HintSliceBoards, Over);
    Slice = Search->BoardsTried() - Before;
    return Known;
}

bool CHintSearch::Done() const {
    return Search->Done();
}

// Before the search is done this returns a default Hint, whose kind is NoWin, so check Done first
// to tell the two apart.
Hint CHintSearch::Answer() const {
    Hint Answer;
    if (!Search->Done()) return Answer;
    const Solution& Found = Search->Answer();
    if (Found.Won && !Found.Tilts.empty()) {
        Answer.Kind = HintKind::Tilt;
        Answer.Direction = Found.Tilts.front();
    } else if (Found.GaveUp) {
        Answer.Kind = HintKind::TooHard;
    }
    return Answer;
}

std::vector<Movements> CHintSearch::Way() const {
    if (!Search->Done() || !Search->Answer().Won) return {};
    return Search->Answer().Tilts;
}

// Blocks until the answer is known, slice after slice. The local search is retired on return, so
// its memory goes back through later ReleaseRetired calls.
Hint FindHint(const CellBytes& Board, int TiltsLeft) {
    CHintSearch Search(Board, TiltsLeft);
    while (!Search.Step()) {
    }
    return Search.Answer();
}
