// The high-score tables and their file: the bytes on disk, damaged files,
// and where a new score ranks and goes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "highscores.h"

namespace {

// Zeroing the whole field first leaves no bytes of an earlier name behind. The copy stops one byte
// short of the field, so a zero always ends the name, however long the given one is.
void SetEntry(SHighScore& E, const char* Name, int Score) {
    std::memset(E.Name, 0, sizeof E.Name);
    std::memcpy(E.Name, Name, std::min(std::strlen(Name), sizeof E.Name - 1));
    E.Score = Score;
}

// Builds the expected file image of one entry: the name padded with zeros to 24 bytes, then the
// four score bytes as given. Callers spell the score out byte by byte, so the expectation does not
// depend on the byte order of the machine.
std::string Entry(const std::string& Name, const unsigned char Score[4]) {
    std::string Bytes = Name;
    Bytes.resize(24, '\0');
    Bytes.append(reinterpret_cast<const char*>(Score), 4);
    return Bytes;
}

// Copies the scores into a vector so that one EXPECT_EQ can compare a whole table; the array
// parameter itself is only a pointer.
std::vector<int> Scores(const SHighScoreTable T) {
    std::vector<int> S;
    for (int r = 0; r < HighScoreRanks; r++) S.push_back(T[r].Score);
    return S;
}

TEST(HighScoreFile, EntriesLieAtTheirOffsetsWithLittleEndianScores) {
    static_assert(sizeof(SHighScore) == 28, "one entry is 28 bytes in memory as in the file");
    SHighScoreTables T;
    SetDefaultHighScores(T);
    // Garbage after the zero must not reach the file.
    std::memset(T[0][0].Name, 'z', sizeof T[0][0].Name);
    SetEntry(T[0][0], "ann", 0x01020304);
    // "ann" ends at index 3, so this byte lies behind the terminator. The expected entry has zeros
    // there, which means the encoder must stop copying at the first zero and pad the rest.
    T[0][0].Name[10] = 'q';
    SetEntry(T[0][9], "bo", 7);
    SetEntry(T[1][0], "twentycharacterslong", 10000);
    SetEntry(T[1][5], "neg", -2);

    unsigned char Out[HighScoreFileBytes];
    EncodeHighScores(T, Out);
    const std::string File(reinterpret_cast<char*>(Out), sizeof Out);
    ASSERT_EQ(File.size(), 560u);

    // Low byte first: 0x01020304 becomes 04 03 02 01, 10000 is 0x2710 and so 10 27 00 00, and -2
    // in two's complement is fe ff ff ff.
    const unsigned char S1[4] = {0x04, 0x03, 0x02, 0x01};
    const unsigned char S7[4] = {7, 0, 0, 0};
    const unsigned char S10000[4] = {0x10, 0x27, 0, 0};
    const unsigned char SNeg[4] = {0xfe, 0xff, 0xff, 0xff};
    const unsigned char SZero[4] = {0, 0, 0, 0};
    EXPECT_EQ(File.substr(0, 28), Entry("ann", S1));
    EXPECT_EQ(File.substr(28, 28), Entry("wayfarer", SZero));
    EXPECT_EQ(File.substr(9 * 28, 28), Entry("bo", S7));
    EXPECT_EQ(File.substr(280, 28), Entry("twentycharacterslong", S10000));
    // An entry starts at (table * 10 + rank) * 28. Table 1, rank 5 is therefore at 280 + 140 =
    // 420, and the last entry of all at 532.
    EXPECT_EQ(File.substr(280 + 5 * 28, 28), Entry("neg", SNeg));
    EXPECT_EQ(File.substr(560 - 28, 28), Entry("wayfarer", SZero));

    // And back: the same scores, negative and large ones included.
    SHighScoreTables Back;
    // Back has no initial values, so whatever the checks below find in it was written by the
    // decoder.
    DecodeHighScores(Out, sizeof Out, Back);
    EXPECT_STREQ(Back[0][0].Name, "ann");
    EXPECT_EQ(Back[0][0].Score, 0x01020304);
    EXPECT_EQ(Back[1][5].Score, -2);
    EXPECT_STREQ(Back[1][0].Name, "twentycharacterslong");
}

TEST(HighScoreFile, SavedAndLoadedTablesAreTheSame) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/.quadrelhighscore";
    SHighScoreTables T;
    SetDefaultHighScores(T);
    for (int t = 0; t < 2; t++) {
        for (int r = 0; r < 10; r++) {
            char Name[24];
            snprintf(Name, sizeof Name, "p%d-%d", t, r);
            // All twenty names and scores differ (100000 down to 91000, then 200000 down to
            // 191000), so entries swapped within a table or between the two would be noticed.
            SetEntry(T[t][r], Name, 100000 * (t + 1) - 1000 * r);
        }
    }
    ASSERT_TRUE(SaveHighScoresTo(Path.c_str(), T));
    EXPECT_EQ(harness::ReadFile(Path).size(), 560u);

