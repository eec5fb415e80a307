// The program-wide state of Quadrel. Every screen reads and changes these
// directly; state passes from one screen to the next only through them.
#pragma once

#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "model/highscores.h"
#include "model/timer.h"
#include "sheetcells.h"
#include "sound.h"

struct SWorld;

// The values of GameState; the loop runs one screen function for each.
enum ScreenStates {
    GSQuit = 0,
    GSIntro = 1,
    GSGame = 2,
    GSTitleScreen = 3,
    GSTimeOver = 4,
    GSReadyGo = 5,
    GSCredits = 6,
    GSGameTypeMenu = 7,
    GSHighScores = 8
};

// Sound effects, indexes into Sounds.
enum {
    SND_ReadyGo,
    SND_FiveMinutes,
    SND_OneMinute,
    SND_Three,
    SND_Two,
    SND_One,
    SND_TimeOver,
    SND_Menu,
    SND_Select,
    SND_Welcome,
    SND_Goodbye,
    SND_Delete,
    SND_BlockSelect,
    SND_Error
};

constexpr int PathLength = 4096;  // path buffers, skin names
constexpr int MaxSkins = 100;
constexpr int MaxSkinNameLength = PathLength - 2;
constexpr int MaxMusicFiles = 26;  // slot 0 is the title track
constexpr int NrOfSounds = 14;

// The logical screen every screen draws into, and the display it lands on.
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 480;
constexpr int BufferWidth = 640;
constexpr int BufferHeight = 480;

// Every screen draws at most this many frames a second (the frame-rate
// manager Fpsman, waited on at the end of every frame). Frame-counted
// animations run at one speed on every machine that reaches it.
constexpr int FixedFPS = 60;
extern FPSmanager Fpsman;

extern ScreenStates GameState;
extern TimerKind GameType;  // the timer of the game chosen on the game-type menu
extern int Score;
extern SWorld* World;
extern SHighScoreTables HighScores;

extern SDL_Surface* SDLScreen;
extern SDL_Surface* Buffer;  // 640x480 logical screen
extern int StartScreenX;
extern int StartScreenY;

extern TTF_Font* font;      // data/font.ttf at 22 points
extern TTF_Font* BigFont;   // data/font.ttf at 32 points
extern TTF_Font* MonoFont;  // data/font1.ttf at MonoFontSize points

// The high-score rows in MonoFont: a rank, a name of up to 20 characters and
// a score of up to 10 digits fit side by side in the 640 pixels at this size.
constexpr int MonoFontSize = 24;

extern char StartPath[PathLength];
// The player's own folder ($XDG_DATA_HOME/quadrel/) ending in '/', holding
// the player's skins/; empty when there is none.
extern char PlayerPath[PathLength];

// The audio state, reset with the rest; the names below are its members.
extern SAudioState<MaxMusicFiles, NrOfSounds> Audio;
extern bool& GlobalSoundEnabled;
extern int& Volume;
extern Mix_Music* (&Music)[MaxMusicFiles];
extern int& MusicCount;
extern int& SelectedMusic;
extern Mix_Chunk* (&Sounds)[NrOfSounds];

extern char SkinName[PathLength];
extern char InstalledSkins[MaxSkins][PathLength];
extern int InstalledSkinsCount;
extern int SelectedSkin;

// The skin pictures, doubled on loading; null until first loaded.
extern SDL_Surface* IMGHighScores;
extern SDL_Surface* IMGFixedTimer1;
extern SDL_Surface* IMGRelativeTimer1;
extern SDL_Surface* IMGFixedTimer2;
extern SDL_Surface* IMGRelativeTimer2;
extern SDL_Surface* IMGSelectGame;
extern SDL_Surface* IMGCredits;
extern SDL_Surface* IMGTitleScreen;
extern SDL_Surface* IMGPlay1;
extern SDL_Surface* IMGPlay2;
extern SDL_Surface* IMGQuit1;
extern SDL_Surface* IMGQuit2;
extern SDL_Surface* IMGCredits2;
extern SDL_Surface* IMGCredits1;
extern SDL_Surface* IMGHighScores2;
extern SDL_Surface* IMGHighScores1;
extern SDL_Surface* IMGIntro1;
extern SDL_Surface* IMGIntro2;
extern SDL_Surface* IMGIntro3;
extern SDL_Surface* IMGTimeOver;
extern SDL_Surface* IMGReady;
extern SDL_Surface* IMGGo;
extern SDL_Surface* IMGCursor;
extern SDL_Surface* IMGBlocks;
// IMGBlocks cut into its frames (one picture each), cut whenever it loads.
constexpr int BlockCellSize = 46;
extern CSheetCells BlockCells;
extern SDL_Surface* IMGBackground;

// Puts every variable above back to the value it has before the program runs
// (the board record, when there is one, is deleted with its blocks).
// Start-up calls it first, so a second start-up in one process begins
// exactly like the first.
void ResetQuadrelGlobals();
