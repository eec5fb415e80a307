// The blend works on vectors of eight 16-bit lanes (GCC's vector extensions:
// SSE2 on a PC, NEON on the handheld) and keeps to SDL 1.2's arithmetic, so a
// blended frame is the one SDL_BlitSurface would give:
//   - 5-6-5 pixels: each channel d + floor((s - d) * a / 32), a the top five
//     bits of the alpha (SDL's special case for 128, the mean rounded down,
//     is the same number);
//   - 5-6-5 pixels with a colour key: key pixels are left out, the rest are
//     blended as eight-bit channels (the five or six bits moved up) at the
//     whole alpha, d + ((s - d) * alpha + 255) / 256 rounded down, and moved
//     back down;
//   - 8-8-8 pixels in 32 bits: each channel d + floor((s - d) * alpha / 256),
//     the unused byte set to 0xff;
//   - 8-8-8-8 pixels with their own alpha over 5-6-5 ones: a the top five
//     bits of the pixel's alpha; at 0 the pixel below stays, at 31 it takes
//     the colour's top bits, and between the three channels are mixed at
//     once in one 32-bit word (green moved above red and blue, with room
//     between them), d + (s - d) * a / 32 with the word's wrap, masked.
// The end of a row shorter than a vector goes through a vector of its own.
#include "blend.h"

#include <cstring>

