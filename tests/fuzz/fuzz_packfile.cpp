// The level tool's pack reader: it refuses a file over 24200 bytes (200
// levels) with a line naming it, keeps size / 121 whole records of any other
// exactly as the file holds them, names every problem of the file (a length
// that is no multiple of 121, cell bytes above 5) and nothing else, and a
// pack without problems goes to text and back unchanged when its budgets
// are ones the text form takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board.h"
#include "fuzz.h"
#include "leveltext.h"
#include "packfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Path = fuzz::ScratchFolder() + "/pack.dat";
    FUZZ_CHECK(fuzz::WriteBytes(Path, Data, Size));
    PackFile Pack;
    std::string Error;
    const bool Fits = Size <= static_cast<std::size_t>(MaxPackSize);
    FUZZ_CHECK(ReadPackFile(Path, &Pack, &Error) == Fits);
    if (!Fits) {
        FUZZ_CHECK(Error.find("larger than 24200 bytes") != std::string::npos);
        FUZZ_CHECK(Error.find('\n') == std::string::npos && Pack.Levels.empty());
        return 0;
    }

    const std::size_t Count = Size / LevelRecordSize;
    FUZZ_CHECK(Pack.Levels.size() == Count);
    bool BadCell = false, BudgetsFit = true;
    for (std::size_t L = 0; L < Count; L++) {
        const std::string Slice(reinterpret_cast<const char*>(Data) + L * LevelRecordSize,
                                LevelRecordSize);
        FUZZ_CHECK(Pack.Levels[L] == Slice);
        for (int Cell = 1; Cell < LevelRecordSize; Cell++)
            if (static_cast<unsigned char>(Slice[Cell]) > IDWall) BadCell = true;
        const int Budget = static_cast<unsigned char>(Slice[0]);
        if (Budget < 1 || Budget > 100) BudgetsFit = false;
    }
    const bool Whole = Size % LevelRecordSize == 0;
    FUZZ_CHECK(Pack.Problems.empty() == (Whole && !BadCell));

    if (Pack.Problems.empty() && BudgetsFit) {
        std::vector<LevelRecord> Again;
        TextError TextProblem;
        FUZZ_CHECK(ParseLevelText(LevelsToText(Pack.Levels), &Again, &TextProblem));
        FUZZ_CHECK(Again == Pack.Levels);
    }
    return 0;
}
