// The present layer: the picture the screens draw, a copy of what the
// display shows (compared row by row, then in tiles), the scaled copy to the
// display, and the mapping of mouse positions back.
#include "present.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "changenotice.h"
#include "functions.h"
#include "startup.h"

namespace {

constexpr int TileWidth = 32;  // a changed tile is sent whole
constexpr int TileHeight = 16;

// The change notice put over the picture for a present and taken off again,
// so the screens find their own picture as they left it. Where the picture is
// the display itself it stays there until the next present (taken off then
// unless the screen has drawn over it), or the display would lose it.
struct SNoticeOver {
    SDL_Surface* Under = nullptr;  // the screen's pixels under the notice
    SDL_Surface* Put = nullptr;    // the notice as it landed on the picture
    SDL_Rect At = {0, 0, 0, 0};
};

struct SPresent {
    SDL_Surface* Display = nullptr;  // the video surface
    SDL_Surface* Picture = nullptr;  // what the screens draw (the display itself when Direct)
    SDL_Surface* Shown = nullptr;    // what the display shows, at the picture's size
    bool Direct = false;
    int Scale = 1;
    SDL_Rect Part = {0, 0, 0, 0};  // the part of the picture on the display
    int OffsetX = 0, OffsetY = 0;  // where it lands there
    bool WholeNext = false;        // send the whole part at the next present
    bool Everything = false;
    bool Keyed = false, Skipped = false, KeyValid = false;
    std::string Key;
    std::vector<SDL_Rect> Told;  // ChangedOnly's parts since the last present
    unsigned NoticeShown = 0;    // the change notice's state the display shows
    SNoticeOver Over;
    SPresentStats Stats = {0, 0, 0};
};

SPresent P;

SDL_Surface* SameFormatSurface(const SDL_Surface* Like, int W, int H) {
    const SDL_PixelFormat* F = Like->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, F->BitsPerPixel, F->Rmask, F->Gmask, F->Bmask,
                                0);
}

Uint8* PixelAt(SDL_Surface* S, int X, int Y) {
    return static_cast<Uint8*>(S->pixels) + Y * S->pitch + X * S->format->BytesPerPixel;
}

// Each pixel of Src's rectangle R as a Scale x Scale square at (DX, DY) of
// Dst; both of one format.
void CopyScaled(SDL_Surface* Src, const SDL_Rect& R, SDL_Surface* Dst, int DX, int DY, int Scale) {
    const int Bpp = Src->format->BytesPerPixel;
    for (int Y = 0; Y < R.h; Y++) {
        const Uint8* From = PixelAt(Src, R.x, R.y + Y);
        Uint8* First = PixelAt(Dst, DX, DY + Y * Scale);
        if (Bpp == 2 && Scale == 2) {
            // Eight pixels read at once, each put twice side by side: sixteen
            // written in two stores. The rest two pixels a store, both halves
            // of a word the pixel.
            typedef Uint16 Eight __attribute__((vector_size(16)));
            int X = 0;
            for (; X + 8 <= R.w; X += 8) {
                Eight Read;
                std::memcpy(&Read, From + 2 * X, sizeof Read);
                const Eight Low = __builtin_shufflevector(Read, Read, 0, 0, 1, 1, 2, 2, 3, 3);
                const Eight High = __builtin_shufflevector(Read, Read, 4, 4, 5, 5, 6, 6, 7, 7);
                std::memcpy(First + 4 * X, &Low, sizeof Low);
                std::memcpy(First + 4 * X + 16, &High, sizeof High);
            }
            const Uint16* S = reinterpret_cast<const Uint16*>(From);
            for (; X < R.w; X++) {
                const Uint32 Two = S[X] * 0x10001u;
                std::memcpy(First + 4 * X, &Two, sizeof Two);
            }
        } else if (Bpp == 2) {
            const Uint16* S = reinterpret_cast<const Uint16*>(From);
            Uint16* D = reinterpret_cast<Uint16*>(First);
            for (int X = 0; X < R.w; X++)
                for (int K = 0; K < Scale; K++) *D++ = S[X];
        } else {
            Uint8* D = First;
            for (int X = 0; X < R.w; X++)
                for (int K = 0; K < Scale; K++, D += Bpp) std::memcpy(D, From + X * Bpp, Bpp);
        }
        const std::size_t Bytes = static_cast<std::size_t>(R.w) * Scale * Bpp;
        for (int K = 1; K < Scale; K++)
            std::memcpy(PixelAt(Dst, DX, DY + Y * Scale + K), First, Bytes);
    }
}

