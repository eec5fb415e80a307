// Sound effects, the music list and the per-frame music step, the volume, and
// the settings file that keeps the volume and the skin between runs.
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomicfile.h"
#include "globals.h"
#include "seams.h"
#include "skins.h"

namespace {

// StartPath + "music/" + a file name, or $HOME + "/.tumblasettings".
constexpr int AudioPathLength = 2 * PathLength + 64;

// The effect files, by SND_ index.
const char* const SoundFiles[NrOfSounds] = {
    "destroy.wav",       "nomoves.wav",  "win.wav",   "winexit.wav",
    "directionmove.wav", "gameover.wav", "score.wav", "leveleditorselect.wav",
    "select.wav",        "error.wav",
};

// The settings file's path, or false when there is no HOME (an empty one
// counts as none) or it is too long to form a path with.
bool SettingsPath(char* Path, size_t Size) {
    const char* Home = std::getenv("HOME");
    if (Home == nullptr || Home[0] == '\0') return false;
    const int N = std::snprintf(Path, Size, "%s/.tumblasettings", Home);
    return N > 0 && static_cast<size_t>(N) < Size;
}

// The place of Name in InstalledSkins, or -1.
int InstalledSkinIndex(const char* Name) {
    for (int I = 0; I < InstalledSkinsCount; I++)
        if (std::strcmp(InstalledSkins[I], Name) == 0) return I;
    return -1;
}

}  // namespace

void LoadSounds() {
    if (!GlobalSoundEnabled) return;
    for (int I = 0; I < NrOfSounds; I++) {
        char Path[AudioPathLength];
        std::snprintf(Path, sizeof Path, "%ssound/%s", StartPath, SoundFiles[I]);
        SDL_RWops* Stream = SDL_RWFromFile(Path, "rb");
        Sounds[I] = Stream != nullptr ? Mix_LoadWAV_RW(Stream, 1) : nullptr;
    }
}

void UnloadSounds() {
    for (Mix_Chunk*& Sound : Sounds) {
        if (Sound != nullptr) Mix_FreeChunk(Sound);
        Sound = nullptr;
    }
}

void SearchForMusic() {
    for (Mix_Music*& Slot : Music) Slot = nullptr;
    char Path[AudioPathLength];
    // Without an audio device no module is loaded at all (the module player
    // is not ready for one then): slot 0 stays empty and counts.
    std::snprintf(Path, sizeof Path, "%smusic/title.mod", StartPath);
    if (GlobalSoundEnabled) Music[0] = Mix_LoadMUS(Path);
    int Count = 1;
    std::snprintf(Path, sizeof Path, "%smusic", StartPath);
    if (DIR* Folder = opendir(Path)) {
        while (dirent* Entry = readdir(Folder)) {
            if (Entry->d_name[0] == '.' || std::strcmp(Entry->d_name, "title.mod") == 0 ||
                Count >= MaxMusicFiles || !GlobalSoundEnabled)
                continue;
            const int N = std::snprintf(Path, sizeof Path, "%smusic/%s", StartPath, Entry->d_name);
            if (N < 0 || static_cast<size_t>(N) >= sizeof Path) continue;
            struct stat Status;
            if (stat(Path, &Status) != 0 || S_ISDIR(Status.st_mode)) continue;
            // A file that does not load keeps its slot (null) all the same.
            Music[Count] = Mix_LoadMUS(Path);
            Count++;
        }
        closedir(Folder);
    }
    MusicCount = Count;
}

void UnloadMusic() {
    if (GlobalSoundEnabled) Mix_HaltMusic();
    for (int I = 0; I < MusicCount && I < MaxMusicFiles; I++) {
        if (Music[I] != nullptr) Mix_FreeMusic(Music[I]);
        Music[I] = nullptr;
    }
}

void SetVolume(int VolumeIn) {
    if (!GlobalSoundEnabled) return;
    Mix_Volume(0, VolumeIn);
    Mix_Volume(1, VolumeIn);
    Mix_VolumeMusic((VolumeIn / 3) * 2);
}

void IncVolume() {
    if (Volume <= 127) {
        Volume += 8;
        SetVolume(Volume);
    }
}

void DecVolume() {
    if (Volume > 0) {
        Volume -= 8;
        SetVolume(Volume);
    }
}

void LoadSettings() {
    char Path[AudioPathLength];
    if (SettingsPath(Path, sizeof Path)) {
        if (FILE* File = std::fopen(Path, "rt")) {
            // The skin name is one word, cut to the size of SkinName.
            char SkinFormat[32];
            std::snprintf(SkinFormat, sizeof SkinFormat, "Skin=%%%ds\n", PathLength - 1);
            char Name[PathLength] = "";
            if (std::fscanf(File, "Volume=%d\n", &Volume) == 1 &&
                std::fscanf(File, SkinFormat, Name) == 1)
                std::snprintf(SkinName, sizeof SkinName, "%s", Name);
            std::fclose(File);
        } else {
            Volume = 128;
        }
    }
    // Only an installed skin is used; any other name (also one that could
    // lead a file look-up out of skins/) means the default skin.
    SelectedSkin = IsSafeSkinName(SkinName) ? InstalledSkinIndex(SkinName) : -1;
    if (SelectedSkin == -1) SkinName[0] = '\0';
    SetVolume(Volume);
}

void SaveSettings() {
    char Path[AudioPathLength];
    if (!SettingsPath(Path, sizeof Path)) return;
    char Text[PathLength + 64];
    const int N = std::snprintf(Text, sizeof Text, "Volume=%d\nSkin=%s\n", Volume, SkinName);
    if (N < 0 || static_cast<size_t>(N) >= sizeof Text) return;
    WriteFileAtomically(Path, Text, static_cast<size_t>(N), HandheldBuild);
}

void MusicStep() {
    if (!GlobalSoundEnabled || MusicCount <= 0 || Mix_PlayingMusic() != 0) return;
    SelectedMusic = std::rand() % MusicCount;
    Mix_PlayMusic(Music[SelectedMusic], 0);
    SetVolume(Volume);
}

void PlayEffect(int Snd) {
    if (!GlobalSoundEnabled || Snd < 0 || Snd >= NrOfSounds) return;
    PlaySound(Snd, Sounds[Snd]);
}
