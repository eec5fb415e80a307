// Quadrel's board: the block and board records, filling the board, the
// selection rules for the four corners of a rectangle and the timed clearing
// of a completed one. Every rule that depends on time takes it as Now, in
// milliseconds of the game's clock.
#pragma once

constexpr int BoardSize = 10;  // columns and rows
constexpr int BoardBlocks = BoardSize * BoardSize;
constexpr int BlockColors = 5;
constexpr int SelectionAnimFrames = 6;     // sheet columns 0-5
constexpr int ClearingFrame = 6;           // sheet column of a block being cleared
constexpr unsigned int ClearStepMs = 350;  // marked, then clearing, each this long

struct SBlock {
    int Color = 0;
    int AnimIndex = 0;
    int AnimBase = 0;
    int AnimDelay = 2;
    int AnimCounter = 0;
    int AnimFrames = 1;
    int Frame = 0;
    int X = 0;
    int Y = 0;
    bool ToClear = false;
    bool Selected = false;
};

struct SCell {
    int X;
    int Y;
};

struct SWorld {
    SBlock* Blocks[BoardBlocks] = {};  // column X, row Y at X * 10 + Y
    SCell Selection[4] = {};
    int SelectedCount = 0;
    int SelectedColor = -1;
    unsigned int ClearTime = 0;
    bool ClearPending = false;
    bool Clearing = false;
};

inline int BlockIndex(int X, int Y) {
    return X * BoardSize + Y;
}

// A new block of random colour (rand() % 5) at column X, row Y, still.
SBlock* NewBlock(int X, int Y);

// Deletes every block and empties the selection and clearing state.
void ClearBoard(SWorld& World);

// Every cell gets a new block (drawn row by row, left to right); the
// selection and the clearing start afresh.
void FillBoard(SWorld& World);

// Stops the animation of every selected block and empties the selection.
void ClearSelection(SWorld& World);

// What a selection attempt did, so the caller can play its sound.
enum class SelectOutcome {
    Ignored,   // a rectangle is being cleared (or no block there): nothing changed
    Accepted,  // the block joined the selection
    Rejected   // the selection broke the rules and was dropped
};

struct SSelectResult {
    SelectOutcome Outcome;
    int Points;  // 100 per block of a rectangle completed by this block, else 0
};

// Applies the selection rules to the cell (X, Y). A fourth corner that
// completes a rectangle sets ClearPending and ClearTime = Now + 350.
SSelectResult SelectBlock(SWorld& World, int X, int Y, unsigned int Now);

// Performs the clearing step that is due, if any: a pending rectangle is
// marked (true is returned; the delete sound is due), or the marked blocks
// are replaced by new ones in row order. A step is due once Now is past
// ClearTime, also where the clock wrapped between the two (ticks.h).
bool UpdateClearing(SWorld& World, unsigned int Now);

// A rectangle of the board by its columns and rows, both ends included.
struct SRectangle {
    int MinX, MinY, MaxX, MaxY;
};

// A rectangle the player could clear now: one whose four corners hold blocks
// of one colour, at least 2x2. The one whose top-left corner comes first row
// by row (then the narrowest, then the shortest); false when there is none.
bool FindClearable(const SWorld& World, SRectangle& Found);

// One drawn frame of a block's animation: Frame takes the current picture
// and the animation steps every AnimDelay frames, holding its last picture.
void AdvanceAnimation(SBlock& Block);

void StartSelectionAnimation(SBlock& Block);
void MarkForClearing(SBlock& Block);
