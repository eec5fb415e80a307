// The picture of the display made from what was handed to SDL.
#include "seendisplay.h"

#include <cstring>

#include "calls.h"
#include "present.h"

namespace harness {

// The picture is owned here and exists only once Look has found a display, hence the null check.
SeenDisplay::~SeenDisplay() {
    if (Seen_ != nullptr) SDL_FreeSurface(Seen_);
}

// Without a display it returns before the record is cleared, so rectangles recorded so far stay
// for a later look.
void SeenDisplay::Look() {
    SDL_Surface* Display = PresentDisplay();
    if (Display == nullptr) return;
    if (Seen_ == nullptr || Seen_->w != Display->w || Seen_->h != Display->h) {
        if (Seen_ != nullptr) SDL_FreeSurface(Seen_);
        const SDL_PixelFormat* F = Display->format;
        Seen_ = SDL_CreateRGBSurface(SDL_SWSURFACE, Display->w, Display->h, F->BitsPerPixel,
                                     F->Rmask, F->Gmask, F->Bmask, 0);
        // Parts of the display that are never handed over stay black here, so a missed update
        // shows up as a difference in Hash.
        SDL_FillRect(Seen_, nullptr, SDL_MapRGB(Seen_->format, 0, 0, 0));
    }
    const std::vector<SDL_Rect>& Given = UpdatedRects();
    if (Given.empty()) EmptyLooks_++;
    const int Bpp = Display->format->BytesPerPixel;
    for (SDL_Rect R : Given) {
        // SDL 1.2 takes a rectangle of width or height 0 as the whole screen.
        if (R.w == 0 || R.h == 0)
            R = {0, 0, static_cast<Uint16>(Display->w), static_cast<Uint16>(Display->h)};
        Rects_++;
        // Counted per rectangle, before the clip at the bottom edge: two overlapping 10x10
        // rectangles add 200.
        Pixels_ += static_cast<long>(R.w) * R.h;
        for (int Y = R.y; Y < R.y + R.h && Y < Display->h; Y++)
            std::memcpy(static_cast<Uint8*>(Seen_->pixels) + Y * Seen_->pitch + R.x * Bpp,
                        static_cast<Uint8*>(Display->pixels) + Y * Display->pitch + R.x * Bpp,
                        static_cast<std::size_t>(R.w) * Bpp);
    }
    ClearCalls();
}

// Each byte is mixed in by xor and then multiply, so order matters as well as content. Step must
// be above 0; with Step 2, pixels 0, 2, 4 of rows 0, 2, 4 are read, one from each 2x2 square.
std::uint64_t SeenDisplay::Hash(int Step) const {
    std::uint64_t H = 1469598103934665603ULL;
    if (Seen_ == nullptr) return H;
    const int Bpp = Seen_->format->BytesPerPixel;
    for (int Y = 0; Y < Seen_->h; Y += Step) {
        const Uint8* Row = static_cast<const Uint8*>(Seen_->pixels) + Y * Seen_->pitch;
        for (int X = 0; X < Seen_->w; X += Step)
            for (int B = 0; B < Bpp; B++) H = (H ^ Row[X * Bpp + B]) * 1099511628211ULL;
    }
    return H;
}

bool SeenDisplay::Replicated(int Scale) const {
    if (Seen_ == nullptr) return false;
    const int Bpp = Seen_->format->BytesPerPixel;
    for (int Y = 0; Y < Seen_->h; Y++) {
        const Uint8* Row = static_cast<const Uint8*>(Seen_->pixels) + Y * Seen_->pitch;
        // With Scale 3, row 7 is compared with row 6, and below pixel 5 with pixel 3 of its own
        // row; both checks together make each square one colour.
        const Uint8* First =
            static_cast<const Uint8*>(Seen_->pixels) + (Y - Y % Scale) * Seen_->pitch;
        if (std::memcmp(Row, First, static_cast<std::size_t>(Seen_->w) * Bpp) != 0) return false;
        for (int X = 0; X < Seen_->w; X++)
            if (std::memcmp(Row + X * Bpp, Row + (X - X % Scale) * Bpp, Bpp) != 0) return false;
    }
    return true;
}

}  // namespace harness
