// Quadrel's entry (start-up, the screen-state loop, shut-down) and the frame
// conventions every screen follows.
#pragma once

#include <SDL.h>

#include "globals.h"

// The whole program: the command line (--help, --version and --window,
// before anything starts), start-up, the screens until GSQuit, shut-down.
// argv[0] gives the program folder. Returns 0, or 2 for a command line it
// does not take.
int QuadrelMain(int argc, char** argv);

// What --help prints: usage, options, keys and files.
const char* QuadrelHelp();

// The three stages of QuadrelMain, also for tests that drive the game piece
// by piece. QuadrelStartUp runs start-up up to the screen-state loop and
// answers whether the loop may run; on a failure it has printed its line.
// QuadrelShutDown releases what start-up got, in reverse order (high scores
// and settings are saved only after a complete start-up); call it after
// either answer. Safe to call twice.
// Window opens a window instead of the full screen.
bool QuadrelStartUp(const char* ProgramFile, bool Window = false);
void QuadrelRunScreens();
void QuadrelShutDown();

// The high-score tables from $HOME/.quadrelhighscore (the defaults when there
// is no HOME, an empty one, or no file), and back to it.
void LoadHighScores();
void SaveHighScores();

// Ends a frame: Buffer is placed on the display at (StartScreenX,
// StartScreenY), the rest of the display is filled black, the display is
// flipped, and the frame waits its turn (FixedFPS frames a second). Where the
// display allows, Buffer is a window into the display's own pixels and is
// only moved to its place (once, when the place changed).
void PresentFrame();

// One step of a screen's fade-in: Alpha starts at 0 when the screen is
// entered; while it is not 255 it grows by Step as long as it is at most
// FadeInLastStepFrom (130), then becomes 255, and is Surface's per-surface
// alpha. Screens use Step 10, the intro 20: both reach 140, then 255.
constexpr int FadeInLastStepFrom = 130;
void FadeIn(SDL_Surface* Surface, int& Alpha, int Step = 10);

// A screen's own surface in the format of Buffer (free it with
// SDL_FreeSurface when the screen returns).
SDL_Surface* MakeScreenSurface();

// Where a screen whose frame starts with an opaque picture of the whole
// screen draws: into its own Surface while that fades in (Alpha below 255),
// straight into Buffer once it has (a fully opaque blit of Surface would give
// Buffer the same pixels), and into Buffer when it has no Surface.
SDL_Surface* FadeTarget(SDL_Surface* Surface, int Alpha);

// Waits Ms milliseconds on the tick clock, ending frames at the frame rate
// meanwhile (nothing is drawn), so a test clock moves through the wait.
void PauseFor(Uint32 Ms);

// The keys most screens share (HandleSharedKey) with Quadrel's volume steps
// and skin step; 'l' steps the skin only when SkinKey. Answers whether Key
// was one of them.
bool SharedKey(SDLKey Key, bool SkinKey = true);

// Changes GameState for the screen to leave; the quit state, once set, stays
// (a later event of the same frame cannot undo it).
void SetGameState(ScreenStates State);

// SDL's key repeat for a screen that moves a cursor with held keys: on while
// the object lives (SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL),
// off after it. A held direction key repeats; every other key acts once per
// press, so Take drops a key-down of such a key that comes before its key-up.
class CKeyRepeat {
public:
    CKeyRepeat();
    ~CKeyRepeat();
    CKeyRepeat(const CKeyRepeat&) = delete;
    CKeyRepeat& operator=(const CKeyRepeat&) = delete;
    // False for an event the screen must not act on.
    bool Take(const SDL_Event& Event);

private:
    bool Held[SDLK_LAST] = {};
};
