// A picture sheet cut into its frames, for the views that draw blocks from
// a sheet. Only SDL itself is needed.
#pragma once

#include <SDL.h>

// The cells of a picture sheet (rows and columns of equal frames), each cut
// out into a picture of its own with the sheet's colour key. Blitting a cell
// gives the pixels a blit of its rectangle of the sheet gives, without
// stepping over the rows and runs of the sheet above and beside it, which a
// run-length encoded sheet costs on every blit.
class CSheetCells {
public:
    CSheetCells() = default;
    ~CSheetCells() { Release(); }
    CSheetCells(const CSheetCells&) = delete;
    CSheetCells& operator=(const CSheetCells&) = delete;

    // Cuts Sheet into cells of Width x Height (a partial cell at the right
    // or bottom edge is left out). Cut again whenever the sheet is replaced.
    void Cut(SDL_Surface* Sheet, int Width, int Height);
    // The cell, or null when there is no such cell (or nothing was cut).
    SDL_Surface* Cell(int Column, int Row) const;
    // The sheet the cells were cut from.
    const SDL_Surface* Sheet() const { return Sheet_; }
    void Release();

private:
    SDL_Surface* Sheet_ = nullptr;
    int Columns_ = 0, Rows_ = 0;
    SDL_Surface** Cells_ = nullptr;
};
