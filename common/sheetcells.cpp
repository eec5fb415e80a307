// Cutting a sheet into its cells: one plain copy of the sheet, then each
// cell from it with the sheet's colour key.
#include "sheetcells.h"

#include <cstddef>

void CSheetCells::Cut(SDL_Surface* Sheet, int Width, int Height) {
    Release();
    if (Sheet == nullptr || Width <= 0 || Height <= 0) return;
    Sheet_ = Sheet;
    Columns_ = Sheet->w / Width;
    Rows_ = Sheet->h / Height;
    if (Columns_ == 0 || Rows_ == 0) return;
    Cells_ = new SDL_Surface*[static_cast<std::size_t>(Columns_ * Rows_)]();
    const SDL_PixelFormat* F = Sheet->format;
    const bool Keyed = (Sheet->flags & SDL_SRCCOLORKEY) != 0;
    auto Plain = [F](int W, int H) {
        return SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, F->BitsPerPixel, F->Rmask, F->Gmask,
                                    F->Bmask, F->Amask);
    };
    // The sheet's pixels as they are, keyed ones included, in one plain
    // copy: the blit leaves the keyed pixels out, so they stay the key it
    // was filled with. (Blitting the sheet itself into every cell would
    // encode its runs anew for each of them: SDL does so whenever a
    // run-length encoded picture is blitted onto another surface.)
    SDL_Surface* Copy = Plain(Sheet->w, Sheet->h);
    if (Copy == nullptr) return;
    if (Keyed) SDL_FillRect(Copy, nullptr, F->colorkey);
    SDL_BlitSurface(Sheet, nullptr, Copy, nullptr);
    for (int Row = 0; Row < Rows_; Row++)
        for (int Column = 0; Column < Columns_; Column++) {
            SDL_Surface* Cell = Plain(Width, Height);
            if (Cell == nullptr) continue;
            SDL_Rect From = {static_cast<Sint16>(Column * Width), static_cast<Sint16>(Row * Height),
                             static_cast<Uint16>(Width), static_cast<Uint16>(Height)};
            SDL_BlitSurface(Copy, &From, Cell, nullptr);
            if (Keyed) SDL_SetColorKey(Cell, SDL_SRCCOLORKEY | SDL_RLEACCEL, F->colorkey);
            Cells_[Row * Columns_ + Column] = Cell;
        }
    SDL_FreeSurface(Copy);
}

SDL_Surface* CSheetCells::Cell(int Column, int Row) const {
    if (Cells_ == nullptr || Column < 0 || Row < 0 || Column >= Columns_ || Row >= Rows_)
        return nullptr;
    return Cells_[Row * Columns_ + Column];
}

void CSheetCells::Release() {
    if (Cells_ != nullptr) {
        for (int I = 0; I < Columns_ * Rows_; I++)
            if (Cells_[I] != nullptr) SDL_FreeSurface(Cells_[I]);
        delete[] Cells_;
    }
    Cells_ = nullptr;
    Sheet_ = nullptr;
    Columns_ = Rows_ = 0;
}
