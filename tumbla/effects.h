// The screen transition: the last picture of the previous screen, captured and
// then taken away by one of five wipes while the next screen already runs.
#pragma once

#include <SDL.h>

enum Effects { EfPixelRemove, EfHorizontalLine, EfVerticalLine, EfBlockRemove, EfAlpha, EfNone };

class CEffects {
private:
    Effects CurrentEffect;
    SDL_Surface* CurrentImage;  // owned; magenta pixels are the parts already gone
    int Steps;
    int MaxSteps;
    int NrOfLines;
    int NrOfBlocks;
    int PixelRemoveNumPixels;
    int BlockWidth;
    int BlockHeight;
    int AlphaInc;
    int AlphaValue;

    // Starts Effect from its first step; the starters below set its sizes first.
    void Begin(Effects Effect, int aMaxSteps);
    // One step each; the step after the last finishes the wipe.
    void DoPixelRemove();
    void DoHorizontalLine();
    void DoVerticalLine();
    void DoBlockRemove();
    void DoAlpha();
    // Counts a step when the wipe has steps left; otherwise finishes it once.
    bool StepOrFinish();
    void Clear(int X, int Y, int Width, int Height);
    int RandomX() const;
    int RandomY() const;
    // Blits Part of the old picture onto Dest at the same place, faded by its
    // alpha while the alpha wipe runs.
    void BlitOld(const SDL_Rect& Part, SDL_Surface* Dest);

public:
    int StartX, StartY;
    int EndX, EndY;
    bool Done;
    // True from the step that ended the wipe until the next step: that
    // frame changed nearly everywhere and is shown whole.
    bool JustDone = false;

    // Captures Source (the screen) and sets the wipe region; Width and
    // Height are at least 1. Nothing is drawn until a wipe starts.
    CEffects(SDL_Surface* Source, int X, int Y, int Width, int Height);
    ~CEffects();
    CEffects(const CEffects&) = delete;
    CEffects& operator=(const CEffects&) = delete;

    void PixelRemove(int aMaxSteps, int AmountOfPixelsPerStep);
    void HorizontalLine(int aMaxSteps, int aNrOfLines, int aHeight);
    void VerticalLine(int aMaxSteps, int aNrOfLines, int aWidth);
    void BlockRemove(int aMaxSteps, int aNrOfBlocks, int aWidth, int aHeight);
    void Alpha(int aMaxSteps, int aAlphaInc);
    void DoEffect();
    // Lays the picture, as the wipe has left it, over Dest's wipe region;
    // the rest of Dest, which the display does not show until the wipe is
    // done, is left as the screen drew it.
    void Draw(SDL_Surface* Dest);
    // The captured picture as the wipe has left it (the key colour where it
    // is gone), for tests.
    const SDL_Surface* Picture() const { return CurrentImage; }
};

// The part of the display one frame updates: false when the wipe is done (the
// whole screen is flipped), else true with Rect set to the wipe region.
bool EffectUpdateRect(const CEffects& Effect, SDL_Rect* Rect);

// Presents a finished frame: while the wipe runs only the wipe region, so the
// rest keeps showing the old screen; the frame the wipe ends whole; after
// that what changed.
void PresentFrame(SDL_Surface* Screen, const CEffects& Effect);
