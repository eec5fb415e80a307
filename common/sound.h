// The games' audio state, their music slots and sound-effect tables: loading
// them from the program folder, playing an effect, and freeing them again.
// Nothing is loaded while sound is off (no audio device): the mixer's module
// player is not ready for a module then.
#pragma once

#include <SDL_mixer.h>

#include "settings.h"

// What a game keeps of its audio for the whole run, with the value each has
// before the program runs: sound on until the audio device fails to open,
// the loudest volume, no music slot used or loaded, no effect loaded. Each
// game has one, of its own number of slots and effects, and its program-wide
// header names the members as the screens use them (Volume, Music, ...).
template <int MusicSlots, int SoundCount>
struct SAudioState {
    bool SoundEnabled = true;
    int Volume = MaxVolume;
    Mix_Music* Music[MusicSlots] = {};
    int MusicCount = 0;     // slots in use, the empty ones among them
    int SelectedMusic = 0;  // the slot started last
    Mix_Chunk* Sounds[SoundCount] = {};

    // Every member back to its value before the program runs. Nothing is
    // freed: shut-down frees what start-up loaded.
    void Reset() { *this = SAudioState(); }
};

// Fills Music (MaxSlots slots, all cleared first): slot 0 is
// StartPath + "music/title.mod", then every other regular file of music/ in
// directory order (hidden files and title.mod itself left out) until the
// slots are full. A file that does not load keeps its slot, empty, all the
// same. With sound off only slot 0 is counted, and it stays empty. Answers
// how many slots are used (at least 1).
int LoadMusicSlots(const char* StartPath, Mix_Music** Music, int MaxSlots, bool SoundOn);

// Halts the music (with sound on) and frees the first Count slots.
void FreeMusicSlots(Mix_Music** Music, int Count, bool SoundOn);

// Loads Files[i] from StartPath + "sound/" into Sounds[i] for each of the
// Count effects (an empty slot where a file does not load); with sound off
// nothing is loaded.
void LoadSoundTable(const char* StartPath, const char* const* Files, int Count, Mix_Chunk** Sounds,
                    bool SoundOn);

// Frees every loaded effect of the table and empties its slot.
void FreeSoundTable(Mix_Chunk** Sounds, int Count);

// Plays effect Index of the table (through the play-sound seam) when sound
// is on and Index is one of the table's.
void PlayTableSound(Mix_Chunk* const* Sounds, int Count, int Index, bool SoundOn);
