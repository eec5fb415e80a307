// The bare start-up a game's is measured against: the display opened as the
// games open it, the same fonts and pictures loaded (each picture in the
// display's format, keyed ones with their run-length key), the first picture
// blitted and flipped once, and the end.
// Usage: bench_startup [--double] [FONT.ttf:POINTS | PICTURE.png | PICTURE.png:key]...
// --double doubles every picture as it is loaded (zoomSurface), as Quadrel does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_rotozoom.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* Screen = SDL_SetVideoMode(800, 480, 16, SDL_SWSURFACE);
    if (Screen == nullptr || TTF_Init() != 0) {
        std::printf("no display or font engine: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::vector<TTF_Font*> Fonts;
    std::vector<SDL_Surface*> Pictures;
    int Failed = 0;
    bool Double = false;
    for (int I = 1; I < argc; I++) {
        std::string Item = argv[I];
        if (Item == "--double") {
            Double = true;
            continue;
        }
        const std::size_t Colon = Item.rfind(':');
        const std::string File = Colon == std::string::npos ? Item : Item.substr(0, Colon);
        const std::string Extra = Colon == std::string::npos ? "" : Item.substr(Colon + 1);
        if (File.size() > 4 && File.compare(File.size() - 4, 4, ".ttf") == 0) {
            TTF_Font* Font =
                TTF_OpenFont(File.c_str(), Extra.empty() ? 20 : std::atoi(Extra.c_str()));
            if (Font != nullptr)
                Fonts.push_back(Font);
            else
                Failed++;
            continue;
        }
        SDL_Surface* Loaded = IMG_Load(File.c_str());
        if (Loaded != nullptr && Double) {
            SDL_Surface* Doubled = zoomSurface(Loaded, 2, 2, 0);
            SDL_FreeSurface(Loaded);
            Loaded = Doubled;
        }
        SDL_Surface* Converted = nullptr;
        if (Loaded != nullptr) {
            Converted = Loaded->format->Amask != 0 ? SDL_DisplayFormatAlpha(Loaded)
                                                   : SDL_DisplayFormat(Loaded);
            SDL_FreeSurface(Loaded);
        }
        if (Converted == nullptr) {
            Failed++;
            continue;
        }
        if (Extra == "key")
            SDL_SetColorKey(Converted, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                            SDL_MapRGB(Converted->format, 255, 0, 255));
        Pictures.push_back(Converted);
    }
    if (!Pictures.empty()) SDL_BlitSurface(Pictures[0], nullptr, Screen, nullptr);
    SDL_Flip(Screen);
    std::printf("fonts %zu pictures %zu failed %d\n", Fonts.size(), Pictures.size(), Failed);
    for (SDL_Surface* P : Pictures) SDL_FreeSurface(P);
    for (TTF_Font* F : Fonts) TTF_CloseFont(F);
    TTF_Quit();
    SDL_Quit();
    return Failed == 0 ? 0 : 1;
}
