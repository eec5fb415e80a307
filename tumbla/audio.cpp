// Sound effects, the music list and the per-frame music step, the volume, and
// the settings file that keeps the volume and the skin between runs.
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dirent.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "atomicfile.h"
#include "functions.h"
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

bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\v' || C == '\f';
}

// "Volume=" and a whole number (kept within an int).
bool ReadVolumeLine(const std::string& Line) {
    if (Line.compare(0, 7, "Volume=") != 0) return false;
    const char* Start = Line.c_str() + 7;
    char* End = nullptr;
    const long Value = std::strtol(Start, &End, 10);
    if (End == Start) return false;
    Volume = Value < INT_MIN ? INT_MIN : (Value > INT_MAX ? INT_MAX : static_cast<int>(Value));
    return true;
}

// "Skin=" and one word, cut to what SkinName holds; no word, no change.
bool ReadSkinLine(const std::string& Line) {
    if (Line.compare(0, 5, "Skin=") != 0) return false;
    const char* Word = Line.c_str() + 5;
    while (IsBlank(*Word)) Word++;
    std::size_t Length = 0;
    while (Word[Length] != '\0' && !IsBlank(Word[Length])) Length++;
    if (Length == 0) return false;
    if (Length > sizeof SkinName - 1) Length = sizeof SkinName - 1;
    std::memcpy(SkinName, Word, Length);
    SkinName[Length] = '\0';
    return true;
}

// One setting a line, each known by its key wherever it stands: a line that
// is none of them, or whose value does not read, leaves what it would set.
void ReadSettingLines(FILE* File) {
    std::string Line;
    int C = 0;
    while (C != EOF) {
        Line.clear();
        while ((C = std::fgetc(File)) != EOF && C != '\n')
            if (Line.size() < static_cast<std::size_t>(PathLength + 16))
                Line.push_back(static_cast<char>(C));
        if (!ReadVolumeLine(Line)) ReadSkinLine(Line);
    }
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
            if (!IsRegularFile(Path)) continue;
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
            ReadSettingLines(File);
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
