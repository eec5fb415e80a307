// Rendered lines of text, kept for the next frame. Drawing the same line in
// the same font and colour again costs one blit instead of a render. The
// lines are held in the display's format with their alpha (once a video mode
// is set), so the blit converts nothing.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>

// The line Text (zero-terminated, no newline) rendered blended in Font and
// Color, or null when it cannot be rendered. The surface belongs to the
// cache and stays valid until the next call of either function here.
SDL_Surface* CachedTextLine(TTF_Font* Font, const char* Text, SDL_Color Color);

// Drops every kept line. Call it when the fonts or the text colour change
// (a new skin) and before a font is closed: a later font may be opened at
// the same address.
void ClearTextCache();

// What the cache holds, for tests and benchmarks.
struct TextCacheStats {
    std::size_t Lines;    // lines kept
    std::size_t Pixels;   // their pixels together
    std::size_t Renders;  // lines rendered since the program started
};
TextCacheStats GetTextCacheStats();
