// CBox: the rule of entering a cell (pushing the parts ahead), sliding on
// after each cell, and the blinking with which a marked block vanishes.
#include "box.h"

#include "worldparts.h"

namespace {

constexpr int BlockSpeed = 8;      // pixels per frame; divides the cell size
constexpr int FramesPerBlink = 4;  // frames per blink picture
constexpr int BlinkCycles = 5;     // normal + blink pictures before removal

}  // namespace

CBox::CBox(int PlayFieldXin, int PlayFieldYin, int ID) : CWorldPart(PlayFieldXin, PlayFieldYin) {
    Type = ID;
    MoveSpeedX = BlockSpeed;
    MoveSpeedY = BlockSpeed;
    MoveDelay = 0;
    AnimPhase = 0;
}

bool CBox::CanMoveTo(int PlayFieldXin, int PlayFieldYin) {
    if (!OnBoard(PlayFieldXin, PlayFieldYin)) return false;
    if (Type == IDWall) return false;
    if (ParentList == nullptr) return true;
    CWorldPart* Ahead = ParentList->GetItemFromPosPlayField(PlayFieldXin, PlayFieldYin);
    if (Ahead == nullptr) return true;
    // The part ahead must make room by moving one cell further the same way.
    const int Dx = PlayFieldXin - PlayFieldX;
    const int Dy = PlayFieldYin - PlayFieldY;
    return Ahead->CanMoveTo(Ahead->GetPlayFieldX() + Dx, Ahead->GetPlayFieldY() + Dy);
}

void CBox::Event_ArrivedOnNewSpot() {
    MoveTo(2 * PlayFieldX - PreviousPlayFieldX, 2 * PlayFieldY - PreviousPlayFieldY, false);
}

void CBox::Blink() {
    if (!Death) return;
    if (++AnimDelay != FramesPerBlink) return;
    AnimDelay = 0;
    if (++AnimPhase != 2) return;
    AnimPhase = 0;
    if (++loops == BlinkCycles) {
        AnimPhase = 1;
        Remove = true;
    }
}
