// Helpers both games share: multi-line text, raw pixel access, file tests,
// the folder of the program file, and two character conversions.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// Draws Tekst (its first NrOfChars characters; no terminating zero needed) as
// a column of lines starting at (X, Y). A newline ends a line; a line holds at
// most 255 characters (the character that would be the 256th is dropped); at
// most 100 lines are drawn. Lines are TTF_FontLineSkip + YSpacing apart.
// Rendered lines are kept for the next call (drawcache.h): after closing a
// font or changing the skin's colours, call DropKeptDrawings().
void WriteText(SDL_Surface* Surface, TTF_Font* FontIn, const char* Tekst, int NrOfChars, int X,
               int Y, int YSpacing, SDL_Color ColorIn);

// Pixel access by the surface's bytes per pixel (1-4); the caller locks the
// surface and keeps x, y inside it. Other depths: put does nothing, get gives 0.
void SDL_PutPixel(SDL_Surface* screen, int x, int y, Uint32 color);
Uint32 SDL_GetPixel(SDL_Surface* surface, int x, int y);

// True when FileName can be opened for binary reading.
bool FileExists(const char* FileName);

// True when Path names a regular file (through symlinks). Folder scans take
// only these, and a skin's file is looked for only when it is one: opening a
// FIFO or a device to read it could wait for ever.
bool IsRegularFile(const char* Path);

enum class PathSeparators {
    SlashOnly,         // Quadrel
    SlashAndBackslash  // Tumbla
};

// Copies the leading part of InputFile up to and including its last separator
// into result (empty when there is none). result must hold all of InputFile.
void GetFilePath(const char* InputFile, char* result, PathSeparators Separators);

char chr(int ascii);
int ord(char chr);
