// The built-in pack as it ships: built from its text, every level playable
// and won within its budget, the fewest tilts rising through the pack.
#include <gtest/gtest.h>

#include "harness.h"
#include "leveltext.h"
#include "packfile.h"
#include "solver.h"

namespace {

TEST(BuiltInPack, IsTheTextBuiltIntoLevelsDat) {
    std::vector<LevelRecord> FromText;
    TextError Error;
    ASSERT_TRUE(ParseLevelText(harness::ReadFile(BUILT_IN_TEXT), &FromText, &Error))
        << Error.Line << ": " << Error.Message;
    PackFile Pack;
    std::string ReadError;
    ASSERT_TRUE(ReadPackFile(BUILT_IN_PACK, &Pack, &ReadError)) << ReadError;
    EXPECT_TRUE(Pack.Problems.empty());
    EXPECT_EQ(Pack.Levels, FromText);
    EXPECT_GE(Pack.Levels.size(), 40u);
}

TEST(BuiltInPack, EveryLevelIsWonWithinItsBudgetAndTheLevelsGetHarder) {
    PackFile Pack;
    std::string ReadError;
    ASSERT_TRUE(ReadPackFile(BUILT_IN_PACK, &Pack, &ReadError)) << ReadError;
    int Previous = 0;
    int Hardest = 0;
    for (std::size_t Level = 0; Level < Pack.Levels.size(); Level++) {
        const int Budget = Pack.Levels[Level][0];
        const Solution Found = Solve(CellsOf(Pack.Levels[Level]), Budget);
        ASSERT_TRUE(Found.Won) << "level " << Level + 1 << " cannot be won in " << Budget;
        const int Fewest = static_cast<int>(Found.Tilts.size());
        EXPECT_GE(Fewest, 2) << "level " << Level + 1;
        EXPECT_GE(Fewest, Previous) << "level " << Level + 1 << " is easier than the one before";
        // A little room above the fewest tilts, never a free-for-all.
        EXPECT_GE(Budget, Fewest + 1) << "level " << Level + 1;
        EXPECT_LE(Budget, Fewest + 3) << "level " << Level + 1;
        Previous = Fewest;
        Hardest = std::max(Hardest, Fewest);
    }
    EXPECT_GE(Hardest, 10);
}

}  // namespace
