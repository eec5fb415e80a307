// The level generator: a table of seeds with the level each must give, the
// same in every build and on both architectures; every level proven by the
// solver within its budget, in its difficulty's range and not won by rote;
// the random numbers, the difficulty names and the rote check itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator.h"
#include "leveltext.h"

namespace {

// A board written as the 12 rows of the level text form.
CellBytes FromRows(const std::vector<std::string>& Rows) {
    LevelRecord Record;
    TextError Error;
    EXPECT_TRUE(ParseLevelRows(Rows, 1, &Record, &Error)) << Error.Line << ": " << Error.Message;
    return CellBytesOf(Record);
}

std::vector<std::string> RowsOf(const CellBytes& Board) {
    std::vector<std::string> Rows;
    for (int Row = 0; Row < NrOfRows; Row++) {
        std::string Text;
        for (int Column = 0; Column < NrOfCols; Column++)
            Text += CellChar(Board[Row * NrOfCols + Column]);
        Rows.push_back(Text);
    }
    return Rows;
}

struct SeededLevel {
    Difficulty Kind;
    std::uint32_t Seed;
    int Budget;
    std::vector<std::string> Rows;
};

// The seeds of each difficulty and their levels (the last seed the largest).
const SeededLevel Seeded[] = {
    // 5 tilts, stone
    {Difficulty::Easy,
     1u,
     9,
     {".########.", ".#......#.", ".#1.....#.", ".#...4..#.", ".#.2..2.#.", ".#..1#1.#.",
      ".##..2..#.", ".########.", "..........", "..........", "..........", ".........."}},
    // 5 tilts
    {Difficulty::Easy,
     2u,
     9,
     {"..........", "..........", "..........", ".########.", ".#...1..#.", ".#1....2#.",
      ".#..#...#.", ".#2.1...#.", ".#......#.", ".########.", "..........", ".........."}},
    // 7 tilts, stone, three colours
    {Difficulty::Easy,
     42u,
     11,
     {"..#######.", "..#41...#.", "..#2.23.#.", "..#..#.1#.", "..#.3...#.", "..#.2...#.",
      "..#######.", "..........", "..........", "..........", "..........", ".........."}},
    // 4 tilts, stone, three colours
    {Difficulty::Easy,
     2027u,
     8,
     {"..........", "..........", "..........", "..........", "..........", "..########",
      "..#121#.2#", "..#.3.2.3#", "..#.1.4..#", "..#......#", "..########", ".........."}},
    // 8 tilts, stone
    {Difficulty::Easy,
     4294967295u,
     12,
     {"..........", ".########.", ".#.2..42#.", ".#....2.#.", ".#......#.", ".#.1#1.##.",
      ".########.", "..........", "..........", "..........", "..........", ".........."}},
    // 11 tilts, stone
    {Difficulty::Medium,
     1u,
     14,
     {"..########", "..#......#", "..#...1..#", "..#......#", "..#21..1##", "..#......#",
      "..#..4.2.#", "..########", "..........", "..........", "..........", ".........."}},
    // 8 tilts, stone
    {Difficulty::Medium,
     2u,
     11,
     {".#######..", ".#....##..", ".#...2##..", ".#.....#..", ".#.....#..", ".##1...#..",
      ".#...4.#..", ".#...1.#..", ".#2.2..#..", ".#######..", "..........", ".........."}},
    // 10 tilts, three colours
    {Difficulty::Medium,
     42u,
     13,
     {"..........", "..........", "..########", "..#2..#..#", "..#.3#...#", "..#3.....#",
      "..##..3..#", "..#..1.21#", "..########", "..........", "..........", ".........."}},
    // 10 tilts
    {Difficulty::Medium,
     2027u,
     13,
     {"..........", "..........", "..........", "..........", "..........", "..########",
      "..#2...1.#", "..##.....#", "..#...1..#", "..#21.#2.#", "..#......#", "..########"}},
    // 8 tilts, three colours
    {Difficulty::Medium,
     4294967295u,
     11,
     {"..#######.", "..#.2.2.#.", "..#3....#.", "..#2#...#.", "..#..1..#.", "..#....##.",
      "..#.....#.", "..#....3#.", "..#13...#.", "..#######.", "..........", ".........."}},
    // 20 tilts, three colours
    {Difficulty::Hard,
     1u,
     22,
     {"..........", "..........", "########..", "#......#..", "#12.#..#..", "##1...3#..",
      "#....3.#..", "#......#..", "#1....2#..", "#.3....#..", "########..", ".........."}},
    // 15 tilts, stone, three colours
    {Difficulty::Hard,
     2u,
     17,
     {"..........", "##########", "#.....3..#", "#........#", "#1....#..#", "#2....1..#",
      "##.......#", "#..3..#..#", "#........#", "#1...3...#", "#...2.4..#", "##########"}},
    // 19 tilts, stone, three colours
    {Difficulty::Hard,
     42u,
     21,
     {"..........", "..........", "..#######.", "..#.4...#.", "..#.3...#.", "..#2..#.#.",
      "..#.1..3#.", "..#.32..#.", "..#....2#.", "..#..1..#.", "..#..4.1#.", "..#######."}},
    // 14 tilts, stone, three colours
    {Difficulty::Hard,
     2027u,
     16,
     {"..........", "..........", "..........", "#######...", "#23#2##...", "#....3#...",
      "#.41..#...", "#.....#...", "#1#...#...", "#..32.#...", "#######...", ".........."}},
    // 15 tilts, stone, three colours
    {Difficulty::Hard,
     4294967295u,
     17,
     {"#########.", "#...43.2#.", "#.......#.", "#..3...1#.", "#.1.....#.", "#...2.#2#.",
      "#...3.#.#.", "#..#....#.", "#.4...#.#.", "#########.", "..........", ".........."}},
    // 20 tilts, three colours
    {Difficulty::Expert,
     1u,
     21,
     {"..........", "..########", "..#....#3#", "..#.....2#", "..#3....3#", "..#..1...#",
      "..#12...##", "..#2.....#", "..#1#.#1.#", "..#.3....#", "..#......#", "..########"}},
    // 24 tilts, stone, three colours
    {Difficulty::Expert,
     2u,
     25,
     {"..........", "#########.", "#3...#..#.", "#.....23#.", "#1#....2#.", "#..1....#.",
      "#...43.##.", "#..1..#.#.", "#...#.43#.", "#########.", "..........", ".........."}},
    // 23 tilts, stone, three colours
    {Difficulty::Expert,
     42u,
     24,
     {".#########", ".#..1..42#", ".#..#....#", ".#.21..3##", ".#.1..2..#", ".#.#.....#",
      ".#..321.3#", ".#########", "..........", "..........", "..........", ".........."}},
    // 22 tilts, stone, three colours
    {Difficulty::Expert,
     2027u,
     23,
     {"##########", "#..#3..1.#", "#2..2....#", "#...1....#", "#..#42...#", "#..1.3.3.#",
      "#.#2.....#", "#.......3#", "##########", "..........", "..........", ".........."}},
    // Near the top of the range: a climb that went one tilt past it would
    // have kept another level.
    // 27 tilts, stone, three colours
    {Difficulty::Expert,
     22u,
     28,
     {".########.", ".#....1.#.", ".#.1.1.2#.", ".#....2.#.", ".#..3...#.", ".#......#.",
      ".#......#.", ".#..3.###.", ".##.4.3.#.", ".#......#.", ".#.#1...#.", ".########."}},
    // 20 tilts, stone, three colours
    {Difficulty::Expert,
     4294967295u,
     21,
     {".########.", ".#..#.1.#.", ".#......#.", ".#....1.#.", ".#.3....#.", ".#..1.2.#.",
      ".#...#..#.", ".##..41.#.", ".#.4....#.", ".#.23.3.#.", ".#.....##.", ".########."}},
};

TEST(Generator, EachSeedGivesItsLevelProvenWithinItsBudget) {
    for (const SeededLevel& Want : Seeded) {
        const DifficultyRule& Rule = RuleOf(Want.Kind);
        SCOPED_TRACE(std::string(Rule.Name) + " " + std::to_string(Want.Seed));
        GeneratedLevel Level;
        ASSERT_TRUE(GenerateLevel(Want.Seed, Want.Kind, &Level));
        EXPECT_EQ(RowsOf(Level.Board), Want.Rows);
        EXPECT_EQ(Level.Budget, Want.Budget);
        EXPECT_GE(Level.Fewest, Rule.Low);
        EXPECT_LE(Level.Fewest, Rule.High);
        EXPECT_EQ(Level.Budget, Level.Fewest + Rule.Slack);
        // The solver's own proof, without the generator's limit: the fewest
        // tilts it found and not one fewer.
        const Solution Proof = Solve(Level.Board, Level.Budget);
        ASSERT_TRUE(Proof.Won);
        EXPECT_EQ(static_cast<int>(Proof.Tilts.size()), Level.Fewest);
        EXPECT_FALSE(Solve(Level.Board, Level.Fewest - 1).Won);
        EXPECT_EQ(Level.Tilts, Proof.Tilts);
        EXPECT_FALSE(WonByRote(Level.Board, Level.Budget));
        // The tilts given win when played.
        CellBytes Board = Level.Board;
        ASSERT_EQ(StartLevel(&Board), Outcome::Rest);
        Outcome Last = Outcome::Rest;
        for (Movements Tilt : Level.Tilts) Last = ApplyTilt(&Board, Tilt);
        EXPECT_EQ(Last, Outcome::Won);
    }
}

TEST(Generator, EachDifficultyHasWallsInsideTheRoomStonesAndThreeColours) {
    for (int Kind = 0; Kind < DifficultyCount; Kind++) {
        SCOPED_TRACE(RuleOf(static_cast<Difficulty>(Kind)).Name);
        bool Stone = false, ThreeColours = false, InnerWall = false;
        for (const SeededLevel& Level : Seeded) {
            if (static_cast<int>(Level.Kind) != Kind) continue;
            const CellBytes Board = FromRows(Level.Rows);
            // The room is the walls' bounding rectangle; a wall off its edge
            // stands inside.
            int Top = NrOfRows, Bottom = -1, Left = NrOfCols, Right = -1;
            for (int Cell = 0; Cell < MaxParts; Cell++) {
                Stone = Stone || Board[Cell] == IDBox4;
                ThreeColours = ThreeColours || Board[Cell] == IDBox3;
                if (Board[Cell] != IDWall) continue;
                Top = std::min(Top, Cell / NrOfCols), Bottom = std::max(Bottom, Cell / NrOfCols);
                Left = std::min(Left, Cell % NrOfCols), Right = std::max(Right, Cell % NrOfCols);
            }
            for (int Cell = 0; Cell < MaxParts; Cell++) {
                const int Row = Cell / NrOfCols, Column = Cell % NrOfCols;
                if (Board[Cell] == IDWall && Row > Top && Row < Bottom && Column > Left &&
                    Column < Right)
                    InnerWall = true;
            }
        }
        EXPECT_TRUE(Stone);
        EXPECT_TRUE(ThreeColours);
        EXPECT_TRUE(InnerWall);
    }
}

TEST(Generator, TheSameSeedOfAnotherDifficultyGivesAnotherLevel) {
    GeneratedLevel Easy, Hard;
    ASSERT_TRUE(GenerateLevel(7, Difficulty::Easy, &Easy));
    ASSERT_TRUE(GenerateLevel(7, Difficulty::Hard, &Hard));
    EXPECT_NE(RowsOf(Easy.Board), RowsOf(Hard.Board));
}

// splitmix64's published first outputs for the seed 0.
TEST(LevelRandom, GivesSplitmix64sSequence) {
    CLevelRandom Random(0);
    EXPECT_EQ(Random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(Random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(Random.Next(), 0x06C45D188009454Full);
    CLevelRandom Range(99);
    bool Seen[3] = {false, false, false};
    for (int I = 0; I < 200; I++) {
        const int Value = Range.Between(4, 6);
        ASSERT_GE(Value, 4);
        ASSERT_LE(Value, 6);
        Seen[Value - 4] = true;
    }
    EXPECT_TRUE(Seen[0] && Seen[1] && Seen[2]);  // both ends are reached
}

TEST(DifficultyNames, AreTheFourLowerCaseWordsAndNothingElse) {
    struct Case {
        const char* Name;
        bool Known;
        Difficulty Kind;
    };
    const Case Cases[] = {
        {"easy", true, Difficulty::Easy},  {"medium", true, Difficulty::Medium},
        {"hard", true, Difficulty::Hard},  {"expert", true, Difficulty::Expert},
        {"Easy", false, Difficulty::Easy}, {"hard ", false, Difficulty::Easy},
        {"", false, Difficulty::Easy},     {"harder", false, Difficulty::Easy},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Difficulty Kind = Difficulty::Easy;
        EXPECT_EQ(DifficultyNamed(C.Name, &Kind), C.Known);
        if (C.Known) {
            EXPECT_EQ(Kind, C.Kind);
            EXPECT_STREQ(RuleOf(Kind).Name, C.Name);
        }
    }
}

// A level won by tilting one way, two ways in turn or around the board,
// within the budget and not one tilt less.
TEST(WonByRote, FindsAWinByOneTwoOrFourDirectionsInTurnWithinTheBudget) {
    const std::vector<std::string> OneWay = {
        "1.........", "..........", "1.........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "..........", ".........."};
    const std::vector<std::string> TwoWays = {
        "1.........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", "..........", "..........", ".........1"};
    // No one or two directions win; around from the left wins in 4 tilts
    // (from up, which is refused at the start, in 6).
    const std::vector<std::string> Around = {
        ".#.1......", "...2......", ".#........", ".1........", ".2#.......", "..........",
        "..........", "#.........", "..........", "..........", ".#...#....", ".#....#..."};
    struct Case {
        const char* Name;
        const std::vector<std::string>* Rows;
        int Budget;
        bool Won;
    };
    const Case Cases[] = {
        {"one way", &OneWay, 1, true},
        {"two ways in turn", &TwoWays, 2, true},
        {"two ways, one tilt short", &TwoWays, 1, false},
        {"around", &Around, 4, true},
        {"around, one tilt short", &Around, 3, false},
        {"around, with tilts to spare", &Around, 40, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(WonByRote(FromRows(*C.Rows), C.Budget), C.Won);
    }
}

}  // namespace
