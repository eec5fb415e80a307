// The floor the games are measured against: the least a frame of theirs can
// cost on the same display. It opens the display as the game does, blits one
// picture (640x480 unless --size says otherwise) into the middle of the
// screen and flips, at 60 frames a second (or --fps).
// Usage: bench_floor [--size WxH] [--fps N] [--windowed] [window options]
#include <SDL.h>
#include <SDL_framerate.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_frames.h"

int main(int argc, char** argv) {
    int Width = 640, Height = 480, Fps = 60;
    Uint32 Flags = SDL_FULLSCREEN | SDL_HWSURFACE;
    // Our own options first, the window's after them.
    std::vector<char*> Rest = {argv[0]};
    for (int I = 1; I < argc; I++) {
        if (std::strcmp(argv[I], "--size") == 0 && I + 1 < argc) {
            std::sscanf(argv[++I], "%dx%d", &Width, &Height);
        } else if (std::strcmp(argv[I], "--fps") == 0 && I + 1 < argc) {
            Fps = std::atoi(argv[++I]);
        } else if (std::strcmp(argv[I], "--windowed") == 0) {
            Flags = SDL_SWSURFACE;
        } else {
            Rest.push_back(argv[I]);
        }
    }
    SBenchWindow Window;
    if (!ParseBenchWindow(static_cast<int>(Rest.size()), Rest.data(), 1, Window)) return 2;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* Screen = SDL_SetVideoMode(800, 480, 16, Flags);
    if (Screen == nullptr) {
        std::printf("SDL_SetVideoMode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // A picture with something in every pixel, in the display's format.
    SDL_Surface* Raw =
        SDL_CreateRGBSurface(SDL_SWSURFACE, Width, Height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* Picture = Raw != nullptr ? SDL_DisplayFormat(Raw) : nullptr;
    if (Picture == nullptr) {
        std::printf("no picture: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_LockSurface(Raw);
    for (int Y = 0; Y < Height; Y++) {
        Uint32* Row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(Raw->pixels) + Y * Raw->pitch);
        for (int X = 0; X < Width; X++)
            Row[X] = SDL_MapRGB(Raw->format, X * 255 / Width, Y * 255 / Height, (X ^ Y) & 0xFF);
    }
    SDL_UnlockSurface(Raw);
    SDL_BlitSurface(Raw, nullptr, Picture, nullptr);
    SDL_FreeSurface(Raw);

    FPSmanager Manager;
    SDL_initFramerate(&Manager);
    SDL_setFramerate(&Manager, Fps);
    CBenchCounter Counter(Window);
    SDL_Rect Place = {static_cast<Sint16>((800 - Width) / 2),
                      static_cast<Sint16>((480 - Height) / 2), 0, 0};
    bool Running = true;
    while (Running) {
        SDL_Event Event;
        while (SDL_PollEvent(&Event))
            if (Event.type == SDL_QUIT) Running = false;
        SDL_Rect At = Place;
        SDL_BlitSurface(Picture, nullptr, Screen, &At);
        SDL_Flip(Screen);
        SDL_framerateDelay(&Manager);
        if (Counter.FrameEnded()) Running = false;
    }
    SDL_FreeSurface(Picture);
    SDL_Quit();
    return 0;
}
