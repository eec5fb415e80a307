// A tiny SDL program for the end-to-end scripts' own test: it opens an
// 800x480x16 window, fills it with one colour (given as R G B arguments),
// prints "ready" and exits 0 on the window's quit event.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int R = argc > 3 ? std::atoi(argv[1]) : 255;
    const int G = argc > 3 ? std::atoi(argv[2]) : 255;
    const int B = argc > 3 ? std::atoi(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::printf("SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* Screen = SDL_SetVideoMode(800, 480, 16, SDL_HWSURFACE);
    if (Screen == nullptr) {
        std::printf("no video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_WM_SetCaption("colorwin", "colorwin");
    SDL_FillRect(Screen, nullptr, SDL_MapRGB(Screen->format, R, G, B));
    SDL_Flip(Screen);
    std::printf("ready\n");
    std::fflush(stdout);
    int Clicks = 0;
    bool Quit = false;
    while (!Quit) {
        SDL_Event E;
        while (SDL_PollEvent(&E)) {
            if (E.type == SDL_QUIT) Quit = true;
            if (E.type == SDL_MOUSEBUTTONUP) {
                std::printf("click %d %d\n", E.button.x, E.button.y);
                Clicks++;
            }
            if (E.type == SDL_KEYUP) std::printf("key %s\n", SDL_GetKeyName(E.key.keysym.sym));
            std::fflush(stdout);
        }
        SDL_Delay(10);
    }
    std::printf("bye after %d clicks\n", Clicks);
    SDL_Quit();
    return 0;
}
