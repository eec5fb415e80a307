// The solver: a tilt computed on a compact code of the board (a few bits a
// cell), and a breadth-first search over tilts for the fewest that win, with
// a limit on the boards and the memory it may take. It needs nothing of the
// program's screens or globals, so the game can ask it for a hint.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board.h"
#include "movements.h"

// Cell bytes, row by row, as in a level record.
using CellBytes = std::array<unsigned char, MaxParts>;

enum class Outcome {
    Refused,  // nothing can move that way; no tilt is spent
    Rest,     // the board came to rest and waits for the next tilt
    Won,      // no block of a colour is left
    Lost      // a removal left one block of some colour
};

// The level as it starts: touching groups vanish (no push follows), then
// Won, Lost or Rest.
Outcome StartLevel(CellBytes* Board);
// One tilt from a board at rest and everything it sets off, until the board
// rests or the attempt is decided.
Outcome ApplyTilt(CellBytes* Board, Movements Direction);

// A set of cells, a bit each: rows 0-5 in Lo, rows 6-11 in Hi, ten bits a
// row from column 0 up.
struct CellSet {
    std::uint64_t Lo = 0, Hi = 0;
};

// The boards of one level in a few bits a cell. The walls are the start
// board's and never move, so a code leaves them out; every other cell holds
// the number of its block type among the types the start board has (0 for an
// empty cell), in as many bit planes as those numbers need. A tilt is played
// on the code itself.
class CBoardCode {
public:
    static constexpr int MaxWords = 16;
    using Code = std::array<std::uint64_t, MaxWords>;  // only Words() words count

    explicit CBoardCode(const CellBytes& Start);

    // 64-bit words in one board's code.
    int Words() const { return 2 * Planes; }
    // False when Board has a wall where the start board had none or the
    // other way round, or a block type the start board lacked.
    bool Encode(const CellBytes& Board, Code* Out) const;
    void Decode(const Code& In, CellBytes* Board) const;
    // ApplyTilt on a code; Removed, when given, tells whether blocks vanished.
    Outcome Tilt(Code* Board, Movements Direction, bool* Removed = nullptr) const;
    // StartLevel on a code.
    Outcome Start(Code* Board) const;

private:
    // N is the number of planes when it is known when compiling, else 0.
    template <int N>
    int PlaneCount() const {
        return N > 0 ? N : Planes;
    }
    template <int N>
    CellSet Kind(const CellSet* Plane, int Number) const;
    template <int N, int Direction>
    bool Slide(CellSet* Plane) const;
    template <int N>
    CellSet Groups(const CellSet* Plane) const;
    template <int N>
    Outcome Judge(const CellSet* Plane) const;
    template <int N, int Direction>
    Outcome TiltToward(Code* Board, bool* Removed) const;
    template <int N>
    Outcome TiltWith(Code* Board, Movements Direction, bool* Removed) const;

    int Planes = 0;
    CellSet Open;                               // the cells that are not walls
    std::array<unsigned char, 256> TypeOf{};    // by number
    std::array<std::uint16_t, 256> NumberOf{};  // by type; above 255 for none
    int StoneNumber = 0;                        // the stone's number, 0 for none
    std::vector<int> ColourNumbers;             // the numbers of colours 1-3 present
};

// A limit on a search: it gives up rather than store more boards than
// MaxStates or take more than MaxBytes for them (0: no limit of that kind).
// InSlices is for a search run in slices, so that no slice takes much
// longer than another: its table grows a few boards at a time instead of at
// once (both sizes stay a while), and its blocks are not asked for in big
// pages, which are faster to read but whose first use may wait for the
// system to make one.
struct SearchLimit {
    long MaxStates = 0;
    std::size_t MaxBytes = std::size_t{1} << 30;
    bool InSlices = false;
};

struct Solution {
    Outcome Start = Outcome::Rest;  // Lost: the level cannot be played at all
    bool Won = false;               // a win within the budget was found
    bool GaveUp = false;            // the limit ended the search before an answer
    std::vector<Movements> Tilts;   // the fewest tilts that win
    long StatesSeen = 0;            // boards stored (the last depth is only tested)
    std::size_t Bytes = 0;          // the most memory the boards took
};

// Asked by a slice of search every SliceCheckBoards boards it has tried:
// true ends the slice there. The search itself reads no clock; a caller that
// times its slices says here when one has taken long enough.
using SliceOver = std::function<bool()>;
constexpr long SliceCheckBoards = 128;

// The search Solve runs, a slice at a time, so that a caller can spread it
// over frames: a slice tries at most Work more boards (a board tried: its
// tilts played and the boards they reach stored), fewer when Over ends it
// (never fewer than SliceCheckBoards, so that every slice gets on), and the
// answer is the same as Solve's however the work is cut.
class CSolveRun {
public:
    CSolveRun(const CellBytes& Board, int Budget, const SearchLimit& Limit = SearchLimit());
    ~CSolveRun();
    CSolveRun(const CSolveRun&) = delete;
    CSolveRun& operator=(const CSolveRun&) = delete;

    // True once the answer is known.
    bool Run(long Work, const SliceOver& Over = nullptr);
    bool Done() const;
    // The answer once Done; before, what is known so far.
    const Solution& Answer() const;
    // The boards tried by every slice so far.
    long BoardsTried() const;
    // Gives back the memory of a search that is over or dropped, a piece at a
    // time, since giving back a large search's at once takes a frame's time:
    // at most about *Budget bytes of it, taken from *Budget. True once it is
    // all given back (what is left then goes at once with the run). The
    // search is not run again once this has begun; its answer stays.
    bool Release(std::size_t* Budget);

private:
    struct Parts;
    std::unique_ptr<Parts> State;
};

// The fewest tilts that win within Budget tilts, or the word that none
// does, or that the limit was reached first.
Solution Solve(const CellBytes& Board, int Budget, const SearchLimit& Limit = SearchLimit());

// Plays one tilt from a board at rest with TiltsLeft tilts to spend; After is
// the board it comes to rest on when the answer is Rest.
using TiltPlayer = std::function<Outcome(const CellBytes& From, int TiltsLeft, Movements Direction,
                                         CellBytes* After)>;
// The breadth-first search Solve runs, with another way of playing a tilt,
// from Start (a board at rest, Result.Start already set): every board
// reached is tried with up, right, down and left in turn, one tilt deeper at
// a time up to Budget. Every board Tilt gives back must keep the start
// board's walls and block types.
Solution SearchTilts(Solution Result, const CellBytes& Start, int Budget, const TiltPlayer& Tilt,
                     const SearchLimit& Limit = SearchLimit());

const char* DirectionName(Movements Direction);
