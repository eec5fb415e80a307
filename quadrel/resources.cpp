// Quadrel's resources: the 25 skin pictures (stored at half size, doubled on
// loading), the skin list and the loading banner, the music slots and their
// rules, the 14 sound effects, the volume and the settings file.
#include "resources.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_rotozoom.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atomicfile.h"
#include "files.h"
#include "functions.h"
#include "globals.h"
#include "quadrel.h"
#include "settings.h"
#include "skinlist.h"
#include "sound.h"

namespace {

enum PictureKinds {
    PKKey,    // magenta colour key
    PKAlpha,  // the picture's own alpha channel
    PKOpaque  // plain
};

struct PictureEntry {
    const char* File;
    SDL_Surface** Global;
    PictureKinds Kind;
};

// In load order.
const PictureEntry Pictures[] = {
    {"highscores.png", &IMGHighScores, PKOpaque},
    {"fixedtimer1.png", &IMGFixedTimer1, PKKey},
    {"relativetimer1.png", &IMGRelativeTimer1, PKKey},
    {"fixedtimer2.png", &IMGFixedTimer2, PKKey},
    {"relativetimer2.png", &IMGRelativeTimer2, PKKey},
    {"selectgame.png", &IMGSelectGame, PKKey},
    {"credits.png", &IMGCredits, PKKey},
    {"titlescreen.png", &IMGTitleScreen, PKKey},
    {"play1.png", &IMGPlay1, PKKey},
    {"play2.png", &IMGPlay2, PKKey},
    {"quit1.png", &IMGQuit1, PKKey},
    {"quit2.png", &IMGQuit2, PKKey},
    {"credits2.png", &IMGCredits2, PKKey},
    {"credits1.png", &IMGCredits1, PKKey},
    {"highscores2.png", &IMGHighScores2, PKKey},
    {"highscores1.png", &IMGHighScores1, PKKey},
    {"intro1.png", &IMGIntro1, PKOpaque},
    {"intro2.png", &IMGIntro2, PKOpaque},
    {"intro3.png", &IMGIntro3, PKOpaque},
    {"timeover.png", &IMGTimeOver, PKAlpha},
    {"ready.png", &IMGReady, PKAlpha},
    {"go.png", &IMGGo, PKAlpha},
    {"cursor.png", &IMGCursor, PKKey},
    {"blocks.png", &IMGBlocks, PKKey},
    {"background.png", &IMGBackground, PKOpaque},
};

// By SND_ index.
const char* const SoundFiles[NrOfSounds] = {
    "readygo.wav", "fiveminute.wav", "oneminute.wav",   "three.wav",  "two.wav",
    "one.wav",     "timeover.wav",   "menu.wav",        "select.wav", "welcome.wav",
    "goodbye.wav", "delete.wav",     "blockselect.wav", "error.wav",
};

// Loads, doubles and converts one picture file; null when it cannot be had.
SDL_Surface* LoadPictureFile(const std::string& Path, PictureKinds Kind) {
    SDL_RWops* Stream = OpenRegularFileStream(Path.c_str());
    SDL_Surface* Loaded = Stream != nullptr ? IMG_Load_RW(Stream, 1) : nullptr;
    if (Loaded == nullptr) return nullptr;
    SDL_Surface* Doubled = ScaleSurface(Loaded, 2);
    SDL_FreeSurface(Loaded);
    if (Doubled == nullptr) return nullptr;
    SDL_Surface* Converted =
        Kind == PKAlpha ? SDL_DisplayFormatAlpha(Doubled) : SDL_DisplayFormat(Doubled);
    SDL_FreeSurface(Doubled);
    if (Converted != nullptr && Kind == PKKey) SetMagentaKey(Converted);
    return Converted;
}

// The skin's copy of a picture, else (also when that copy is damaged) the
// default one from graphics/.
SDL_Surface* LoadPicture(const PictureEntry& Entry) {
    const std::string InSkin = SkinCopyOf(StartPath, SkinName, Entry.File, PlayerPath);
    if (!InSkin.empty()) {
        if (SDL_Surface* Picture = LoadPictureFile(InSkin, Entry.Kind)) return Picture;
    }
    return LoadPictureFile(DefaultSkinFile(StartPath, Entry.File), Entry.Kind);
}

// A picture that is had nowhere is missing from graphics/ (or damaged there).
void ReportMissingPicture(const PictureEntry& Entry) {
    std::printf("Failed to load picture %s\n", DefaultSkinFile(StartPath, Entry.File).c_str());
    std::fflush(stdout);
}

// Takes the skin at SelectedSkin (-1 the default) and loads its pictures.
// A skin whose pictures cannot all be had is not taken: the one before it
// (Previous) stays, with its pictures and its name, so that a broken skin
// is never saved as the one to start with.
void ChangeToSelectedSkin(int Previous) {
    static char OldName[PathLength];
    std::snprintf(OldName, sizeof OldName, "%s", SkinName);
    if (SelectedSkin == -1)
        SkinName[0] = '\0';
    else
        std::snprintf(SkinName, sizeof SkinName, "%s", InstalledSkins[SelectedSkin]);
    // The loading banner over whatever Buffer shows, presented at once.
    DrawSkinBanner(Buffer, BigFont, SkinName, {638, 96, 636, 94});
    PresentFrame();
    if (!LoadGraphics()) {
        std::snprintf(SkinName, sizeof SkinName, "%s", OldName);
        SelectedSkin = Previous;
    }
}

void StartMusicSlot(int Slot) {
    SelectedMusic = Slot;
    Mix_PlayMusic(Music[Slot], 0);
    SetVolume(Volume);
}

bool SettingsPath(char* Path, std::size_t Size) {
    return HomeFilePath(".quadrelsettings", Path, Size);
}

// The places of the logical screen that show it whole on the display: x and
// y from 0 to these.
int MaxScreenX() {
    const int Max = (SDLScreen ? SDLScreen->w : ScreenWidth) - (Buffer ? Buffer->w : BufferWidth);
    return Max > 0 ? Max : 0;
}

int MaxScreenY() {
    const int Max = (SDLScreen ? SDLScreen->h : ScreenHeight) - (Buffer ? Buffer->h : BufferHeight);
    return Max > 0 ? Max : 0;
}

// One setting a line; a line that is none of them changes nothing. The place
// of the logical screen is clamped to one that shows it whole.
void ReadSetting(const std::string& Line) {
    if (ReadVolumeSetting(Line, Volume)) return;
    if (ReadIntSetting(Line, "StartScreenX=", 0, MaxScreenX(), StartScreenX)) return;
    if (ReadIntSetting(Line, "StartScreenY=", 0, MaxScreenY(), StartScreenY)) return;
    ReadWordSetting(Line, "Skin=", SkinName, sizeof SkinName);
}

}  // namespace

