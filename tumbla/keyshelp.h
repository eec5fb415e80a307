// The keys of a Tumbla screen, shown over it on F1 or '?'. Each screen keeps
// one CKeysBox, hands it every event first, puts Key() into its frame key and
// draws it last. The title's and the game screen's boxes also show the two
// comforts with their state; while such a box shows, 1 and 2 switch them.
#pragma once

#include <SDL.h>

#include <string>

class CKeysBox {
public:
    // Lines: the screen's keys, one per line ('\n' between them).
    CKeysBox(const char* Lines, bool WithComforts) : Lines_(Lines), Comforts_(WithComforts) {}
    // F1 or '?' shows the box or hides it again, and Escape hides it; 1 and 2
    // switch a comfort while a box with them shows: those are taken (true).
    // Any other key hides the box and is left to the screen (false), as is
    // every other event (and Escape while no box shows).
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

// The lines of each screen's box, kept here side by side so that they read
// alike. Credits, the end of a pack and game over share one.
namespace screenkeys {
extern const char Title[];
extern const char Game[];
extern const char Editor[];
extern const char StageClear[];
extern const char LeaveAnywhere[];
extern const char Overview[];
extern const char Generated[];
}  // namespace screenkeys
