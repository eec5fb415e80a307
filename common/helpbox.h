// The box that tells a screen's keys, as both games draw it: white lines of
// text on a dark, nearly opaque ground inside a double white frame, as tall
// as its lines.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// Where a box stands: its left, top and right edges and where its text
// starts. The bottom edge lies as far below the last line as the text
// starts below the top.
struct HelpBoxPlace {
    int Left, Top, Right;
    int TextLeft, TextTop;
};

// Draws Lines ('\n' between them) in Font into such a box on Surface.
void DrawHelpBox(SDL_Surface* Surface, TTF_Font* Font, const char* Lines,
                 const HelpBoxPlace& Place);

// F1, or '?' (also typed as shifted '/'): the key that shows and hides a
// screen's keys box.
bool IsHelpKey(const SDL_keysym& Key);