// The runs [first, second) of tiles not marked in Changed.
void UnknownRuns(const std::vector<char>& Changed, std::vector<std::pair<int, int>>& Runs) {
    Runs.clear();
    const int Tiles = static_cast<int>(Changed.size());
    for (int T = 0; T < Tiles;) {
        if (Changed[T]) {
            T++;
            continue;
        }
        int End = T;
        while (End < Tiles && !Changed[End]) End++;
        Runs.push_back({T, End});
        T = End;
    }
}

// The rectangles of Region where the picture differs from Shown, Shown
// brought up to date there. Rows are compared whole first: most rows of a
// frame are as they were.
void CollectChanges(const SDL_Rect& Region, std::vector<SDL_Rect>& Out) {
    const int Bpp = P.Picture->format->BytesPerPixel;
    const int Left = Region.x, Right = Region.x + Region.w;
    const int FirstTile = Left / TileWidth, Tiles = (Right - 1) / TileWidth - FirstTile + 1;
    std::vector<char> Changed(static_cast<std::size_t>(Tiles));
    std::vector<std::size_t> Open, Next;       // rectangles that may grow down into the band
    std::vector<std::pair<int, int>> Unknown;  // the runs of tiles not known to change
    for (int Top = Region.y; Top < Region.y + Region.h;) {
        const int BandEnd = std::min<int>(Region.y + Region.h, (Top / TileHeight + 1) * TileHeight);
        std::fill(Changed.begin(), Changed.end(), 0);
        bool Any = false;
        for (int Y = Top; Y < BandEnd; Y++) {
            const Uint8* A = PixelAt(P.Picture, Left, Y);
            const Uint8* B = PixelAt(P.Shown, Left, Y);
            if (!Any && std::memcmp(A, B, static_cast<std::size_t>(Region.w) * Bpp) == 0) continue;
            // Each run of tiles not yet known to change is compared at once,
            // and tile by tile only when it differs.
            auto Differs = [&](int From, int To) {
                const int X0 = std::max(Left, (FirstTile + From) * TileWidth);
                const int X1 = std::min(Right, (FirstTile + To) * TileWidth);
                return std::memcmp(A + (X0 - Left) * Bpp, B + (X0 - Left) * Bpp,
                                   static_cast<std::size_t>(X1 - X0) * Bpp) != 0;
            };
            // The band's first changed row is known to differ as a whole.
            const bool RowDiffers = !Any;
            if (!Any) {
                Any = true;
                Unknown.assign(1, {0, Tiles});
            }
            bool Found = false;
            for (const std::pair<int, int>& Run : Unknown) {
                if (!RowDiffers && !Differs(Run.first, Run.second)) continue;
                for (int U = Run.first; U < Run.second; U++)
                    Changed[U] = Run.second - Run.first == 1 || Differs(U, U + 1);
                Found = true;
            }
            if (Found) UnknownRuns(Changed, Unknown);
        }
        Next.clear();
        for (int T = 0; Any && T < Tiles;) {
            if (!Changed[T]) {
                T++;
                continue;
            }
            int End = T;
            while (End < Tiles && Changed[End]) End++;
            const int X0 = std::max(Left, (FirstTile + T) * TileWidth);
            const int X1 = std::min(Right, (FirstTile + End) * TileWidth);
            SDL_Rect R = {static_cast<Sint16>(X0), static_cast<Sint16>(Top),
                          static_cast<Uint16>(X1 - X0), static_cast<Uint16>(BandEnd - Top)};
            for (int Y = Top; Y < BandEnd; Y++)
                std::memcpy(PixelAt(P.Shown, X0, Y), PixelAt(P.Picture, X0, Y),
                            static_cast<std::size_t>(X1 - X0) * Bpp);
            // The same columns changed in the band above: one taller rectangle.
            std::size_t Into = Out.size();
            for (std::size_t I : Open)
                if (Out[I].x == R.x && Out[I].w == R.w && Out[I].y + Out[I].h == Top) Into = I;
            if (Into < Out.size())
                Out[Into].h = static_cast<Uint16>(Out[Into].h + R.h);
            else
                Out.push_back(R);
            Next.push_back(Into);
            T = End;
        }
        Open.swap(Next);
        Top = BandEnd;
    }
}

