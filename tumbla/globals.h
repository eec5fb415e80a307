// The program-wide state of Tumbla. Every screen reads and changes these
// directly; state passes from one screen to the next only through them.
#pragma once

#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "movements.h"
#include "platform.h"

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
    GSStageSelect,
    GSLevelEditor,
    GSLevelEditorMenu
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
extern CWorldParts* WorldParts;
extern int MaxMoves;
extern int Score;
extern int Retries;
// A hint was shown on the level in play; its stage clear then pays no tilt
// bonus.
extern bool HintUsed;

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

extern bool GlobalSoundEnabled;
extern int Volume;
extern Mix_Music* Music[MaxMusicFiles];
extern int MusicCount;
extern int SelectedMusic;
extern Mix_Chunk* Sounds[NrOfSounds];

extern char InstalledLevelPacks[MaxLevelPacks][PathLength];
extern int InstalledLevelPacksCount;
extern int SelectedLevelPack;

extern int Grid;
extern char StartPath[PathLength];
extern FPSmanager Fpsman;
