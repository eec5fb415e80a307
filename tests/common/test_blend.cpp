// The blend of one surface over another at a per-surface alpha, against
// SDL_BlitSurface itself: every alpha, 5-6-5 with and without a colour key
// and 32-bit pixels, odd widths and clipped rectangles, the formats it hands
// to SDL, and the source's own alpha setting left as it was. Then the plain
// and keyed copies, the same way.
//
// On the classic SDL 1.2 the pixels must be the very ones SDL gives. The
// suite runs a second time on SDL 1.2 over SDL2, whose blitters round some
// blends differently (its keyed 5-6-5 blend widens the channels by another
// rule): there each channel may be one step from SDL's, and the unused byte
// of a 32-bit pixel is not compared, since that library leaves it as zero.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "blend.h"
#include "golden.h"

namespace {

struct SFormat {
    const char* Name;
    int Bits;
    Uint32 R, G, B;
    bool Keyed;
};

const SFormat Rgb565 = {"565", 16, 0xf800, 0x07e0, 0x001f, false};
const SFormat Rgb565Keyed = {"565 keyed", 16, 0xf800, 0x07e0, 0x001f, true};
const SFormat Xrgb8888 = {"8888", 32, 0xff0000, 0xff00, 0xff, false};

using Surface = SDL_Surface*;

Surface Make(const SFormat& F, int W, int H) {
    Surface S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, F.Bits, F.R, F.G, F.B, 0);
    if (S != nullptr && F.Keyed)
        SDL_SetColorKey(S, SDL_SRCCOLORKEY, SDL_MapRGB(S->format, 255, 0, 255));
    return S;
}

Uint32 Get(Surface S, int X, int Y) {
    const Uint8* Row = static_cast<const Uint8*>(S->pixels) + Y * S->pitch;
    Uint32 V = 0;
    std::memcpy(&V, Row + X * S->format->BytesPerPixel, S->format->BytesPerPixel);
    return V;
}

void Put(Surface S, int X, int Y, Uint32 V) {
    Uint8* Row = static_cast<Uint8*>(S->pixels) + Y * S->pitch;
    std::memcpy(Row + X * S->format->BytesPerPixel, &V, S->format->BytesPerPixel);
}

// A plain copy of S's pixels (no key, no alpha), with its palette if any.
Surface Copy(Surface S) {
    const SDL_PixelFormat* F = S->format;
    Surface C = SDL_CreateRGBSurface(SDL_SWSURFACE, S->w, S->h, F->BitsPerPixel, F->Rmask, F->Gmask,
                                     F->Bmask, F->Amask);
    if (F->palette != nullptr) SDL_SetColors(C, F->palette->colors, 0, F->palette->ncolors);
    for (int Y = 0; Y < S->h; Y++)
        for (int X = 0; X < S->w; X++) Put(C, X, Y, Get(S, X, Y));
    return C;
}