void Send(std::vector<SDL_Rect>& Rects) {
    P.Stats.Presents++;
    if (Rects.empty()) return;
    std::vector<SDL_Rect> OnDisplay;
    OnDisplay.reserve(Rects.size());
    const bool Lock = SDL_MUSTLOCK(P.Display);
    if (Lock && SDL_LockSurface(P.Display) != 0) return;
    for (const SDL_Rect& R : Rects) {
        P.Stats.Rects++;
        P.Stats.Pixels += static_cast<long>(R.w) * R.h;
        SDL_Rect In;
        if (!IntersectRect(R, P.Part, In)) continue;
        const int DX = P.OffsetX + (In.x - P.Part.x) * P.Scale;
        const int DY = P.OffsetY + (In.y - P.Part.y) * P.Scale;
        if (!P.Direct) CopyScaled(P.Picture, In, P.Display, DX, DY, P.Scale);
        OnDisplay.push_back({static_cast<Sint16>(DX), static_cast<Sint16>(DY),
                             static_cast<Uint16>(In.w * P.Scale),
                             static_cast<Uint16>(In.h * P.Scale)});
    }
    if (Lock) SDL_UnlockSurface(P.Display);
    if (OnDisplay.size() == 1)
        SDL_UpdateRect(P.Display, OnDisplay[0].x, OnDisplay[0].y, OnDisplay[0].w, OnDisplay[0].h);
    else if (!OnDisplay.empty())
        SDL_UpdateRects(P.Display, static_cast<int>(OnDisplay.size()), OnDisplay.data());
}

void CopyArea(SDL_Surface* From, const SDL_Rect& Area, SDL_Surface* To, const SDL_Rect& Place) {
    SDL_Rect F = Area, T = Place;
    SDL_BlitSurface(From, &F, To, &T);
}

bool SameArea(SDL_Surface* Picture, const SDL_Rect& At, SDL_Surface* Copy) {
    SDL_Rect In;
    const SDL_Rect Whole = {0, 0, static_cast<Uint16>(Picture->w), static_cast<Uint16>(Picture->h)};
    if (!IntersectRect(At, Whole, In)) return true;
    const bool Lock = SDL_MUSTLOCK(Picture);
    if (Lock && SDL_LockSurface(Picture) != 0) return false;
    bool Same = true;
    const std::size_t Bytes = static_cast<std::size_t>(In.w) * Picture->format->BytesPerPixel;
    for (int Y = In.y; Same && Y < In.y + In.h; Y++)
        Same = std::memcmp(PixelAt(Picture, In.x, Y), PixelAt(Copy, In.x - At.x, Y - At.y),
                           Bytes) == 0;
    if (Lock) SDL_UnlockSurface(Picture);
    return Same;
}

void FreeNoticeOver(SNoticeOver& O) {
    if (O.Under != nullptr) SDL_FreeSurface(O.Under);
    if (O.Put != nullptr) SDL_FreeSurface(O.Put);
    O.Under = O.Put = nullptr;
}

// Takes the notice off the picture: the screen's pixels go back where the
// notice is still as it was put.
void TakeNotice(SNoticeOver& O) {
    if (O.Under != nullptr && O.Put != nullptr && SameArea(P.Picture, O.At, O.Put))
        CopyArea(O.Under, {0, 0, O.At.w, O.At.h}, P.Picture, O.At);
    FreeNoticeOver(O);
}

void PutNotice(SNoticeOver& O) {
    SDL_Surface* Notice = ChangeNoticePicture();
    if (Notice == nullptr) return;
    O.At = {static_cast<Sint16>(P.Part.x + (P.Part.w - Notice->w) / 2),
            static_cast<Sint16>(P.Part.y + 8), static_cast<Uint16>(Notice->w),
            static_cast<Uint16>(Notice->h)};
    O.Under = SameFormatSurface(P.Picture, Notice->w, Notice->h);
    O.Put = SameFormatSurface(P.Picture, Notice->w, Notice->h);
    if (O.Under == nullptr || O.Put == nullptr) {
        FreeNoticeOver(O);
        return;
    }
    const SDL_Rect Origin = {0, 0, O.At.w, O.At.h};
    CopyArea(P.Picture, O.At, O.Under, Origin);
    CopyArea(Notice, Origin, P.Picture, O.At);
    CopyArea(P.Picture, O.At, O.Put, Origin);
}