    SHighScoreTables Back;
    // Starting from the defaults shows up a load that answers true without filling the tables.
    SetDefaultHighScores(Back);
    ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), Back));
    for (int t = 0; t < 2; t++) {
        for (int r = 0; r < 10; r++) {
            EXPECT_STREQ(Back[t][r].Name, T[t][r].Name);
            EXPECT_EQ(Back[t][r].Score, T[t][r].Score);
        }
    }
}

TEST(HighScoreFile, NoFileGivesTheDefaultTables) {
    harness::TempDir Dir;
    SHighScoreTables T;
    // The fill pattern is neither a default nor an empty entry. The test passes only if the load
    // writes the defaults itself, even though it answers false.
    std::memset(T, 0x55, sizeof T);
    EXPECT_FALSE(LoadHighScoresFrom((Dir.Path() + "/missing").c_str(), T));
    for (int t = 0; t < 2; t++) {
        for (int r = 0; r < 10; r++) {
            EXPECT_STREQ(T[t][r].Name, "wayfarer");
            EXPECT_EQ(T[t][r].Score, 0);
        }
    }
}

// Only a file that cannot be found makes the load fail. Short, empty, overlong or badly terminated
// files still answer true, and what they lack becomes empty entries.
TEST(HighScoreFile, DamagedFiles) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/.quadrelhighscore";
    const unsigned char S500[4] = {0xf4, 0x01, 0, 0};
    const unsigned char S900[4] = {0x84, 0x03, 0, 0};

    {
        SCOPED_TRACE("one entry and a half");
        // 28 + 14 = 42 bytes. The half entry is dropped as a whole: none of its 'x' bytes may turn
        // up in the name of rank 1.
        ASSERT_TRUE(harness::WriteFile(Path, Entry("kim", S500) + std::string(14, 'x')));
        SHighScoreTables T;
        SetDefaultHighScores(T);
        ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), T));
        EXPECT_STREQ(T[0][0].Name, "kim");
        EXPECT_EQ(T[0][0].Score, 500);
        // What the file does not hold is empty, not the defaults.
        EXPECT_STREQ(T[0][1].Name, "");
        EXPECT_EQ(T[0][1].Score, 0);
        EXPECT_STREQ(T[1][0].Name, "");
    }
    {
        SCOPED_TRACE("fixed-timer table and part of the next");
        std::string Bytes;
        for (int r = 0; r < 10; r++) Bytes += Entry("f", S900);
        // These 20 bytes contain the full name "r" but end before the score. An entry counts only
        // when all 28 bytes are there, so even the readable name is discarded.
        Bytes += Entry("r", S500).substr(0, 20);
        ASSERT_TRUE(harness::WriteFile(Path, Bytes));
        SHighScoreTables T;
        ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), T));
        EXPECT_STREQ(T[0][9].Name, "f");
        EXPECT_EQ(T[0][9].Score, 900);
        EXPECT_STREQ(T[1][0].Name, "");
        EXPECT_EQ(T[1][0].Score, 0);
    }
    {
        SCOPED_TRACE("empty file");
        // An existing file of no bytes differs from a missing one: the load succeeds and the names
        // are empty rather than "wayfarer".
        ASSERT_TRUE(harness::WriteFile(Path, ""));
        SHighScoreTables T;
        SetDefaultHighScores(T);
        ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), T));
        EXPECT_STREQ(T[0][0].Name, "");
    }
    {
        SCOPED_TRACE("a name without its zero is cut, the score still read");
        std::string Bytes =
            std::string(24, 'n') + std::string(reinterpret_cast<const char*>(S900), 4);
        // A second entry shows that cutting the name to 23 characters does not shift the reading
        // position: the next entry still begins at byte 28.
        Bytes += Entry("next", S500);
        ASSERT_TRUE(harness::WriteFile(Path, Bytes));
        SHighScoreTables T;
        ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), T));
        EXPECT_EQ(std::string(T[0][0].Name), std::string(23, 'n'));
        EXPECT_EQ(T[0][0].Score, 900);
        EXPECT_STREQ(T[0][1].Name, "next");
    }
    {
        SCOPED_TRACE("a longer file: only its first 560 bytes count");
        std::string Bytes;
        for (int r = 0; r < 20; r++) Bytes += Entry("e", S500);
        // The 21st entry makes the file 588 bytes long. Its different name and score would give it
        // away if it landed in the last rank.
        Bytes += Entry("extra", S900);
        ASSERT_TRUE(harness::WriteFile(Path, Bytes));
        SHighScoreTables T;
        ASSERT_TRUE(LoadHighScoresFrom(Path.c_str(), T));
        EXPECT_STREQ(T[1][9].Name, "e");
        EXPECT_EQ(T[1][9].Score, 500);
    }
}