// SDL's own blit of Source at Alpha, on a copy of Dest.
Surface SdlBlend(Surface Source, SDL_Rect* Rect, Surface Dest, SDL_Rect* Place, Uint8 Alpha) {
    Surface Want = Copy(Dest);
    SDL_SetClipRect(Want, &Dest->clip_rect);
    Surface From = Copy(Source);
    const Uint32 Rle = (Source->flags & SDL_RLEACCELOK) != 0 ? SDL_RLEACCEL : 0;
    if (Source->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(From, SDL_SRCCOLORKEY | Rle, Source->format->colorkey);
    SDL_SetAlpha(From, SDL_SRCALPHA | Rle, Alpha);
    SDL_BlitSurface(From, Rect, Want, Place);
    SDL_FreeSurface(From);
    return Want;
}

// Pixels of one colour at a time: each channel at its ends and one step in,
// and every pairing of them, then random pixels; a tenth of the sources is
// the key colour.
void Fill(Surface Source, Surface Dest, unsigned Seed) {
    std::mt19937 Random(Seed);
    const SDL_PixelFormat* F = Source->format;
    const Uint32 All = F->Rmask | F->Gmask | F->Bmask;
    const Uint32 Ones = (F->Rmask & ~(F->Rmask << 1)) | (F->Gmask & ~(F->Gmask << 1)) |
                        (F->Bmask & ~(F->Bmask << 1));
    const std::vector<Uint32> Ends = {
        0, All, F->Rmask, F->Gmask, F->Bmask, Ones, All - Ones, F->Rmask | F->Bmask, 0x5555 & All};
    int I = 0;
    for (int Y = 0; Y < Source->h; Y++)
        for (int X = 0; X < Source->w; X++, I++) {
            const int Pairs = static_cast<int>(Ends.size() * Ends.size());
            Uint32 S = I < Pairs ? Ends[I / Ends.size()] : Random();
            Uint32 D = I < Pairs ? Ends[I % Ends.size()] : Random();
            if (F->BytesPerPixel == 2) S &= 0xffff, D &= 0xffff;
            if (I >= Pairs && Random() % 10 == 0) S = SDL_MapRGB(F, 255, 0, 255);
            Put(Source, X, Y, S);
            Put(Dest, X, Y, D);
        }
}

// Got against SDL's Want: the same pixels, or on SDL over SDL2 each channel
// within one step.
::testing::AssertionResult SamePixels(Surface Got, Surface Want) {
    const bool Compat = harness::RunsOnCompatSdl();
    const SDL_PixelFormat* F = Got->format;
    for (int Y = 0; Y < Got->h; Y++)
        for (int X = 0; X < Got->w; X++) {
            const Uint32 G = Get(Got, X, Y), W = Get(Want, X, Y);
            bool Near = G == W;
            if (!Near && Compat) {
                Near = true;
                for (Uint32 Mask : {F->Rmask, F->Gmask, F->Bmask}) {
                    const int Shift = __builtin_ctz(Mask);
                    const int Step = static_cast<int>((G & Mask) >> Shift) -
                                     static_cast<int>((W & Mask) >> Shift);
                    Near = Near && std::abs(Step) <= 1;
                }
            }
            if (!Near)
                return ::testing::AssertionFailure() << "pixel (" << X << ", " << Y << ") is "
                                                     << std::hex << G << ", SDL gives " << W;
        }
    return ::testing::AssertionSuccess();
}

class Blend : public ::testing::Test {
protected:
    void TearDown() override {
        for (Surface S : Made) SDL_FreeSurface(S);
    }
    Surface Keep(Surface S) {
        Made.push_back(S);
        return S;
    }
    void ExpectSdlsPixelsAtEveryAlpha();
    std::vector<Surface> Made;
};

TEST_F(Blend, GivesSdlsPixelsAtEveryAlpha) {
    // 61 pixels a row: vectors of sixteen, eight (or four) and a rest, and a
    // pitch wider than the row; each width the processor has.
    for (const bool Wide : {false, true}) {
        AllowWideBlend(Wide);
        SCOPED_TRACE(WideBlend() ? "sixteen at a time" : "eight at a time");
        if (Wide && !WideBlend()) continue;  // this processor has no wider lanes
        ExpectSdlsPixelsAtEveryAlpha();
    }
    AllowWideBlend(true);
}

void Blend::ExpectSdlsPixelsAtEveryAlpha() {
    for (const SFormat& Format : {Rgb565, Rgb565Keyed, Xrgb8888}) {
        Surface Source = Keep(Make(Format, 61, 40)), Dest = Keep(Make(Format, 61, 40));
        Fill(Source, Dest, 11);
        for (int Alpha = 0; Alpha <= 255; Alpha++) {
            SCOPED_TRACE(std::string(Format.Name) + " alpha " + std::to_string(Alpha));
            Surface Want =
                Keep(SdlBlend(Source, nullptr, Dest, nullptr, static_cast<Uint8>(Alpha)));
            Surface Got = Keep(Copy(Dest));
            const SBlendStats Before = GetBlendStats();
            ASSERT_EQ(BlendSurface(Source, nullptr, Got, nullptr, static_cast<Uint8>(Alpha)), 0);
            ASSERT_TRUE(SamePixels(Got, Want));
            // Fully opaque is SDL's plain copy; every other alpha is blended here.
            const SBlendStats After = GetBlendStats();
            EXPECT_EQ(After.Blended - Before.Blended, Alpha == 255 ? 0 : 1);
            EXPECT_EQ(After.HandedToSdl - Before.HandedToSdl, Alpha == 255 ? 1 : 0);
        }
    }
}

TEST_F(Blend, LaysTheSourceOverTheDestination) {
    // White over black: the result is as bright as the alpha, whichever way
    // the five-bit or eight-bit alpha reads it, never the other way round.
    struct SCase {
        const SFormat* Format;
        int Alpha;
        int Red;  // of the result, in the format's own steps
    };
    const SCase Cases[] = {
        {&Rgb565, 205, 24},       // floor(31 * 25 / 32)
        {&Rgb565, 55, 5},         // floor(31 * 6 / 32)
        {&Rgb565Keyed, 205, 24},  // floor((248 * 205 + 255) / 256) / 8
        {&Rgb565Keyed, 55, 6},    // floor((248 * 55 + 255) / 256) / 8
        {&Xrgb8888, 205, 204},    // floor(255 * 205 / 256)
        {&Xrgb8888, 5, 4},
    };
    for (const SCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Format->Name) + " alpha " + std::to_string(C.Alpha));
        Surface White = Keep(Make(*C.Format, 9, 1)), Black = Keep(Make(*C.Format, 9, 1));
        SDL_FillRect(White, nullptr, SDL_MapRGB(White->format, 255, 255, 255));
        SDL_FillRect(Black, nullptr, 0);
        ASSERT_EQ(BlendSurface(White, nullptr, Black, nullptr, static_cast<Uint8>(C.Alpha)), 0);
        for (int X = 0; X < 9; X++) {
            const int Red =
                static_cast<int>((Get(Black, X, 0) & C.Format->R) >> __builtin_ctz(C.Format->R));
            EXPECT_NEAR(Red, C.Red, harness::RunsOnCompatSdl() ? 1 : 0) << "pixel " << X;
        }
    }
}

