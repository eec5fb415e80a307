// The three places where the games touch time and the speakers: the tick
// clock, the end-of-frame wait and playing a sound effect. The programs use
// the SDL calls behind them; a test installs its own to drive screens frame by
// frame with a clock of its own and to hear which effects played.
#pragma once

#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_mixer.h>

// Milliseconds since SDL started (SDL_GetTicks unless replaced).
Uint32 GetTicks();

// Ends a frame: SDL_framerateDelay on Manager (both games pass theirs), or
// nothing when Manager is null.
void WaitFrame(FPSmanager* Manager);

// Plays effect number Index (the game's SND_ constant) once on the first free
// channel: Mix_PlayChannelTimed(-1, Chunk, 0, -1).
void PlaySound(int Index, Mix_Chunk* Chunk);

using TickSource = Uint32 (*)();
using FrameWaiter = void (*)(FPSmanager* Manager);
using SoundPlayer = void (*)(int Index, Mix_Chunk* Chunk);

// Replace a seam; passing null restores the SDL call.
void SetTickSource(TickSource Source);
void SetFrameWaiter(FrameWaiter Waiter);
void SetSoundPlayer(SoundPlayer Player);