void Present(const SDL_Rect& Asked, bool WholeRegion) {
    if (P.Picture == nullptr) return;
    const bool Skipped = P.Skipped, Keyed = P.Keyed;
    P.Skipped = false;
    P.Keyed = false;
    std::vector<SDL_Rect> Told;
    Told.swap(P.Told);
    // A screen that drew nothing left its last frame in the picture: it is
    // compared again only when the change notice came, changed or went.
    const unsigned Notice = ChangeNoticeState();
    if (Skipped && !P.WholeNext && Notice == P.NoticeShown) {
        P.Stats.Presents++;
        return;
    }
    // Where the notice came, changed or went, the told parts do not say all.
    if (Notice != P.NoticeShown) Told.clear();
    P.NoticeShown = Notice;
    if (!Keyed) P.KeyValid = false;
    const SDL_Rect Whole = {0, 0, static_cast<Uint16>(P.Picture->w),
                            static_cast<Uint16>(P.Picture->h)};
    SDL_Rect Region;
    if (!IntersectRect(Asked, Whole, Region)) return;
    std::vector<SDL_Rect> Rects;
    TakeNotice(P.Over);
    PutNotice(P.Over);
    const bool Lock = SDL_MUSTLOCK(P.Picture);
    if (Lock && SDL_LockSurface(P.Picture) != 0) {
        TakeNotice(P.Over);
        return;
    }
    if (P.Everything || P.WholeNext || WholeRegion) {
        if (P.WholeNext) Region = Whole;
        const std::size_t Bytes =
            static_cast<std::size_t>(Region.w) * P.Picture->format->BytesPerPixel;
        for (int Y = Region.y; Y < Region.y + Region.h; Y++)
            std::memcpy(PixelAt(P.Shown, Region.x, Y), PixelAt(P.Picture, Region.x, Y), Bytes);
        Rects.push_back(Region);
        P.WholeNext = false;
    } else if (!Told.empty()) {
        SDL_Rect In;
        for (const SDL_Rect& Part : Told)
            if (IntersectRect(Part, Region, In)) CollectChanges(In, Rects);
    } else {
        CollectChanges(Region, Rects);
    }
    if (Lock) SDL_UnlockSurface(P.Picture);
    Send(Rects);
    if (!P.Direct) TakeNotice(P.Over);
}

void PlacePart(const SPresentMode& Mode, int DesktopW, int DesktopH, bool FullDesktop) {
    P.Part = {0, 0, static_cast<Uint16>(Mode.Width), static_cast<Uint16>(Mode.Height)};
    if (!Mode.FullScreen && !Mode.Fixed && Mode.WindowWidth > 0 && Mode.WindowHeight > 0) {
        P.Part.w = static_cast<Uint16>(Mode.WindowWidth);
        P.Part.h = static_cast<Uint16>(Mode.WindowHeight);
    }
    P.OffsetX = FullDesktop ? (DesktopW - P.Part.w * P.Scale) / 2 : 0;
    P.OffsetY = FullDesktop ? (DesktopH - P.Part.h * P.Scale) / 2 : 0;
}

}  // namespace

int ScaleSetting = 1;

std::string ScaleLine() {
    return ScaleSetting == 1 ? std::string() : "Scale=" + std::to_string(ScaleSetting) + "\n";
}

int FitScale(int Width, int Height, int DesktopWidth, int DesktopHeight) {
    int Scale = 1;
    while (Scale < MaxScale && Width * (Scale + 1) <= DesktopWidth &&
           Height * (Scale + 1) <= DesktopHeight)
        Scale++;
    return Scale;
}

SDL_Surface* OpenPresentedScreen(const SPresentMode& Mode) {
    ClosePresentedScreen();
    const SDL_VideoInfo* Info = SDL_GetVideoInfo();
    const int DeskW = Info != nullptr ? Info->current_w : 0;
    const int DeskH = Info != nullptr ? Info->current_h : 0;
    const int PartW = Mode.WindowWidth > 0 && !Mode.FullScreen ? Mode.WindowWidth : Mode.Width;
    const int PartH = Mode.WindowHeight > 0 && !Mode.FullScreen ? Mode.WindowHeight : Mode.Height;
    const int Fit = FitScale(PartW, PartH, DeskW, DeskH);
    bool FullDesktop = false;
    if (Mode.Fixed) {
        P.Scale = 1;
    } else if (Mode.FullScreen) {
        P.Scale = Fit;
        FullDesktop = Fit > 1;
    } else {
        P.Scale = Mode.Scale <= 0 ? Fit : std::min(Mode.Scale, MaxScale);
    }
    PlacePart(Mode, DeskW, DeskH, FullDesktop);
    const int W = FullDesktop ? DeskW : P.Part.w * P.Scale;
    const int H = FullDesktop ? DeskH : P.Part.h * P.Scale;
    const Uint32 Flags = SDL_HWSURFACE | (Mode.FullScreen || Mode.Fixed ? SDL_FULLSCREEN : 0);
    P.Display = OpenScreen(W, H, Flags, Mode.Caption, Mode.NameWindow);
    if (P.Display == nullptr) return nullptr;
    SDL_FillRect(P.Display, nullptr, SDL_MapRGB(P.Display->format, 0, 0, 0));
    P.Direct = P.Scale == 1 && !FullDesktop && P.Part.w == Mode.Width && P.Part.h == Mode.Height;
    P.Picture = P.Direct ? P.Display : SameFormatSurface(P.Display, Mode.Width, Mode.Height);
    P.Shown =
        P.Picture != nullptr ? SameFormatSurface(P.Display, Mode.Width, Mode.Height) : nullptr;
    if (P.Shown == nullptr) {
        ClosePresentedScreen();
        return nullptr;
    }
    // What a new display shows: black.
    SDL_FillRect(P.Shown, nullptr, SDL_MapRGB(P.Shown->format, 0, 0, 0));
    P.KeyValid = P.Keyed = P.Skipped = P.WholeNext = false;
    P.Told.clear();
    P.Stats = {0, 0, 0};
    return P.Picture;
}

