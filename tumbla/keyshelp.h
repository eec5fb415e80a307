// The keys of a Tumbla screen, shown over it on F1 or '?'. Each screen keeps
// one CKeysBox, hands it every event first, puts Key() into its frame key and
// draws it last. The game screen's box also shows the two comforts with their
// state; while it shows, 1 and 2 switch them.
#pragma once

#include <SDL.h>

#include <string>

class CKeysBox {
public:
    // Lines: the screen's keys, one per line ('\n' between them).
    CKeysBox(const char* Lines, bool WithComforts) : Lines_(Lines), Comforts_(WithComforts) {}
    // F1 or '?' shows the box or hides it again; 1 and 2 switch a comfort
    // while a box with them shows: those are taken (true). Any other key
    // hides the box and is left to the screen (false), as is every other
    // event.
    bool Take(const SDL_Event& Event);
    void Hide() { Shown_ = false; }
    bool Shown() const { return Shown_; }
    // What the box adds to its screen's frame key ("" while it is hidden).
    std::string Key() const;
    // The box over the middle of Surface, while it shows.
    void Draw(SDL_Surface* Surface) const;

private:
    std::string Text() const;

    const char* Lines_;
    bool Comforts_;
    bool Shown_ = false;
};
