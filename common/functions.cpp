// Text, blit and pixel helpers shared by both games.
#include "functions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "blend.h"
#include "drawcache.h"

namespace {
// Draws text and pictures onto SDL surfaces and does the rectangle and pixel work around that.
// WriteTextAt measures its string and passes it to WriteText, which splits it into lines, takes
// each rendered line from the text cache and blits it, joining the drawn areas with UniteRect. The
// line table is static and shared by all calls, so WriteText must not run on two threads at once.
constexpr int MaxLineLength = 255;
constexpr int MaxLines = 100;
}  // namespace

bool IntersectRect(const SDL_Rect& A, const SDL_Rect& B, SDL_Rect& Out) {
    // Spans from x 0 to 10 and from 6 to 16 give L 6 and R 10, a width of 4. Out is written only
    // after both inputs are read, so it may be A or B itself.
    const int L = std::max<int>(A.x, B.x), T = std::max<int>(A.y, B.y);
    const int R = std::min<int>(A.x + A.w, B.x + B.w), Bo = std::min<int>(A.y + A.h, B.y + B.h);
    if (R <= L || Bo <= T) return false;
    Out = {static_cast<Sint16>(L), static_cast<Sint16>(T), static_cast<Uint16>(R - L),
           static_cast<Uint16>(Bo - T)};
    return true;
}

void UniteRect(SDL_Rect& Into, const SDL_Rect& Area) {
    // An empty Area must not count, or its position alone would stretch Into.
    if (Area.w == 0 || Area.h == 0) return;
    if (Into.w == 0 || Into.h == 0) {
        Into = Area;
        return;
    }
    // The result is the bounding box, gaps included: x 2 with width 4 joined with x 10 and width 5
    // gives x 2 and width 13.
    const int L = std::min(Into.x, Area.x), T = std::min(Into.y, Area.y);
    const int R = std::max(Into.x + Into.w, Area.x + Area.w);
    const int B = std::max(Into.y + Into.h, Area.y + Area.h);
    Into = {static_cast<Sint16>(L), static_cast<Sint16>(T), static_cast<Uint16>(R - L),
            static_cast<Uint16>(B - T)};
}

void WriteText(SDL_Surface* Surface, TTF_Font* FontIn, const char* Text, int NrOfChars, int X,
               int Y, int YSpacing, SDL_Color ColorIn, SDL_Rect* Drawn) {
    if (NrOfChars <= 0 || Text == nullptr || FontIn == nullptr || Surface == nullptr) return;

    // Lines live in a fixed table so no allocation happens per frame.
    static char Lines[MaxLines][MaxLineLength + 1];
    int LineCount = 0;
    int Length = 0;
    for (int i = 0; i < NrOfChars && LineCount < MaxLines; i++) {
        const char c = Text[i];
        // 300 characters without a newline become a line of 255 and one of 44, the 256th being
        // lost.
        if (c == '\n' || Length == MaxLineLength) {
            // A full line swallows the character that would overflow it.
            Lines[LineCount][Length] = '\0';
            LineCount++;
            Length = 0;
            continue;
        }
        Lines[LineCount][Length++] = c;
    }
    // Ends the last line, which has no newline to close it. When the table is full, every line is
    // closed already and this index would lie past its end.
    if (LineCount < MaxLines) {
        Lines[LineCount][Length] = '\0';
        LineCount++;
    }

    const int Pitch = TTF_FontLineSkip(FontIn) + YSpacing;
    for (int i = 0; i < LineCount; i++) {
        // A blank line draws nothing but still counts in i, so the lines below it keep their
        // distance.
        if (Lines[i][0] == '\0') continue;
        // The cache owns this surface: it is not freed here, and it is used before the next
        // request, which may drop it.
        SDL_Surface* Rendered = CachedTextLine(FontIn, Lines[i], ColorIn);
        if (Rendered == nullptr) continue;
        SDL_Rect Dest;
        Dest.x = static_cast<Sint16>(X);
        Dest.y = static_cast<Sint16>(Y + i * Pitch);
        Dest.w = 0;
        Dest.h = 0;
        // The blit leaves Dest the part it drew.
        if (BlitSurface(Rendered, nullptr, Surface, &Dest) == 0 && Drawn != nullptr)
            UniteRect(*Drawn, Dest);
    }
}

void WriteTextAt(SDL_Surface* Surface, TTF_Font* Font, const char* Text, int X, int Y,
                 SDL_Color Color, int YSpacing, SDL_Rect* Drawn) {
    if (Text == nullptr) return;
    WriteText(Surface, Font, Text, static_cast<int>(std::strlen(Text)), X, Y, YSpacing, Color,
              Drawn);
}

void BlitAt(SDL_Surface* Picture, SDL_Surface* Onto, int X, int Y) {
    SDL_Rect Place;
    Place.x = static_cast<Sint16>(X);
    Place.y = static_cast<Sint16>(Y);
    Place.w = 0;
    Place.h = 0;
    BlitSurface(Picture, nullptr, Onto, &Place);
}

void SDL_PutPixel(SDL_Surface* screen, int x, int y, Uint32 color) {
    const int Bpp = screen->format->BytesPerPixel;
    // Rows are pitch bytes apart, which can be more than the width times Bpp because of padding.
    Uint8* p = static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * Bpp;
    switch (Bpp) {
        case 1:
            *p = static_cast<Uint8>(color);
            break;
        case 2: {
            const Uint16 v = static_cast<Uint16>(color);
            // Copying the bytes asks no alignment of p, as a write through a Uint16 pointer would.
            std::memcpy(p, &v, 2);
            break;
        }
        case 3:
            // The lowest byte goes first on any machine, in the same order SDL_GetPixel puts the
            // three together again.
            p[0] = static_cast<Uint8>(color & 0xff);
            p[1] = static_cast<Uint8>((color >> 8) & 0xff);
            p[2] = static_cast<Uint8>((color >> 16) & 0xff);
            break;
        case 4:
            std::memcpy(p, &color, 4);
            break;
        default:
            break;
    }
}

Uint32 SDL_GetPixel(SDL_Surface* surface, int x, int y) {
    const int Bpp = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * Bpp;
    switch (Bpp) {
        case 1:
            return *p;
        case 2: {
            Uint16 v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 3:
            return static_cast<Uint32>(p[0]) | (static_cast<Uint32>(p[1]) << 8) |
                   (static_cast<Uint32>(p[2]) << 16);
        case 4: {
            Uint32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0;
    }
}

char chr(int ascii) {
    // Only the low eight bits count: 256 gives 0 and -1 gives the character 255.
    return static_cast<char>(static_cast<unsigned char>(ascii & 0xff));
}

int ord(char chr) {
    // Going through unsigned char keeps the answer within 0 to 255 even where char is signed, so
    // ord(chr(200)) is 200 and not -56.
    return static_cast<unsigned char>(chr);
}

SDL_RWops* OpenRegularFileStream(const char* Path) {
    FILE* File = OpenRegularFile(Path);
    if (File == nullptr) return nullptr;
    // The 1 hands File over to the stream, which closes it at its own close. If no stream is made,
    // the file is still ours to close.
    SDL_RWops* Stream = SDL_RWFromFP(File, 1);
    if (Stream == nullptr) std::fclose(File);
    return Stream;
}
