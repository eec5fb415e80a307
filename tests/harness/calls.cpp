// The test program's own Mix_OpenAudio, Mix_LoadMUS, sync, time, SDL_UpdateRect
// and SDL_UpdateRects: they note each call and pass it on to the next definition
// (the library's).
#include "calls.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::vector<harness::AudioOpenRequest> OpenRequests;
int Loads = 0;
int Syncs = 0;
std::vector<SDL_Rect> Updated;
bool InUpdateRect = false;

template <typename Function>
Function Next(const char* Name) {
    // RTLD_NEXT searches the objects loaded after this one. A default lookup could return the
    // wrapper itself, which would then call itself without end.
    void* Found = dlsym(RTLD_NEXT, Name);
    if (Found == nullptr) {
        std::fprintf(stderr, "harness: no library function %s\n", Name);
        std::abort();
    }
    return reinterpret_cast<Function>(Found);
}

}  // namespace

extern "C" int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static const auto Real = Next<int (*)(int, Uint16, int, int)>("Mix_OpenAudio");
    OpenRequests.push_back({frequency, format, channels, chunksize});
    return Real(frequency, format, channels, chunksize);
}

extern "C" Mix_Music* Mix_LoadMUS(const char* file) {
    static const auto Real = Next<Mix_Music* (*)(const char*)>("Mix_LoadMUS");
    Loads++;
    return Real(file);
}

extern "C" void sync() noexcept {
    static const auto Real = Next<void (*)()>("sync");
    Syncs++;
    Real();
}

extern "C" void SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static const auto Real =
        Next<void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32)>("SDL_UpdateRect");
    Updated.push_back({static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                       static_cast<Uint16>(h)});
    // The library may hand it on to SDL_UpdateRects: one call, one record.
    InUpdateRect = true;
    Real(screen, x, y, w, h);
    InUpdateRect = false;
}

extern "C" void SDL_UpdateRects(SDL_Surface* screen, int numrects, SDL_Rect* rects) {
    static const auto Real = Next<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
    if (!InUpdateRect)
        for (int I = 0; I < numrects; I++) Updated.push_back(rects[I]);
    Real(screen, numrects, rects);
}

namespace {
time_t FixedTime = 0;
}

// The seconds the games seed their random numbers with: fixed while a test
// asks for it, so that two runs of one script draw the same.
extern "C" time_t time(time_t* Out) noexcept {
    static const auto Real = Next<time_t (*)(time_t*)>("time");
    if (FixedTime == 0) return Real(Out);
    if (Out != nullptr) *Out = FixedTime;
    return FixedTime;
}

namespace harness {

void SetFixedTime(time_t Seconds) {
    FixedTime = Seconds;
}

const std::vector<AudioOpenRequest>& AudioOpenRequests() {
    return OpenRequests;
}
int MusicLoads() {
    return Loads;
}
int SyncCalls() {
    return Syncs;
}
const std::vector<SDL_Rect>& UpdatedRects() {
    return Updated;
}

void ClearCalls() {
    OpenRequests.clear();
    Loads = 0;
    Syncs = 0;
    Updated.clear();
}

}  // namespace harness