struct SClipCase {
    const char* Name;
    bool WholeSource;
    SDL_Rect Rect, Place, Clip;
};
const SClipCase ClipCases[] = {
    {"whole source at the origin", true, {}, {0, 0, 0, 0}, {0, 0, 50, 30}},
    {"one column", false, {7, 3, 1, 20}, {40, 2, 0, 0}, {0, 0, 50, 30}},
    {"odd width", false, {1, 0, 17, 9}, {3, 5, 0, 0}, {0, 0, 50, 30}},
    {"past the source", false, {30, 20, 40, 40}, {2, 1, 0, 0}, {0, 0, 50, 30}},
    {"left of the source", false, {-5, -3, 20, 10}, {10, 10, 0, 0}, {0, 0, 50, 30}},
    {"off the destination", true, {}, {-13, -7, 0, 0}, {0, 0, 50, 30}},
    {"past the destination", true, {}, {37, 22, 0, 0}, {0, 0, 50, 30}},
    {"inside a clip rectangle", true, {}, {-2, 1, 0, 0}, {5, 4, 23, 11}},
    {"outside the clip rectangle", false, {0, 0, 10, 10}, {30, 20, 0, 0}, {2, 2, 9, 9}},
    {"nothing of the source", false, {45, 0, 9, 9}, {0, 0, 0, 0}, {0, 0, 50, 30}},
    {"no rows", false, {3, 3, 10, 0}, {4, 4, 0, 0}, {0, 0, 50, 30}},
};

TEST_F(Blend, ClipsAsSdlDoes) {
    for (const SFormat& Format : {Rgb565, Rgb565Keyed, Xrgb8888})
        for (const SClipCase& C : ClipCases) {
            SCOPED_TRACE(std::string(Format.Name) + ", " + C.Name);
            Surface Source = Keep(Make(Format, 41, 26)), Dest = Keep(Make(Format, 50, 30));
            Fill(Source, Keep(Make(Format, 41, 26)), 5);
            Fill(Keep(Make(Format, 50, 30)), Dest, 6);
            SDL_SetClipRect(Dest, &C.Clip);
            SDL_Rect WantRect = C.Rect, WantPlace = C.Place, GotPlace = C.Place;
            Surface Want =
                Keep(SdlBlend(Source, C.WholeSource ? nullptr : &WantRect, Dest, &WantPlace, 105));
            Surface Got = Keep(Copy(Dest));
            SDL_SetClipRect(Got, &C.Clip);
            ASSERT_EQ(BlendSurface(Source, C.WholeSource ? nullptr : &C.Rect, Got, &GotPlace, 105),
                      0);
            EXPECT_TRUE(SamePixels(Got, Want));
            EXPECT_EQ(GotPlace.x, WantPlace.x);
            EXPECT_EQ(GotPlace.y, WantPlace.y);
            EXPECT_EQ(GotPlace.w, WantPlace.w);
            EXPECT_EQ(GotPlace.h, WantPlace.h);
        }
}

