// Sound effects, music, the volume and the settings file ($HOME/.tumblasettings).
#pragma once

// The ten effects from sound/ (nothing when the audio device is not open).
void LoadSounds();
void UnloadSounds();

// Music slot 0 is music/title.mod, then up to 25 further files of music/.
void SearchForMusic();
void UnloadMusic();

// Hands a volume (0-128 scale) to mixer channels 0 and 1 and, as two thirds of
// it, to the music. Does nothing without sound.
void SetVolume(int VolumeIn);
// One step of 8 up (while Volume <= 127) or down (while Volume > 0).
void IncVolume();
void DecVolume();

// Reads Volume and SkinName from the settings file (call it after
// SearchForSkins and before LoadGraphics): SelectedSkin becomes the saved
// skin's place in InstalledSkins; a name that is not installed (or could lead
// a look-up out of skins/) is cleared, so the default skin shows.
void LoadSettings();
// Replaces the settings file with the current Volume and SkinName.
void SaveSettings();

// The first thing of every frame of every screen: when no music is playing,
// starts a randomly drawn track for one pass.
void MusicStep();

// Plays sound effect Snd (an SND_ constant) when sound is on.
void PlayEffect(int Snd);
