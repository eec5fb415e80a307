// Quadrel's board rules: filling the board, choosing the corners of a
// rectangle of one colour, and clearing it in two timed steps before new
// blocks take its place.
#include "board.h"

#include <algorithm>
#include <cstdlib>

#include "ticks.h"

// Keeps the board in an SWorld that owns its blocks through plain pointers, so a block is deleted
// before its cell is refilled. SelectBlock gathers corners in Selection until a fourth completes a
// rectangle and starts the clearing. UpdateClearing, called repeatedly with the same clock, then
// marks the rectangle and later replaces it. Selection keeps the corners until then, as the
// rectangle is worked out from them. Colours come from rand() in row order, so the same random
// sequence gives the same board.
SBlock* NewBlock(int X, int Y) {
    SBlock* Block = new SBlock();
    Block->Color = rand() % BlockColors;
    Block->X = X;
    Block->Y = Y;
    return Block;
}

void ClearBoard(SWorld& World) {
    // The loop variable is a reference to the pointer, so the cell itself becomes null and cannot
    // be deleted twice.
    for (SBlock*& Block : World.Blocks) {
        delete Block;
        Block = nullptr;
    }
    World.SelectedCount = 0;
    World.SelectedColor = -1;
    World.ClearPending = false;
    World.Clearing = false;
}

void FillBoard(SWorld& World) {
    for (int Y = 0; Y < BoardSize; Y++) {
        for (int X = 0; X < BoardSize; X++) {
            SBlock*& Cell = World.Blocks[BlockIndex(X, Y)];
            // Deleting a null pointer does nothing, so an empty board and a full one are filled
            // alike.
            delete Cell;
            Cell = NewBlock(X, Y);
        }
    }
    World.SelectedColor = -1;
    World.SelectedCount = 0;
    World.ClearPending = false;
    World.Clearing = false;
}

void StartSelectionAnimation(SBlock& Block) {
    Block.AnimFrames = SelectionAnimFrames;
    Block.AnimBase = 0;
    Block.AnimIndex = 0;
}

// With a single frame at base 6, AdvanceAnimation stays on the clearing picture until the block is
// replaced.
void MarkForClearing(SBlock& Block) {
    Block.ToClear = true;
    Block.AnimBase = ClearingFrame;
    Block.AnimIndex = 0;
    Block.AnimFrames = 1;
}

// Frame is taken before the step, so the first picture is not skipped. With a delay of 2, a
// selected block shows picture 0 on calls 1 and 2, picture 1 on calls 3 and 4, and picture 5 from
// call 11 on.
void AdvanceAnimation(SBlock& Block) {
    Block.Frame = Block.AnimBase + Block.AnimIndex;
    if (Block.AnimIndex != Block.AnimFrames - 1) {
        if (Block.AnimCounter + 1 < Block.AnimDelay) {
            Block.AnimCounter++;
        } else {
            Block.AnimCounter = 0;
            Block.AnimIndex++;
        }
    }
}

static SBlock* BlockAt(SWorld& World, int X, int Y) {
    if (X < 0 || X >= BoardSize || Y < 0 || Y >= BoardSize) return nullptr;
    return World.Blocks[BlockIndex(X, Y)];
}

void ClearSelection(SWorld& World) {
    // Held to 0-4, the size of Selection, whatever SelectedCount says.
    const int Count = std::min(std::max(World.SelectedCount, 0), 4);
    for (int i = 0; i < Count; i++) {
        SBlock* Block = BlockAt(World, World.Selection[i].X, World.Selection[i].Y);
        if (!Block) continue;
        Block->AnimBase = 0;
        Block->AnimIndex = 0;
        Block->AnimFrames = 1;
        Block->Selected = false;
    }
    World.SelectedCount = 0;
    World.SelectedColor = -1;
}

struct SBounds {
    int MinX, MaxX, MinY, MaxY;
};

static SBounds SelectionBounds(const SWorld& World) {
    // The limits start inside out, so an empty selection gives a minimum of 10 and a maximum of
    // -1, and a loop over them does nothing.
    SBounds B = {BoardSize, -1, BoardSize, -1};
    for (int i = 0; i < World.SelectedCount && i < 4; i++) {
        B.MinX = std::min(B.MinX, World.Selection[i].X);
        B.MaxX = std::max(B.MaxX, World.Selection[i].X);
        B.MinY = std::min(B.MinY, World.Selection[i].Y);
        B.MaxY = std::max(B.MaxY, World.Selection[i].Y);
    }
    return B;
}

static SSelectResult Reject(SWorld& World) {
    ClearSelection(World);
    return {SelectOutcome::Rejected, 0};
}

