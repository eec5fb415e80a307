// Quadrel's two picture menus: the title menu (Play, High scores, Credits,
// Quit) and the game-type menu (fixed or relative timer).
#pragma once

#include <SDL.h>

#include "hitrect.h"

// One item of a picture menu: its pictures, where they are drawn in Buffer,
// and the rectangle (bounds included, Buffer coordinates) a release hits.
struct SMenuItem {
    int Item;
    SDL_Surface** Normal;
    SDL_Surface** Highlighted;
    int X, Y;
    HitRect Hit;
};

class CMainMenu {
public:
    CMainMenu();
    ~CMainMenu();
    void NextItem();      // 4 wraps to 1; plays the menu sound
    void PreviousItem();  // 1 wraps to 4; plays the menu sound
    // The item under display point (X, Y) with Buffer placed at (OffsetX,
    // OffsetY); -1 when none is hit.
    int GetMouseSelection(int X, int Y, int OffsetX, int OffsetY) const;
    void Draw(SDL_Surface* Surface) const;

    int Selection;  // 1 Play, 2 High scores, 3 Credits, 4 Quit
};

class CGameTypeMenu {
public:
    CGameTypeMenu();
    ~CGameTypeMenu();
    void NextItem();      // toggles; plays the menu sound
    void PreviousItem();  // toggles; plays the menu sound
    int GetMouseSelection(int X, int Y, int OffsetX, int OffsetY) const;
    void Draw(SDL_Surface* Surface) const;

    int Selection;  // a TimerKind's number; becomes GameType
};
