// Helpers both games share: multi-line text, blitting a picture at a point,
// raw pixel access, two character conversions and the SDL stream of a file
// to read; with files.h, the file tests and the folder of the program file.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "files.h"

// Draws Text (its first NrOfChars characters; no terminating zero needed) as
// a column of lines starting at (X, Y). A newline ends a line; a line holds at
// most 255 characters (the character that would be the 256th is dropped); at
// most 100 lines are drawn. Lines are TTF_FontLineSkip + YSpacing apart.
// Rendered lines are kept for the next call (drawcache.h): after closing a
// font or changing the skin's colours, call DropKeptDrawings().
// Drawn, when given, is widened to hold every pixel the call drew.
void WriteText(SDL_Surface* Surface, TTF_Font* FontIn, const char* Text, int NrOfChars, int X,
               int Y, int YSpacing, SDL_Color ColorIn, SDL_Rect* Drawn = nullptr);

// WriteText with the whole of a terminated Text.
void WriteTextAt(SDL_Surface* Surface, TTF_Font* Font, const char* Text, int X, int Y,
                 SDL_Color Color, int YSpacing = 0, SDL_Rect* Drawn = nullptr);

// Widens Into (empty when its width or height is 0) to hold Area as well.
void UniteRect(SDL_Rect& Into, const SDL_Rect& Area);
// The part of A inside B into Out; false (Out untouched) when they share no
// pixel (rectangles that only touch share none).
bool IntersectRect(const SDL_Rect& A, const SDL_Rect& B, SDL_Rect& Out);

// Blits the whole of Picture onto Onto with its top-left corner at (X, Y).
void BlitAt(SDL_Surface* Picture, SDL_Surface* Onto, int X, int Y);

// Pixel access by the surface's bytes per pixel (1-4); the caller locks the
// surface and keeps x, y inside it. Other depths: put does nothing, get gives 0.
void SDL_PutPixel(SDL_Surface* screen, int x, int y, Uint32 color);
Uint32 SDL_GetPixel(SDL_Surface* surface, int x, int y);

// An SDL read stream of Path opened by OpenRegularFile (files.h), which
// closes the file when it is closed; null when Path is no regular file.
// Pictures and sound effects are loaded through it.
SDL_RWops* OpenRegularFileStream(const char* Path);

char chr(int ascii);
int ord(char chr);
