// Default implementations of the clock, frame-wait and sound seams.
#include "seams.h"

namespace {
Uint32 SdlTicks() {
    return SDL_GetTicks();
}

void SdlFrameWait(FPSmanager* Manager) {
    if (Manager != nullptr) SDL_framerateDelay(Manager);
}

// The effect's number is unnamed because the mixer needs just the chunk; a replacement player can
// use it to tell which effect played. The 0 means no repeats, the last -1 no time limit.
void MixerPlay(int, Mix_Chunk* Chunk) {
    Mix_PlayChannelTimed(-1, Chunk, 0, -1);
}

// These pointers are never null: they start at the defaults and the setters turn null back into
// them, so the calls below need no check.
TickSource CurrentTicks = SdlTicks;
FrameWaiter CurrentWaiter = SdlFrameWait;
SoundPlayer CurrentPlayer = MixerPlay;
}  // namespace

Uint32 GetTicks() {
    return CurrentTicks();
}
void WaitFrame(FPSmanager* Manager) {
    CurrentWaiter(Manager);
}
void PlaySound(int Index, Mix_Chunk* Chunk) {
    CurrentPlayer(Index, Chunk);
}

void SetTickSource(TickSource Source) {
    CurrentTicks = Source ? Source : SdlTicks;
}
void SetFrameWaiter(FrameWaiter Waiter) {
    CurrentWaiter = Waiter ? Waiter : SdlFrameWait;
}
void SetSoundPlayer(SoundPlayer Player) {
    CurrentPlayer = Player ? Player : MixerPlay;
}
