// Quadrel's program-wide state with its initial values.
#include "globals.h"

#include <cstring>
#include <initializer_list>

#include "model/board.h"

// Defines the storage for the state that globals.h declares, and the reset that puts it back to
// its start values. The screens share these variables directly, so a value written by one screen
// is what the next one reads. A start value given here is repeated in the reset below, and the two
// have to agree.
FPSmanager Fpsman;
// Zero is GSQuit, so a state left zeroed would end the screen loops at once.
ScreenStates GameState = GSIntro;
TimerKind GameType = TimerKind::Fixed;
int Score = 0;
SWorld* World = nullptr;
SHighScoreTables HighScores = {};

SDL_Surface* SDLScreen = nullptr;
SDL_Surface* Buffer = nullptr;
int StartScreenX = 0;
int StartScreenY = 0;

TTF_Font* font = nullptr;
TTF_Font* BigFont = nullptr;
TTF_Font* MonoFont = nullptr;

char StartPath[PathLength] = "";
char PlayerPath[PathLength] = "";

SAudioState<MaxMusicFiles, NrOfSounds> Audio;
// These references are bound once to members of Audio, so resetting Audio also changes what they
// show.
bool& GlobalSoundEnabled = Audio.SoundEnabled;
int& Volume = Audio.Volume;
Mix_Music* (&Music)[MaxMusicFiles] = Audio.Music;
int& MusicCount = Audio.MusicCount;
int& SelectedMusic = Audio.SelectedMusic;
Mix_Chunk* (&Sounds)[NrOfSounds] = Audio.Sounds;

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
CSheetCells BlockCells;
SDL_Surface* IMGBackground = nullptr;

void ResetQuadrelGlobals() {
    GameState = GSIntro;
    GameType = TimerKind::Fixed;
    Score = 0;
    // ClearBoard takes a reference, so a null World must not reach it, and it needs the record
    // before delete ends it. The null afterwards keeps a second reset from deleting twice.
    if (World != nullptr) {
        ClearBoard(*World);
        delete World;
        World = nullptr;
    }
    std::memset(HighScores, 0, sizeof HighScores);

    // Only the pointers are forgotten here, as with the fonts and pictures below; nothing is
    // freed.
    SDLScreen = nullptr;
    Buffer = nullptr;
    StartScreenX = 0;
    StartScreenY = 0;

    font = nullptr;
    BigFont = nullptr;
    MonoFont = nullptr;

    StartPath[0] = '\0';

    Audio.Reset();

    SkinName[0] = '\0';
    std::memset(InstalledSkins, 0, sizeof InstalledSkins);
    InstalledSkinsCount = 0;
    SelectedSkin = -1;

    // The list holds the addresses of the pointers, so the assignment changes the globals and not
    // copies. A new picture must be added here too.
    for (SDL_Surface** Picture :
         {&IMGHighScores,  &IMGFixedTimer1, &IMGRelativeTimer1, &IMGFixedTimer2, &IMGRelativeTimer2,
          &IMGSelectGame,  &IMGCredits,     &IMGTitleScreen,    &IMGPlay1,       &IMGPlay2,
          &IMGQuit1,       &IMGQuit2,       &IMGCredits2,       &IMGCredits1,    &IMGHighScores2,
          &IMGHighScores1, &IMGIntro1,      &IMGIntro2,         &IMGIntro3,      &IMGTimeOver,
          &IMGReady,       &IMGGo,          &IMGCursor,         &IMGBlocks,      &IMGBackground})
        *Picture = nullptr;
}
