// Tumbla's color.txt: whatever the file holds, a file that does not begin
// with "TextColor_R=" gives black; each value of the leading lines written
// plainly ("TextColor_R=" and up to nine digits, then a newline) is read as
// its low 8 bits; and the colour read, written back in the file's own form,
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz.h"
#include "skins.h"

namespace {

// The values of the plainly written leading lines, parsed on their own:
// Count of them (0 to 3) into Values. The last line needs no newline.
int PlainValues(const std::uint8_t* Data, std::size_t Size, long Values[3]) {
    static const char* const Keys[3] = {"TextColor_R=", "TextColor_G=", "TextColor_B="};
    std::size_t At = 0;
    for (int I = 0; I < 3; I++) {
        const std::size_t KeyLength = std::strlen(Keys[I]);
        if (Size - At < KeyLength || std::memcmp(Data + At, Keys[I], KeyLength) != 0) return I;
        At += KeyLength;
        long Value = 0;
        std::size_t Digits = 0;
        while (At < Size && Data[At] >= '0' && Data[At] <= '9' && Digits < 10) {
            Value = Value * 10 + (Data[At] - '0');
            At++;
            Digits++;
        }
        const bool LineEnds = At < Size ? Data[At] == '\n' : I == 2;
        if (Digits == 0 || Digits > 9 || !LineEnds) return I;
        Values[I] = Value;
        At++;
    }
    return 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Path = fuzz::ScratchFolder() + "/color.txt";
    FUZZ_CHECK(fuzz::WriteBytes(Path, Data, Size));
    const SDL_Color Read = ReadTextColor(Path.c_str());
    FUZZ_CHECK(Read.unused == 0);
    if (Size < 12 || std::memcmp(Data, "TextColor_R=", 12) != 0)
        FUZZ_CHECK(Read.r == 0 && Read.g == 0 && Read.b == 0);
    long Plain[3] = {};
    const int Known = PlainValues(Data, Size, Plain);
    if (Known >= 1) FUZZ_CHECK(Read.r == (Plain[0] & 0xFF));
    if (Known >= 2) FUZZ_CHECK(Read.g == (Plain[1] & 0xFF));
    if (Known >= 3) FUZZ_CHECK(Read.b == (Plain[2] & 0xFF));

    char Text[96];
    const int N =
        std::snprintf(Text, sizeof Text, "TextColor_R=%d\nTextColor_G=%d\nTextColor_B=%d\n", Read.r,
                      Read.g, Read.b);
    FUZZ_CHECK(fuzz::WriteBytes(Path, reinterpret_cast<const std::uint8_t*>(Text),
                                static_cast<std::size_t>(N)));
    const SDL_Color Again = ReadTextColor(Path.c_str());
    FUZZ_CHECK(Again.r == Read.r && Again.g == Read.g && Again.b == Read.b);
    return 0;
}
