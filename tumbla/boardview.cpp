// The board view: blits each part's frame of the block sheet at its pixel
// position, from the frames cut out of the sheet.
#include "boardview.h"

#include <SDL_gfxPrimitives.h>

#include "blend.h"
#include "box.h"
#include "worldparts.h"

CBoardView BoardView;

namespace {

// The sheet rectangle of frame Phase of row Type - 1; false when the sheet
// has no such frame.
bool SheetFrame(const SDL_Surface* Sheet, int Type, int Phase, SDL_Rect* Src) {
    const long Left = static_cast<long>(Phase) * TileWidth;
    const long Top = (static_cast<long>(Type) - 1) * TileHeight;
    if (Left < 0 || Top < 0 || Left + TileWidth > Sheet->w || Top + TileHeight > Sheet->h)
        return false;
    Src->x = static_cast<Sint16>(Left);
    Src->y = static_cast<Sint16>(Top);
    Src->w = TileWidth;
    Src->h = TileHeight;
    return true;
}

}  // namespace

void CBoardView::AssignImage(SDL_Surface* SheetIn) {
    Sheet = SheetIn;
    Frames.Cut(SheetIn, TileWidth, TileHeight);
}

void CBoardView::Release() {
    Frames.Release();
    Sheet = nullptr;
}

void CBoardView::Draw(CWorldParts& Board, SDL_Surface* Surface) const {
    for (int Index = 0; Index < Board.ItemCount; Index++)
        if (OnBoard(Board.Items[Index]->GetPlayFieldX(), Board.Items[Index]->GetPlayFieldY()))
            DrawPart(*Board.Items[Index], Surface);
}

void CBoardView::DrawPart(CWorldPart& Part, SDL_Surface* Surface) const {
    if (Surface == nullptr) return;
    const bool Plain = Part.AsBox() == nullptr;
    SDL_Rect Dst = {static_cast<Sint16>(Part.GetX()), static_cast<Sint16>(Part.GetY()), 0, 0};
    SDL_Rect Src;
    if (Sheet != nullptr && (!Plain || Part.GetType() != 0)) {
        if (Plain) Part.Event_BeforeDraw();
        if (SheetFrame(Sheet, Part.GetType(), Part.GetAnimPhase(), &Src)) {
            // The cut frame gives the sheet's pixels without stepping over
            // the sheet's rows above it.
            SDL_Surface* Frame = Frames.Cell(Part.GetAnimPhase(), Part.GetType() - 1);
            if (Frame != nullptr)
                BlitSurface(Frame, nullptr, Surface, &Dst);
            else
                BlitSurface(Sheet, &Src, Surface, &Dst);
        }
    }
    if (Plain && Part.Selected) {
        const int X = Part.GetX(), Y = Part.GetY();
        boxRGBA(Surface, X, Y, X + TileWidth - 1, Y + TileHeight - 1, 0, 0, 200, 15);
        rectangleRGBA(Surface, X, Y, X + TileWidth - 1, Y + TileHeight - 1, 0, 0, 255, 50);
    }
}
