// The packs as they ship: each built from its text, every level playable
// and won within its budget, the fewest tilts rising through each pack and
// from pack to pack, and no level twice, even mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "leveltext.h"
#include "packfile.h"
#include "solver.h"

namespace {

struct ShippedPack {
    const char* Name;
    // The fewest tilts of its first level, and at least those of its last.
    int FirstLow, FirstHigh, LastAtLeast;
    // The tilts a budget spares above the fewest, and whether the first
    // level spares more than the last.
    int SpareLow, SpareHigh;
    bool SpareFalls;
};

// In the order a player meets them, easiest first.
const ShippedPack Packs[] = {
    {"levels", 2, 2, 10, 1, 3, false},
    {"tricky", 7, 9, 19, 2, 4, true},
    {"masters", 13, 15, 28, 1, 3, true},
};

void PrintTo(const ShippedPack& Pack, std::ostream* Out) {
    *Out << Pack.Name;
}

std::string PackPath(const ShippedPack& Pack) {
    return std::string(SHIPPED_PACKS) + "/" + Pack.Name + ".dat";
}

std::vector<LevelRecord> ReadShipped(const ShippedPack& Pack) {
    PackFile File;
    std::string Error;
    EXPECT_TRUE(ReadPackFile(PackPath(Pack).c_str(), &File, &Error)) << Error;
    EXPECT_TRUE(File.Problems.empty()) << Pack.Name;
    return File.Levels;
}

class ShippedPacks : public testing::TestWithParam<ShippedPack> {};

TEST_P(ShippedPacks, AreTheirTextBuiltIntoTheLevelsFolder) {
    const ShippedPack& Pack = GetParam();
    std::vector<LevelRecord> FromText;
    TextError Error;
    const std::string Text = std::string(PACK_TEXTS) + "/" + Pack.Name + ".txt";
    ASSERT_TRUE(ParseLevelText(harness::ReadFile(Text), &FromText, &Error))
        << Text << ":" << Error.Line << ": " << Error.Message;
    EXPECT_EQ(ReadShipped(Pack), FromText);
    EXPECT_GE(FromText.size(), 40u);
}

// Every level won within its budget with a few tilts to spare (in the harder
// packs more at the start than at the end), and no level easier than the one
// before.
TEST_P(ShippedPacks, EveryLevelIsWonWithinItsBudgetAndTheLevelsGetHarder) {
    const ShippedPack& Pack = GetParam();
    const std::vector<LevelRecord> Levels = ReadShipped(Pack);
    ASSERT_FALSE(Levels.empty());
    std::vector<int> Fewest, Spare;
    for (std::size_t Level = 0; Level < Levels.size(); Level++) {
        const int Budget = static_cast<unsigned char>(Levels[Level][0]);
        const Solution Found = Solve(CellBytesOf(Levels[Level]), Budget);
        ASSERT_TRUE(Found.Won) << Pack.Name << " level " << Level + 1 << " cannot be won in "
                               << Budget;
        const int Tilts = static_cast<int>(Found.Tilts.size());
        if (!Fewest.empty()) {
            EXPECT_GE(Tilts, Fewest.back())
                << Pack.Name << " level " << Level + 1 << " is easier than the one before";
        }
        EXPECT_GE(Budget - Tilts, Pack.SpareLow) << Pack.Name << " level " << Level + 1;
        EXPECT_LE(Budget - Tilts, Pack.SpareHigh) << Pack.Name << " level " << Level + 1;
        Fewest.push_back(Tilts);
        Spare.push_back(Budget - Tilts);
    }
    EXPECT_GE(Fewest.front(), Pack.FirstLow) << Pack.Name;
    EXPECT_LE(Fewest.front(), Pack.FirstHigh) << Pack.Name;
    EXPECT_GE(Fewest.back(), Pack.LastAtLeast) << Pack.Name;
    if (Pack.SpareFalls) {
        EXPECT_GT(Spare.front(), Spare.back()) << Pack.Name << ": no more room at the start";
    }
}

INSTANTIATE_TEST_SUITE_P(, ShippedPacks, testing::ValuesIn(Packs),
                         [](const testing::TestParamInfo<ShippedPack>& Info) {
                             return std::string(Info.param.Name);
                         });

// A level flipped left to right, top to bottom, or both, is the same level
// to a player; the smallest of the four serves as its key.
std::string MirrorKey(const LevelRecord& Record) {
    const CellBytes Board = CellBytesOf(Record);
    std::string Key;
    for (int Flip = 0; Flip < 4; Flip++) {
        std::string Shape;
        for (int Row = 0; Row < NrOfRows; Row++)
            for (int Column = 0; Column < NrOfCols; Column++) {
                const int R = Flip & 2 ? NrOfRows - 1 - Row : Row;
                const int C = Flip & 1 ? NrOfCols - 1 - Column : Column;
                Shape += static_cast<char>('0' + Board[R * NrOfCols + C]);
            }
        if (Key.empty() || Shape < Key) Key = Shape;
    }
    return Key;
}

TEST(ShippedPacksTogether, HoldNoLevelTwiceEvenMirrored) {
    std::map<std::string, std::string> Seen;  // key -> where it was first
    for (const ShippedPack& Pack : Packs) {
        const std::vector<LevelRecord> Levels = ReadShipped(Pack);
        for (std::size_t Level = 0; Level < Levels.size(); Level++) {
            const std::string Where =
                std::string(Pack.Name) + " level " + std::to_string(Level + 1);
            const auto Added = Seen.emplace(MirrorKey(Levels[Level]), Where);
            EXPECT_TRUE(Added.second) << Where << " is " << Added.first->second << " again";
        }
    }
}

// Each pack starts harder than the one before starts and ends harder than it
// ends.
TEST(ShippedPacksTogether, GetHarderFromPackToPack) {
    int FirstBefore = 0, LastBefore = 0;
    for (const ShippedPack& Pack : Packs) {
        const std::vector<LevelRecord> Levels = ReadShipped(Pack);
        ASSERT_FALSE(Levels.empty()) << Pack.Name;
        auto Fewest = [&](const LevelRecord& Record) {
            const Solution Found =
                Solve(CellBytesOf(Record), static_cast<unsigned char>(Record[0]));
            return Found.Won ? static_cast<int>(Found.Tilts.size()) : 0;
        };
        const int First = Fewest(Levels.front()), Last = Fewest(Levels.back());
        EXPECT_GT(First, FirstBefore) << Pack.Name;
        EXPECT_GT(Last, LastBefore) << Pack.Name;
        FirstBefore = First;
        LastBefore = Last;
    }
}

}  // namespace
