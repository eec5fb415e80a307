// What a player would see: a picture of the display made only from the
// rectangles the game handed to SDL (harness/calls.h records them), for the
// tests that compare the presents of a scripted run with full redraws.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace harness {

class SeenDisplay {
public:
    SeenDisplay() = default;
    ~SeenDisplay();
    SeenDisplay(const SeenDisplay&) = delete;
    SeenDisplay& operator=(const SeenDisplay&) = delete;

    // After a frame: copies the rectangles handed to SDL since the last look
    // from the display (PresentDisplay) into the picture, and clears the
    // record. The first look starts from a black display of its size.
    void Look();
    // A hash of the picture read every Step pixels across and down (Step =
    // the scale gives the picture at the game's own size).
    std::uint64_t Hash(int Step = 1) const;
    // Whether every Scale x Scale square of the picture is one colour.
    bool Replicated(int Scale) const;
    // Rectangles and pixels handed to SDL so far.
    long Rects() const { return Rects_; }
    long Pixels() const { return Pixels_; }
    // Looks after which nothing had been handed to SDL.
    int EmptyLooks() const { return EmptyLooks_; }

private:
    SDL_Surface* Seen_ = nullptr;
    long Rects_ = 0, Pixels_ = 0;
    int EmptyLooks_ = 0;
};

}  // namespace harness