TEST_F(Blend, HandsOtherFormatsToSdlAndKeepsTheSourcesAlpha) {
    // What SDL draws itself comes out exactly as SDL's blit, under either
    // library.
    const SFormat Others[] = {
        {"555", 16, 0x7c00, 0x03e0, 0x001f, false},
        {"565 reversed", 16, 0x001f, 0x07e0, 0xf800, false},
        {"24-bit", 24, 0xff0000, 0xff00, 0xff, false},
        {"8888 keyed", 32, 0xff0000, 0xff00, 0xff, true},
    };
    for (const SFormat& Format : Others)
        for (int Alpha : {0, 55, 128, 205, 255}) {
            SCOPED_TRACE(std::string(Format.Name) + " alpha " + std::to_string(Alpha));
            Surface Source = Keep(Make(Format, 23, 7)), Dest = Keep(Make(Format, 23, 7));
            Fill(Source, Dest, 3);
            Surface Want =
                Keep(SdlBlend(Source, nullptr, Dest, nullptr, static_cast<Uint8>(Alpha)));
            ASSERT_EQ(BlendSurface(Source, nullptr, Dest, nullptr, static_cast<Uint8>(Alpha)), 0);
            for (int Y = 0; Y < 7; Y++)
                for (int X = 0; X < 23; X++)
                    ASSERT_EQ(Get(Dest, X, Y), Get(Want, X, Y)) << X << "," << Y;
            EXPECT_EQ(Source->flags & (SDL_SRCALPHA | SDL_RLEACCELOK), 0u);
            EXPECT_EQ(Source->format->alpha, SDL_ALPHA_OPAQUE);
        }
    // Two surfaces of different formats, or with an alpha channel, are SDL's
    // to convert and blend, even where the masks of one are those blended
    // here.
    struct SPair {
        const char* Name;
        int SourceBits;
        Uint32 SR, SG, SB, SA;
        int DestBits;
        Uint32 DR, DG, DB, DA;
    };
    const SPair Pairs[] = {
        {"565 over 8888", 16, 0xf800, 0x07e0, 0x001f, 0, 32, 0xff0000, 0xff00, 0xff, 0},
        {"8888 over 565", 32, 0xff0000, 0xff00, 0xff, 0, 16, 0xf800, 0x07e0, 0x001f, 0},
        {"565 over 555", 16, 0xf800, 0x07e0, 0x001f, 0, 16, 0x7c00, 0x03e0, 0x001f, 0},
        {"8888 with alpha over 8888", 32, 0xff0000, 0xff00, 0xff, 0xff000000, 32, 0xff0000, 0xff00,
         0xff, 0},
        {"8888 over 8888 with alpha", 32, 0xff0000, 0xff00, 0xff, 0, 32, 0xff0000, 0xff00, 0xff,
         0xff000000},
    };
    for (const SPair& P : Pairs) {
        SCOPED_TRACE(P.Name);
        Surface Source =
            Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 19, 5, P.SourceBits, P.SR, P.SG, P.SB, P.SA));
        Surface Dest =
            Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 19, 5, P.DestBits, P.DR, P.DG, P.DB, P.DA));
        std::mt19937 Random(9);
        for (int Y = 0; Y < 5; Y++)
            for (int X = 0; X < 19; X++) {
                Put(Source, X, Y, Random() & (P.SourceBits == 16 ? 0xffff : 0xffffffff));
                Put(Dest, X, Y, Random() & (P.DestBits == 16 ? 0xffff : 0xffffffff));
            }
        Surface Want = Keep(Copy(Dest));
        SDL_SetAlpha(Source, SDL_SRCALPHA, 105);
        SDL_BlitSurface(Source, nullptr, Want, nullptr);
        SDL_SetAlpha(Source, 0, 255);
        const long Handed = GetBlendStats().HandedToSdl;
        ASSERT_EQ(BlendSurface(Source, nullptr, Dest, nullptr, 105), 0);
        EXPECT_EQ(GetBlendStats().HandedToSdl, Handed + 1);
        for (int Y = 0; Y < 5; Y++)
            for (int X = 0; X < 19; X++)
                ASSERT_EQ(Get(Dest, X, Y), Get(Want, X, Y)) << X << "," << Y;
    }
    // A source with an alpha of its own keeps it, on either path; a keyed
    // source that may be run-length encoded (SDL then blends it by another
    // rule) is blended by SDL, before and after SDL has encoded it.
    enum { Plain, MayEncode, Encoded };
    for (const SFormat& Format : {Rgb565, Rgb565Keyed, Xrgb8888})
        for (int Rle : {Plain, MayEncode, Encoded}) {
            SCOPED_TRACE(std::string(Format.Name) + " run-length mode " + std::to_string(Rle));
            Surface Source = Keep(Make(Format, 23, 7)), Dest = Keep(Make(Format, 23, 7));
            Fill(Source, Dest, 4);
            const Uint32 RleFlag = Rle != Plain ? SDL_RLEACCEL : 0;
            if (Rle != Plain)
                SDL_SetColorKey(Source, SDL_SRCCOLORKEY | RleFlag,
                                SDL_MapRGB(Source->format, 255, 0, 255));
            SDL_SetAlpha(Source, SDL_SRCALPHA | RleFlag, 77);
            Surface Want = Keep(SdlBlend(Source, nullptr, Dest, nullptr, 140));
            if (Rle == Encoded) SDL_BlitSurface(Source, nullptr, Keep(Copy(Dest)), nullptr);
            const Uint32 Settings = SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCELOK;
            const Uint32 Had = Source->flags & Settings;
            const long Handed = GetBlendStats().HandedToSdl;
            ASSERT_EQ(BlendSurface(Source, nullptr, Dest, nullptr, 140), 0);
            EXPECT_TRUE(SamePixels(Dest, Want));
            // The library over SDL2 shows neither the run-length request nor
            // the encoding in the flags: there such a source is blended here.
            if (!harness::RunsOnCompatSdl()) {
                EXPECT_EQ(GetBlendStats().HandedToSdl - Handed, Rle == Plain ? 0 : 1);
            }
            EXPECT_EQ(Source->flags & Settings, Had);
            EXPECT_EQ(Source->format->alpha, 77);
        }
}

