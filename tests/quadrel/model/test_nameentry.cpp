// The name-entry rules without a screen: what the direction keys make of the
// name, where the cursor stands, and how the name is finished for the table.
#include <gtest/gtest.h>

#include <string>

#include "nameentry.h"

namespace {

// Keys as letters: U Up, D Down, R Right, L Left, B Backspace; a digit
// before a key repeats it (at most 9 times), so 26 Ups are "9U9U8U". Typed
// on the keyboard: a lower-case letter, '_' for a space, '#' and a digit for
// that digit, '!' for a character the entry does not take.
SNameEntry Play(const std::string& Keys) {
    SNameEntry Entry;
    int Count = 1;
    for (size_t At = 0; At < Keys.size(); At++) {
        const char K = Keys[At];
        if (K >= '1' && K <= '9') {
            Count = K - '0';
            continue;
        }
        for (int i = 0; i < Count; i++) {
            if (K == 'U') StepLetter(Entry, 1);
            if (K == 'D') StepLetter(Entry, -1);
            if (K == 'R') MoveCursor(Entry, 1);
            if (K == 'L') MoveCursor(Entry, -1);
            if (K == 'B') EraseBack(Entry);
            if ((K >= 'a' && K <= 'z') || K == '!') TypeChar(Entry, K);
            if (K == '_') TypeChar(Entry, ' ');
            if (K == '#') TypeChar(Entry, Keys[At + 1]);
        }
        if (K == '#') At++;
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

// Typing writes at the cursor and moves it on, Backspace takes back the
// character before the cursor; twenty characters at most, and the direction
// keys go on working on what was typed.
TEST(NameEntry, TypedCharactersGoInAtTheCursorAndBackspaceTakesThemBack) {
    const std::string Twenty = "abcdefghijklmnopqrst";
    const EntryCase Cases[] = {
        {"a typed name replaces the first a", "bob", "bob", 3},
        {"digits and spaces", "r#2_d#2", "r2 d2", 5},
        {"what the entry does not take", "b!o", "bo", 2},
        {"twenty typed, the cursor after them", Twenty, Twenty, 20},
        {"a twenty-first is refused", Twenty + "xyz", Twenty, 20},
        {"Backspace after twenty takes the last", Twenty + "B", Twenty.substr(0, 19), 19},
        {"then one more fits", Twenty + "Bz", Twenty.substr(0, 19) + "z", 20},
        {"Backspace takes the character before the cursor", "bobB", "bo", 2},
        {"in the middle the rest closes up", "bobLBx", "bx", 2},
        {"on the first place it takes nothing", "bob3LB", "bob", 0},
        {"the rest moves back a place", "bob2LB", "ob", 0},
        {"Up after twenty does nothing", Twenty + "UD", Twenty, 20},
        {"everything taken back leaves an empty name", "ab3B", "", 0},
        {"then typing starts it again", "ab3Bz", "z", 1},
        {"typing over a character keeps the rest", "bob3Lx", "xob", 1},
        {"Up after the typed name starts a new a", "boU", "boa", 2},
        {"Down there starts a 9", "boD", "bo9", 2},
        {"Right after the typed name does nothing", "bo2RU", "boa", 2},
        {"Left goes back onto the last character", "boLU", "bp", 1},
        {"Right grows the name again from its last character", "boLRU", "bob", 2},
        {"typing over what the arrows made", "RRUx", "aax", 3},
        {"a typed name of spaces becomes empty", "___", "", 3},
    };
    for (const EntryCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const SNameEntry Entry = Play(C.Keys);
        EXPECT_EQ(Finished(Entry), C.Stored);
        EXPECT_EQ(Entry.CursorPos, C.Cursor);
        EXPECT_EQ(Entry.CurrentChar, Entry.Name[Entry.CursorPos]);
        EXPECT_EQ(std::string(Entry.Name).size(), size_t(Entry.LastIndex + 1));
        EXPECT_LE(Entry.LastIndex, 19);
        EXPECT_TRUE(Entry.Typed);
    }
    // Capitals go in as lower case, from A to Z; Backspace answers whether
    // it took a character.
    SNameEntry Entry;
    EXPECT_TRUE(TypeChar(Entry, 'A'));
    EXPECT_TRUE(TypeChar(Entry, 'Z'));
    EXPECT_FALSE(TypeChar(Entry, '-'));
    EXPECT_FALSE(TypeChar(Entry, '@'));
    EXPECT_FALSE(TypeChar(Entry, '['));
    EXPECT_EQ(Finished(Entry), "az");
    EXPECT_TRUE(EraseBack(Entry));
    EXPECT_TRUE(EraseBack(Entry));
    EXPECT_FALSE(EraseBack(Entry)) << "nothing before the first place";
    EXPECT_EQ(Finished(Entry), "");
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
