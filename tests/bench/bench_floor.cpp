// The floor the games are measured against: the least a frame of theirs can
// cost on the same display. It opens the display as the game does, blits one
// picture (640x480 unless --size says otherwise) into the middle of the
// screen, then the screen's sprites and lines of text, each once, and flips,
// at 60 frames a second (or --fps). Every picture is made before the first
// frame, in the display's format, as the games hold theirs.
// Usage: bench_floor [--size WxH] [--double] [--sprites N WxH key|alpha]...
//                    [--cut FILE X Y W H N key|alpha|plain]...
//                    [--text FONT POINTS TEXT]... [--fps N] [--windowed]
//                    [window options]
//   --sprites  N pictures of WxH: "key" ones keyed on magenta (a quarter of
//              their pixels, run-length encoded as the games load theirs),
//              "alpha" ones with an alpha channel
//   --cut      N copies of the rectangle X Y W H of a picture file (after
//              --double has doubled it, as Quadrel loads its pictures), keyed
//              on magenta, with its alpha, or plain
//   --text     one line rendered blended in white, kept, blitted each frame
#include <SDL.h>
#include <SDL_framerate.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_frames.h"

namespace {

struct SSpriteSet {
    int Count, Width, Height;
    bool Alpha;
};

struct SCut {
    const char* File;
    int X, Y, W, H, Count;
    const char* Kind;
};

// The rectangle of a picture file in the display's format, doubled first
// when Double is set; null when the file does not load.
SDL_Surface* MakeCut(const SCut& Cut, bool Double) {
    SDL_Surface* Loaded = IMG_Load(Cut.File);
    if (Loaded == nullptr) return nullptr;
    const bool Alpha = std::strcmp(Cut.Kind, "alpha") == 0;
    SDL_Surface* Raw = SDL_CreateRGBSurface(SDL_SWSURFACE, Cut.W, Cut.H, 32, 0xFF0000, 0xFF00, 0xFF,
                                            Alpha ? 0xFF000000 : 0);
    SDL_Surface* Whole = SDL_ConvertSurface(Loaded, Raw->format, SDL_SWSURFACE);
    SDL_FreeSurface(Loaded);
    if (Whole == nullptr) {
        SDL_FreeSurface(Raw);
        return nullptr;
    }
    const int Scale = Double ? 2 : 1;
    SDL_LockSurface(Whole);
    SDL_LockSurface(Raw);
    for (int Y = 0; Y < Cut.H; Y++)
        for (int X = 0; X < Cut.W; X++) {
            const int FromX = (Cut.X + X) / Scale, FromY = (Cut.Y + Y) / Scale;
            Uint32 Pixel = 0;
            if (FromX < Whole->w && FromY < Whole->h)
                Pixel = reinterpret_cast<Uint32*>(static_cast<Uint8*>(Whole->pixels) +
                                                  FromY * Whole->pitch)[FromX];
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(Raw->pixels) + Y * Raw->pitch)[X] = Pixel;
        }
    SDL_UnlockSurface(Raw);
    SDL_UnlockSurface(Whole);
    SDL_FreeSurface(Whole);
    SDL_Surface* Sprite = Alpha ? SDL_DisplayFormatAlpha(Raw) : SDL_DisplayFormat(Raw);
    SDL_FreeSurface(Raw);
    if (Sprite != nullptr && std::strcmp(Cut.Kind, "key") == 0)
        SDL_SetColorKey(Sprite, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(Sprite->format, 255, 0, 255));
    return Sprite;
}

struct SText {
    const char* Font;
    int Points;
    const char* Text;
};

// A picture of W x H in the display's format: keyed on magenta with a quarter
// of it see-through, or with a per-pixel alpha that runs across it.
SDL_Surface* MakeSprite(int W, int H, bool Alpha) {
    SDL_Surface* Raw = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xFF0000, 0xFF00, 0xFF,
                                            Alpha ? 0xFF000000 : 0);
    if (Raw == nullptr) return nullptr;
    SDL_LockSurface(Raw);
    for (int Y = 0; Y < H; Y++) {
        Uint32* Row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(Raw->pixels) + Y * Raw->pitch);
        for (int X = 0; X < W; X++) {
            const bool Hole = X < W / 4;
            Row[X] = Alpha  ? SDL_MapRGBA(Raw->format, 40, 200, X * 255 / W, Y * 255 / H)
                     : Hole ? SDL_MapRGB(Raw->format, 255, 0, 255)
                            : SDL_MapRGB(Raw->format, X * 255 / W, 90, Y * 255 / H);
        }
    }
    SDL_UnlockSurface(Raw);
    SDL_Surface* Sprite = Alpha ? SDL_DisplayFormatAlpha(Raw) : SDL_DisplayFormat(Raw);
    SDL_FreeSurface(Raw);
    if (Sprite != nullptr && !Alpha)
        SDL_SetColorKey(Sprite, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(Sprite->format, 255, 0, 255));
    return Sprite;
}

