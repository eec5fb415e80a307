// Quadrel's resources: the 25 skin pictures (stored at half size, doubled on
// loading), the skin list and the loading banner, the music slots and their
// rules, the 14 sound effects, the volume and the settings file.
#include "resources.h"

#include <SDL_gfxPrimitives.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_rotozoom.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atomicfile.h"
#include "functions.h"
#include "globals.h"
#include "quadrel.h"
#include "seams.h"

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
constexpr int NrOfPictures = sizeof Pictures / sizeof Pictures[0];

// By SND_ index.
const char* const SoundFiles[NrOfSounds] = {
    "readygo.wav", "fiveminute.wav", "oneminute.wav",   "three.wav",  "two.wav",
    "one.wav",     "timeover.wav",   "menu.wav",        "select.wav", "welcome.wav",
    "goodbye.wav", "delete.wav",     "blockselect.wav", "error.wav",
};

// A skin name is one folder below skins/: nothing that leads elsewhere.
bool SafeSkinName(const char* Name) {
    if (std::strcmp(Name, ".") == 0 || std::strcmp(Name, "..") == 0) return false;
    return std::strchr(Name, '/') == nullptr && std::strchr(Name, '\\') == nullptr;
}

// skins/<SkinName>/<File> when the current skin has its own copy.
bool SkinFile(const char* File, std::string& Path) {
    if (SkinName[0] == '\0' || !SafeSkinName(SkinName)) return false;
    Path = std::string(StartPath) + "skins/" + SkinName + "/" + File;
    return IsRegularFile(Path.c_str());
}

std::string DefaultFile(const char* File) {
    return std::string(StartPath) + "graphics/" + File;
}

// Loads, doubles and converts one picture file; null when it cannot be had.
SDL_Surface* LoadPictureFile(const std::string& Path, PictureKinds Kind) {
    SDL_Surface* Loaded = IMG_Load(Path.c_str());
    if (Loaded == nullptr) return nullptr;
    SDL_Surface* Doubled = ScaleSurface(Loaded, 2);
    SDL_FreeSurface(Loaded);
    if (Doubled == nullptr) return nullptr;
    SDL_Surface* Converted =
        Kind == PKAlpha ? SDL_DisplayFormatAlpha(Doubled) : SDL_DisplayFormat(Doubled);
    SDL_FreeSurface(Doubled);
    if (Converted != nullptr && Kind == PKKey)
        SDL_SetColorKey(Converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(Converted->format, 255, 0, 255));
    return Converted;
}

// The skin's copy of a picture, else (also when that copy is damaged) the
// default one from graphics/.
SDL_Surface* LoadPicture(const PictureEntry& Entry) {
    std::string Path;
    if (SkinFile(Entry.File, Path)) {
        if (SDL_Surface* Picture = LoadPictureFile(Path, Entry.Kind)) return Picture;
    }
    return LoadPictureFile(DefaultFile(Entry.File), Entry.Kind);
}

// The loading banner over whatever Buffer shows, presented at once.
void DrawSkinBanner() {
    char Text[PathLength + 64];
    if (SelectedSkin == -1)
        std::snprintf(Text, sizeof Text, "Please Wait Loading Skin:\nDefault Skin");
    else
        std::snprintf(Text, sizeof Text, "Please Wait Loading Skin:\n%s", SkinName);
    boxRGBA(Buffer, 0, 0, 638, 96, 255, 255, 255, 200);
    boxRGBA(Buffer, 2, 2, 636, 94, 0, 0, 0, 200);
    const SDL_Color White = {255, 255, 255, 0};
    WriteText(Buffer, BigFont, Text, static_cast<int>(std::strlen(Text)), 10, 0, 0, White);
    PresentFrame();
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
    DrawSkinBanner();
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
    const char* Home = std::getenv("HOME");
    if (Home == nullptr) return false;
    const int N = std::snprintf(Path, Size, "%s/.quadrelsettings", Home);
    return N > 0 && static_cast<std::size_t>(N) < Size;
}

