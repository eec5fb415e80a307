// The level tool's text parser: whatever it accepts is whole records of 121
// bytes with a budget of 1-100 and cells 0-5, and the text written back from
// them reads as the same records; whatever it refuses names a line of the
// input and says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board.h"
#include "fuzz.h"
#include "leveltext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    std::vector<LevelRecord> Levels;
    TextError Error;
    if (!ParseLevelText(Text, &Levels, &Error)) {
        const int Lines = static_cast<int>(std::count(Text.begin(), Text.end(), '\n')) + 1;
        FUZZ_CHECK(Error.Line >= 0 && Error.Line <= Lines + 1);
        FUZZ_CHECK(!Error.Message.empty());
        return 0;
    }
    FUZZ_CHECK(Levels.size() <= static_cast<std::size_t>(MaxLevels));
    for (const LevelRecord& Record : Levels) {
        FUZZ_CHECK(Record.size() == static_cast<std::size_t>(LevelRecordSize));
        const int Budget = static_cast<unsigned char>(Record[0]);
        FUZZ_CHECK(Budget >= 1 && Budget <= 100);
        for (int Cell = 1; Cell < LevelRecordSize; Cell++)
            FUZZ_CHECK(static_cast<unsigned char>(Record[Cell]) <= IDWall);
    }
    std::vector<LevelRecord> Again;
    TextError Ignored;
    FUZZ_CHECK(ParseLevelText(LevelsToText(Levels), &Again, &Ignored));
    FUZZ_CHECK(Again == Levels);
    return 0;
}