// SDL's own blit of Source (no alpha, its key if it has one) on a copy of Dest.
Surface SdlCopy(Surface Source, const SDL_Rect* Rect, Surface Dest, SDL_Rect* Place) {
    Surface Want = Copy(Dest);
    SDL_SetClipRect(Want, &Dest->clip_rect);
    Surface From = Copy(Source);
    if (Source->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(From, SDL_SRCCOLORKEY, Source->format->colorkey);
    SDL_Rect R = Rect != nullptr ? *Rect : SDL_Rect{};
    SDL_BlitSurface(From, Rect != nullptr ? &R : nullptr, Want, Place);
    SDL_FreeSurface(From);
    return Want;
}

::testing::AssertionResult SameBits(Surface Got, Surface Want) {
    for (int Y = 0; Y < Got->h; Y++)
        for (int X = 0; X < Got->w; X++)
            if (Get(Got, X, Y) != Get(Want, X, Y))
                return ::testing::AssertionFailure()
                       << "pixel (" << X << ", " << Y << ") is " << std::hex << Get(Got, X, Y)
                       << ", SDL gives " << Get(Want, X, Y);
    return ::testing::AssertionSuccess();
}

TEST_F(Blend, CopiesAsSdlDoesWithEachClip) {
    // Plain copies of each depth and keyed 16-bit ones, each width the
    // processor has, in every clip case; each is copied here, not by SDL.
    const SFormat Rgb888 = {"24-bit", 24, 0xff0000, 0xff00, 0xff, false};
    for (const bool Wide : {false, true}) {
        AllowWideBlend(Wide);
        if (Wide && !WideBlend()) continue;
        for (const SFormat& Format : {Rgb565, Rgb565Keyed, Xrgb8888, Rgb888})
            for (const SClipCase& C : ClipCases) {
                SCOPED_TRACE(std::string(Format.Name) + ", " + C.Name +
                             (WideBlend() ? ", sixteen at a time" : ""));
                Surface Source = Keep(Make(Format, 41, 26)), Dest = Keep(Make(Format, 50, 30));
                Fill(Source, Keep(Make(Format, 41, 26)), 5);
                Fill(Keep(Make(Format, 50, 30)), Dest, 6);
                SDL_SetClipRect(Dest, &C.Clip);
                SDL_Rect WantPlace = C.Place, GotPlace = C.Place;
                Surface Want =
                    Keep(SdlCopy(Source, C.WholeSource ? nullptr : &C.Rect, Dest, &WantPlace));
                Surface Got = Keep(Copy(Dest));
                SDL_SetClipRect(Got, &C.Clip);
                const SBlendStats Before = GetBlendStats();
                ASSERT_EQ(BlitSurface(Source, C.WholeSource ? nullptr : &C.Rect, Got, &GotPlace),
                          0);
                EXPECT_EQ(GetBlendStats().Copied, Before.Copied + 1);
                EXPECT_TRUE(SameBits(Got, Want));
                EXPECT_EQ(GotPlace.x, WantPlace.x);
                EXPECT_EQ(GotPlace.y, WantPlace.y);
                EXPECT_EQ(GotPlace.w, WantPlace.w);
                EXPECT_EQ(GotPlace.h, WantPlace.h);
            }
    }
    AllowWideBlend(true);
}

// An 8-8-8-8 picture with its alpha, as a text line is rendered: every alpha
// at once across each row, over colours and their pairings as Fill gives
// them; then rows clear but for one pixel at each place of a vector.
Surface MakeArgb(int W, int H, unsigned Seed) {
    Surface S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xff0000, 0xff00, 0xff, 0xff000000);
    Surface Colours = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xff0000, 0xff00, 0xff, 0);
    Fill(Colours, Colours, Seed);
    for (int Y = 0; Y < H; Y++)
        for (int X = 0; X < W; X++) {
            const Uint32 Alpha = Y < H / 2 ? (Y * W + X) % 256 : (X == Y % 17 ? 255 - X : 0);
            Put(S, X, Y, (Get(Colours, X, Y) & 0xffffff) | Alpha << 24);
        }
    SDL_FreeSurface(Colours);
    return S;
}

