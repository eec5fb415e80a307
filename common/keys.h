// The keys both games share.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// Which way a key steps the volume: +1 for '+', -1 for '-', 0 for any other
// key. Besides SDL's own '+' and '-' this counts the keypad's two keys and
// '=', which carries '+' on US keyboards: SDL 1.2 reports Shift and '=' as
// '=', so SDLK_PLUS alone could never be pressed there.
int VolumeKeyDirection(SDLKey Key);

// True for Shift, Ctrl, Alt, the lock keys and the like: pressed on their own
// they are no choice of the player's (Shift comes first when '+' is typed),
// so a screen that leaves on "any other key" must not leave on them.
bool IsModifierKey(SDLKey Key);

// What a game does for the shared keys.
struct SharedKeyActions {
    void (*VolumeUp)();
    void (*VolumeDown)();
    void (*NextSkin)();
    // What the change notice shows after a step: the game's volume and skin
    // name as they are then, written in its font (none: no notice).
    const int* Volume;
    const char* SkinName;
    TTF_Font* const* Font;
};

// The key nearly every screen shares: '+' and '-' (VolumeKeyDirection) step
// the volume, SDLK_l steps to the next skin when SkinAllowed (and is taken
// and ignored otherwise), and the new volume or skin shows in the change
// notice; modifier keys alone are taken and ignored. True
// when Key was one of these, so the screen takes it no further.
bool HandleSharedKey(SDLKey Key, bool SkinAllowed, const SharedKeyActions& Actions);
