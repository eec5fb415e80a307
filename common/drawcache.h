// What a frame can take from the frames before it instead of drawing it
// anew: rendered lines of text, and pictures composed from parts that seldom
// change (a background with its text and the floor under the board).
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

// Rendered lines of text, kept for the next frame. Drawing the same line in
// the same font and colour again costs one blit instead of a render. The
// lines are held in the display's format with their alpha (once a video mode
// is set), so the blit converts nothing.

// The line Text (zero-terminated, no newline) rendered blended in Font and
// Color, or null when it cannot be rendered. The surface belongs to the
// cache and stays valid until the next call of either function here.
SDL_Surface* CachedTextLine(TTF_Font* Font, const char* Text, SDL_Color Color);

// A picture of the screen kept whole while the state it was drawn from stays
// the same. A screen hands over a key that names everything the picture
// shows (its texts, colours, the walls of the level, ...); while the key is
// the same, one blit puts it back:
//
//     if (!Layer.Draw(Screen, Key)) {
//         ... draw the layer ...
//         Layer.Keep(Screen, Key);
//     }
//
// Every kept picture is dropped by DropKeptDrawings (a new skin's pictures
// may sit at the old ones' addresses), so keys need not name the pictures.
class CKeptPicture {
public:
    CKeptPicture();
    ~CKeptPicture();
    CKeptPicture(const CKeptPicture&) = delete;
    CKeptPicture& operator=(const CKeptPicture&) = delete;

    // Blits the picture kept for Key onto Surface and answers true; false
    // (nothing drawn) when none is kept for it.
    bool Draw(SDL_Surface* Surface, const std::string& Key);
    // Draw, but only Area of the picture (for a frame that changed there alone).
    bool DrawPart(SDL_Surface* Surface, const std::string& Key, const SDL_Rect& Area);
    // Keeps Surface's pixels, as they are now, as the picture of Key.
    void Keep(SDL_Surface* Surface, const std::string& Key);
    void Drop();

private:
    SDL_Surface* Picture_ = nullptr;
    std::string Key_;
};

// Drops every kept line and picture. Call it when the fonts, the pictures or
// the text colour change (a new skin) and before a font is closed or the
// video mode ends: a later font may be opened at the same address.
void DropKeptDrawings();

// What the cache holds, for tests and benchmarks.
struct TextCacheStats {
    std::size_t Lines;    // lines kept
    std::size_t Pixels;   // their pixels together
    std::size_t Renders;  // lines rendered since the program started
};
TextCacheStats GetTextCacheStats();