TEST(HighScoreFile, SavingWhereNoFileCanBeMadeFails) {
    harness::TempDir Dir;
    SHighScoreTables T;
    SetDefaultHighScores(T);
    EXPECT_FALSE(SaveHighScoresTo((Dir.Path() + "/no/such/folder/.quadrelhighscore").c_str(), T));
    ASSERT_TRUE(harness::WriteFile(Dir.Path() + "/plain", "x"));
    // Here the parent exists but is a plain file, so no file can be created below it.
    EXPECT_FALSE(SaveHighScoresTo((Dir.Path() + "/plain/.quadrelhighscore").c_str(), T));
    EXPECT_FALSE(SaveHighScoresTo(nullptr, T));
}

TEST(HighScoreFile, ThePathIsInTheHomeFolder) {
    // 64 bytes hold the 30 characters of the first path and its zero, but not the 80-character
    // home folder used further down.
    char Path[64];
    {
        harness::ScopedEnv Home("HOME", "/home/player");
        ASSERT_TRUE(HighScorePath(Path, sizeof Path));
        EXPECT_STREQ(Path, "/home/player/.quadrelhighscore");
    }
    {
        harness::ScopedEnv Home("HOME", nullptr);
        EXPECT_FALSE(HighScorePath(Path, sizeof Path));
    }
    {
        harness::ScopedEnv Home("HOME", std::string(80, 'h').c_str());
        EXPECT_FALSE(HighScorePath(Path, sizeof Path)) << "a cut path would name another file";
    }
}

struct RankCase {
    const char* Name;
    std::vector<int> Table;
    int Score;
    // Index from the top, 0 to 9, or -1 when the score does not get into the table.
    int Rank;
};

// The rank is the first entry strictly below the new score, so ties go under the older ones: 700
// against 900, 800, 700, 600 gives 3. The search does not rely on sorted scores: 80 against 100,
// 500, 50, 900 stops at the 50 and gives 2.
TEST(HighScoreRanking, TheFirstLowerScoreFromTheTop) {
    const std::vector<RankCase> Cases = {
        {"default table, zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
        {"default table, any positive", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 400, 0},
        {"best score", {900, 800, 700, 600, 500, 400, 300, 200, 100, 0}, 1000, 0},
        {"equal to the third ranks fourth",
         {900, 800, 700, 600, 500, 400, 300, 200, 100, 0},
         700,
         3},
        {"equal scores rank below all of them", {900, 800, 800, 800, 700, 0, 0, 0, 0, 0}, 800, 4},
        {"last place", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 60, 9},
        {"too low", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50, -1},
        {"a full table of one score", {400, 400, 400, 400, 400, 400, 400, 400, 400, 400}, 400, -1},
        {"out of order from a file", {100, 500, 50, 900, 0, 0, 0, 0, 0, 0}, 80, 2},
        {"out of order, high score", {100, 500, 50, 900, 0, 0, 0, 0, 0, 0}, 200, 0},
    };
    for (const RankCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        SHighScoreTable T;
        for (int r = 0; r < 10; r++) SetEntry(T[r], "x", C.Table[r]);
        EXPECT_EQ(RankHighScore(T, C.Score), C.Rank);
    }
}

TEST(HighScoreRanking, InsertionMovesTheRestDownAndDropsTheLast) {
    SHighScoreTable T;
    for (int r = 0; r < 10; r++) {
        char Name[8];
        snprintf(Name, sizeof Name, "n%d", r);
        SetEntry(T[r], Name, 1000 - 100 * r);
    }
    InsertHighScore(T, 3, "new", 750);
    EXPECT_EQ(Scores(T), (std::vector<int>{1000, 900, 800, 750, 700, 600, 500, 400, 300, 200}));
    EXPECT_STREQ(T[2].Name, "n2");
    EXPECT_STREQ(T[3].Name, "new");
    EXPECT_STREQ(T[4].Name, "n3");
    EXPECT_STREQ(T[9].Name, "n8");

    // At the last rank nothing moves: "n8" is simply replaced, and "n7" stays at rank 8.
    InsertHighScore(T, 9, "last", 250);
    EXPECT_STREQ(T[9].Name, "last");
    EXPECT_STREQ(T[8].Name, "n7");

    InsertHighScore(T, 0, std::string(40, 'L').c_str(), 5000);
    EXPECT_EQ(std::string(T[0].Name), std::string(23, 'L'));
    EXPECT_STREQ(T[1].Name, "n0");
    EXPECT_STREQ(T[9].Name, "n7");

    SHighScoreTable Before;
    std::memcpy(Before, T, sizeof T);
    // -1 is what RankHighScore answers for a score without a place, so its result can be passed on
    // unchecked. Ranks outside 0 to 9 must leave every byte of the table as it was.
    InsertHighScore(T, -1, "no", 1);
    InsertHighScore(T, 10, "no", 1);
    EXPECT_EQ(std::memcmp(Before, T, sizeof T), 0);
}

}  // namespace