TEST_F(Blend, LaysPixelsWithTheirOwnAlphaAsSdlDoes) {
    for (const bool Wide : {false, true}) {
        AllowWideBlend(Wide);
        if (Wide && !WideBlend()) continue;
        for (const SClipCase& C : ClipCases) {
            SCOPED_TRACE(std::string(C.Name) + (WideBlend() ? ", eight at a time" : ""));
            Surface Source = Keep(MakeArgb(41, 26, 12)), Dest = Keep(Make(Rgb565, 50, 30));
            Fill(Keep(Make(Rgb565, 50, 30)), Dest, 13);
            SDL_SetClipRect(Dest, &C.Clip);
            Surface Want = Keep(Copy(Dest));
            SDL_SetClipRect(Want, &C.Clip);
            SDL_Rect WantRect = C.Rect, WantPlace = C.Place, GotPlace = C.Place;
            ASSERT_EQ(
                SDL_BlitSurface(Source, C.WholeSource ? nullptr : &WantRect, Want, &WantPlace), 0);
            const SBlendStats Before = GetBlendStats();
            ASSERT_EQ(BlitSurface(Source, C.WholeSource ? nullptr : &C.Rect, Dest, &GotPlace), 0);
            EXPECT_EQ(GetBlendStats().Copied, Before.Copied + 1);
            EXPECT_TRUE(SamePixels(Dest, Want));
            EXPECT_EQ(GotPlace.x, WantPlace.x);
            EXPECT_EQ(GotPlace.w, WantPlace.w);
            EXPECT_EQ(GotPlace.h, WantPlace.h);
        }
    }
    AllowWideBlend(true);
    // White at each alpha over black: as bright as the alpha's top five bits,
    // full at 248 and above, nothing below 8.
    struct SCase {
        int Alpha, Red;  // red of the result, 0-31
    };
    const SCase Cases[] = {{0, 0},  {7, 0},    {8, 0},    {15, 0},
                           {16, 1}, {128, 15}, {247, 29}, {248, 31}};
    for (const SCase& C : Cases) {
        SCOPED_TRACE(C.Alpha);
        Surface White =
            Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 9, 1, 32, 0xff0000, 0xff00, 0xff, 0xff000000));
        SDL_FillRect(White, nullptr, 0xffffff | static_cast<Uint32>(C.Alpha) << 24);
        Surface Black = Keep(Make(Rgb565, 9, 1));
        SDL_FillRect(Black, nullptr, 0);
        ASSERT_EQ(BlitSurface(White, nullptr, Black, nullptr), 0);
        for (int X = 0; X < 9; X++)
            EXPECT_NEAR(static_cast<int>(Get(Black, X, 0) >> 11), C.Red,
                        harness::RunsOnCompatSdl() ? 1 : 0)
                << "pixel " << X;
    }
}

