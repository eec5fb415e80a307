// Quadrel's skins and pictures, music and sound effects, volume and the
// settings file in the home folder.
#pragma once

#include <SDL.h>

// Pictures. LoadGraphics frees the loaded ones, then loads all 25 from the
// current skin (each file from skins/<SkinName>/, else graphics/, also when
// the skin's copy does not load), doubled.
// False, after printing a line naming it, when a picture is found nowhere.
SDL_Surface* ScaleSurface(SDL_Surface* Surface, int Factor);
bool LoadGraphics();
void UnLoadGraphics();

// Skins: the scan of skins/, and stepping through them with the loading
// banner shown in Buffer. A skin whose pictures cannot all be loaded is not
// taken: the previous one stays, its pictures, SkinName and SelectedSkin.
void SearchForSkins();
void NextSkin();
void PreviousSkin();

// Music: slot 0 is music/title.mod, the other modules of music/ follow.
void SearchForMusic();
void UnloadMusic();
void PlayTitleMusic();  // once per frame on the menu and table screens
void PlayGameMusic();   // once per frame on the countdown and game screens
void NextTrack();       // the game screen's 'r'
// A new game's track at once, replacing what plays (the title track only
// when it is the only music, and only if nothing plays).
void StartGameTrack();

// Sound effects, by their SND_ index.
void LoadSounds();
void UnloadSounds();
// Plays effect Index when sound is enabled (through the play-sound seam).
void PlayEffect(int Index);

// Volume on the mixer's 0-128 scale: channels 0 and 1 and the music.
void SetVolume(int NewVolume);
void IncVolume();
void DecVolume();

// $HOME/.quadrelsettings: volume, the place of the logical screen and skin.
// A place that is missing or unreadable is the centred one (80, 0); one that
// would put part of the logical screen off the display becomes the nearest
// place that shows it whole (x 0-160, y 0).
void LoadSettings();
void SaveSettings();
