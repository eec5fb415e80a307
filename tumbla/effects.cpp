// The five screen-transition wipes and the rule for presenting a frame while
// one runs.
#include "effects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "blend.h"
#include "functions.h"
#include "globals.h"
#include "present.h"

namespace {
Uint32 KeyColor(SDL_Surface* Surface) {
    return SDL_MapRGB(Surface->format, 255, 0, 255);
}

bool SameLayout(const SDL_Surface* A, const SDL_Surface* B) {
    const SDL_PixelFormat* F = A->format;
    const SDL_PixelFormat* G = B->format;
    return A->w == B->w && A->h == B->h && F->BitsPerPixel == G->BitsPerPixel &&
           F->Rmask == G->Rmask && F->Gmask == G->Gmask && F->Bmask == G->Bmask;
}

// The smallest rectangle of Within (inside both) outside which Over and
// Under hold the same pixels there (both of one layout, locked); false when
// they are the same all over it. Blitting a pixel over an equal one leaves
// it as it was, keyed or blended, so only this rectangle of a wipe's old
// picture needs blitting.
bool DifferingBox(SDL_Surface* Over, SDL_Surface* Under, const SDL_Rect& Within, SDL_Rect& Box) {
    const int Bpp = Over->format->BytesPerPixel;
    const int X0 = Within.x, X1 = Within.x + Within.w;
    int Top = -1, Bottom = -1, Left = X1, Right = X0 - 1;
    for (int Y = Within.y; Y < Within.y + Within.h; Y++) {
        const Uint8* A = static_cast<const Uint8*>(Over->pixels) + Y * Over->pitch;
        const Uint8* B = static_cast<const Uint8*>(Under->pixels) + Y * Under->pitch;
        const auto Same = [&](int From, int To) {
            return std::memcmp(A + From * Bpp, B + From * Bpp,
                               static_cast<std::size_t>(To - From) * Bpp) == 0;
        };
        if (Same(X0, X1)) continue;
        if (Top < 0) Top = Y;
        Bottom = Y;
        // Only what lies outside the box so far can widen it: each side is
        // compared at once, and pixel by pixel only when it differs.
        if (Left > X0 && !Same(X0, Left)) {
            int L = X0;
            while (Same(L, L + 1)) L++;
            Left = L;
        }
        const int From = std::max(Right + 1, Left);
        if (From < X1 && !Same(From, X1)) {
            int R = X1 - 1;
            while (Same(R, R + 1)) R--;
            Right = R;
        }
    }
    if (Top < 0) return false;
    Box.x = static_cast<Sint16>(Left);
    Box.y = static_cast<Sint16>(Top);
    Box.w = static_cast<Uint16>(Right - Left + 1);
    Box.h = static_cast<Uint16>(Bottom - Top + 1);
    return true;
}

// A surface of Source's size in the display's format, for Source's pixels
// to be blitted in. Where Source is in that format already it is made over
// pixels of its own, not cleared first: the blit fills every one.
SDL_Surface* DisplayFormatSurface(SDL_Surface* Source) {
    const SDL_PixelFormat* F = Source->format;
    const SDL_Surface* Video = SDL_GetVideoSurface();
    const SDL_PixelFormat* V = Video != nullptr ? Video->format : nullptr;
    if (V != nullptr && F->BitsPerPixel == V->BitsPerPixel && F->Rmask == V->Rmask &&
        F->Gmask == V->Gmask && F->Bmask == V->Bmask && F->Amask == 0 && V->Amask == 0 &&
        F->BitsPerPixel >= 16 && (Source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0) {
        const int Pitch = (Source->w * F->BytesPerPixel + 3) & ~3;
        void* Pixels = std::malloc(static_cast<std::size_t>(Pitch) * Source->h);
        if (Pixels == nullptr) return nullptr;
        SDL_Surface* Made = SDL_CreateRGBSurfaceFrom(Pixels, Source->w, Source->h, F->BitsPerPixel,
                                                     Pitch, F->Rmask, F->Gmask, F->Bmask, 0);
        if (Made == nullptr) std::free(Pixels);
        return Made;
    }
    SDL_Surface* Temp = SDL_CreateRGBSurface(0, Source->w, Source->h, F->BitsPerPixel, F->Rmask,
                                             F->Gmask, F->Bmask, F->Amask);
    if (Temp == nullptr) return nullptr;
    SDL_Surface* Made = SDL_DisplayFormat(Temp);
    SDL_FreeSurface(Temp);
    return Made;
}

// SDL_FillRect of the key colour on a 16-bit software picture, without its
// locking and checks: a wipe cuts thousands of small holes a step.
void FillKey16(SDL_Surface* Surface, int X, int Y, int W, int H, Uint16 Key) {
    const SDL_Rect& Clip = Surface->clip_rect;
    const int L = std::max<int>(X, Clip.x), R = std::min<int>(X + W, Clip.x + Clip.w);
    const int T = std::max<int>(Y, Clip.y), B = std::min<int>(Y + H, Clip.y + Clip.h);
    if (R <= L || B <= T) return;
    const Uint64 Four = Key * 0x0001000100010001ull;
    const Uint64 Eight[2] = {Four, Four};
    Uint8* Row = static_cast<Uint8*>(Surface->pixels) + T * Surface->pitch + 2 * L;
    Uint8* const End = Row + (B - T) * Surface->pitch;
    const int N = R - L;
    // Four or eight pixels a store, the last ones overlapping those before;
    // a block of four to eight pixels a row is two stores a row.
    if (N < 4) {
        for (; Row != End; Row += Surface->pitch)
            for (int I = 0; I < N; I++) std::memcpy(Row + 2 * I, &Key, 2);
    } else if (N <= 8) {
        for (; Row != End; Row += Surface->pitch) {
            std::memcpy(Row, &Four, 8);
            std::memcpy(Row + 2 * (N - 4), &Four, 8);
        }
    } else {
        for (; Row != End; Row += Surface->pitch) {
            for (int I = 0; I + 8 < N; I += 8) std::memcpy(Row + 2 * I, &Eight, 16);
            std::memcpy(Row + 2 * (N - 8), &Eight, 16);
        }
    }
}

// The pixel wipe's step on a locked picture: Many places drawn at random in
// the region of Width x Height at (X, Y), a random x and then a random y
// each, set to Key. The numbers come a step at a time; in a 16-bit picture
// that holds the region, the pixels are set in place without a call or a
// check each.
void CutPixels(SDL_Surface* Picture, int X, int Y, int Width, int Height, int Many, Uint32 Key) {
    const unsigned W = Width, H = Height;
    if (Picture->format->BytesPerPixel == 2 && X >= 0 && Y >= 0 && X + Width <= Picture->w &&
        Y + Height <= Picture->h) {
        Uint8* const Corner = static_cast<Uint8*>(Picture->pixels) + Y * Picture->pitch + 2 * X;
        const unsigned Pitch = Picture->pitch;
        const Uint16 Key16 = static_cast<Uint16>(Key);
        Randoms.EachPair(Many, [=](int First, int Second) {
            const unsigned PX = static_cast<unsigned>(First) % W;
            const unsigned PY = static_cast<unsigned>(Second) % H;
            std::memcpy(Corner + PY * Pitch + 2 * PX, &Key16, 2);
        });
        return;
    }
    Randoms.EachPair(Many, [=](int First, int Second) {
        const int PX = X + static_cast<int>(static_cast<unsigned>(First) % W);
        const int PY = Y + static_cast<int>(static_cast<unsigned>(Second) % H);
        // The region may reach past a smaller picture; stay inside it.
        if (PX >= 0 && PY >= 0 && PX < Picture->w && PY < Picture->h)
            SDL_PutPixel(Picture, PX, PY, Key);
    });
}
}  // namespace

CEffects::CEffects(SDL_Surface* Source, int X, int Y, int Width, int Height)
    : CurrentEffect(EfNone),
      CurrentImage(nullptr),
      Steps(0),
      MaxSteps(0),
      NrOfLines(0),
      NrOfBlocks(0),
      PixelRemoveNumPixels(0),
      BlockWidth(0),
      BlockHeight(0),
      AlphaInc(0),
      AlphaValue(255),
      StartX(X),
      StartY(Y),
      EndX(X + Width),
      EndY(Y + Height),
      Done(true) {
    CurrentImage = DisplayFormatSurface(Source);
    if (CurrentImage == nullptr) return;
    BlitSurface(Source, nullptr, CurrentImage, nullptr);
    // A plain key, not run-length encoded: the picture changes every step.
    SDL_SetColorKey(CurrentImage, SDL_SRCCOLORKEY, KeyColor(CurrentImage));
}

CEffects::~CEffects() {
    if (CurrentImage == nullptr) return;
    void* Pixels = (CurrentImage->flags & SDL_PREALLOC) != 0 ? CurrentImage->pixels : nullptr;
    SDL_FreeSurface(CurrentImage);
    std::free(Pixels);
}

// Restarts the step count but does not restore the picture. A finished effect has filled it with
// the key colour, so a further wipe on the same object has nothing left to show.
void CEffects::Begin(Effects Effect, int aMaxSteps) {
    Steps = 0;
    MaxSteps = aMaxSteps;
    CurrentEffect = Effect;
    Done = false;
}

void CEffects::PixelRemove(int aMaxSteps, int AmountOfPixelsPerStep) {
    PixelRemoveNumPixels = AmountOfPixelsPerStep;
    Begin(EfPixelRemove, aMaxSteps);
}

void CEffects::HorizontalLine(int aMaxSteps, int aNrOfLines, int aHeight) {
    NrOfLines = aNrOfLines;
    BlockHeight = aHeight;
    Begin(EfHorizontalLine, aMaxSteps);
}

void CEffects::VerticalLine(int aMaxSteps, int aNrOfLines, int aWidth) {
    NrOfLines = aNrOfLines;
    BlockWidth = aWidth;
    Begin(EfVerticalLine, aMaxSteps);
}

void CEffects::BlockRemove(int aMaxSteps, int aNrOfBlocks, int aWidth, int aHeight) {
    NrOfBlocks = aNrOfBlocks;
    BlockWidth = aWidth;
    BlockHeight = aHeight;
    Begin(EfBlockRemove, aMaxSteps);
}

// AlphaValue goes back to opaque here, but the surface itself gets a new alpha only with the first
// step.
void CEffects::Alpha(int aMaxSteps, int aAlphaInc) {
    AlphaInc = aAlphaInc;
    AlphaValue = 255;
    Begin(EfAlpha, aMaxSteps);
}

void CEffects::DoEffect() {
    JustDone = false;
    switch (CurrentEffect) {
        case EfPixelRemove:
            DoPixelRemove();
            break;
        case EfHorizontalLine:
            DoHorizontalLine();
            break;
        case EfVerticalLine:
            DoVerticalLine();
            break;
        case EfBlockRemove:
            DoBlockRemove();
            break;
        case EfAlpha:
            DoAlpha();
            break;
        case EfNone:
            break;
    }
}

void CEffects::Draw(SDL_Surface* Dest) {
    if (Done || CurrentImage == nullptr) return;
    // While the wipe runs only its region reaches the display, and each
    // frame the screen draws its next picture whole: the old picture is laid
    // over that region alone.
    const SDL_Rect Whole = {0, 0, static_cast<Uint16>(CurrentImage->w),
                            static_cast<Uint16>(CurrentImage->h)};
    SDL_Rect Region, Box;
    if (!EffectUpdateRect(*this, &Region) || !IntersectRect(Region, Whole, Box)) return;
    if (SameLayout(CurrentImage, Dest)) {
        const bool LockOld = SDL_MUSTLOCK(CurrentImage), LockNew = SDL_MUSTLOCK(Dest);
        if (LockOld && SDL_LockSurface(CurrentImage) != 0) return;
        if (LockNew && SDL_LockSurface(Dest) != 0) {
            if (LockOld) SDL_UnlockSurface(CurrentImage);
            return;
        }
        const SDL_Rect Within = Box;
        const bool Differs = DifferingBox(CurrentImage, Dest, Within, Box);
        if (LockNew) SDL_UnlockSurface(Dest);
        if (LockOld) SDL_UnlockSurface(CurrentImage);
        if (!Differs) return;
    }
    BlitOld(Box, Dest);
}

void CEffects::BlitOld(const SDL_Rect& Part, SDL_Surface* Dest) {
    SDL_Rect From = Part, At = Part;
    if (CurrentImage->flags & SDL_SRCALPHA)
        BlendSurface(CurrentImage, &From, Dest, &At, CurrentImage->format->alpha);
    else
        BlitSurface(CurrentImage, &From, Dest, &At);
}

bool CEffects::StepOrFinish() {
    if (Steps < MaxSteps) return true;
    if (!Done) {
        CurrentEffect = EfNone;
        Done = true;
        JustDone = true;
        if (CurrentImage != nullptr) Clear(0, 0, CurrentImage->w, CurrentImage->h);
    }
    return false;
}

void CEffects::Clear(int X, int Y, int Width, int Height) {
    if (CurrentImage == nullptr) return;
    SDL_Rect R;
    R.x = static_cast<Sint16>(X);
    R.y = static_cast<Sint16>(Y);
    R.w = static_cast<Uint16>(Width);
    R.h = static_cast<Uint16>(Height);
    if (CurrentImage->format->BytesPerPixel == 2 && !SDL_MUSTLOCK(CurrentImage))
        FillKey16(CurrentImage, R.x, R.y, R.w, R.h,
                  static_cast<Uint16>(CurrentImage->format->colorkey));
    else
        SDL_FillRect(CurrentImage, &R, KeyColor(CurrentImage));
}

int CEffects::RandomX() const {
    return StartX + Randoms.Next() % (EndX - StartX);
}
int CEffects::RandomY() const {
    return StartY + Randoms.Next() % (EndY - StartY);
}

void CEffects::DoPixelRemove() {
    if (!StepOrFinish()) return;
    if (CurrentImage != nullptr) {
        const bool MustLock = SDL_MUSTLOCK(CurrentImage);
        if (!MustLock || SDL_LockSurface(CurrentImage) == 0) {
            CutPixels(CurrentImage, StartX, StartY, EndX - StartX, EndY - StartY,
                      PixelRemoveNumPixels, KeyColor(CurrentImage));
            if (MustLock) SDL_UnlockSurface(CurrentImage);
        }
    }
    Steps++;
}

void CEffects::DoHorizontalLine() {
    if (!StepOrFinish()) return;
    for (int i = 0; i < NrOfLines; i++) Clear(StartX, RandomY(), EndX - StartX, BlockHeight);
    Steps++;
}

void CEffects::DoVerticalLine() {
    if (!StepOrFinish()) return;
    for (int i = 0; i < NrOfLines; i++) Clear(RandomX(), StartY, BlockWidth, EndY - StartY);
    Steps++;
}

void CEffects::DoBlockRemove() {
    if (!StepOrFinish()) return;
    for (int i = 0; i < NrOfBlocks; i++) {
        const int X = RandomX();
        const int Y = RandomY();
        Clear(X, Y, BlockWidth, BlockHeight);
    }
    Steps++;
}

void CEffects::DoAlpha() {
    if (!StepOrFinish()) return;
    AlphaValue -= AlphaInc;
    // With AlphaInc 100 the values run 155, 55, 0, and the third step ends the fade early. Landing
    // exactly on 0 does not count as below 0, so that fade takes one more step unless MaxSteps
    // ends it first.
    if (AlphaValue < 0) {
        AlphaValue = 0;
        Steps = MaxSteps;  // the increment below takes Steps past the end
    }
    if (CurrentImage != nullptr)
        SDL_SetAlpha(CurrentImage, SDL_SRCALPHA, static_cast<Uint8>(AlphaValue));
    Steps++;
}

// Rect is left untouched when the answer is false, so it may be read only after true.
bool EffectUpdateRect(const CEffects& Effect, SDL_Rect* Rect) {
    if (Effect.Done) return false;
    Rect->x = static_cast<Sint16>(Effect.StartX);
    Rect->y = static_cast<Sint16>(Effect.StartY);
    Rect->w = static_cast<Uint16>(Effect.EndX - Effect.StartX);
    Rect->h = static_cast<Uint16>(Effect.EndY - Effect.StartY);
    return true;
}

void PresentFrame(SDL_Surface* Screen, const CEffects& Effect) {
    SDL_Rect R;
    (void)Screen;  // the present layer's picture
    if (EffectUpdateRect(Effect, &R))
        PresentRegion(R);
    else if (Effect.JustDone)
        PresentRegion({0, 0, 0xFFFF, 0xFFFF});
    else
        PresentChanges();
}
