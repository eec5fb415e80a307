// CBox: the rule of entering a cell (pushing the parts ahead), sliding on
// after each cell, and the blinking with which a marked block vanishes.
#include "box.h"

#include "worldparts.h"

namespace {

constexpr int BlockSpeed = 8;      // pixels per frame; divides the cell size
constexpr int FramesPerBlink = 4;  // drawn frames per blink picture
constexpr int BlinkCycles = 5;     // normal + blink pictures before removal

}  // namespace

CBox::CBox(int PlayFieldXin, int PlayFieldYin, SDL_Surface* IMG, int ID)
    : CWorldPart(PlayFieldXin, PlayFieldYin) {
    Image = IMG;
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

void CBox::Draw(SDL_Surface* Surface) {
    if (Death) {
        if (++AnimDelay == FramesPerBlink) {
            AnimDelay = 0;
            if (++AnimPhase == 2) {
                AnimPhase = 0;
                if (++loops == BlinkCycles) {
                    AnimPhase = 1;
                    Remove = true;
                }
            }
        }
    }
    if (Image == nullptr || Surface == nullptr) return;
    // A type with no row in the sheet (a foreign cell byte) draws nothing.
    SDL_Rect Src;
    if (!SheetFrame(Image, Type, AnimPhase, &Src)) return;
    SDL_Rect Dst = {static_cast<Sint16>(X), static_cast<Sint16>(Y), 0, 0};
    // The list's copy of the frame, when it holds this sheet: the same
    // pixels, without stepping over the sheet's rows above it.
    SDL_Surface* Cell = ParentList != nullptr && ParentList->GetAssignedImage() == Image
                            ? ParentList->SheetCell(AnimPhase, Type - 1)
                            : nullptr;
    if (Cell != nullptr)
        SDL_BlitSurface(Cell, nullptr, Surface, &Dst);
    else
        SDL_BlitSurface(Image, &Src, Surface, &Dst);
}
