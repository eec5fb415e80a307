// The board view: draws the tilt board's parts from the skin's block sheet.
// The model holds where each part is and which frame of its row it shows;
// the view keeps the sheet and its frames cut out, and changes nothing.
#pragma once

#include <SDL.h>

#include "sheetcells.h"

class CWorldPart;
class CWorldParts;

class CBoardView {
public:
    // The block sheet every part is drawn from; it is cut into its frames
    // here, so call it whenever the sheet is replaced (a skin change).
    void AssignImage(SDL_Surface* Sheet);
    SDL_Surface* GetAssignedImage() const { return Sheet; }
    // Every part whose cell is on the board, in list order.
    void Draw(CWorldParts& Board, SDL_Surface* Surface) const;
    // One part: a block or wall shows frame AnimPhase of row Type - 1 (a type
    // with no row in the sheet shows nothing); a plain part also shows its
    // selection highlight.
    void DrawPart(CWorldPart& Part, SDL_Surface* Surface) const;
    // Lets the sheet go and frees its frames (at shut-down).
    void Release();

private:
    SDL_Surface* Sheet = nullptr;
    CSheetCells Frames;
};

// The one view of the program's board.
extern CBoardView BoardView;
