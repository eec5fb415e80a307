// Definitions of Tumbla's program-wide state, with the values it starts with.
#include "globals.h"

#include <cstring>
#include <initializer_list>

#include "boardview.h"
#include "generated.h"
#include "worldparts.h"

// Gives the program-wide state its storage and starting values, and ResetTumblaGlobals puts the
// starting values back by plain assignment. Screens hand control on by changing GameState and
// noting where they came from in PreviousGameState. The audio names are references into Audio, so
// resetting that object in place also resets what they show. A starting value changed here must be
// changed in the reset as well, or a second start-up would differ from the first.
GameStates GameState = GSTitleScreen;
GameStates PreviousGameState = GSTitleScreen;
Movements Movement = MNone;
CRandomNumbers Randoms;
CWorldParts* WorldParts = nullptr;
int MaxMoves = 0;
int Score = 0;
int Retries = 5;
bool HintUsed = false;
bool TiltAhead = false;
bool ShowLoss = false;

SDL_Surface* SDLScreen = nullptr;
TTF_Font* font = nullptr;
TTF_Font* BigFont = nullptr;
SDL_Color TextColor = {0, 0, 0, 0};

SDL_Surface* IMGBackground = nullptr;
SDL_Surface* IMGBackgroundLevelEditor = nullptr;
SDL_Surface* IMGBlocks = nullptr;
SDL_Surface* IMGFloor = nullptr;
SDL_Surface* IMGLevelDone = nullptr;
SDL_Surface* IMGArrows1 = nullptr;
SDL_Surface* IMGArrows2 = nullptr;
SDL_Surface* IMGGameOver = nullptr;
SDL_Surface* IMGLevelpackDone = nullptr;
SDL_Surface* IMGTitleScreen = nullptr;
SDL_Surface* IMGGrid = nullptr;

int SelectedSkin = -1;
char InstalledSkins[MaxSkins][PathLength];
int InstalledSkinsCount = 0;
char SkinName[PathLength] = "";

SAudioState<MaxMusicFiles, NrOfSounds> Audio;
bool& GlobalSoundEnabled = Audio.SoundEnabled;
int& Volume = Audio.Volume;
// Refers to the whole array rather than its first element, so the size stays part of the type.
Mix_Music* (&Music)[MaxMusicFiles] = Audio.Music;
int& MusicCount = Audio.MusicCount;
int& SelectedMusic = Audio.SelectedMusic;
Mix_Chunk* (&Sounds)[NrOfSounds] = Audio.Sounds;

char InstalledLevelPacks[MaxLevelPacks][PathLength];
int InstalledLevelPacksCount = 0;
int SelectedLevelPack = 0;
bool PlayersLevelPack[MaxLevelPacks];

// 1 is the editor's GridOver; NextGrid goes on from it to 2, then 0.
int Grid = 1;
char StartPath[PathLength] = "";
char PlayerPath[PathLength] = "";
FPSmanager Fpsman;

void ResetTumblaGlobals() {
    GameState = GSTitleScreen;
    PreviousGameState = GSTitleScreen;
    Movement = MNone;
    // Deleting null does nothing, so the call is fine before a container exists.
    delete WorldParts;
    WorldParts = nullptr;
    BoardView.Release();
    MaxMoves = 0;
    Score = 0;
    Retries = 5;
    HintUsed = false;
    TiltAhead = false;
    ShowLoss = false;
    // This state is local to generated.cpp, so only its own function can clear it.
    ResetGenerated();

    // Surfaces and fonts are only forgotten here, not freed; whatever owns them must release them
    // first.
    SDLScreen = nullptr;
    font = nullptr;
    BigFont = nullptr;
    TextColor = {0, 0, 0, 0};

    // A picture pointer added above must join this list, or it keeps its old address.
    for (SDL_Surface** Picture :
         {&IMGBackground, &IMGBackgroundLevelEditor, &IMGBlocks, &IMGFloor, &IMGLevelDone,
          &IMGArrows1, &IMGArrows2, &IMGGameOver, &IMGLevelpackDone, &IMGTitleScreen, &IMGGrid})
        *Picture = nullptr;

    SelectedSkin = -1;
    std::memset(InstalledSkins, 0, sizeof InstalledSkins);
    InstalledSkinsCount = 0;
    SkinName[0] = '\0';

    Audio.Reset();

    std::memset(InstalledLevelPacks, 0, sizeof InstalledLevelPacks);
    InstalledLevelPacksCount = 0;
    SelectedLevelPack = 0;
    std::memset(PlayersLevelPack, 0, sizeof PlayersLevelPack);

    Grid = 1;
    StartPath[0] = '\0';
    PlayerPath[0] = '\0';
    std::memset(&Fpsman, 0, sizeof Fpsman);
}
