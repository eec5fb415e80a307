// Golden frames: capturing a surface, PNG reading and writing, and the
// comparison with a reviewed picture (see golden.h).
#include "golden.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "harness.h"

namespace fs = std::filesystem;

namespace harness {

namespace {

// A channel value of Bits bits widened to 8 by repeating its top bits.
Uint8 Widen(Uint32 Value, int Bits) {
    // A zero width must leave here, since the loop below steps by Bits and would never end.
    if (Bits <= 0) return 0;
    if (Bits >= 8) return static_cast<Uint8>(Value);
    Uint32 Wide = 0;
    // A 5-bit 17 (10001) becomes the ten bits 1000110001; Total is then 10, and the shift by 2
    // leaves 10001100, which is 140.
    for (int Filled = 0; Filled < 8; Filled += Bits) Wide = (Wide << Bits) | Value;
    // The loop may have filled more than 8 bits; keep the top 8.
    const int Total = ((8 + Bits - 1) / Bits) * Bits;
    return static_cast<Uint8>(Wide >> (Total - 8));
}

// Counts the set bits of a channel mask, which is the channel's width as long as the mask has no
// gaps: 0xF800 gives 5.
int BitsOf(Uint32 Mask) {
    int Bits = 0;
    for (; Mask != 0; Mask >>= 1) Bits += Mask & 1;
    return Bits;
}

// libpng requires that an error handler does not return. The jump lands at the setjmp in
// WritePngFile, which frees the structures and returns false.
void OnPngError(png_structp Png, png_const_charp Message) {
    std::fprintf(stderr, "harness: PNG: %s\n", Message);
    png_longjmp(Png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump; nothing with a destructor lives in
// this function.
bool WritePngFile(FILE* File, const RgbImage& Image, png_bytep* Rows) {
    png_structp Png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (Png == nullptr) return false;
    png_infop Info = png_create_info_struct(Png);
    // An error in a png_ call below comes back here as a nonzero setjmp. Info is set before setjmp
    // and not assigned after it, so its value still holds after the jump.
    if (Info == nullptr || setjmp(png_jmpbuf(Png))) {
        png_destroy_write_struct(&Png, Info != nullptr ? &Info : nullptr);
        return false;
    }
    png_init_io(Png, File);
    png_set_compression_level(Png, 9);
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Image.Width),
                 static_cast<png_uint_32>(Image.Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    // Rows must hold one pointer for each of the Image.Height rows, each to 3 * Width bytes.
    png_write_image(Png, Rows);
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

bool SameSize(const RgbImage& A, const RgbImage& B) {
    return A.Width == B.Width && A.Height == B.Height;
}

// The pixels where A and B differ beyond the low bits Frame's surface lost.
struct Differences {
    // The box includes its edges and means something only when Count is above zero; Right and
    // Bottom start at -1 to make it empty. At has one flag per pixel, row by row.
    int Count = 0;
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    std::vector<bool> At;
};

// Both pictures must have the same size, because one index computed from Frame's width reads both;
// the callers check SameSize first.
Differences Compare(const RgbImage& Frame, const RgbImage& Golden) {
    Differences D;
    D.At.assign(static_cast<size_t>(Frame.Width) * Frame.Height, false);
    for (int Y = 0; Y < Frame.Height; Y++)
        for (int X = 0; X < Frame.Width; X++) {
            const size_t I = static_cast<size_t>(Y) * Frame.Width + X;
            bool Differs = false;
            // Both sides drop the bits that Frame could not hold. With a loss of 3, 140 and 143
            // both shift to 17 and count as equal, while 144 gives 18 and differs.
            for (int C = 0; C < 3; C++)
                if ((Frame.Rgb[3 * I + C] >> Frame.Loss[C]) !=
                    (Golden.Rgb[3 * I + C] >> Frame.Loss[C]))
                    Differs = true;
            if (!Differs) continue;
            D.At[I] = true;
            // The first differing pixel replaces the empty box; otherwise the initial Left and Top
            // of 0 would win every min below.
            if (D.Count == 0) {
                D.Left = D.Right = X;
                D.Top = D.Bottom = Y;
            }
            D.Left = std::min(D.Left, X);
            D.Right = std::max(D.Right, X);
            D.Top = std::min(D.Top, Y);
            D.Bottom = std::max(D.Bottom, Y);
            D.Count++;
        }
    return D;
}

// A picture that is missing or unreadable counts as no match. The order of the tests matters:
// Compare needs a loaded picture of the same size.
bool Matches(const RgbImage& Frame, const std::string& Path) {
    RgbImage Golden;
    return ReadPng(Path, Golden) && SameSize(Frame, Golden) && Compare(Frame, Golden).Count == 0;
}

// Red where the frames differ, elsewhere the expected frame in dim grey.
RgbImage DiffPicture(const RgbImage& Golden, const Differences& D) {
    // D must come from a comparison at Golden's size, since its flags index Golden's pixels.
    RgbImage Diff;
    Diff.Width = Golden.Width;
    Diff.Height = Golden.Height;
    Diff.Rgb.resize(Golden.Rgb.size());
    for (size_t I = 0; I < D.At.size(); I++) {
        const Uint8* G = &Golden.Rgb[3 * I];
        Uint8* Out = &Diff.Rgb[3 * I];
        if (D.At[I]) {
            Out[0] = 255;
            Out[1] = 0;
            Out[2] = 0;
        } else {
            // The weights add up to 100, so dividing by 400 keeps a quarter of the brightness:
            // black gives 40 and white 40 + 63 = 103.
            const int Grey = 40 + (G[0] * 30 + G[1] * 59 + G[2] * 11) / 400;
            Out[0] = Out[1] = Out[2] = static_cast<Uint8>(Grey);
        }
    }
    return Diff;
}

std::string Describe(const std::string& Path) {
    return fs::exists(Path) ? Path : Path + " (missing)";
}

}  // namespace

RgbImage CaptureRgb(SDL_Surface* Surface) {
    RgbImage Image;
    Image.Width = Surface->w;
    Image.Height = Surface->h;
    Image.Rgb.resize(static_cast<size_t>(Surface->w) * Surface->h * 3);
    const SDL_PixelFormat* F = Surface->format;
    const Uint32 Masks[3] = {F->Rmask, F->Gmask, F->Bmask};
    const Uint8 Shifts[3] = {F->Rshift, F->Gshift, F->Bshift};
    int Bits[3];
    for (int C = 0; C < 3; C++) {
        // A channel with no mask counts as 8 bits, so its Loss is 0 and a comparison uses all its
        // bits.
        Bits[C] = Masks[C] != 0 ? BitsOf(Masks[C]) : 8;
        Image.Loss[C] = static_cast<Uint8>(Bits[C] >= 8 ? 0 : 8 - Bits[C]);
    }
    const PixelReader Reader(Surface);
    Uint8* Out = Image.Rgb.data();
    for (int Y = 0; Y < Surface->h; Y++)
        for (int X = 0; X < Surface->w; X++) {
            const Uint32 Pixel = Reader.At(X, Y);
            // With a palette the pixel is an index, so its colour comes from the palette and not
            // from the masks.
            if (F->palette != nullptr) {
                const SDL_Color C = Reader.ColorAt(X, Y);
                *Out++ = C.r;
                *Out++ = C.g;
                *Out++ = C.b;
                continue;
            }
            // On a 5-6-5 surface the pixel 0x07E0 gives red 0, green 63 and blue 0, and Widen
            // turns the 6-bit 63 into 255.
            for (int C = 0; C < 3; C++) *Out++ = Widen((Pixel & Masks[C]) >> Shifts[C], Bits[C]);
        }
    return Image;
}

bool WritePng(const std::string& Path, const RgbImage& Image) {
    if (Image.Width <= 0 || Image.Height <= 0) return false;
    std::error_code Ignored;
    // The error can be dropped because fopen below fails when the folder is not there.
    fs::create_directories(fs::path(Path).parent_path(), Ignored);
    // Being in the same folder, the temporary file can be renamed within one file system, which
    // replaces the old picture in one step.
    const std::string Temporary = Path + ".part";
    FILE* File = std::fopen(Temporary.c_str(), "wb");
    if (File == nullptr) return false;
    std::vector<png_bytep> Rows(static_cast<size_t>(Image.Height));
    for (int Y = 0; Y < Image.Height; Y++)
        Rows[Y] = const_cast<png_bytep>(&Image.Rgb[static_cast<size_t>(Y) * Image.Width * 3]);
    bool Written = WritePngFile(File, Image, Rows.data());
    // Written stands last in these conditions so that the flush and the close run even after a
    // failed write. Buffered data may reach the file only here, so their results count too.
    Written = std::fflush(File) == 0 && Written;
    Written = std::fclose(File) == 0 && Written;
    if (Written) Written = std::rename(Temporary.c_str(), Path.c_str()) == 0;
    if (!Written) std::remove(Temporary.c_str());
    return Written;
}

bool ReadPng(const std::string& Path, RgbImage& Image) {
    SDL_Surface* Loaded = IMG_Load(Path.c_str());
    if (Loaded == nullptr) return false;
    // Starting afresh also sets Loss to zero; Compare takes the loss from the captured frame, not
    // from the picture read here.
    Image = RgbImage();
    Image.Width = Loaded->w;
    Image.Height = Loaded->h;
    Image.Rgb.resize(static_cast<size_t>(Loaded->w) * Loaded->h * 3);
    {
        // The inner block ends the reader's life, and with it any lock on the surface, before the
        // surface is freed.
        const PixelReader Reader(Loaded);
        Uint8* Out = Image.Rgb.data();
        for (int Y = 0; Y < Loaded->h; Y++)
            for (int X = 0; X < Loaded->w; X++) {
                const SDL_Color C = Reader.ColorAt(X, Y);
                *Out++ = C.r;
                *Out++ = C.g;
                *Out++ = C.b;
            }
    }
    SDL_FreeSurface(Loaded);
    return true;
}

bool RunsOnCompatSdl() {
    // The library over SDL2 calls itself 1.2.50 or later.
    return SDL_Linked_Version()->patch >= 50;
}

bool UpdatingGoldens() {
    const char* Value = std::getenv("GAMES_GOLDEN_UPDATE");
    return Value != nullptr && std::strcmp(Value, "1") == 0;
}

::testing::AssertionResult MatchesGolden(const std::string& Name, const RgbImage& Frame,
                                         const GoldenFolders& Folders) {
    const bool Compat = RunsOnCompatSdl();
    const std::string Common = Folders.Reviewed + "/" + Name + ".png";
    const std::string CompatPath = Folders.Reviewed + "/compat/" + Name + ".png";
    // The two SDL variants write to separate folders, so a run over one does not overwrite the
    // pictures left by the other.
    const std::string Output = Folders.Output + (Compat ? "/compat" : "");
    const std::string Actual = Output + "/" + Name + ".actual.png";
    const std::string DiffPath = Output + "/" + Name + ".diff.png";
    std::error_code Ignored;

    if (UpdatingGoldens()) {
        // Over SDL2 only the frames that differ from the common picture get
        // a picture of their own.
        const bool SameAsCommon = Matches(Frame, Common);
        // The common picture already serves this frame, so a compat/ picture is no longer needed.
        // fs::remove returns false when there was none, and then nothing is printed.
        if (Compat && SameAsCommon) {
            if (fs::remove(CompatPath, Ignored))
                std::printf("golden frame %s: removed %s\n", Name.c_str(), CompatPath.c_str());
            return ::testing::AssertionSuccess();
        }
        const std::string Target = Compat ? CompatPath : Common;
        // The first time a frame gets a compat/ picture there is none to replace, so the common
        // one is shown as the state before.
        const std::string Previous = Compat && fs::exists(CompatPath) ? CompatPath : Common;
        if (SameAsCommon || Matches(Frame, Target)) return ::testing::AssertionSuccess();
        // What the picture was, and where the new frame differs from it, for
        // the review of the change.
        RgbImage Old;
        if (ReadPng(Previous, Old)) {
            fs::create_directories(Output, Ignored);
            WritePng(Output + "/" + Name + ".before.png", Old);
            // After a change of size no pixel comparison is possible, so only the .before.png is
            // left.
            if (SameSize(Frame, Old))
                WritePng(Output + "/" + Name + ".change.png",
                         DiffPicture(Old, Compare(Frame, Old)));
        }
        if (!WritePng(Target, Frame))
            return ::testing::AssertionFailure() << "cannot write " << Target;
        std::printf("golden frame %s: wrote %s\n", Name.c_str(), Target.c_str());
        return ::testing::AssertionSuccess();
    }

    const std::string Reviewed = Compat && fs::exists(CompatPath) ? CompatPath : Common;
    RgbImage Golden;
    const bool HaveGolden = ReadPng(Reviewed, Golden);
    std::ostringstream Why;
    // D keeps its Count of 0 when the picture is missing or has another size, and that is what
    // keeps a diff picture from being drawn further down.
    Differences D;
    if (!HaveGolden) {
        Why << "golden frame " << Name << ": no reviewed picture " << Describe(Reviewed);
    } else if (!SameSize(Frame, Golden)) {
        Why << "golden frame " << Name << ": the frame is " << Frame.Width << "x" << Frame.Height
            << ", the reviewed picture " << Reviewed << " is " << Golden.Width << "x"
            << Golden.Height;
    } else {
        D = Compare(Frame, Golden);
        if (D.Count == 0) {
            // A stale picture of an earlier failure would mislead.
            fs::remove(Actual, Ignored);
            fs::remove(DiffPath, Ignored);
            return ::testing::AssertionSuccess();
        }
        Why << "golden frame " << Name << " differs from " << Reviewed << " in " << D.Count
            << " pixels, within x " << D.Left << "-" << D.Right << ", y " << D.Top << "-"
            << D.Bottom;
    }
    fs::create_directories(Output, Ignored);
    // This failure may not produce a diff picture, so one from an earlier run must go first.
    fs::remove(DiffPath, Ignored);
    const bool WroteActual = WritePng(Actual, Frame);
    const bool WroteDiff = D.Count > 0 && WritePng(DiffPath, DiffPicture(Golden, D));
    Why << "\n  in " << Output << ": " << (WroteActual ? Name + ".actual.png" : "(cannot write)")
        << (WroteDiff ? ", " + Name + ".diff.png (differences in red)" : "")
        << "\n  once the actual frame is right, scripts/golden.sh --update makes it golden";
    return ::testing::AssertionFailure() << Why.str();
}

}  // namespace harness