SDL_Surface* ScaleSurface(SDL_Surface* Surface, int Factor) {
    SDL_Surface* Zoomed = zoomSurface(Surface, Factor, Factor, 0);
    if (Zoomed == nullptr) return nullptr;
    // zoomSurface allocates two guard rows below the picture and then only
    // lowers the height field. SDL 1.2 over SDL2 keeps the surface's own
    // size, so a conversion there would bring the guard rows along (a dark
    // seam under every keyed picture). Copy the picture into a surface of
    // exactly its size, which behaves the same on both libraries.
    const int Width = Surface->w * Factor;
    const int Height = Surface->h * Factor;
    const SDL_PixelFormat* F = Zoomed->format;
    SDL_Surface* Exact = SDL_CreateRGBSurface(SDL_SWSURFACE, Width, Height, F->BitsPerPixel,
                                              F->Rmask, F->Gmask, F->Bmask, F->Amask);
    if (Exact == nullptr) {
        SDL_FreeSurface(Zoomed);
        return nullptr;
    }
    if (F->palette != nullptr && Exact->format->palette != nullptr)
        SDL_SetColors(Exact, F->palette->colors, 0, F->palette->ncolors);
    if (Zoomed->flags & SDL_SRCCOLORKEY) SDL_SetColorKey(Exact, SDL_SRCCOLORKEY, F->colorkey);
    SDL_LockSurface(Zoomed);
    SDL_LockSurface(Exact);
    const size_t RowBytes = static_cast<size_t>(Width) * F->BytesPerPixel;
    for (int Y = 0; Y < Height; Y++)
        std::memcpy(static_cast<Uint8*>(Exact->pixels) + Y * Exact->pitch,
                    static_cast<const Uint8*>(Zoomed->pixels) + Y * Zoomed->pitch, RowBytes);
    SDL_UnlockSurface(Exact);
    SDL_UnlockSurface(Zoomed);
    SDL_FreeSurface(Zoomed);
    return Exact;
}

bool LoadGraphics() {
    // Everything is loaded before anything is replaced, so a picture that
    // cannot be had leaves the old ones in place.
    if (!ReplacePictures(Pictures, LoadPicture, ReportMissingPicture)) return false;
    BlockCells.Cut(IMGBlocks, BlockCellSize, BlockCellSize);
    return true;
}

void UnLoadGraphics() {
    BlockCells.Release();
    FreePictures(Pictures);
}

void SearchForSkins() {
    InstalledSkinsCount = ScanSkinFolders(StartPath, InstalledSkins,
                                          static_cast<std::size_t>(MaxSkinNameLength), PlayerPath);
    SelectedSkin = -1;
}

