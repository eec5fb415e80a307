// The program-wide state of Tumbla. Every screen reads and changes these
// directly; state passes from one screen to the next only through them.
#pragma once

#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "movements.h"
#include "platform.h"
#include "randomnumbers.h"
#include "sound.h"

class CWorldParts;

enum GameStates {
    GSNone,
    GSGameOver,
    GSTitleScreen,
    GSLevelpackDone,
    GSCredits,
    GSIntro,
    GSQuit,
    GSGame,
    GSStageClear,
    GSStageSelect,  // the chosen pack's levels at a glance (overview.h)
    GSLevelEditor,
    GSLevelEditorMenu,
    GSGenerated
};

// Sound effects, indexes into Sounds.
enum {
    SND_Destroy,
    SND_NoMoves,
    SND_Win,
    SND_WinExit,
    SND_DirectionMove,
    SND_GameOver,
    SND_Score,
    SND_LevelEditorSelect,
    SND_Select,
    SND_Error
};

constexpr int FixedFPS = 30;
constexpr int MaxSkins = 20;
constexpr int MaxMusicFiles = 26;
constexpr int NrOfSounds = 10;
constexpr int MaxLevelPacks = 200;

extern GameStates GameState;
extern GameStates PreviousGameState;
extern Movements Movement;
// Every random number Tumbla draws (the music order, the wipes), seeded with
// the time where a screen opens its wipe.
extern CRandomNumbers Randoms;
extern CWorldParts* WorldParts;
extern int MaxMoves;
extern int Score;
extern int Retries;
// A hint was shown on the level in play; its stage clear then pays no tilt
// bonus.
extern bool HintUsed;
// The comforts the player may switch on (kept in the settings): a tilt
// pressed while the board moves is made once it rests; a lost attempt holds
// its board a moment, the cause marked.
extern bool TiltAhead;
extern bool ShowLoss;

extern SDL_Surface* SDLScreen;
extern TTF_Font* font;
extern TTF_Font* BigFont;
extern SDL_Color TextColor;

extern SDL_Surface* IMGBackground;
extern SDL_Surface* IMGBackgroundLevelEditor;
extern SDL_Surface* IMGBlocks;
extern SDL_Surface* IMGFloor;
extern SDL_Surface* IMGLevelDone;
extern SDL_Surface* IMGArrows1;
extern SDL_Surface* IMGArrows2;
extern SDL_Surface* IMGGameOver;
extern SDL_Surface* IMGLevelpackDone;
extern SDL_Surface* IMGTitleScreen;
extern SDL_Surface* IMGGrid;

extern int SelectedSkin;
extern char InstalledSkins[MaxSkins][PathLength];
extern int InstalledSkinsCount;
extern char SkinName[PathLength];

// The audio state, reset with the rest; the names below are its members.
extern SAudioState<MaxMusicFiles, NrOfSounds> Audio;
extern bool& GlobalSoundEnabled;
extern int& Volume;
extern Mix_Music* (&Music)[MaxMusicFiles];
extern int& MusicCount;
extern int& SelectedMusic;
extern Mix_Chunk* (&Sounds)[NrOfSounds];

extern char InstalledLevelPacks[MaxLevelPacks][PathLength];
extern int InstalledLevelPacksCount;
extern int SelectedLevelPack;
// Where each listed pack lies: true for the player's levels folder (below
// PlayerPath), false for the installed one (below StartPath).
extern bool PlayersLevelPack[MaxLevelPacks];

extern int Grid;
extern char StartPath[PathLength];
// The player's own folder ($XDG_DATA_HOME/tumbla/) ending in '/', holding
// levels/ and skins/ of the player's; empty when there is none.
extern char PlayerPath[PathLength];
extern FPSmanager Fpsman;

// Puts every variable above back to the value it has before the program runs
// (the board container, when there is one, is deleted). Start-up calls it
// first, so a second start-up in one process begins exactly like the first.
void ResetTumblaGlobals();
