// One picture laid over another, copied or at a per-surface alpha, many
// pixels at a time, with the pixels SDL 1.2's own blit gives.
#pragma once

#include <SDL.h>

// Blends Source's Rect (all of Source when null) over Dest at Place's x and y
// ((0, 0) when null) at Alpha: what SDL_BlitSurface gives with Source's
// per-surface alpha set to Alpha (a colour key of Source still leaves its key
// pixels out), with the same clipping, and Place set to the rectangle drawn.
// Source keeps its own alpha setting. Two surfaces of one format, 16-bit
// 5-6-5 or 32-bit 8-8-8 without alpha, are blended here; any other pair goes
// to SDL_BlitSurface. Answers as SDL_BlitSurface does (0, or -1 on an error).
int BlendSurface(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place,
                 Uint8 Alpha);

// Blits Source's Rect (all of Source when null) onto Dest at Place's x and y
// ((0, 0) when null): what SDL_BlitSurface gives, with the same clipping and
// Place set to the rectangle drawn. Done here, many pixels at a time, for
// the blits the games make most: a copy between two surfaces of one format
// without an alpha channel, of 16 bits or more, a row at a time (SDL's copy
// takes eight bytes a step); the same with a colour key on 16 bits; and a
// picture of 8-8-8-8 pixels with their alpha (red under the alpha: the
// games' text lines) over 5-6-5 pixels. Any other pair goes to
// SDL_BlitSurface. Answers as SDL_BlitSurface does.
int BlitSurface(SDL_Surface* Source, const SDL_Rect* Rect, SDL_Surface* Dest, SDL_Rect* Place);

// How many blends (BlendSurface) and blits (BlitSurface: the copies and the
// pixels with their own alpha) were done here, and how many of either were
// handed to SDL_BlitSurface, so far; for tests and benchmarks.
struct SBlendStats {
    long Blended, HandedToSdl, Copied;
};
SBlendStats GetBlendStats();

// Where the processor has them (AVX2 on a PC), 5-6-5 pixels are blended
// (and keyed pixels copied) sixteen at a time, and 8-8-8-8 ones over them
// eight at a time. Off, eight at a time everywhere; for tests of each
// way.
void AllowWideBlend(bool Allowed);
// True when blends go sixteen pixels at a time.
bool WideBlend();
