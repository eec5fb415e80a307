// The board rules over the play-field container: which blocks vanish, when
// they go, won and lost, playable, and which cells have floor under them.
#include "rules.h"

#include "box.h"
#include "worldparts.h"

namespace {

// The container holds only boxes; anything else has no flags to read.
CBox* BoxAt(CWorldParts* aWorldParts, int X, int Y) {
    // EraseBlocks also asks for cells one step past the edge, such as column -1, and relies on
    // getting null for them.
    CWorldPart* Part = aWorldParts->GetItemFromPosPlayField(X, Y);
    return Part != nullptr ? Part->AsBox() : nullptr;
}

CBox* Item(CWorldParts* aWorldParts, int Index) {
    return aWorldParts->Items[Index]->AsBox();
}

// Indexed by type minus IDBox1, so the three colour types must have consecutive values.
struct ColourCounts {
    int Count[3] = {0, 0, 0};
};

ColourCounts CountColours(CWorldParts* aWorldParts) {
    ColourCounts Counts;
    // Blocks marked with Death still count until they leave the container, so won, lost and
    // playable change only after RemoveBlocks.
    for (int Index = 0; Index < aWorldParts->ItemCount; Index++) {
        const int Type = aWorldParts->Items[Index]->GetType();
        if (IsColour(Type)) Counts.Count[Type - IDBox1]++;
    }
    return Counts;
}

}  // namespace

int EraseBlocks(CWorldParts* aWorldParts, int X, int Y) {
    CBox* Start = BoxAt(aWorldParts, X, Y);
    if (Start == nullptr) return 0;
    int Result = 1;
    // The Death test ends the recursion: a call marks its own block before going further, so
    // coming back to that block returns 1 at once.
    if (Start->GetType() == IDWall || Start->GetType() == IDBox4 || Start->Death) return Result;
    // Left, down, up, right; each pair found goes on two cells further out.
    static const int Steps[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
    for (const auto& Step : Steps) {
        CBox* Neighbour = BoxAt(aWorldParts, X + Step[0], Y + Step[1]);
        if (Neighbour == nullptr || Neighbour->GetType() != Start->GetType()) continue;
        Result++;
        Neighbour->Death = true;
        Start->Death = true;
        // The result is no count of blocks. For three alike in a row, called on the left one: 1,
        // plus 1 for the neighbour, plus 3 from the call on the third block, makes 5. Only "more
        // than 1" has a meaning.
        Result += EraseBlocks(aWorldParts, X + 2 * Step[0], Y + 2 * Step[1]);
    }
    return Result;
}

int EraseAllBlocks(CWorldParts* aWorldParts) {
    int Marked = 0;
    // One call doesn't follow a group round every corner, but the pass visits each cell, and a
    // neighbour already marked still matches. So every colour block touching its own colour ends
    // up marked.
    for (int Column = 0; Column < NrOfCols; Column++)
        for (int Row = 0; Row < NrOfRows; Row++)
            if (EraseBlocks(aWorldParts, Column, Row) > 1) Marked++;
    return Marked;
}

bool DeathBlocks(CWorldParts* aWorldParts) {
    for (int Index = 0; Index < aWorldParts->ItemCount; Index++) {
        const CBox* Box = Item(aWorldParts, Index);
        if (Box != nullptr && (Box->Death || Box->Remove)) return true;
    }
    return false;
}

void RemoveBlocks(CWorldParts* aWorldParts) {
    int Index = 0;
    while (Index < aWorldParts->ItemCount) {
        const CBox* Box = Item(aWorldParts, Index);
        // Index stays put after a removal, because the next item may have moved into this place.
        // The loop ends only if Remove lowers ItemCount.
        if (Box != nullptr && Box->Remove)
            aWorldParts->Remove(Box->GetPlayFieldX(), Box->GetPlayFieldY());
        else
            Index++;
    }
}

bool LevelWon(CWorldParts* aWorldParts) {
    // Walls and stones don't matter, so a board holding nothing else, or nothing at all, is won.
    for (int Index = 0; Index < aWorldParts->ItemCount; Index++)
        if (IsColour(aWorldParts->Items[Index]->GetType())) return false;
    return true;
}

bool NoMovesLeft(CWorldParts* aWorldParts) {
    const ColourCounts Counts = CountColours(aWorldParts);
    // A single block can never find a partner, whatever the other colours hold. Counts of 1, 4 and
    // 0 make this true and CanPlay true as well: the two are not opposites.
    for (int Count : Counts.Count)
        if (Count == 1) return true;
    return false;
}

bool CanPlay(CWorldParts* aWorldParts) {
    const ColourCounts Counts = CountColours(aWorldParts);
    for (int Count : Counts.Count)
        if (Count > 1) return true;
    return false;
}

FloorCells FloorUnder(const CWorldParts* aWorldParts) {
    bool Wall[NrOfCols][NrOfRows];
    for (int Column = 0; Column < NrOfCols; Column++)
        for (int Row = 0; Row < NrOfRows; Row++) {
            const CWorldPart* Part = aWorldParts->GetItemFromPosPlayField(Column, Row);
            Wall[Column][Row] = Part != nullptr && Part->GetType() == IDWall;
        }
    FloorCells Floor;
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            // A straight scan from the cell itself towards each edge.
            bool BlockLeft = false, BlockRight = false, BlockUp = false, BlockDown = false;
            // The scans start on the cell itself, so a wall stops all four and gets floor. In a
            // row with walls at columns 1 and 4 only, columns 2 and 3 are closed on both sides,
            // while column 0 runs off the left edge and gets none.
            for (int C = Column; C >= 0 && !BlockLeft; C--) BlockLeft = Wall[C][Row];
            for (int C = Column; C < NrOfCols && !BlockRight; C++) BlockRight = Wall[C][Row];
            for (int R = Row; R >= 0 && !BlockUp; R--) BlockUp = Wall[Column][R];
            for (int R = Row; R < NrOfRows && !BlockDown; R++) BlockDown = Wall[Column][R];
            Floor.Cell[Column][Row] = BlockLeft && BlockRight && BlockUp && BlockDown;
        }
    return Floor;
}