namespace {

typedef Uint16 U16x8 __attribute__((vector_size(16)));
typedef Sint16 S16x8 __attribute__((vector_size(16)));
typedef Uint16 U16x4 __attribute__((vector_size(8)));
typedef Uint32 U32x4 __attribute__((vector_size(16)));
// Sixteen lanes, used only inside functions built for processors that have
// them (AVX2 on a PC). The helpers that take and give such vectors are
// always inlined into those functions, so no call passes one across the
// plain build's calling convention, which the compiler would warn of.
typedef Uint16 U16x16 __attribute__((vector_size(32)));
typedef Sint16 S16x16 __attribute__((vector_size(32)));
typedef Uint32 U32x8 __attribute__((vector_size(32)));
#define BLEND_INLINE inline __attribute__((always_inline))
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

template <typename U>
BLEND_INLINE U Splat(unsigned Value) {
    return U{} + static_cast<Uint16>(Value);
}

template <typename U>
BLEND_INLINE U Load(const void* P) {
    U V;
    std::memcpy(&V, P, sizeof V);
    return V;
}

template <typename U>
BLEND_INLINE void Store(void* P, U V) {
    std::memcpy(P, &V, sizeof V);
}

// Work on each Lanes pixels of a row of Width, at S in the source and D in
// the destination; the last ones, fewer than Lanes, are copied into vectors
// of their own and back, the lanes past the row left out.
template <int Lanes, typename SE, typename DE, typename W>
BLEND_INLINE void OverRow(const SE* S, DE* D, int Width, const W& Work) {
    int X = 0;
    for (; X + Lanes <= Width; X += Lanes) Work(S + X, D + X);
    if (X == Width) return;
    SE From[Lanes] = {};
    DE To[Lanes] = {};
    const std::size_t Rest = static_cast<std::size_t>(Width - X);
    std::memcpy(From, S + X, Rest * sizeof(SE));
    std::memcpy(To, D + X, Rest * sizeof(DE));
    Work(From, To);
    std::memcpy(D + X, To, Rest * sizeof(DE));
}

// A pixel blended over an equal one stays as it is. The keyed blend, which
// costs the most, leaves such runs of pixels alone: a wipe's two screens
// share much of their picture.
template <typename U>
BLEND_INLINE bool Same(U A, U B) {
    const U Diff = A ^ B;
    Uint64 Parts[sizeof(U) / 8];
    std::memcpy(Parts, &Diff, sizeof Parts);
    Uint64 Any = 0;
    for (Uint64 Part : Parts) Any |= Part;
    return Any == 0;
}

// 5-6-5 at a five-bit alpha A. The channel differences are taken in place of
// the channels and wrap; masking the scaled difference of red and green
// gives floor(...) already in their bits.
template <typename U, typename SV>
BLEND_INLINE U Mix565(U S, U D, U A, U A64) {
    const U R = (((S >> 11) - (D >> 11)) * A64) & 0xf800;
    const U G = ((((S >> 5) & 63) - ((D >> 5) & 63)) * A) & 0xffe0;
    const SV XB = reinterpret_cast<SV>((S & 31) - (D & 31));
    const U B = reinterpret_cast<U>((XB * reinterpret_cast<SV>(A)) >> 5);
    return D + R + G + B;
}

// Keyed 5-6-5 at the eight-bit alpha A. With the channels moved up by
// three (red, blue) or two (green) bits, SDL's rounding comes to
// floor((x * A + 31) / 256) and floor((x * A + 63) / 256) of the
// difference x of the channels themselves; for red, eight times that sum
// (it wraps) masked is the result in red's bits.
template <typename U, typename SV>
BLEND_INLINE U Mix565Keyed(U S, U D, SV A, U A8, U Key) {
    const U R = (((S >> 11) - (D >> 11)) * A8 + 248) & 0xf800;
    const SV XG = reinterpret_cast<SV>(((S >> 5) & 63) - ((D >> 5) & 63));
    const SV XB = reinterpret_cast<SV>((S & 31) - (D & 31));
    const U G = reinterpret_cast<U>((XG * A + 63) >> 8) << 5;
    const U B = reinterpret_cast<U>((XB * A + 31) >> 8);
    const U Mixed = D + R + G + B;
    const U Keep = reinterpret_cast<U>(S == Key);
    return (Mixed & ~Keep) | (D & Keep);
}

// 8-8-8-8 pixels with their alpha over 5-6-5 ones (each in a 32-bit
// lane): every lane is worked each way, and the one its alpha asks for kept.
template <typename U>
BLEND_INLINE U MixArgb565(U S, U D) {
    const U A = S >> 27;
    const U Opaque = ((S >> 8) & 0xf800) + ((S >> 5) & 0x7e0) + ((S >> 3) & 0x1f);
    const U Spread = ((S & 0xfc00) << 11) + ((S >> 8) & 0xf800) + ((S >> 3) & 0x1f);
    U Mixed = (D | D << 16) & 0x07e0f81f;
    Mixed = (Mixed + ((Spread - Mixed) * A >> 5)) & 0x07e0f81f;
    Mixed = (Mixed | Mixed >> 16) & 0xffff;
    const U Clear = reinterpret_cast<U>(A == 0), Full = reinterpret_cast<U>(A == 31);
    return (D & Clear) | (Opaque & Full) | (Mixed & ~(Clear | Full));
}

// Four 32-bit pixels as eight lanes of two bytes: each byte is a channel of
// its own, d * (256 - A) + s * A fits a lane, and the shift by eight is
// floor(...).
U16x8 Mix8888(U16x8 S, U16x8 D, U16x8 A, U16x8 NotA, U16x8 Unused) {
    const U16x8 Low = ((S & 0xff) * A + (D & 0xff) * NotA) >> 8;
    const U16x8 High = ((S >> 8) * A + (D >> 8) * NotA) >> 8;
    return Low | (High << 8) | Unused;
}

enum class Kind { Sdl, Rgb565, Rgb565Keyed, Xrgb8888 };

SBlendStats Stats = {0, 0, 0};
bool NarrowOnly = false;

struct SRows {
    const Uint8* From;
    Uint8* To;
    int FromPitch, ToPitch, Width, Height;
};

template <typename U, typename SV>
BLEND_INLINE void Blend565Rows(const SRows& Rows, int Alpha) {
    constexpr int Lanes = sizeof(U) / 2;
    const int A5 = Alpha >> 3;
    const U A = Splat<U>(A5), A64 = Splat<U>(A5 << 6);
    for (int Y = 0; Y < Rows.Height; Y++) {
        const Uint16* S = reinterpret_cast<const Uint16*>(Rows.From + Y * Rows.FromPitch);
        Uint16* D = reinterpret_cast<Uint16*>(Rows.To + Y * Rows.ToPitch);
        OverRow<Lanes>(S, D, Rows.Width, [&](const Uint16* From, Uint16* To) {
            Store(To, Mix565<U, SV>(Load<U>(From), Load<U>(To), A, A64));
        });
    }
}

template <typename U, typename SV>
BLEND_INLINE void Blend565KeyedRows(const SRows& Rows, int Alpha, Uint32 Key) {
    constexpr int Lanes = sizeof(U) / 2;
    const SV A = reinterpret_cast<SV>(Splat<U>(Alpha));
    const U A8 = Splat<U>(Alpha << 3), K = Splat<U>(Key);
    for (int Y = 0; Y < Rows.Height; Y++) {
        const Uint16* S = reinterpret_cast<const Uint16*>(Rows.From + Y * Rows.FromPitch);
        Uint16* D = reinterpret_cast<Uint16*>(Rows.To + Y * Rows.ToPitch);
        OverRow<Lanes>(S, D, Rows.Width, [&](const Uint16* F, Uint16* T) {
            const U From = Load<U>(F), To = Load<U>(T);
            if (!Same(From, To)) Store(T, Mix565Keyed<U, SV>(From, To, A, A8, K));
        });
    }
}

// A keyed copy of 16-bit pixels: every pixel but the key is copied, a
// vector at a time without a branch per pixel.
template <typename U>
BLEND_INLINE void KeyedCopy16Rows(const SRows& Rows, Uint32 Key) {
    constexpr int Lanes = sizeof(U) / 2;
    const U K = Splat<U>(Key);
    for (int Y = 0; Y < Rows.Height; Y++) {
        const Uint16* S = reinterpret_cast<const Uint16*>(Rows.From + Y * Rows.FromPitch);
        Uint16* D = reinterpret_cast<Uint16*>(Rows.To + Y * Rows.ToPitch);
        OverRow<Lanes>(S, D, Rows.Width, [&](const Uint16* F, Uint16* T) {
            const U From = Load<U>(F), To = Load<U>(T);
            const U Seen = reinterpret_cast<U>(From == K);
            Store(T, (From & ~Seen) | (To & Seen));
        });
    }
}

// 8-8-8-8 pixels with their alpha over 5-6-5 ones, U32 lanes at a time
// (U16 the 5-6-5 pixels of as many lanes); a run wholly clear is passed by.
template <typename U32, typename U16>
BLEND_INLINE void BlendArgb565Rows(const SRows& Rows) {
    constexpr int Lanes = sizeof(U32) / 4;
    for (int Y = 0; Y < Rows.Height; Y++) {
        const Uint32* S = reinterpret_cast<const Uint32*>(Rows.From + Y * Rows.FromPitch);
        Uint16* D = reinterpret_cast<Uint16*>(Rows.To + Y * Rows.ToPitch);
        OverRow<Lanes>(S, D, Rows.Width, [&](const Uint32* F, Uint16* T) {
            const U32 From = Load<U32>(F);
            if (Same(From >> 27, U32{})) return;
            const U32 To = __builtin_convertvector(Load<U16>(T), U32);
            Store(T, __builtin_convertvector(MixArgb565(From, To), U16));
        });
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same rows sixteen pixels at a time, where the processor has AVX2.
__attribute__((target("avx2"))) void Blend565Wide(const SRows& Rows, int Alpha) {
    Blend565Rows<U16x16, S16x16>(Rows, Alpha);
}
__attribute__((target("avx2"))) void Blend565KeyedWide(const SRows& Rows, int Alpha, Uint32 Key) {
    Blend565KeyedRows<U16x16, S16x16>(Rows, Alpha, Key);
}
__attribute__((target("avx2"))) void KeyedCopy16Wide(const SRows& Rows, Uint32 Key) {
    KeyedCopy16Rows<U16x16>(Rows, Key);
}
__attribute__((target("avx2"))) void BlendArgb565Wide(const SRows& Rows) {
    BlendArgb565Rows<U32x8, U16x8>(Rows);
}
bool Wide() {
    static const bool Has = __builtin_cpu_supports("avx2");
    return Has && !NarrowOnly;
}
#else
bool Wide() {
    return false;
}
void Blend565Wide(const SRows&, int) {}
void Blend565KeyedWide(const SRows&, int, Uint32) {}
void KeyedCopy16Wide(const SRows&, Uint32) {}
void BlendArgb565Wide(const SRows&) {}
#endif

void Blend565(const SRows& Rows, int Alpha) {
    if (Wide())
        Blend565Wide(Rows, Alpha);
    else
        Blend565Rows<U16x8, S16x8>(Rows, Alpha);
}

void Blend565Keyed(const SRows& Rows, int Alpha, Uint32 Key) {
    if (Wide())
        Blend565KeyedWide(Rows, Alpha, Key);
    else
        Blend565KeyedRows<U16x8, S16x8>(Rows, Alpha, Key);
}

void KeyedCopy16(const SRows& Rows, Uint32 Key) {
    if (Wide())
        KeyedCopy16Wide(Rows, Key);
    else
        KeyedCopy16Rows<U16x8>(Rows, Key);
}

void BlendArgb565(const SRows& Rows) {
    if (Wide())
        BlendArgb565Wide(Rows);
    else
        BlendArgb565Rows<U32x4, U16x4>(Rows);
}

void CopyRows(const SRows& Rows, int Bytes) {
    for (int Y = 0; Y < Rows.Height; Y++)
        std::memcpy(Rows.To + Y * Rows.ToPitch, Rows.From + Y * Rows.FromPitch,
                    static_cast<std::size_t>(Rows.Width) * Bytes);
}

void Blend8888(const SRows& Rows, int Alpha) {
    const U16x8 A = Splat<U16x8>(Alpha), NotA = Splat<U16x8>(256 - Alpha);
    const Uint32 UnusedBytes[4] = {0xff000000, 0xff000000, 0xff000000, 0xff000000};
    const U16x8 Unused = Load<U16x8>(UnusedBytes);
    constexpr int PerVector = 4;
    for (int Y = 0; Y < Rows.Height; Y++) {
        const Uint32* S = reinterpret_cast<const Uint32*>(Rows.From + Y * Rows.FromPitch);
        Uint32* D = reinterpret_cast<Uint32*>(Rows.To + Y * Rows.ToPitch);
        OverRow<PerVector>(S, D, Rows.Width, [&](const Uint32* From, Uint32* To) {
            Store(To, Mix8888(Load<U16x8>(From), Load<U16x8>(To), A, NotA, Unused));
        });
    }
}

bool Is565(const SDL_PixelFormat* F) {
    return F->BytesPerPixel == 2 && F->Rmask == 0xf800 && F->Gmask == 0x07e0 && F->Bmask == 0x001f;
}

Kind KindOf(const SDL_Surface* Source, const SDL_Surface* Dest, Uint8 Alpha) {
    const SDL_PixelFormat* F = Source->format;
    const SDL_PixelFormat* G = Dest->format;
    // Fully opaque is a plain copy, which SDL does well. A run-length encoded
    // surface has no pixels to read, and a keyed one that may be encoded is
    // blended by another rule.
    const bool Keyed = (Source->flags & SDL_SRCCOLORKEY) != 0;
    if (Alpha == SDL_ALPHA_OPAQUE || Source == Dest || (Source->flags & SDL_RLEACCEL) != 0 ||
        (Keyed && (Source->flags & SDL_RLEACCELOK) != 0))
        return Kind::Sdl;
    if (F->BytesPerPixel != G->BytesPerPixel || F->Rmask != G->Rmask || F->Gmask != G->Gmask ||
        F->Bmask != G->Bmask || F->Amask != 0 || G->Amask != 0)
        return Kind::Sdl;
    if (Is565(F)) return Keyed ? Kind::Rgb565Keyed : Kind::Rgb565;
    if (F->BytesPerPixel == 4 && !Keyed && F->Rmask == 0xff0000 && F->Gmask == 0xff00 &&
        F->Bmask == 0xff)
        return Kind::Xrgb8888;
    return Kind::Sdl;
}

enum class BlitKind { Sdl, Rows, Keyed16, Argb565 };

// Like KindOf for BlitSurface. A surface blitted onto itself may overlap,
// which SDL's blit sees to; a keyed source with an alpha channel, or one
// that may be run-length encoded, is SDL's too.
BlitKind BlitKindOf(const SDL_Surface* Source, const SDL_Surface* Dest) {
    const SDL_PixelFormat* F = Source->format;
    const SDL_PixelFormat* G = Dest->format;
    const bool Keyed = (Source->flags & SDL_SRCCOLORKEY) != 0;
    if (Source == Dest || (Source->flags & SDL_RLEACCEL) != 0 ||
        (Keyed && (Source->flags & SDL_RLEACCELOK) != 0))
        return BlitKind::Sdl;
    if ((Source->flags & SDL_SRCALPHA) != 0) {
        const bool Argb = F->BytesPerPixel == 4 && F->Rmask == 0xff0000 && F->Gmask == 0xff00 &&
                          F->Bmask == 0xff && F->Amask == 0xff000000;
        const bool Plain = (Source->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK)) == 0;
        return Argb && Plain && Is565(G) ? BlitKind::Argb565 : BlitKind::Sdl;
    }
    if (F->BytesPerPixel != G->BytesPerPixel || F->BytesPerPixel < 2 || F->Rmask != G->Rmask ||
        F->Gmask != G->Gmask || F->Bmask != G->Bmask || F->Amask != 0 || G->Amask != 0)
        return BlitKind::Sdl;
    if (!Keyed) return BlitKind::Rows;
    return F->BytesPerPixel == 2 ? BlitKind::Keyed16 : BlitKind::Sdl;
}

// SDL's own blit at Alpha, Source's alpha setting put back afterwards.
int SdlBlend(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place,
             Uint8 Alpha) {
    const Uint32 Had = Source->flags;
    const Uint8 Was = Source->format->alpha;
    const Uint32 Rle = (Had & SDL_RLEACCELOK) != 0 ? SDL_RLEACCEL : 0;
    SDL_SetAlpha(Source, SDL_SRCALPHA | Rle, Alpha);
    SDL_Rect From = Rect != nullptr ? *Rect : SDL_Rect{0, 0, 0, 0};
    const int Result = SDL_BlitSurface(Source, Rect != nullptr ? &From : nullptr, Dest, Place);
    SDL_SetAlpha(Source, (Had & SDL_SRCALPHA) != 0 ? SDL_SRCALPHA | Rle : 0, Was);
    return Result;
}

// SDL_BlitSurface's clipping: Rect to Source, then the destination to Dest's
// clip rectangle. To is the rectangle drawn (empty when nothing is).
bool Clip(const SDL_Surface* Source, const SDL_Rect* Rect, const SDL_Surface* Dest,
          const SDL_Rect* Place, SDL_Rect& From, SDL_Rect& To) {
    int SX = 0, SY = 0, W = Source->w, H = Source->h;
    int DX = Place != nullptr ? Place->x : 0, DY = Place != nullptr ? Place->y : 0;
    if (Rect != nullptr) {
        SX = Rect->x, SY = Rect->y, W = Rect->w, H = Rect->h;
        if (SX < 0) W += SX, DX -= SX, SX = 0;
        if (SY < 0) H += SY, DY -= SY, SY = 0;
        if (W > Source->w - SX) W = Source->w - SX;
        if (H > Source->h - SY) H = Source->h - SY;
    }
    const SDL_Rect& C = Dest->clip_rect;
    if (C.x > DX) W -= C.x - DX, SX += C.x - DX, DX = C.x;
    if (C.y > DY) H -= C.y - DY, SY += C.y - DY, DY = C.y;
    if (DX + W > C.x + C.w) W = C.x + C.w - DX;
    if (DY + H > C.y + C.h) H = C.y + C.h - DY;
    const bool Any = W > 0 && H > 0;
    From = {static_cast<Sint16>(SX), static_cast<Sint16>(SY), static_cast<Uint16>(Any ? W : 0),
            static_cast<Uint16>(Any ? H : 0)};
    To = {static_cast<Sint16>(DX), static_cast<Sint16>(DY), From.w, From.h};
    return Any;
}

bool Lock(SDL_Surface* S) {
    return !SDL_MUSTLOCK(S) || SDL_LockSurface(S) == 0;
}

void Unlock(SDL_Surface* S) {
    if (SDL_MUSTLOCK(S)) SDL_UnlockSurface(S);
}

// Clips as SDL_BlitSurface does, sets Place to the rectangle drawn and, with
// both surfaces locked, hands Work the rows to draw (when there are any).
template <typename F>
int OnRows(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place,
           const F& Work) {
    SDL_Rect From, To;
    const bool Any = Clip(Source, Rect, Dest, Place, From, To);
    if (Place != nullptr) *Place = To;
    if (!Any) return 0;
    if (!Lock(Source)) return -1;
    if (!Lock(Dest)) {
        Unlock(Source);
        return -1;
    }
    const int SourceBpp = Source->format->BytesPerPixel, DestBpp = Dest->format->BytesPerPixel;
    Work(SRows{
        static_cast<const Uint8*>(Source->pixels) + From.y * Source->pitch + From.x * SourceBpp,
        static_cast<Uint8*>(Dest->pixels) + To.y * Dest->pitch + To.x * DestBpp, Source->pitch,
        Dest->pitch, From.w, From.h});
    Unlock(Dest);
    Unlock(Source);
    return 0;
}

}  // namespace

int BlendSurface(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place,
                 Uint8 Alpha) {
    if (Source == nullptr || Dest == nullptr) {
        SDL_SetError("BlendSurface passed a NULL surface");
        return -1;
    }
    const Kind K = KindOf(Source, Dest, Alpha);
    if (K == Kind::Sdl) {
        Stats.HandedToSdl++;
        return SdlBlend(Source, Rect, Dest, Place, Alpha);
    }
    Stats.Blended++;
    return OnRows(Source, Rect, Dest, Place, [&](const SRows& Rows) {
        if (K == Kind::Rgb565)
            Blend565(Rows, Alpha);
        else if (K == Kind::Rgb565Keyed)
            Blend565Keyed(Rows, Alpha, Source->format->colorkey);
        else
            Blend8888(Rows, Alpha);
    });
}

int BlitSurface(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place) {
    if (Source == nullptr || Dest == nullptr) {
        SDL_SetError("BlitSurface passed a NULL surface");
        return -1;
    }
    const BlitKind K = BlitKindOf(Source, Dest);
    if (K == BlitKind::Sdl) {
        Stats.HandedToSdl++;
        SDL_Rect From = Rect != nullptr ? *Rect : SDL_Rect{0, 0, 0, 0};
        return SDL_BlitSurface(Source, Rect != nullptr ? &From : nullptr, Dest, Place);
    }
    Stats.Copied++;
    return OnRows(Source, Rect, Dest, Place, [&](const SRows& Rows) {
        if (K == BlitKind::Keyed16)
            KeyedCopy16(Rows, Source->format->colorkey);
        else if (K == BlitKind::Argb565)
            BlendArgb565(Rows);
        else
            CopyRows(Rows, Source->format->BytesPerPixel);
    });
}

void AllowWideBlend(bool Allowed) {
    NarrowOnly = !Allowed;
}

bool WideBlend() {
    return Wide();
}

SBlendStats GetBlendStats() {
    return Stats;
}
