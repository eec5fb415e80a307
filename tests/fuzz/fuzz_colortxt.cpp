// Tumbla's color.txt: whatever the file holds, a file that does not begin
// with "TextColor_R=" gives black, and the colour read, written back in the
// file's own form, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz.h"
#include "skins.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Path = fuzz::ScratchFolder() + "/color.txt";
    FUZZ_CHECK(fuzz::WriteBytes(Path, Data, Size));
    const SDL_Color Read = ReadTextColor(Path.c_str());
    FUZZ_CHECK(Read.unused == 0);
    if (Size < 12 || std::memcmp(Data, "TextColor_R=", 12) != 0)
        FUZZ_CHECK(Read.r == 0 && Read.g == 0 && Read.b == 0);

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
