// Skins: the eleven pictures and the text colour of the current skin, the
// list of installed skins and the stepping from one skin to the next.
#pragma once

#include <SDL.h>

#include "skinlist.h"  // IsSafeSkinName

// Scans skins/ below StartPath into InstalledSkins; SelectedSkin becomes -1.
void SearchForSkins();

// (Re)loads the eleven pictures and TextColor for SkinName, each file from
// skins/<SkinName>/ when it is there (and loads), else from graphics/. When a
// picture cannot be had from either folder it prints one line naming the
// file, keeps the pictures it had and returns false.
bool LoadGraphics();

// The text colour a color.txt holds: "TextColor_R=", "TextColor_G=" and
// "TextColor_B=" lines, each value's low 8 bits. The channels the file does
// not give (a missing, unreadable or short file) are black.
SDL_Color ReadTextColor(const char* Path);

// Frees every picture that is loaded and clears its pointer.
void UnLoadGraphics();

// Steps to the next installed skin (after the last, the default one), shows a
// banner while it loads, reloads the pictures and points WorldParts at the new
// block sheet. Does nothing when no skin is installed. A skin whose pictures
// cannot all be had is not taken: the previous skin stays, with its pictures,
// SkinName and SelectedSkin.
void NextSkin();
