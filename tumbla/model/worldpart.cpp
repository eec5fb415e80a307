// CWorldPart: starting, stepping and ending a move from cell to cell.
#include "worldpart.h"

#include "worldparts.h"

// Gives a part two positions: a cell, which changes at once, and a pixel position, which catches
// up. MoveTo takes the new cell, tells the list and picks a pixel step per axis; each Move call
// then adds that step until the pixels reach the cell. SetPosition changes both together, without
// a glide.
CWorldPart::CWorldPart(int PlayFieldXin, int PlayFieldYin)
    : X(CellX(PlayFieldXin)),
      Y(CellY(PlayFieldYin)),
      PreviousPlayFieldX(PlayFieldXin),
      PreviousPlayFieldY(PlayFieldYin),
      PlayFieldX(PlayFieldXin),
      PlayFieldY(PlayFieldYin) {}

void CWorldPart::MoveTo(int PlayFieldXin, int PlayFieldYin, bool BackWards) {
    if (PlayFieldXin == PlayFieldX && PlayFieldYin == PlayFieldY) return;
    if (!CanMoveTo(PlayFieldXin, PlayFieldYin) && !BackWards) return;
    PreviousPlayFieldX = PlayFieldX;
    PreviousPlayFieldY = PlayFieldY;
    PlayFieldX = PlayFieldXin;
    PlayFieldY = PlayFieldYin;
    // The new cell must be set by now: PartMoved reads it from the part, and a search for who
    // remains on the old cell must not find this part.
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

// A plain part refuses every cell, so only a BackWards move or SetPosition shifts it.
bool CWorldPart::CanMoveTo(int PlayFieldXin, int PlayFieldYin) {
    (void)PlayFieldXin;
    (void)PlayFieldYin;
    return false;
}

void CWorldPart::Move() {
    if (!IsMoving) return;
    // With MoveDelay 2 the counter runs 0, 1, 2 and every third call steps; with 0 every call
    // does.
    if (MoveDelayCounter == MoveDelay) {
        X += Xi;
        Y += Yi;
        Event_Moving(X, Y, Xi, Yi);
        // Equality, not passing the target, ends the move, so the speeds must divide the pixel
        // distance evenly.
        if (X == CellX(PlayFieldX) && Y == CellY(PlayFieldY)) {
            // Cleared before the event, so a handler can start another move without it being wiped
            // here.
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

void CWorldPart::SetPosition(int PlayFieldXin, int PlayFieldYin) {
    if (!OnBoard(PlayFieldXin, PlayFieldYin)) return;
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
