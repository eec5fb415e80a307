// The progress file: what a line says, what is passed over, the highest
// level a game may start from, and files that are not there or not whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness.h"
#include "progress.h"

namespace {

TEST(Progress, WritesWhatItReadsBackAndKeepsTheHigherFigures) {
    CProgress P;
    P.Cleared("levels.dat", 12);
    P.Cleared("levels.dat", 7);  // lower: kept at 12
    P.Scored("levels.dat", 34000);
    P.Scored("levels.dat", 200);
    P.Cleared("a=b c.dat", 3);  // '=' and spaces in a name
    P.SetLastPack("a=b c.dat");
    CProgress Back;
    Back.Parse(P.Text());
    EXPECT_EQ(Back.Text(), P.Text());
    EXPECT_EQ(Back.For("levels.dat").Cleared, 12);
    EXPECT_EQ(Back.For("levels.dat").Best, 34000);
    EXPECT_EQ(Back.For("a=b c.dat").Cleared, 3);
    EXPECT_EQ(Back.For("a=b c.dat").Best, 0);
    EXPECT_EQ(Back.LastPack(), "a=b c.dat");
    EXPECT_EQ(Back.For("other.dat").Cleared, 0);
}

TEST(Progress, PassesOverEveryLineThatDoesNotReadWhole) {
    struct {
        const char* Line;
        int Cleared, Best;
    } const Cases[] = {
        {"Cleared.p.dat=5", 5, 0},
        {"Best.p.dat=900", 0, 900},
        {"Cleared.p.dat=5\r", 5, 0},  // a line from another system
        {"Cleared.p.dat=-5", 0, 0},
        {"Cleared.p.dat=5x", 0, 0},
        {"Cleared.p.dat=", 0, 0},
        {"Cleared.p.dat=99999999999999999999", 0, 0},
        {"Cleared.p.dat=9999999999", 0, 0},  // ten digits, past an int
        {"Cleared.p.dat=2147483647", 2147483647, 0},
        {"Best.p.dat=2000000000", 0, 0},  // above any score a run can make
        {"Cleared.=5", 0, 0},
        {"cleared.p.dat=5", 0, 0},
        {"p.dat=5", 0, 0},
        {"", 0, 0},
        {"\x01\xff=\x7f", 0, 0},
    };
    for (const auto& C : Cases) {
        CProgress P;
        P.Parse(std::string("Best.q.dat=1\n") + C.Line + "\nCleared.q.dat=2\n");
        EXPECT_EQ(P.For("p.dat").Cleared, C.Cleared) << C.Line;
        EXPECT_EQ(P.For("p.dat").Best, C.Best) << C.Line;
        // The lines around it still count.
        EXPECT_EQ(P.For("q.dat").Cleared, 2) << C.Line;
        EXPECT_EQ(P.For("q.dat").Best, 1) << C.Line;
    }
}

// The player's best tilts of each level: the fewer is kept, each level and
// pack apart, and a pack name with dots in it reads back whole.
TEST(Progress, KeepsTheFewestTiltsOfEachLevelWon) {
    CProgress P;
    P.Won("levels.dat", 3, 9);
    P.Won("levels.dat", 3, 12);  // more: kept at 9
    P.Won("levels.dat", 3, 7);   // fewer: kept
    P.Won("levels.dat", 4, 5);
    P.Won("my.levels.v2.dat", 3, 11);
    P.Won("levels.dat", 200, 255);  // the last level a pack holds, the largest budget
    P.Won("levels.dat", 201, 4);    // no such level
    P.Won("levels.dat", 0, 4);
    P.Won("levels.dat", 5, 0);  // no tilt is no win
    P.Won("levels.dat", 6, 256);
    CProgress Back;
    Back.Parse(P.Text());
    EXPECT_EQ(Back.Text(), P.Text());
    struct {
        const char* Pack;
        int Level, Best;
    } const Cases[] = {
        {"levels.dat", 3, 7},       {"levels.dat", 4, 5},     {"my.levels.v2.dat", 3, 11},
        {"my.levels.v2.dat", 4, 0}, {"levels.dat", 200, 255}, {"levels.dat", 201, 0},
        {"levels.dat", 0, 0},       {"levels.dat", 5, 0},     {"levels.dat", 6, 0},
        {"other.dat", 3, 0},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Back.BestTilts(C.Pack, C.Level), C.Best) << C.Pack << " " << C.Level;
    EXPECT_EQ(Back.For("levels.dat").Cleared, 0)
        << "a win's tilts say nothing of the level reached";
}

// The tilts lines as a file may hold them: what does not read whole is passed
// over, and a file of the form before them reads as it always did.
TEST(Progress, ReadsTiltsLinesWholeOrNotAtAllAndOldFilesAsBefore) {
    struct {
        const char* Line;
        int Level, Best;  // p.dat's level Level
    } const Cases[] = {
        {"Tilts.p.dat.3=8", 3, 8},     {"Tilts.p.dat.3=8\r", 3, 8}, {"Tilts.p.dat.200=1", 200, 1},
        {"Tilts.p.dat.201=1", 201, 0}, {"Tilts.p.dat.0=1", 0, 0},   {"Tilts.p.dat.3=0", 3, 0},
        {"Tilts.p.dat.3=255", 3, 255}, {"Tilts.p.dat.3=256", 3, 0}, {"Tilts.p.dat.3=-8", 3, 0},
        {"Tilts.p.dat.x=8", 3, 0},     {"Tilts.p.dat=8", 3, 0},  // no level
        {"Tilts.p.dat.=8", 3, 0},      {"Tilts..3=8", 3, 0},     // no pack
        {"tilts.p.dat.3=8", 3, 0},
    };
    for (const auto& C : Cases) {
        CProgress P;
        P.Parse(std::string("Cleared.p.dat=4\n") + C.Line + "\nBest.p.dat=70\n");
        EXPECT_EQ(P.BestTilts("p.dat", C.Level), C.Best) << C.Line;
        EXPECT_EQ(P.For("p.dat").Cleared, 4) << C.Line;
        EXPECT_EQ(P.For("p.dat").Best, 70) << C.Line;
    }
    // A file written before the tilts lines: the same progress, no tilts,
    // and written back it says what it said.
    const std::string Old = "LastPack=tricky.dat\nCleared.tricky.dat=7\nBest.tricky.dat=900\n";
    CProgress P;
    P.Parse(Old);
    EXPECT_EQ(P.For("tricky.dat").Cleared, 7);
    EXPECT_EQ(P.For("tricky.dat").Best, 900);
    EXPECT_EQ(P.BestTilts("tricky.dat", 1), 0);
    EXPECT_EQ(P.Text(), Old);
}

TEST(Progress, AGameStartsFromOneUpToOnePastTheHighestClearedWithinThePack) {
    CProgress P;
    P.Cleared("p.dat", 11);
    struct {
        const char* Pack;
        int Levels, Highest;
    } const Cases[] = {
        {"p.dat", 42, 12}, {"p.dat", 12, 12},  {"p.dat", 11, 11},  // all cleared: the last
        {"p.dat", 5, 5},                                           // the pack shrank
        {"p.dat", 0, 1},   {"new.dat", 42, 1},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(P.HighestStart(C.Pack, C.Levels), C.Highest) << C.Pack << " of " << C.Levels;

    // The most a file can say is cleared still starts within the pack.
    P.Parse("Cleared.p.dat=2147483647\n");
    EXPECT_EQ(P.HighestStart("p.dat", 10), 10);
}

TEST(Progress, AFileThatCannotBeReadWholeIsNoProgress) {
    harness::TempDir Dir("tumbla-progress");
    const std::string File = Dir.Path() + "/progress";
    CProgress P;
    P.Cleared("p.dat", 3);
    ASSERT_TRUE(P.Save(File, false));
    CProgress Read;
    EXPECT_TRUE(Read.Load(File));
    EXPECT_EQ(Read.For("p.dat").Cleared, 3);

    // Missing, a folder, too large: each leaves nothing of what was held.
    for (const std::string& Path : {Dir.Path() + "/none", Dir.Path()}) {
        EXPECT_FALSE(Read.Load(Path)) << Path;
        EXPECT_EQ(Read.For("p.dat").Cleared, 0) << Path;
    }
    ASSERT_TRUE(harness::WriteFile(File, "Cleared.p.dat=3\n" + std::string(2 << 20, ';')));
    EXPECT_FALSE(Read.Load(File));
    EXPECT_EQ(Read.For("p.dat").Cleared, 0);
}

}  // namespace

namespace {

// Generated levels cleared are counted per difficulty in lines of their own;
// a file of before them reads as it did, and a pack named like one of their
// keys stays a pack.
TEST(Progress, CountsGeneratedLevelsClearedPerDifficulty) {
    CProgress P;
    P.Parse("Cleared.p.dat=4\nBest.p.dat=70\n");  // a file of before: none yet
    for (int Kind = 0; Kind < DifficultyCount; Kind++)
        EXPECT_EQ(P.GeneratedCleared(static_cast<Difficulty>(Kind)), 0);
    P.ClearedGenerated(Difficulty::Hard);
    P.ClearedGenerated(Difficulty::Hard);
    P.ClearedGenerated(Difficulty::Easy);
    EXPECT_EQ(P.Text(), "Cleared.p.dat=4\nBest.p.dat=70\nGenerated.easy=1\nGenerated.hard=2\n");
    CProgress Back;
    Back.Parse(P.Text());
    EXPECT_EQ(Back.GeneratedCleared(Difficulty::Easy), 1);
    EXPECT_EQ(Back.GeneratedCleared(Difficulty::Medium), 0);
    EXPECT_EQ(Back.GeneratedCleared(Difficulty::Hard), 2);
    EXPECT_EQ(Back.GeneratedCleared(Difficulty::Expert), 0);
    EXPECT_EQ(Back.For("p.dat").Cleared, 4);

    struct {
        const char* Line;
        int Expert;
    } const Cases[] = {
        {"Generated.expert=7", 7},          {"Generated.expert=7\r", 7}, {"Generated.Expert=7", 0},
        {"Generated.expert=-7", 0},         {"Generated.expert=", 0},    {"Generated.experts=7", 0},
        {"Generated.expert=9999999999", 0},
    };
    for (const auto& C : Cases) {
        CProgress Q;
        Q.Parse(std::string("Generated.easy=3\n") + C.Line + "\n");
        EXPECT_EQ(Q.GeneratedCleared(Difficulty::Expert), C.Expert) << C.Line;
        EXPECT_EQ(Q.GeneratedCleared(Difficulty::Easy), 3) << C.Line;
    }
}

}  // namespace
