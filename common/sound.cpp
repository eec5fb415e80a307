// Music slots and sound-effect tables of both games.
#include "sound.h"

#include <cstring>
#include <string>

#include "files.h"
#include "functions.h"
#include "seams.h"

int LoadMusicSlots(const char* StartPath, Mix_Music** Music, int MaxSlots, bool SoundOn) {
    // Clearing comes before the sound check, so the slots hold null, not leftovers, when nothing
    // is loaded.
    for (int I = 0; I < MaxSlots; I++) Music[I] = nullptr;
    const std::string Folder = std::string(StartPath) + "music";
    if (SoundOn) Music[0] = Mix_LoadMUS((Folder + "/title.mod").c_str());
    // Slot 0 is the title's even if its file did not load, so the other tunes start at slot 1.
    int Count = 1;
    if (!SoundOn) return Count;
    ScanFolder(Folder, FolderEntries::RegularFiles, [&](const char* Name, const std::string& Path) {
        // The scan runs on after the slots are full; this check keeps later files from being
        // written past the array.
        if (std::strcmp(Name, "title.mod") == 0 || Count >= MaxSlots) return;
        Music[Count] = Mix_LoadMUS(Path.c_str());
        Count++;
    });
    return Count;
}

void FreeMusicSlots(Mix_Music** Music, int Count, bool SoundOn) {
    // The music stops first, so no tune is still playing when it is freed.
    if (SoundOn) Mix_HaltMusic();
    for (int I = 0; I < Count; I++) {
        if (Music[I] != nullptr) Mix_FreeMusic(Music[I]);
        Music[I] = nullptr;
    }
}

void LoadSoundTable(const char* StartPath, const char* const* Files, int Count, Mix_Chunk** Sounds,
                    bool SoundOn) {
    // Unlike LoadMusicSlots, this leaves Sounds untouched with sound off, so the caller must have
    // set the slots to null before FreeSoundTable reads them.
    if (!SoundOn) return;
    for (int I = 0; I < Count; I++) {
        const std::string Path = std::string(StartPath) + "sound/" + Files[I];
        SDL_RWops* Stream = OpenRegularFileStream(Path.c_str());
        // The 1 hands Stream over to the mixer, which closes it whether or not the effect loads.
        Sounds[I] = Stream != nullptr ? Mix_LoadWAV_RW(Stream, 1) : nullptr;
    }
}

void FreeSoundTable(Mix_Chunk** Sounds, int Count) {
    for (int I = 0; I < Count; I++) {
        if (Sounds[I] != nullptr) Mix_FreeChunk(Sounds[I]);
        Sounds[I] = nullptr;
    }
}

void PlayTableSound(Mix_Chunk* const* Sounds, int Count, int Index, bool SoundOn) {
    if (!SoundOn || Index < 0 || Index >= Count) return;
    PlaySound(Index, Sounds[Index]);
}
