// The keys box both games draw over a screen.
#include "helpbox.h"

#include <SDL_gfxPrimitives.h>

#include "functions.h"

// The box is sized from its text before drawing starts; ground, frames and text then follow in
// that order, since each is painted over the one before.
void DrawHelpBox(SDL_Surface* Surface, TTF_Font* Font, const char* Lines,
                 const HelpBoxPlace& Place) {
    int Count = 1;
    for (const char* C = Lines; *C != '\0'; C++) Count += *C == '\n' ? 1 : 0;
    // Bottom is itself a drawn row, hence the - 1: with Top 100, TextTop 110, a line skip of 20
    // and three lines it is 110 + 60 + 10 - 1 = 179.
    const int Bottom =
        Place.TextTop + Count * TTF_FontLineSkip(Font) + (Place.TextTop - Place.Top) - 1;
    boxRGBA(Surface, Place.Left, Place.Top, Place.Right, Bottom, 0, 0, 0, 224);
    rectangleRGBA(Surface, Place.Left, Place.Top, Place.Right, Bottom, 255, 255, 255, 255);
    rectangleRGBA(Surface, Place.Left + 2, Place.Top + 2, Place.Right - 2, Bottom - 2, 255, 255,
                  255, 255);
    const SDL_Color White = {255, 255, 255, 0};
    WriteTextAt(Surface, Font, Lines, Place.TextLeft, Place.TextTop, White);
}

bool IsHelpKey(const SDL_keysym& Key) {
    return Key.sym == SDLK_F1 || Key.sym == SDLK_QUESTION ||
           (Key.sym == SDLK_SLASH && (Key.mod & KMOD_SHIFT) != 0);
}