SDL_Surface* MakeText(const SText& Line) {
    TTF_Font* Font = TTF_OpenFont(Line.Font, Line.Points);
    if (Font == nullptr) return nullptr;
    const SDL_Color White = {255, 255, 255, 0};
    SDL_Surface* Rendered = TTF_RenderText_Blended(Font, Line.Text, White);
    TTF_CloseFont(Font);
    if (Rendered == nullptr) return nullptr;
    SDL_Surface* Kept = SDL_DisplayFormatAlpha(Rendered);
    SDL_FreeSurface(Rendered);
    return Kept;
}

}  // namespace

int main(int argc, char** argv) {
    int Width = 640, Height = 480, Fps = 60;
    std::vector<SSpriteSet> SpriteSets;
    std::vector<SText> Texts;
    std::vector<SCut> Cuts;
    bool Double = false;
    Uint32 Flags = SDL_FULLSCREEN | SDL_HWSURFACE;
    // Our own options first, the window's after them.
    std::vector<char*> Rest = {argv[0]};
    for (int I = 1; I < argc; I++) {
        if (std::strcmp(argv[I], "--size") == 0 && I + 1 < argc) {
            std::sscanf(argv[++I], "%dx%d", &Width, &Height);
        } else if (std::strcmp(argv[I], "--fps") == 0 && I + 1 < argc) {
            Fps = std::atoi(argv[++I]);
        } else if (std::strcmp(argv[I], "--sprites") == 0 && I + 3 < argc) {
            SSpriteSet Set = {std::atoi(argv[I + 1]), 0, 0, std::strcmp(argv[I + 3], "alpha") == 0};
            std::sscanf(argv[I + 2], "%dx%d", &Set.Width, &Set.Height);
            SpriteSets.push_back(Set);
            I += 3;
        } else if (std::strcmp(argv[I], "--cut") == 0 && I + 7 < argc) {
            Cuts.push_back({argv[I + 1], std::atoi(argv[I + 2]), std::atoi(argv[I + 3]),
                            std::atoi(argv[I + 4]), std::atoi(argv[I + 5]), std::atoi(argv[I + 6]),
                            argv[I + 7]});
            I += 7;
        } else if (std::strcmp(argv[I], "--double") == 0) {
            Double = true;
        } else if (std::strcmp(argv[I], "--text") == 0 && I + 3 < argc) {
            Texts.push_back({argv[I + 1], std::atoi(argv[I + 2]), argv[I + 3]});
            I += 3;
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

    // The sprites, spread over the screen row by row.
    struct SPlaced {
        SDL_Surface* Picture;
        SDL_Rect At;
    };
    std::vector<SPlaced> Sprites;
    int NextX = 0, NextY = 0, RowHeight = 0;
    auto Place = [&](SDL_Surface* Picture) {
        if (NextX + Picture->w > 800) {
            NextX = 0;
            NextY += RowHeight;
            RowHeight = 0;
        }
        if (NextY + Picture->h > 480) NextY = 0;
        Sprites.push_back(
            {Picture, {static_cast<Sint16>(NextX), static_cast<Sint16>(NextY), 0, 0}});
        NextX += Picture->w;
        if (Picture->h > RowHeight) RowHeight = Picture->h;
    };
    for (const SSpriteSet& Set : SpriteSets)
        for (int N = 0; N < Set.Count; N++)
            if (SDL_Surface* Sprite = MakeSprite(Set.Width, Set.Height, Set.Alpha)) Place(Sprite);
    for (const SCut& Cut : Cuts) {
        for (int N = 0; N < Cut.Count; N++) {
            SDL_Surface* Sprite = MakeCut(Cut, Double);
            if (Sprite == nullptr) {
                std::printf("no picture from %s\n", Cut.File);
                SDL_Quit();
                return 1;
            }
            Place(Sprite);
        }
    }
    if (!Texts.empty() && TTF_Init() == 0) {
        for (const SText& Line : Texts)
            if (SDL_Surface* Rendered = MakeText(Line)) Place(Rendered);
        TTF_Quit();
    }

    FPSmanager Manager;
    SDL_initFramerate(&Manager);
    SDL_setFramerate(&Manager, Fps);
    CBenchCounter Counter(Window);
    SDL_Rect Middle = {static_cast<Sint16>((800 - Width) / 2),
                       static_cast<Sint16>((480 - Height) / 2), 0, 0};
    bool Running = true;
    while (Running) {
        SDL_Event Event;
        while (SDL_PollEvent(&Event))
            if (Event.type == SDL_QUIT) Running = false;
        SDL_Rect At = Middle;
        SDL_BlitSurface(Picture, nullptr, Screen, &At);
        for (const SPlaced& Sprite : Sprites) {
            SDL_Rect To = Sprite.At;
            SDL_BlitSurface(Sprite.Picture, nullptr, Screen, &To);
        }
        SDL_Flip(Screen);
        SDL_framerateDelay(&Manager);
        if (Counter.FrameEnded()) Running = false;
    }
    SDL_FreeSurface(Picture);
    for (const SPlaced& Sprite : Sprites) SDL_FreeSurface(Sprite.Picture);
    SDL_Quit();
    return 0;
}