TEST_F(Blend, HandsSdlTheCopiesItDoesNotMake) {
    // Each comes out as SDL's own blit, and is counted as handed over.
    struct SCase {
        const char* Name;
        std::function<void(Surface&, Surface&)> Make;
        // The library over SDL2 shows no run-length request in the flags,
        // and has no 16-bit format with a green of five bits beside a red of
        // five at the top (it gives such a surface a format of its own):
        // there these are copied here.
        bool CopiedOverSdl2 = false;
    };
    const auto Pair = [this](const SFormat& F, const SFormat& G) {
        return [this, F, G](Surface& Source, Surface& Dest) {
            Source = Keep(Make(F, 23, 7));
            Dest = Keep(Make(G, 23, 7));
            Fill(Source, Keep(Make(F, 23, 7)), 3);
            Fill(Keep(Make(G, 23, 7)), Dest, 4);
        };
    };
    const SFormat Rgb555 = {"555", 16, 0x7c00, 0x03e0, 0x001f, false};
    const SFormat Xrgb8888Keyed = {"8888 keyed", 32, 0xff0000, 0xff00, 0xff, true};
    // Pairs that differ in one thing only: the depth, the palette, the
    // width of green, or an alpha channel on one side.
    const SFormat Rgb888 = {"24-bit", 24, 0xff0000, 0xff00, 0xff, false};
    const SFormat Xrgb8888Same = {"32-bit", 32, 0xff0000, 0xff00, 0xff, false};
    const SFormat Green5 = {"5-5-5 green", 16, 0xf800, 0x03e0, 0x001f, false};
    const auto WithAlphaChannel = [this](bool OnSource) {
        return [this, OnSource](Surface& Source, Surface& Dest) {
            const Uint32 A = 0xff000000;
            Source = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 32, 0xff0000, 0xff00, 0xff,
                                               OnSource ? A : 0));
            Dest = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 32, 0xff0000, 0xff00, 0xff,
                                             OnSource ? 0 : A));
            // Without its alpha setting, a source with an alpha channel is
            // copied, not blended.
            SDL_SetAlpha(Source, 0, 255);
            std::mt19937 Random(5);
            for (int Y = 0; Y < 7; Y++)
                for (int X = 0; X < 23; X++) Put(Source, X, Y, Random()), Put(Dest, X, Y, Random());
        };
    };
    const auto Palettes = [this](Surface& Source, Surface& Dest) {
        Source = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 8, 0, 0, 0, 0));
        Dest = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 8, 0, 0, 0, 0));
        SDL_Color Grey[256], Reversed[256];
        for (int I = 0; I < 256; I++) {
            Grey[I] = {Uint8(I), Uint8(I), Uint8(I), 0};
            Reversed[I] = {Uint8(255 - I), Uint8(255 - I), Uint8(255 - I), 0};
        }
        SDL_SetColors(Source, Grey, 0, 256);
        SDL_SetColors(Dest, Reversed, 0, 256);
        for (int Y = 0; Y < 7; Y++)
            for (int X = 0; X < 23; X++) Put(Source, X, Y, (X * 11 + Y * 37) & 0xff);
    };
    const SCase Cases[] = {
        {"two formats", Pair(Rgb565, Rgb555)},
        {"two depths", Pair(Rgb565, Xrgb8888)},
        {"24 onto 32 bits, the same masks", Pair(Rgb888, Xrgb8888Same)},
        {"green of another width", Pair(Rgb565, Green5), true},
        {"red and blue the other way round",
         Pair(Rgb565, {"565 reversed", 16, 0x001f, 0x07e0, 0xf800, false})},
        {"8-bit pictures with two palettes", Palettes},
        {"onto a surface with an alpha channel", WithAlphaChannel(false)},
        {"an alpha channel onto none", WithAlphaChannel(true)},
        {"a keyed 32-bit source", Pair(Xrgb8888Keyed, Xrgb8888)},
        {"a source with a surface alpha",
         [&](Surface& Source, Surface& Dest) {
             Pair(Rgb565, Rgb565)(Source, Dest);
             SDL_SetAlpha(Source, SDL_SRCALPHA, 99);
         }},
        {"a keyed source that may be run-length encoded",
         [&](Surface& Source, Surface& Dest) {
             Pair(Rgb565Keyed, Rgb565Keyed)(Source, Dest);
             SDL_SetColorKey(Source, SDL_SRCCOLORKEY | SDL_RLEACCEL, Source->format->colorkey);
         },
         true},
        {"a source with an alpha channel",
         [&](Surface& Source, Surface& Dest) {
             Source = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 32, 0xff0000, 0xff00, 0xff,
                                                0xff000000));
             Dest = Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 32, 0xff0000, 0xff00, 0xff,
                                              0xff000000));
             std::mt19937 Random(2);
             for (int Y = 0; Y < 7; Y++)
                 for (int X = 0; X < 23; X++)
                     Put(Source, X, Y, Random()), Put(Dest, X, Y, Random());
         }},
    };
    // Pixels with their own alpha over anything but 5-6-5, in another
    // order, or with a colour key as well.
    const auto OwnAlpha = [this](Uint32 R, Uint32 B, const SFormat& Under, bool Keyed) {
        return [this, R, B, Under, Keyed](Surface& Source, Surface& Dest) {
            Source = Keep(MakeArgb(23, 7, 5));
            if (R != 0xff0000) {
                Surface Other =
                    Keep(SDL_CreateRGBSurface(SDL_SWSURFACE, 23, 7, 32, R, 0xff00, B, 0xff000000));
                for (int Y = 0; Y < 7; Y++)
                    for (int X = 0; X < 23; X++) Put(Other, X, Y, Get(Source, X, Y));
                Source = Other;
            }
            if (Keyed) SDL_SetColorKey(Source, SDL_SRCCOLORKEY, Get(Source, 3, 3));
            Dest = Keep(Make(Under, 23, 7));
            Fill(Keep(Make(Under, 23, 7)), Dest, 6);
        };
    };
    const SCase AlphaCases[] = {
        {"its own alpha over 5-5-5", OwnAlpha(0xff0000, 0xff, Rgb555, false)},
        {"its own alpha over 8-8-8", OwnAlpha(0xff0000, 0xff, Xrgb8888, false)},
        {"its own alpha, blue under it", OwnAlpha(0xff, 0xff0000, Rgb565, false)},
        {"its own alpha and a colour key", OwnAlpha(0xff0000, 0xff, Rgb565, true)},
    };
    std::vector<const SCase*> All;
    for (const SCase& C : Cases) All.push_back(&C);
    for (const SCase& C : AlphaCases) All.push_back(&C);
    for (const SCase* Each : All) {
        const SCase& C = *Each;
        SCOPED_TRACE(C.Name);
        Surface Source = nullptr, Dest = nullptr;
        C.Make(Source, Dest);
        // SDL's own blit of this very source, on a copy of Dest.
        Surface Want = Keep(Copy(Dest));
        SDL_BlitSurface(Source, nullptr, Want, nullptr);
        const SBlendStats Before = GetBlendStats();
        ASSERT_EQ(BlitSurface(Source, nullptr, Dest, nullptr), 0);
        const bool Copied = C.CopiedOverSdl2 && harness::RunsOnCompatSdl();
        EXPECT_EQ(GetBlendStats().HandedToSdl, Before.HandedToSdl + (Copied ? 0 : 1));
        EXPECT_EQ(GetBlendStats().Copied, Before.Copied + (Copied ? 1 : 0));
        EXPECT_TRUE(SameBits(Dest, Want));
    }
    // A surface onto itself, which may overlap, is SDL's too.
    Surface S = Keep(Make(Rgb565, 16, 4)), Other = Keep(Make(Rgb565, 16, 4));
    Fill(S, Other, 8);
    const long Handed = GetBlendStats().HandedToSdl;
    SDL_Rect Part = {0, 0, 8, 4}, At = {4, 0, 0, 0};
    ASSERT_EQ(BlitSurface(S, &Part, S, &At), 0);
    EXPECT_EQ(GetBlendStats().HandedToSdl, Handed + 1);
    EXPECT_EQ(BlitSurface(nullptr, nullptr, S, nullptr), -1);
    EXPECT_EQ(BlitSurface(S, nullptr, nullptr, nullptr), -1);
    EXPECT_NE(std::string(SDL_GetError()).find("NULL surface"), std::string::npos)
        << SDL_GetError();
}

TEST_F(Blend, RefusesAMissingSurface) {
    Surface S = Keep(Make(Rgb565, 4, 4));
    EXPECT_EQ(BlendSurface(nullptr, nullptr, S, nullptr, 100), -1);
    EXPECT_EQ(BlendSurface(S, nullptr, nullptr, nullptr, 100), -1);
}

TEST_F(Blend, HandsSdlASurfaceBlendedOverItself) {
    Surface S = Keep(Make(Rgb565, 16, 4)), Other = Keep(Make(Rgb565, 16, 4));
    Fill(S, Other, 8);
    Surface Want = Keep(SdlBlend(S, nullptr, S, nullptr, 100));
    const long Handed = GetBlendStats().HandedToSdl;
    ASSERT_EQ(BlendSurface(S, nullptr, S, nullptr, 100), 0);
    EXPECT_EQ(GetBlendStats().HandedToSdl, Handed + 1);
    EXPECT_TRUE(SamePixels(S, Want));
}

}  // namespace