void NextSkin() {
    if (InstalledSkinsCount <= 0) return;
    const int Previous = SelectedSkin;
    SelectedSkin = StepSkin(SelectedSkin, InstalledSkinsCount, 1);
    ChangeToSelectedSkin(Previous);
}

void PreviousSkin() {
    if (InstalledSkinsCount <= 0) return;
    const int Previous = SelectedSkin;
    SelectedSkin = StepSkin(SelectedSkin, InstalledSkinsCount, -1);
    ChangeToSelectedSkin(Previous);
}

void SearchForMusic() {
    MusicCount = LoadMusicSlots(StartPath, Music, MaxMusicFiles, GlobalSoundEnabled);
}

void UnloadMusic() {
    FreeMusicSlots(Music, MusicCount < MaxMusicFiles ? MusicCount : MaxMusicFiles,
                   GlobalSoundEnabled);
}

void PlayTitleMusic() {
    if (MusicCount > 0 && GlobalSoundEnabled && Mix_PlayingMusic() == 0) StartMusicSlot(0);
}

void PlayGameMusic() {
    if (!GlobalSoundEnabled || Mix_PlayingMusic() != 0) return;
    if (MusicCount > 1)
        StartMusicSlot(1 + std::rand() % (MusicCount - 1));
    else if (MusicCount == 1)
        StartMusicSlot(0);
}

void NextTrack() {
    if (MusicCount <= 1) return;
    SelectedMusic++;
    if (SelectedMusic >= MusicCount) SelectedMusic = 1;
    if (GlobalSoundEnabled) {
        Mix_HaltMusic();
        StartMusicSlot(SelectedMusic);
    }
}

void StartGameTrack() {
    if (!GlobalSoundEnabled) return;
    if (MusicCount >= 2) {
        SelectedMusic = 1 + std::rand() % (MusicCount - 1);
        Mix_PlayMusic(Music[SelectedMusic], 0);
    } else if (MusicCount == 1 && Mix_PlayingMusic() == 0) {
        SelectedMusic = 0;
        Mix_PlayMusic(Music[0], 0);
    }
    SetVolume(Volume);
}

void LoadSounds() {
    LoadSoundTable(StartPath, SoundFiles, NrOfSounds, Sounds, GlobalSoundEnabled);
}

void UnloadSounds() {
    FreeSoundTable(Sounds, NrOfSounds);
}

void PlayEffect(int Index) {
    PlayTableSound(Sounds, NrOfSounds, Index, GlobalSoundEnabled);
}

void SetVolume(int NewVolume) {
    // Mixer channels exist only while the audio device is open; once it has
    // been closed (a silent start-up after a sounding one in the same
    // process) the mixer keeps a stale channel count and must not be asked.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        Mix_Volume(0, NewVolume);
        Mix_Volume(1, NewVolume);
    }
    Mix_VolumeMusic(NewVolume);
}

void IncVolume() {
    if (StepVolume(Volume, 1)) SetVolume(Volume);
}

void DecVolume() {
    if (StepVolume(Volume, -1)) SetVolume(Volume);
}

void LoadSettings() {
    // The logical screen is centred unless the file places it elsewhere, and
    // it always lies whole on the display: a picture placed partly off it
    // could not be brought back from inside the game.
    StartScreenX = MaxScreenX() / 2;
    StartScreenY = MaxScreenY() / 2;
    char Path[PathLength + 32];
    FILE* File = SettingsPath(Path, sizeof Path) ? OpenRegularFile(Path) : nullptr;
    if (File == nullptr) {
        SetVolume(128);
        Volume = 128;
        return;
    }
    ReadSettingLines(File, PathLength + 16, ReadSetting);
    std::fclose(File);
    SetVolume(Volume);
    // A name that would lead out of skins/ is no skin: the default is shown.
    if (!IsSafeSkinName(SkinName)) SkinName[0] = '\0';
    SelectedSkin = FindSkin(InstalledSkins, InstalledSkinsCount, SkinName);
}

void SaveSettings() {
    char Path[PathLength + 32];
    if (!SettingsPath(Path, sizeof Path)) return;
    char Text[PathLength + 128];
    const int N =
        std::snprintf(Text, sizeof Text, "Volume=%d\nStartScreenX=%d\nStartScreenY=%d\nSkin=%s\n%s",
                      Volume, StartScreenX, StartScreenY, SkinName, ScaleLine().c_str());
    if (N <= 0 || static_cast<std::size_t>(N) >= sizeof Text) return;
    WriteFileAtomically(Path, Text, static_cast<std::size_t>(N), true);
}
