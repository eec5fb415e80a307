// The keys of a screen, shown over it on F1 or '?': each screen that has
// keys to tell of keeps one CKeysHelp, hands it every event first and draws
// it last.
#pragma once

#include <SDL.h>

class CKeysHelp {
public:
    // Lines: the screen's keys, one per line ('\n' between them).
    explicit CKeysHelp(const char* Lines) : Lines_(Lines) {}
    // F1 or '?' shows the keys or hides them again, and is taken (true). Any
    // other key hides them and is left to the screen (false), as is every
    // other event.
    bool Take(const SDL_Event& Event);
    // The keys in a dark box over the middle of Surface, while they show.
    void Draw(SDL_Surface* Surface) const;
    bool Shown() const { return Shown_; }

private:
    const char* Lines_;
    bool Shown_ = false;
};
