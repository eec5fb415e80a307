// CWorldPart: starting, stepping and ending a move from cell to cell, and the
// plain drawing of a part with its selection highlight.
#include "worldpart.h"

#include <SDL_gfxPrimitives.h>

#include "worldparts.h"

// A part starts at rest, with its pixels on its cell. The cell is not checked against the board
// here.
CWorldPart::CWorldPart(int PlayFieldXin, int PlayFieldYin)
    : X(CellX(PlayFieldXin)),
      Y(CellY(PlayFieldYin)),
      PreviousPlayFieldX(PlayFieldXin),
      PreviousPlayFieldY(PlayFieldYin),
      PlayFieldX(PlayFieldXin),
      PlayFieldY(PlayFieldYin) {}

// The cell changes at once and the pixels follow in Move, so whoever asks for the part's cell
// during the glide gets the target. BackWards skips the CanMoveTo test, but not the test for the
// same cell.
void CWorldPart::MoveTo(int PlayFieldXin, int PlayFieldYin, bool BackWards) {
    if (PlayFieldXin == PlayFieldX && PlayFieldYin == PlayFieldY) return;
    if (!CanMoveTo(PlayFieldXin, PlayFieldYin) && !BackWards) return;
    PreviousPlayFieldX = PlayFieldX;
    PreviousPlayFieldY = PlayFieldY;
    PlayFieldX = PlayFieldXin;
    PlayFieldY = PlayFieldYin;
    // PartMoved reads the new cell from the part itself, so this must come after the assignments
    // above.
    if (ParentList != nullptr) ParentList->PartMoved(this, PreviousPlayFieldX, PreviousPlayFieldY);
    // An axis on which the part is already aligned keeps its step.
    const int TargetX = CellX(PlayFieldX);
    const int TargetY = CellY(PlayFieldY);
    if (X < TargetX) Xi = MoveSpeedX;
    if (X > TargetX) Xi = -MoveSpeedX;
    if (Y > TargetY) Yi = -MoveSpeedY;
    if (Y < TargetY) Yi = MoveSpeedY;
    IsMoving = true;
    Event_LeaveCurrentSpot();
}

bool CWorldPart::CanMoveTo(int PlayFieldXin, int PlayFieldYin) {
    (void)PlayFieldXin;
    (void)PlayFieldYin;
    return false;
}

void CWorldPart::Move() {
    if (!IsMoving) return;
    // With a MoveDelay of 2, two calls only count and the third takes the step; with 0 every call
    // is a step.
    if (MoveDelayCounter == MoveDelay) {
        X += Xi;
        Y += Yi;
        Event_Moving(X, Y, Xi, Yi);
        // Arrival needs an exact match, so the steps must land on the target: a distance of 30 is
        // met in steps of 5, but steps of 4 go from 28 to 32.
        if (X == CellX(PlayFieldX) && Y == CellY(PlayFieldY)) {
            // The move is closed before the event, so that a new move started in the handler keeps
            // its steps and its flag.
            IsMoving = false;
            Xi = 0;
            Yi = 0;
            Event_ArrivedOnNewSpot();
        }
        MoveDelayCounter = 0;
    } else {
        MoveDelayCounter++;
    }
}

void CWorldPart::Draw(SDL_Surface* Surface) {
    if (Surface == nullptr) return;
    if (Type != 0 && Image != nullptr) {
        Event_BeforeDraw();
        SDL_Rect Src;
        SDL_Rect Dst = {static_cast<Sint16>(X), static_cast<Sint16>(Y), 0, 0};
        if (SheetFrame(Image, Type, AnimPhase, &Src)) SDL_BlitSurface(Image, &Src, Surface, &Dst);
    }
    if (Selected) {
        boxRGBA(Surface, X, Y, X + TileWidth - 1, Y + TileHeight - 1, 0, 0, 200, 15);
        rectangleRGBA(Surface, X, Y, X + TileWidth - 1, Y + TileHeight - 1, 0, 0, 255, 50);
    }
}

bool CWorldPart::SheetFrame(const SDL_Surface* Sheet, int TypeIn, int Phase, SDL_Rect* Src) {
    const long Left = static_cast<long>(Phase) * TileWidth;
    // Type 1 is the top row, so type 0 gives a negative Top and is refused below, before anything
    // is narrowed to Sint16.
    const long Top = (static_cast<long>(TypeIn) - 1) * TileHeight;
    if (Left < 0 || Top < 0 || Left + TileWidth > Sheet->w || Top + TileHeight > Sheet->h)
        return false;
    Src->x = static_cast<Sint16>(Left);
    Src->y = static_cast<Sint16>(Top);
    Src->w = TileWidth;
    Src->h = TileHeight;
    return true;
}

void CWorldPart::SetPosition(int PlayFieldXin, int PlayFieldYin) {
    if (!OnBoard(PlayFieldXin, PlayFieldYin)) return;
    // The old cell is kept because PartMoved has to take the part out of it in the index.
    const int FromX = PlayFieldX, FromY = PlayFieldY;
    PlayFieldX = PreviousPlayFieldX = PlayFieldXin;
    PlayFieldY = PreviousPlayFieldY = PlayFieldYin;
    if (ParentList != nullptr) ParentList->PartMoved(this, FromX, FromY);
    X = CellX(PlayFieldXin);
    Y = CellY(PlayFieldYin);
}

void CWorldPart::MoveUp() {
    if (CanMoveTo(PlayFieldX, PlayFieldY - 1)) MoveTo(PlayFieldX, PlayFieldY - 1, false);
}

void CWorldPart::MoveDown() {
    if (CanMoveTo(PlayFieldX, PlayFieldY + 1)) MoveTo(PlayFieldX, PlayFieldY + 1, false);
}

void CWorldPart::MoveLeft() {
    if (CanMoveTo(PlayFieldX - 1, PlayFieldY)) MoveTo(PlayFieldX - 1, PlayFieldY, false);
}

void CWorldPart::MoveRight() {
    if (CanMoveTo(PlayFieldX + 1, PlayFieldY)) MoveTo(PlayFieldX + 1, PlayFieldY, false);
}