// The number after Key= on Line; false when Line is not that setting.
bool ReadIntSetting(const std::string& Line, const char* Key, int Low, int High, int& Out) {
    const std::size_t KeyLength = std::strlen(Key);
    if (Line.compare(0, KeyLength, Key) != 0) return false;
    const char* Start = Line.c_str() + KeyLength;
    char* End = nullptr;
    errno = 0;
    const long Value = std::strtol(Start, &End, 10);
    if (End == Start) return false;
    Out = Value < Low ? Low : (Value > High ? High : static_cast<int>(Value));
    return true;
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
    SDL_Surface* Exact = SDL_CreateRGBSurface(SDL_SWSURFACE, Width, Height, F->BitsPerPixel, F->Rmask,
                                              F->Gmask, F->Bmask, F->Amask);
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
    SDL_Surface* Loaded[NrOfPictures] = {};
    for (int I = 0; I < NrOfPictures; I++) {
        Loaded[I] = LoadPicture(Pictures[I]);
        if (Loaded[I] == nullptr) {
            std::printf("Failed to load picture %s\n", DefaultFile(Pictures[I].File).c_str());
            std::fflush(stdout);
            for (int J = 0; J < I; J++) SDL_FreeSurface(Loaded[J]);
            return false;
        }
    }
    UnLoadGraphics();
    for (int I = 0; I < NrOfPictures; I++) *Pictures[I].Global = Loaded[I];
    BlockCells.Cut(IMGBlocks, BlockCellSize, BlockCellSize);
    return true;
}

void UnLoadGraphics() {
    BlockCells.Release();
    for (const PictureEntry& Entry : Pictures) {
        if (*Entry.Global != nullptr) SDL_FreeSurface(*Entry.Global);
        *Entry.Global = nullptr;
    }
}

void SearchForSkins() {
    int Count = 0;
    const std::string Folder = std::string(StartPath) + "skins";
    if (DIR* Dir = opendir(Folder.c_str())) {
        while (dirent* Entry = readdir(Dir)) {
            const std::string Path = Folder + "/" + Entry->d_name;
            struct stat Status;
            if (stat(Path.c_str(), &Status) != 0 || !S_ISDIR(Status.st_mode)) continue;
            if (Entry->d_name[0] == '.' || Count >= MaxSkins) continue;
            if (std::strlen(Entry->d_name) > static_cast<std::size_t>(MaxSkinNameLength)) continue;
            std::snprintf(InstalledSkins[Count], PathLength, "%s", Entry->d_name);
            Count++;
        }
        closedir(Dir);
    }
    InstalledSkinsCount = Count;
    SelectedSkin = -1;
}

void NextSkin() {
    if (InstalledSkinsCount <= 0) return;
    const int Previous = SelectedSkin;
    SelectedSkin++;
    if (SelectedSkin >= InstalledSkinsCount) SelectedSkin = -1;
    ChangeToSelectedSkin(Previous);
}

void PreviousSkin() {
    if (InstalledSkinsCount <= 0) return;
    const int Previous = SelectedSkin;
    SelectedSkin--;
    if (SelectedSkin < -1) SelectedSkin = InstalledSkinsCount - 1;
    ChangeToSelectedSkin(Previous);
}

void SearchForMusic() {
    int Count = 1;
    const std::string Folder = std::string(StartPath) + "music";
    if (GlobalSoundEnabled) Music[0] = Mix_LoadMUS((Folder + "/title.mod").c_str());
    if (DIR* Dir = opendir(Folder.c_str())) {
        while (dirent* Entry = readdir(Dir)) {
            const std::string Path = Folder + "/" + Entry->d_name;
            if (!IsRegularFile(Path.c_str())) continue;
            if (Entry->d_name[0] == '.' || std::strcmp(Entry->d_name, "title.mod") == 0) continue;
            if (Count >= MaxMusicFiles || !GlobalSoundEnabled) continue;
            Music[Count] = Mix_LoadMUS(Path.c_str());
            Count++;  // a file that failed to load keeps its (empty) slot
        }
        closedir(Dir);
    }
    MusicCount = Count;
}

void UnloadMusic() {
    if (!GlobalSoundEnabled) return;
    Mix_HaltMusic();
    for (int I = 0; I < MusicCount && I < MaxMusicFiles; I++) {
        if (Music[I] != nullptr) Mix_FreeMusic(Music[I]);
        Music[I] = nullptr;
    }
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
    if (!GlobalSoundEnabled) return;
    for (int I = 0; I < NrOfSounds; I++) {
        const std::string Path = std::string(StartPath) + "sound/" + SoundFiles[I];
        SDL_RWops* Stream = SDL_RWFromFile(Path.c_str(), "rb");
        Sounds[I] = Stream != nullptr ? Mix_LoadWAV_RW(Stream, 1) : nullptr;
    }
}

