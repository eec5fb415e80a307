// Sound effects, the music list and the per-frame music step, the volume, and
// the settings file that keeps the volume and the skin between runs.
#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "atomicfile.h"
#include "files.h"
#include "globals.h"
#include "present.h"
#include "settings.h"
#include "skinlist.h"
#include "skins.h"
#include "sound.h"

namespace {

// $HOME + "/.tumblasettings".
constexpr int SettingsPathLength = PathLength + 64;

// The effect files, by SND_ index.
const char* const SoundFiles[NrOfSounds] = {
    "destroy.wav",       "nomoves.wav",  "win.wav",   "winexit.wav",
    "directionmove.wav", "gameover.wav", "score.wav", "leveleditorselect.wav",
    "select.wav",        "error.wav",
};

bool SettingsPath(char* Path, size_t Size) {
    return HomeFilePath(".tumblasettings", Path, Size);
}

// A comfort's line: "1" switches it on, any other number off.
void ReadSwitchSetting(const std::string& Line, const char* Key, bool& Switch) {
    int Value = 0;
    if (ReadIntSetting(Line, Key, 0, 2, Value)) Switch = Value == 1;
}

void ReadSetting(const std::string& Line) {
    if (!ReadVolumeSetting(Line, Volume)) ReadWordSetting(Line, "Skin=", SkinName, sizeof SkinName);
    ReadSwitchSetting(Line, "TiltAhead=", TiltAhead);
    ReadSwitchSetting(Line, "ShowLoss=", ShowLoss);
}

}  // namespace

void LoadSounds() {
    LoadSoundTable(StartPath, SoundFiles, NrOfSounds, Sounds, GlobalSoundEnabled);
}

void UnloadSounds() {
    FreeSoundTable(Sounds, NrOfSounds);
}

void SearchForMusic() {
    MusicCount = LoadMusicSlots(StartPath, Music, MaxMusicFiles, GlobalSoundEnabled);
}

void UnloadMusic() {
    FreeMusicSlots(Music, MusicCount < MaxMusicFiles ? MusicCount : MaxMusicFiles,
                   GlobalSoundEnabled);
}

void SetVolume(int VolumeIn) {
    if (!GlobalSoundEnabled) return;
    Mix_Volume(0, VolumeIn);
    Mix_Volume(1, VolumeIn);
    Mix_VolumeMusic((VolumeIn / 3) * 2);
}

void IncVolume() {
    if (StepVolume(Volume, 1)) SetVolume(Volume);
}

void DecVolume() {
    if (StepVolume(Volume, -1)) SetVolume(Volume);
}

void LoadSettings() {
    char Path[SettingsPathLength];
    if (SettingsPath(Path, sizeof Path)) {
        if (FILE* File = OpenRegularFile(Path)) {
            // The comforts are off unless their lines say otherwise.
            TiltAhead = ShowLoss = false;
            ReadSettingLines(File, PathLength + 16, ReadSetting);
            std::fclose(File);
        } else {
            Volume = 128;
        }
    }
    // Only an installed skin is used; any other name (also one that could
    // lead a file look-up out of skins/) means the default skin.
    SelectedSkin =
        IsSafeSkinName(SkinName) ? FindSkin(InstalledSkins, InstalledSkinsCount, SkinName) : -1;
    if (SelectedSkin == -1) SkinName[0] = '\0';
    SetVolume(Volume);
}

void SaveSettings() {
    char Path[SettingsPathLength];
    if (!SettingsPath(Path, sizeof Path)) return;
    char Text[PathLength + 64];
    // A comfort's line is written only while it is on: a file without one
    // reads as off, as older files do.
    const int N = std::snprintf(Text, sizeof Text, "Volume=%d\nSkin=%s\n%s%s%s", Volume, SkinName,
                                ScaleLine().c_str(), TiltAhead ? "TiltAhead=1\n" : "",
                                ShowLoss ? "ShowLoss=1\n" : "");
    if (N < 0 || static_cast<size_t>(N) >= sizeof Text) return;
    WriteFileAtomically(Path, Text, static_cast<size_t>(N), HandheldBuild);
}

void MusicStep() {
    if (!GlobalSoundEnabled || MusicCount <= 0 || Mix_PlayingMusic() != 0) return;
    SelectedMusic = Randoms.Next() % MusicCount;
    Mix_PlayMusic(Music[SelectedMusic], 0);
    SetVolume(Volume);
}

void PlayEffect(int Snd) {
    PlayTableSound(Sounds, NrOfSounds, Snd, GlobalSoundEnabled);
}