SSelectResult SelectBlock(SWorld& World, int X, int Y, unsigned int Now) {
    if (World.ClearPending || World.Clearing) return {SelectOutcome::Ignored, 0};
    SBlock* Block = BlockAt(World, X, Y);
    if (!Block) return {SelectOutcome::Ignored, 0};
    // Choosing a selected block again drops the whole selection, which also keeps the four corners
    // distinct.
    if (Block->Selected) return Reject(World);

    if (World.SelectedCount <= 0) {
        StartSelectionAnimation(*Block);
        Block->Selected = true;
        World.SelectedColor = Block->Color;
        World.Selection[0] = {X, Y};
        World.SelectedCount = 1;
        return {SelectOutcome::Accepted, 0};
    }
    if (Block->Color != World.SelectedColor) return Reject(World);
    // Four corners at most; a fifth block can only come from a damaged state.
    if (World.SelectedCount >= 4) return Reject(World);

    // The block joins before the shape is tested, so that Reject resets it along with the others.
    // Two corners may lie anywhere, as the shape is tested from the third on.
    StartSelectionAnimation(*Block);
    Block->Selected = true;
    World.Selection[World.SelectedCount] = {X, Y};
    const int Count = ++World.SelectedCount;

    int Points = 0;
    if (Count >= 3) {
        // Ordered pairs: one shared column among three corners counts twice,
        // the two shared columns of a rectangle four times.
        int SameX = 0, SameY = 0;
        for (int i = 0; i < Count; i++) {
            for (int j = 0; j < Count; j++) {
                if (i == j) continue;
                if (World.Selection[i].X == World.Selection[j].X) SameX++;
                if (World.Selection[i].Y == World.Selection[j].Y) SameY++;
            }
        }
        if (SameX > 4 || SameY > 4) return Reject(World);
        // Three corners must form a right angle: (1,1), (4,1) and (4,3) share column 4 and row 1,
        // which gives 2 and 2.
        if (Count == 3 && !(SameX == 2 && SameY == 2)) return Reject(World);
        if (Count == 4) {
            if (!(SameX == 4 && SameY == 4)) return Reject(World);
            const SBounds B = SelectionBounds(World);
            // Both ends count: columns 1-4 and rows 1-3 make 4 x 3 blocks, 1200 points.
            Points = 100 * (B.MaxY - B.MinY + 1) * (B.MaxX - B.MinX + 1);
            World.ClearPending = true;
            World.ClearTime = Now + ClearStepMs;
        }
    }
    return {SelectOutcome::Accepted, Points};
}

bool UpdateClearing(SWorld& World, unsigned int Now) {
    bool Marked = false;
    if (World.ClearPending && TickAfter(Now, World.ClearTime)) {
        const SBounds B = SelectionBounds(World);
        for (int X = B.MinX; X <= B.MaxX; X++) {
            for (int Y = B.MinY; Y <= B.MaxY; Y++) {
                if (SBlock* Block = BlockAt(World, X, Y)) MarkForClearing(*Block);
            }
        }
        World.Clearing = true;
        World.ClearPending = false;
        // Counted from Now and not from the old ClearTime, so marked blocks show for their full
        // time even after a late call. It also keeps the replacement below out of this same call.
        World.ClearTime = Now + ClearStepMs;
        Marked = true;
    }
    if (World.Clearing && TickAfter(Now, World.ClearTime)) {
        // Row by row, left to right: the order in which new colours are drawn.
        for (int Y = 0; Y < BoardSize; Y++) {
            for (int X = 0; X < BoardSize; X++) {
                SBlock*& Block = World.Blocks[BlockIndex(X, Y)];
                if (Block && Block->ToClear) {
                    delete Block;
                    Block = NewBlock(X, Y);
                }
            }
        }
        World.Clearing = false;
        // The selected blocks were replaced by unselected ones, so resetting the count is enough;
        // the next first corner sets SelectedColor.
        World.SelectedCount = 0;
    }
    return Marked;
}

// Colour at (X, Y), or -1 for an empty cell.
static int ColorAt(const SWorld& World, int X, int Y) {
    const SBlock* Block = World.Blocks[BlockIndex(X, Y)];
    return Block ? Block->Color : -1;
}

bool FindClearable(const SWorld& World, SRectangle& Found) {
    for (int Y1 = 0; Y1 < BoardSize; Y1++) {
        for (int X1 = 0; X1 < BoardSize; X1++) {
            const int Color = ColorAt(World, X1, Y1);
            // An empty cell has to be skipped here, since its -1 would match other empty cells.
            if (Color < 0) continue;
            // The other corners are sought only to the right and below, so each rectangle is met
            // once, from its top left.
            for (int X2 = X1 + 1; X2 < BoardSize; X2++) {
                if (ColorAt(World, X2, Y1) != Color) continue;
                for (int Y2 = Y1 + 1; Y2 < BoardSize; Y2++) {
                    if (ColorAt(World, X1, Y2) == Color && ColorAt(World, X2, Y2) == Color) {
                        Found = {X1, Y1, X2, Y2};
                        return true;
                    }
                }
            }
        }
    }
    return false;
}
