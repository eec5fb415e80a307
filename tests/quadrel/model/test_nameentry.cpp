// The name-entry rules without a screen: what the direction keys make of the
// name, where the cursor stands, and how the name is finished for the table.
#include <gtest/gtest.h>

#include <string>

#include "nameentry.h"

namespace {

// Keys as letters: U Up, D Down, R Right, L Left; a digit before a key
// repeats it (at most 9 times), "26U" is written "9U9U8U".
SNameEntry Play(const std::string& Keys) {
    SNameEntry Entry;
    int Count = 1;
    for (char K : Keys) {
        if (K >= '1' && K <= '9') {
            Count = K - '0';
            continue;
        }
        for (int i = 0; i < Count; i++) {
            if (K == 'U') StepLetter(Entry, 1);
            if (K == 'D') StepLetter(Entry, -1);
            if (K == 'R') MoveCursor(Entry, 1);
            if (K == 'L') MoveCursor(Entry, -1);
        }
        Count = 1;
    }
    return Entry;
}

std::string Finished(const SNameEntry& Entry, bool Confirmed = true) {
    char Out[HighScoreMaxName + 1];
    FinishName(Entry, Confirmed, Out, sizeof Out);
    return Out;
}

struct EntryCase {
    const char* What;
    std::string Keys;
    std::string Stored;
    int Cursor;
};

TEST(NameEntry, TheDirectionKeysMakeTheName) {
    const EntryCase Cases[] = {
        {"confirming at once", "", "a", 0},
        {"Up steps to b", "U", "b", 0},
        {"Up 26 times gives a space", "R9U9U8UR", "a a", 2},
        {"Up 27 times gives 0", "9U9U9U", "0", 0},
        {"Up 37 times comes round to a", "9U9U9U9U1U", "a", 0},
        {"Down once gives 9", "D", "9", 0},
        {"Down 11 times gives a space, 12 z", "9D3D", "z", 0},
        {"Right 19 times: 20 characters", "9R9R1R", std::string(20, 'a'), 19},
        {"no more than 20", "9R9R7RU", std::string(19, 'a') + "b", 19},
        {"Right moves over the name without growing it", "RRLLRU", "aba", 1},
        {"characters right of the cursor stay", "RUL", "ab", 0},
        {"Left never shortens", "RR3LU", "baa", 0},
        {"Left stops at the first place", "5LU", "b", 0},
        {"space, a, b, space is stored ab", "9U9U8U2RUR9D2D", "ab", 3},
        {"inner spaces stay", "2RL9D2D", "a a", 1},
        {"spaces only become empty", "9U9U8U", "", 0},
    };
    for (const EntryCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const SNameEntry Entry = Play(C.Keys);
        EXPECT_EQ(Finished(Entry), C.Stored);
        EXPECT_EQ(Entry.CursorPos, C.Cursor);
        EXPECT_EQ(Entry.CurrentChar, Entry.Name[Entry.CursorPos]);
        EXPECT_EQ(Finished(Entry, false), " ") << "cancelled";
    }
}

// Whether a key changed the name: stepping a letter or growing the name does,
// moving over it does not (the quit event keeps only a changed name).
TEST(NameEntry, OnlyStepsAndGrowingCountAsTyping) {
    const struct {
        const char* Keys;
        bool Typed;
    } Cases[] = {
        {"", false}, {"L", false}, {"RLR", true}, {"U", true}, {"D", true}, {"9U9U9U9U1U", true},
    };
    for (const auto& C : Cases) EXPECT_EQ(Play(C.Keys).Typed, C.Typed) << C.Keys;
    SNameEntry Grown = Play("RR");
    Grown.Typed = false;
    MoveCursor(Grown, -1);
    MoveCursor(Grown, 1);
    EXPECT_FALSE(Grown.Typed) << "moving back over the grown name";
}

}  // namespace
