// The level tool's pack reader: it keeps min(size / 121, 200) whole records
// exactly as the file holds them, names every problem of the file (a length
// that is no multiple of 121, more than 24200 bytes, cell bytes above 5) and
// nothing else, and a pack without problems goes to text and back unchanged
// when its budgets are ones the text form takes.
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
    FUZZ_CHECK(ReadPackFile(Path, &Pack, &Error));

    std::size_t Count = Size / LevelRecordSize;
    if (Count > static_cast<std::size_t>(MaxLevels)) Count = MaxLevels;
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
    const bool Whole = Size % LevelRecordSize == 0 && Size <= static_cast<std::size_t>(MaxPackSize);
    FUZZ_CHECK(Pack.Problems.empty() == (Whole && !BadCell));

    if (Pack.Problems.empty() && BudgetsFit) {
        std::vector<LevelRecord> Again;
        TextError TextProblem;
        FUZZ_CHECK(ParseLevelText(LevelsToText(Pack.Levels), &Again, &TextProblem));
        FUZZ_CHECK(Again == Pack.Levels);
    }
    return 0;
}
