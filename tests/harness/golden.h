// Golden frames: a screen's surface captured at a chosen frame and compared
// pixel for pixel with a reviewed PNG kept in the source tree. One switch
// (GAMES_GOLDEN_UPDATE=1, set by scripts/golden.sh --update) writes the
// pictures instead of comparing them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harness {

// A picture as 8-bit red, green and blue, three bytes a pixel, row by row.
// Loss holds how many low bits of each channel the surface it was taken from
// could not hold (3, 2, 3 on a 5-6-5 surface); a comparison ignores them.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<Uint8> Rgb;
    Uint8 Loss[3] = {0, 0, 0};
};

// The pixels of Surface. Each channel is widened from the surface's own
// precision by repeating its top bits, so the PNG of a 16-bit frame reads
// back to the same 16-bit values and shows full white as 255.
RgbImage CaptureRgb(SDL_Surface* Surface);

// Writes Image as an 8-bit RGB PNG (libpng), through a temporary file beside
// Path, so a failed write leaves an older picture whole.
bool WritePng(const std::string& Path, const RgbImage& Image);
// Reads a PNG (SDL_image) as 8-bit RGB.
bool ReadPng(const std::string& Path, RgbImage& Image);

// The folders of one program's golden frames.
struct GoldenFolders {
    // The reviewed pictures, <Name>.png; compat/<Name>.png holds the few
    // frames that SDL 1.2 over SDL2 draws differently.
    std::string Reviewed;
    // Under the build tree: where a frame that differs is left, with a
    // picture of the differences (a compat/ folder below it for the run
    // over SDL2).
    std::string Output;
};

// True when the SDL 1.2 in use is the one that runs over SDL2.
bool RunsOnCompatSdl();
// True when this run writes the golden frames instead of comparing them.
bool UpdatingGoldens();

// Compares Frame with the reviewed picture of Name (on SDL 1.2 over SDL2 its
// compat/ picture where there is one). A frame that differs fails, naming
// the state, the number and the bounds of the differing pixels, and leaves
// <Name>.actual.png and <Name>.diff.png (differing pixels red over a dimmed
// copy of the expected frame) in the output folder it names. When updating,
// the reviewed picture is written instead where it differs (over SDL2 only
// into compat/, and a compat/ picture that equals the common one goes); the
// picture it replaces is left in the output folder as <Name>.before.png,
// with <Name>.change.png (the changed pixels red, as in a diff picture).
::testing::AssertionResult MatchesGolden(const std::string& Name, const RgbImage& Frame,
                                         const GoldenFolders& Folders);

}  // namespace harness
