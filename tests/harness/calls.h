// A record of a few library calls the games make, for the tests that must see
// what was asked rather than what came of it: opening the audio device,
// loading a music module, flushing the file systems and pushing part of the
// screen to the display. The test programs
// that link calls.cpp define these functions themselves; each definition
// notes the call and hands it on to the library's own.
#pragma once

#include <SDL.h>

#include <ctime>
#include <vector>

namespace harness {

struct AudioOpenRequest {
    int Frequency;
    Uint16 Format;
    int Channels;
    int ChunkSize;
};

// Every Mix_OpenAudio since the last ClearCalls, in order.
const std::vector<AudioOpenRequest>& AudioOpenRequests();
// Mix_LoadMUS calls and sync calls since the last ClearCalls.
int MusicLoads();
int SyncCalls();
// The rectangles of every SDL_UpdateRect and SDL_UpdateRects since the last
// ClearCalls, in order.
const std::vector<SDL_Rect>& UpdatedRects();
void ClearCalls();
// time() answers Seconds from now on (0: the real clock again).
void SetFixedTime(time_t Seconds);

}  // namespace harness
