// The screen tests' levels through the level text reader.
#include "screen_levels.h"

#include <string>
#include <vector>

#include "leveltext.h"

namespace tumbla_test {

// Pads only rows that are too short; a longer one reaches ParseLevelRows unchanged, to be judged
// there.
std::string LevelRecord(int Moves, std::initializer_list<const char*> Rows) {
    std::vector<std::string> Full;
    for (const char* Row : Rows) {
        std::string Text = Row;
        if (Text.size() < NrOfCols) Text.resize(NrOfCols, CellChar(0));
        Full.push_back(Text);
    }
    Full.resize(NrOfRows, std::string(NrOfCols, CellChar(0)));
    ::LevelRecord Record;
    TextError Error;
    // EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
    // returning a string.
    EXPECT_TRUE(ParseLevelRows(Full, Moves, &Record, &Error))
        << "row " << Error.Line << ": " << Error.Message;
    return Record;
}

}  // namespace tumbla_test
