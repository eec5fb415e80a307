// Tumbla's progress file: whatever it holds, reading it gives figures in
// their ranges, writing what was read and reading that again gives the very
// same text, and the start level it allows lies within the pack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz.h"
#include "progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Path = fuzz::ScratchFolder() + "/progress";
    FUZZ_CHECK(fuzz::WriteBytes(Path, Data, Size));
    CProgress Read;
    Read.Load(Path);
    const std::string Text = Read.Text();
    CProgress Again;
    Again.Parse(Text);
    FUZZ_CHECK(Again.Text() == Text);
    FUZZ_CHECK(Again.LastPack() == Read.LastPack());
    FUZZ_CHECK(Read.LastPack().find('\n') == std::string::npos);
    for (const char* Pack : {"levels.dat", "p.dat"}) {
        const PackProgress P = Read.For(Pack);
        FUZZ_CHECK(P.Cleared >= 0 && P.Best >= 0);
        for (int Levels : {0, 1, 42, 200}) {
            const int Highest = Read.HighestStart(Pack, Levels);
            FUZZ_CHECK(Highest >= 1 && Highest <= (Levels > 0 ? Levels : 1));
        }
    }
    return 0;
}