void ClosePresentedScreen() {
    FreeNoticeOver(P.Over);
    if (P.Picture != nullptr && !P.Direct) SDL_FreeSurface(P.Picture);
    if (P.Shown != nullptr) SDL_FreeSurface(P.Shown);
    P.Picture = P.Shown = P.Display = nullptr;
    P.Direct = false;
    P.Scale = 1;
    P.OffsetX = P.OffsetY = 0;
    P.KeyValid = false;
}

void SetShownPart(int X, int Y) {
    if (P.Picture == nullptr || (P.Part.x == X && P.Part.y == Y)) return;
    if (P.Part.w == P.Picture->w && P.Part.h == P.Picture->h) return;  // all of it is shown
    P.Part.x = static_cast<Sint16>(std::max(0, std::min(X, P.Picture->w - P.Part.w)));
    P.Part.y = static_cast<Sint16>(std::max(0, std::min(Y, P.Picture->h - P.Part.h)));
    P.WholeNext = true;
}

void PresentChanges() {
    Present({0, 0, 0xFFFF, 0xFFFF}, false);
}

void PresentRegion(const SDL_Rect& Region) {
    Present(Region, true);
}

bool FrameUnchanged(const std::string& Key) {
    if (P.Everything) return false;
    P.Keyed = true;
    if (P.KeyValid && Key == P.Key) {
        P.Skipped = true;
        return true;
    }
    P.Key = Key;
    P.KeyValid = true;
    return false;
}

bool FrameSkipped() {
    return P.Skipped;
}

void ChangedOnly(const SDL_Rect& Area) {
    if (Area.w > 0 && Area.h > 0) P.Told.push_back(Area);
}

bool PictureAsDrawn() {
    return P.Picture != nullptr && !P.Everything && !P.WholeNext &&
           !(P.Direct && P.Over.Under != nullptr);
}

void ForgetPresentedFrame() {
    P.KeyValid = false;
    P.Keyed = false;
    P.Skipped = false;
}

void DisplayToPicture(int& X, int& Y) {
    if (P.Picture == nullptr) return;
    const int PX = (X - P.OffsetX + P.Scale * MaxScale * 800) / P.Scale - MaxScale * 800 + P.Part.x;
    const int PY = (Y - P.OffsetY + P.Scale * MaxScale * 800) / P.Scale - MaxScale * 800 + P.Part.y;
    X = std::max(0, std::min(PX, P.Picture->w - 1));
    Y = std::max(0, std::min(PY, P.Picture->h - 1));
}

int PollScreenEvent(SDL_Event* Event) {
    const int Got = SDL_PollEvent(Event);
    if (Got == 0 || Event == nullptr) return Got;
    int X, Y;
    switch (Event->type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            X = Event->button.x;
            Y = Event->button.y;
            DisplayToPicture(X, Y);
            Event->button.x = static_cast<Uint16>(X);
            Event->button.y = static_cast<Uint16>(Y);
            break;
        case SDL_MOUSEMOTION:
            X = Event->motion.x;
            Y = Event->motion.y;
            DisplayToPicture(X, Y);
            Event->motion.x = static_cast<Uint16>(X);
            Event->motion.y = static_cast<Uint16>(Y);
            Event->motion.xrel = static_cast<Sint16>(Event->motion.xrel / P.Scale);
            Event->motion.yrel = static_cast<Sint16>(Event->motion.yrel / P.Scale);
            break;
        default:
            break;
    }
    return Got;
}

int PresentScale() {
    return P.Scale;
}

SDL_Surface* PresentDisplay() {
    return P.Display;
}

SDL_Surface* PresentedPicture() {
    return P.Shown;
}

void SetPresentEverything(bool On) {
    P.Everything = On;
}

SPresentStats GetPresentStats() {
    return P.Stats;
}