void UnloadSounds() {
    if (!GlobalSoundEnabled) return;
    for (Mix_Chunk*& Chunk : Sounds) {
        if (Chunk != nullptr) Mix_FreeChunk(Chunk);
        Chunk = nullptr;
    }
}

void PlayEffect(int Index) {
    if (!GlobalSoundEnabled || Index < 0 || Index >= NrOfSounds) return;
    PlaySound(Index, Sounds[Index]);
}

void SetVolume(int NewVolume) {
    Mix_Volume(0, NewVolume);
    Mix_Volume(1, NewVolume);
    Mix_VolumeMusic(NewVolume);
}

void IncVolume() {
    if (Volume > 127) return;
    Volume += 8;
    SetVolume(Volume);
}

void DecVolume() {
    if (Volume <= 0) return;
    Volume -= 8;
    SetVolume(Volume);
}

void LoadSettings() {
    // The logical screen is centred unless the file places it elsewhere, and
    // it always lies whole on the display: a picture placed partly off it
    // could not be brought back from inside the game.
    const int MaxX = (SDLScreen ? SDLScreen->w : ScreenWidth) - (Buffer ? Buffer->w : BufferWidth);
    const int MaxY =
        (SDLScreen ? SDLScreen->h : ScreenHeight) - (Buffer ? Buffer->h : BufferHeight);
    StartScreenX = MaxX / 2;
    StartScreenY = MaxY / 2;
    char Path[PathLength + 32];
    FILE* File = SettingsPath(Path, sizeof Path) ? std::fopen(Path, "r") : nullptr;
    if (File == nullptr) {
        SetVolume(128);
        Volume = 128;
        return;
    }
    // One setting a line; a line that is none of them changes nothing.
    std::string Line;
    bool Done = false;
    while (!Done) {
        Line.clear();
        int C;
        while ((C = std::fgetc(File)) != EOF && C != '\n')
            if (Line.size() < static_cast<std::size_t>(PathLength + 16))
                Line.push_back(static_cast<char>(C));
        Done = C == EOF;
        if (Line.empty()) continue;
        if (ReadIntSetting(Line, "Volume=", INT_MIN, INT_MAX, Volume)) continue;
        if (ReadIntSetting(Line, "StartScreenX=", 0, MaxX > 0 ? MaxX : 0, StartScreenX)) continue;
        if (ReadIntSetting(Line, "StartScreenY=", 0, MaxY > 0 ? MaxY : 0, StartScreenY)) continue;
        if (Line.compare(0, 5, "Skin=") == 0) {
            // One word, cut to what SkinName holds.
            const char* Word = Line.c_str() + 5;
            while (*Word == ' ' || *Word == '\t' || *Word == '\r') Word++;
            std::size_t Length = std::strcspn(Word, " \t\r");
            if (Length > static_cast<std::size_t>(PathLength - 1)) Length = PathLength - 1;
            if (Length > 0) {
                std::memcpy(SkinName, Word, Length);
                SkinName[Length] = '\0';
            }
        }
    }
    std::fclose(File);
    SetVolume(Volume);
    // A name that would lead out of skins/ is no skin: the default is shown.
    if (!SafeSkinName(SkinName)) SkinName[0] = '\0';
    SelectedSkin = -1;
    for (int I = 0; I < InstalledSkinsCount; I++) {
        if (std::strcmp(InstalledSkins[I], SkinName) == 0) {
            SelectedSkin = I;
            break;
        }
    }
}

void SaveSettings() {
    char Path[PathLength + 32];
    if (!SettingsPath(Path, sizeof Path)) return;
    char Text[PathLength + 128];
    const int N =
        std::snprintf(Text, sizeof Text, "Volume=%d\nStartScreenX=%d\nStartScreenY=%d\nSkin=%s\n",
                      Volume, StartScreenX, StartScreenY, SkinName);
    if (N <= 0 || static_cast<std::size_t>(N) >= sizeof Text) return;
    WriteFileAtomically(Path, Text, static_cast<std::size_t>(N), true);
}
