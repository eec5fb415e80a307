// Quadrel's program-wide state with its initial values.
#include "globals.h"

FPSmanager Fpsman;
ScreenStates GameState = GSIntro;
int GameType = 0;
int Score = 0;
SWorld* World = nullptr;
SHighScoreTables HighScores = {};

SDL_Surface* SDLScreen = nullptr;
SDL_Surface* Buffer = nullptr;
SDL_Surface* Buffer1 = nullptr;
int StartScreenX = 0;
int StartScreenY = 0;

TTF_Font* font = nullptr;
TTF_Font* BigFont = nullptr;
TTF_Font* MonoFont = nullptr;

char StartPath[PathLength] = "";

bool GlobalSoundEnabled = true;
int Volume = 128;
Mix_Music* Music[MaxMusicFiles] = {};
int MusicCount = 0;
int SelectedMusic = 0;
Mix_Chunk* Sounds[NrOfSounds] = {};

char SkinName[PathLength] = "";
char InstalledSkins[MaxSkins][PathLength] = {};
int InstalledSkinsCount = 0;
int SelectedSkin = -1;

SDL_Surface* IMGHighScores = nullptr;
SDL_Surface* IMGFixedTimer1 = nullptr;
SDL_Surface* IMGRelativeTimer1 = nullptr;
SDL_Surface* IMGFixedTimer2 = nullptr;
SDL_Surface* IMGRelativeTimer2 = nullptr;
SDL_Surface* IMGSelectGame = nullptr;
SDL_Surface* IMGCredits = nullptr;
SDL_Surface* IMGTitleScreen = nullptr;
SDL_Surface* IMGPlay1 = nullptr;
SDL_Surface* IMGPlay2 = nullptr;
SDL_Surface* IMGQuit1 = nullptr;
SDL_Surface* IMGQuit2 = nullptr;
SDL_Surface* IMGCredits2 = nullptr;
SDL_Surface* IMGCredits1 = nullptr;
SDL_Surface* IMGHighScores2 = nullptr;
SDL_Surface* IMGHighScores1 = nullptr;
SDL_Surface* IMGIntro1 = nullptr;
SDL_Surface* IMGIntro2 = nullptr;
SDL_Surface* IMGIntro3 = nullptr;
SDL_Surface* IMGTimeOver = nullptr;
SDL_Surface* IMGReady = nullptr;
SDL_Surface* IMGGo = nullptr;
SDL_Surface* IMGCursor = nullptr;
SDL_Surface* IMGBlocks = nullptr;
SDL_Surface* IMGBackground = nullptr;
