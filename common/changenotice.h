// The change notice: when the player steps the volume or the skin, the new
// value is shown for about a second in a small box at the top of the shown
// part of the picture, over whatever the running screen draws. The present
// layer puts it on the display (the screens never draw it), so it shows on
// every screen, still ones included, and goes again by itself.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

constexpr Uint32 ChangeNoticeMilliseconds = 1000;

// The words for a volume on the mixer's 0-128 scale ("Volume 50%", kept
// within 0-100%) and for a skin ("Skin: candy", "Skin: default" for none).
std::string VolumeNoticeText(int Volume);
std::string SkinNoticeText(const char* SkinName);

// Shows Text from now (GetTicks) for ChangeNoticeMilliseconds, written in
// Font (nothing is shown without one); a new notice replaces the old.
void ShowChangeNotice(const std::string& Text, TTF_Font* Font);
// The notice's text while it lasts, else "".
std::string ChangeNoticeText();
// A number that changes whenever what the notice shows changes (shown,
// replaced, gone), so a present knows when to look again.
unsigned ChangeNoticeState();
// The notice's picture while it lasts, else null (kept by the notice).
SDL_Surface* ChangeNoticePicture();
// Forgets the notice at once.
void ClearChangeNotice();
