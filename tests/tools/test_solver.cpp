// The fast solver against the game's own model stepped frame by frame, the
// searches on small levels whose answers are known and against a search of
// every tilt sequence, the board code, the limit on a search, slices ended
// in time, and the memory of a search given back a piece at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "harness.h"
#include "hint.h"
#include "leveltext.h"
#include "realplay.h"
#include "solver.h"

namespace {

// A board written as the 12 rows of the level text form.
CellBytes FromRows(const std::vector<std::string>& Rows) {
    LevelRecord Record;
    TextError Error;
    EXPECT_TRUE(ParseLevelRows(Rows, 1, &Record, &Error)) << Error.Line << ": " << Error.Message;
    return CellBytesOf(Record);
}

std::string Show(const CellBytes& Board) {
    std::string Text = "\n";
    for (int Cell = 0; Cell < 120; Cell++) {
        Text += CellChar(Board[Cell]);
        if (Cell % 10 == 9) Text += "\n";
    }
    return Text;
}

const char* Name(Outcome O) {
    switch (O) {
        case Outcome::Refused:
            return "refused";
        case Outcome::Rest:
            return "rest";
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
    }
    return "?";
}

// A random board: walls, stones and a few blocks of each colour in use.
CellBytes RandomBoard(std::mt19937& Random) {
    CellBytes Board{};
    const int Walls = Random() % 25;
    for (int I = 0; I < Walls; I++) Board[Random() % 120] = 5;
    const int Stones = Random() % 5;
    for (int I = 0; I < Stones; I++) Board[Random() % 120] = 4;
    const int Colours = 1 + Random() % 3;
    for (int Colour = 1; Colour <= Colours; Colour++) {
        const int Count = 2 + Random() % 4;
        for (int I = 0; I < Count; I++) Board[Random() % 120] = static_cast<unsigned char>(Colour);
    }
    // Now and then a pair of a type the game has no picture for: such blocks
    // slide and clear like colours but count for nothing.
    if (Random() % 8 == 0)
        for (int I = 0; I < 2; I++) Board[Random() % 120] = 9;
    return Board;
}

// Seeded random boards and tilt sequences, played through the real model frame
// by frame and through the solver's own steps: after the start and after every
// tilt both agree on the outcome, the board and the tilts left.
TEST(SolverAgreement, TheFastStepsAgreeWithTheRealModelFrameByFrame) {
    std::mt19937 Random(7);
    const Movements Directions[4] = {MUp, MRight, MDown, MLeft};
    int Seen[4] = {0, 0, 0, 0};  // outcomes met, by kind
    int Cascades = 0;
    for (int Trial = 0; Trial < 1500; Trial++) {
        const CellBytes Start = RandomBoard(Random);
        const int Budget = 1 + Random() % 10;
        // Row-major order as a loaded level has it, and every third board in
        // a shuffled order: the outcome must not hang on the list order.
        std::vector<int> Order;
        for (int Cell = 0; Cell < 120; Cell++) Order.push_back(Cell);
        if (Trial % 3 == 2) std::shuffle(Order.begin(), Order.end(), Random);
        CRealPlay Real(Start, Budget, Order);
        CellBytes Fast = Start;
        Outcome RealOutcome = Real.RunToRest();
        Outcome FastOutcome = StartLevel(&Fast);
        int FastMoves = Budget;
        ASSERT_EQ(Name(RealOutcome), std::string(Name(FastOutcome)))
            << "trial " << Trial << Show(Start);
        Seen[static_cast<int>(FastOutcome)]++;
        int Tilts = 0;
        while (FastOutcome == Outcome::Rest && Tilts < 14) {
            ASSERT_EQ(Show(Real.Snapshot()), Show(Fast)) << "trial " << Trial << " tilt " << Tilts;
            ASSERT_EQ(Real.MovesLeft(), FastMoves);
            const Movements D = Directions[Random() % 4];
            const CellBytes Before = Fast;
            FastOutcome = ApplyTilt(&Fast, D);
            if (FastOutcome != Outcome::Refused) FastMoves--;
            // Out of tilts with the board at rest and not won: the budget is spent.
            if (FastOutcome == Outcome::Rest && FastMoves == 0) FastOutcome = Outcome::Lost;
            RealOutcome = Real.Tilt(D);
            ASSERT_EQ(Name(RealOutcome), std::string(Name(FastOutcome)))
                << "trial " << Trial << " tilt " << Tilts << " " << DirectionName(D)
                << Show(Before);
            Seen[static_cast<int>(FastOutcome)]++;
            int BeforeCount = 0, AfterCount = 0;
            for (int Cell = 0; Cell < 120; Cell++) {
                BeforeCount += Before[Cell] != 0;
                AfterCount += Fast[Cell] != 0;
            }
            if (FastOutcome == Outcome::Rest && AfterCount < BeforeCount) Cascades++;
            if (FastOutcome == Outcome::Refused) FastOutcome = Outcome::Rest;
            Tilts++;
        }
        if (FastOutcome == Outcome::Rest) {
            ASSERT_EQ(Show(Real.Snapshot()), Show(Fast));
        }
    }
    // The boards must have exercised every kind of ending.
    for (int Kind = 0; Kind < 4; Kind++)
        EXPECT_GT(Seen[Kind], 10) << Name(static_cast<Outcome>(Kind));
    EXPECT_GT(Cascades, 10);
}

TEST(Solver, FindsTheFewestTiltsAndBothSearchesAgree) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        int Budget;
        bool Won;
        int Tilts;
    } Cases[] = {
        {"one tilt",
         {"1........1", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "..........", "..........", "..........", ".........."},
         3,
         true,
         1},
        {"a wall forces a detour",
         {"..........", ".#####....", ".#1..#....", ".#.#.#....", ".#...#....", ".#.#.#....",
          ".#..1#....", ".#####....", "..........", "..........", "..........", ".........."},
         5,
         true,
         2},
        {"within budget only with two",
         {"..........", ".#####....", ".#1..#....", ".#.#.#....", ".#...#....", ".#.#.#....",
          ".#..1#....", ".#####....", "..........", "..........", "..........", ".........."},
         1,
         false,
         0},
        {"a pair at the start wins with no tilt",
         {"..........", "..........", "....22....", "..........", "..........", "..........",
          "..........", "..........", "..........", "..........", "..........", ".........."},
         1,
         true,
         0},
        {"a lone colour can never be won",
         {"..........", "..........", "....2.....", "..11......", "..........", "..........",
          "..........", "..........", "..........", "..........", "..........", ".........."},
         9,
         false,
         0},
    };
    for (const Case& C : Cases) {
        const CellBytes Board = FromRows(C.Rows);
        const Solution Fast = Solve(Board, C.Budget);
        const Solution Reference = SolveWithRealModel(Board, C.Budget);
        EXPECT_EQ(Fast.Won, C.Won) << C.Name;
        EXPECT_EQ(Reference.Won, C.Won) << C.Name;
        if (!C.Won) continue;
        EXPECT_EQ(static_cast<int>(Fast.Tilts.size()), C.Tilts) << C.Name;
        EXPECT_EQ(Reference.Tilts.size(), Fast.Tilts.size()) << C.Name;
        // The tilts found really win on the real model.
        CRealPlay Play(Board, C.Budget);
        Outcome Last = Play.RunToRest();
        for (Movements Tilt : Fast.Tilts) Last = Play.Tilt(Tilt);
        EXPECT_EQ(Name(Last), std::string("won")) << C.Name;
    }
}

// After a removal the board is pushed on in the last direction and may clear
// again; a removal that leaves one block of a colour loses at once; a tilt in
// which nothing can move is refused and costs nothing.
TEST(Solver, PushesAfterRemovalsAndLonelyBlocks) {
    const std::string E = "..........";
    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        Movements Tilt;
        const char* Outcome;
        std::vector<std::string> After;
    } Cases[] = {
        {"the push after a removal makes the next pair",
         {E, E, E, E, E, "2.........", E, "1.........", E, "1.........", E, "2........."},
         MDown,
         "won",
         {}},
        {"a removal leaves a lone block",
         {E, E, E, E, E, E, E, "1........1", E, "1.........", E, E},
         MDown,
         "lost",
         {}},
        {"the push stops on a wall",
         {E, E, "3.........", E, "1.........", E, "1.........", E, "#.........", E, E,
          "3........."},
         MDown,
         "rest",
         {E, E, E, E, E, E, E, "3.........", "#.........", E, E, "3........."}},
        {"nothing can move that way",
         {"1.........", "#.........", E, E, E, E, E, E, E, E, E, "1........."},
         MLeft,
         "refused",
         {}},
    };
    for (const Case& C : Cases) {
        const CellBytes Board = FromRows(C.Rows);
        CellBytes Fast = Board;
        ASSERT_EQ(Name(StartLevel(&Fast)), std::string("rest")) << C.Name;
        CRealPlay Real(Board, 5);
        ASSERT_EQ(Name(Real.RunToRest()), std::string("rest")) << C.Name;
        EXPECT_EQ(Name(ApplyTilt(&Fast, C.Tilt)), std::string(C.Outcome)) << C.Name;
        EXPECT_EQ(Name(Real.Tilt(C.Tilt)), std::string(C.Outcome)) << C.Name;
        if (!C.After.empty()) {
            EXPECT_EQ(Show(Fast), Show(FromRows(C.After))) << C.Name;
            EXPECT_EQ(Show(Real.Snapshot()), Show(FromRows(C.After))) << C.Name;
        }
        if (std::string(C.Outcome) == "refused") {
            EXPECT_EQ(Real.MovesLeft(), 5);
        }
    }
}

TEST(Solver, ALevelThatStartsWithALoneColourIsLostAtOnce) {
    const std::string E = "..........";
    const CellBytes Board = FromRows({E, E, "....2.....", "..1.1.....", E, E, E, E, E, E, E, E});
    CellBytes Fast = Board;
    EXPECT_EQ(Name(StartLevel(&Fast)), std::string("lost"));
    CRealPlay Real(Board, 5);
    EXPECT_EQ(Name(Real.RunToRest()), std::string("lost"));
    EXPECT_EQ(Solve(Board, 5).Start, Outcome::Lost);
}

// Blocks of a type the game has no picture for slide and vanish like colours
// and get a number of their own in the code, so a board may need up to seven
// planes (at most 119 types besides the walls).
TEST(BoardCode, EveryBoardComesBackAsItWasEncoded) {
    std::mt19937 Random(11);
    struct Case {
        int Types;  // kinds of blocks on the board
        int Words;  // in the code: two a plane
    } Cases[] = {{1, 2}, {2, 4}, {3, 4}, {4, 6}, {7, 6}, {8, 8}, {40, 12}, {119, 14}};
    for (const Case& C : Cases) {
        for (int Trial = 0; Trial < 20; Trial++) {
            CellBytes Board{};
            // Every type once, the rest of the board at random among them.
            std::vector<int> Types;
            for (int Type = 1; static_cast<int>(Types.size()) < C.Types; Type++)
                if (Type != IDWall) Types.push_back(Type);
            std::vector<int> Order(120);
            for (int Cell = 0; Cell < 120; Cell++) Order[Cell] = Cell;
            std::shuffle(Order.begin(), Order.end(), Random);
            for (std::size_t I = 0; I < Types.size(); I++)
                Board[Order[I]] = static_cast<unsigned char>(Types[I]);
            for (std::size_t I = Types.size(); I < 120; I++) {
                const int Pick = Random() % 4;
                Board[Order[I]] = Pick == 0 ? 0
                                  : Pick == 1
                                      ? IDWall
                                      : static_cast<unsigned char>(Types[Random() % Types.size()]);
            }
            const CBoardCode Coder(Board);
            EXPECT_EQ(Coder.Words(), C.Words) << C.Types << " types";
            CBoardCode::Code Code;
            ASSERT_TRUE(Coder.Encode(Board, &Code)) << Show(Board);
            CellBytes Back{};
            Coder.Decode(Code, &Back);
            ASSERT_EQ(Show(Back), Show(Board)) << C.Types << " types";
            ASSERT_TRUE(Back == Board);  // foreign bytes too, which Show hides
        }
    }
}

TEST(BoardCode, RefusesABoardThatDoesNotFitTheLevel) {
    const std::string E = "..........";
    const CellBytes Start = FromRows({"1.#.......", "..4.....1.", E, E, E, E, E, E, E, E, E, E});
    const CBoardCode Coder(Start);
    CBoardCode::Code Code;
    ASSERT_TRUE(Coder.Encode(Start, &Code));
    struct Case {
        const char* Name;
        int Cell;
        unsigned char Type;
    } Cases[] = {
        {"a wall where there was none", 5, IDWall},
        {"a wall gone", 2, 0},
        {"a block in place of a wall", 2, IDBox1},
        {"a colour the level does not have", 5, IDBox2},
        {"a foreign type", 5, 9},
    };
    for (const Case& C : Cases) {
        CellBytes Board = Start;
        Board[C.Cell] = C.Type;
        EXPECT_FALSE(Coder.Encode(Board, &Code)) << C.Name;
    }
    CellBytes Moved = Start;  // the same blocks elsewhere fit
    std::swap(Moved[0], Moved[9]);
    std::swap(Moved[12], Moved[15]);
    EXPECT_TRUE(Coder.Encode(Moved, &Code));
}

// The fewest tilts by plain depth-first play of every sequence of tilts up
// to Depth, with no store (once a win is known only shorter sequences are
// played on); -1 when none wins.
int FewestByEverySequence(const CellBytes& Board, int Depth) {
    if (Depth == 0) return -1;
    int Best = -1;
    for (Movements Direction : {MUp, MRight, MDown, MLeft}) {
        CellBytes After = Board;
        const Outcome Tilted = ApplyTilt(&After, Direction);
        if (Tilted == Outcome::Won) return 1;
        if (Tilted != Outcome::Rest) continue;
        const int Rest = FewestByEverySequence(After, Best < 0 ? Depth - 1 : Best - 2);
        if (Rest > 0 && (Best < 0 || Rest + 1 < Best)) Best = Rest + 1;
    }
    return Best;
}

// On seeded random boards the breadth-first search, with its store, its
// ring of waiting boards, the tilt it does not try again and the tilts back
// it leaves out, finds exactly the fewest tilts that a search of every
// sequence finds, and its tilts win.
TEST(Solver, FindsTheFewestTiltsThatASearchOfEverySequenceFinds) {
    std::mt19937 Random(5);
    int Depths[7] = {};  // boards by the fewest tilts that win them (0: none within 6)
    for (int Trial = 0; Trial < 300; Trial++) {
        CellBytes Board{};
        for (int I = 0, Walls = Random() % 16; I < Walls; I++) Board[Random() % 120] = IDWall;
        for (int I = 0, Stones = Random() % 8; I < Stones; I++) Board[Random() % 120] = IDBox4;
        for (int Colour = 1, Colours = 1 + Random() % 3; Colour <= Colours; Colour++)
            for (int I = 0; I < 2; I++) Board[Random() % 120] = static_cast<unsigned char>(Colour);
        CellBytes Start = Board;
        if (StartLevel(&Start) != Outcome::Rest) continue;
        const int Fewest = FewestByEverySequence(Start, 6);
        const Solution Found = Solve(Board, 6);
        ASSERT_EQ(Found.Won, Fewest > 0) << "trial " << Trial << Show(Board);
        ASSERT_FALSE(Found.GaveUp);
        Depths[std::max(Fewest, 0)]++;
        if (!Found.Won) continue;
        ASSERT_EQ(static_cast<int>(Found.Tilts.size()), Fewest) << "trial " << Trial << Show(Board);
        CellBytes Play = Start;
        Outcome Last = Outcome::Rest;
        for (Movements Tilt : Found.Tilts) Last = ApplyTilt(&Play, Tilt);
        EXPECT_EQ(Name(Last), std::string("won")) << "trial " << Trial;
    }
    // Wins at every depth, and boards that cannot be won within six tilts.
    for (int Depth = 0; Depth <= 6; Depth++) EXPECT_GT(Depths[Depth], 2) << "depth " << Depth;
}

std::vector<LevelRecord> HardLevels() {
    std::vector<LevelRecord> Levels;
    TextError Error;
    EXPECT_TRUE(ParseLevelText(harness::ReadFile(HARD_LEVELS), &Levels, &Error))
        << Error.Line << ": " << Error.Message;
    return Levels;
}

// The hard set's won levels (a 35-tilt corridor, 70 stones, three colours):
// the tilts found win when played on the game's own model frame by frame.
TEST(Solver, TheTiltsFoundForTheHardLevelsWinOnTheRealModel) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const struct { int Level, Fewest; } Cases[] = {{4, 35}, {5, 21}, {6, 16}};
    for (const auto& C : Cases) {
        const LevelRecord& Record = Levels[C.Level - 1];
        const int Budget = static_cast<unsigned char>(Record[0]);
        const Solution Found = Solve(CellBytesOf(Record), Budget);
        ASSERT_TRUE(Found.Won) << "level " << C.Level;
        EXPECT_EQ(static_cast<int>(Found.Tilts.size()), C.Fewest) << "level " << C.Level;
        CRealPlay Play(CellBytesOf(Record), Budget);
        Outcome Last = Play.RunToRest();
        for (Movements Tilt : Found.Tilts) {
            ASSERT_EQ(Name(Last), std::string("rest")) << "level " << C.Level;
            Last = Play.Tilt(Tilt);
        }
        EXPECT_EQ(Name(Last), std::string("won")) << "level " << C.Level;
    }
}

// A search run in slices (its table growing a few boards at a time) finds
// what the whole search finds, however the work is cut: the same answer,
// the same boards stored, the same give-up at a limit. Each slice but the
// last tries exactly the boards it is given, and a finished search tries no
// more.
TEST(SolverInSlices, FindsWhatTheWholeSearchFindsHoweverTheWorkIsCut) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const struct {
        const char* Name;
        CellBytes Board;
        int Budget;
        long MaxStates;
    } Cases[] = {
        {"the corridor, won in 35", CellBytesOf(Levels[3]), 35, 0},
        {"the crowd, won in 21", CellBytesOf(Levels[4]), 22, 0},
        {"the maze, never won in 12", CellBytesOf(Levels[0]), 12, 0},
        {"the maze past 5000 boards", CellBytesOf(Levels[0]), 22, 5000},
        {"no tilt to spend", CellBytesOf(Levels[4]), 0, 0},
        {"won before any tilt", CellBytes{1, 1}, 3, 0},
    };
    for (const auto& C : Cases) {
        SearchLimit Whole;
        Whole.MaxStates = C.MaxStates;
        const Solution Expected = Solve(C.Board, C.Budget, Whole);
        for (long Work : {1L, 7L, 4000L, 1000000L}) {
            SCOPED_TRACE(std::string(C.Name) + ", slices of " + std::to_string(Work));
            SearchLimit InSlices = Whole;
            InSlices.InSlices = true;
            CSolveRun Run(C.Board, C.Budget, InSlices);
            long Before = 0, Short = 0;
            while (!Run.Run(Work)) {
                ASSERT_FALSE(Run.Done());
                if (Run.BoardsTried() - Before != Work) Short++;
                Before = Run.BoardsTried();
            }
            EXPECT_EQ(Short, 0) << "a slice before the last tried other than " << Work;
            EXPECT_LE(Run.BoardsTried() - Before, Work);
            ASSERT_TRUE(Run.Done());
            const long Tried = Run.BoardsTried();
            EXPECT_TRUE(Run.Run(Work));
            EXPECT_EQ(Run.BoardsTried(), Tried);
            const Solution& Found = Run.Answer();
            EXPECT_EQ(Found.Won, Expected.Won);
            EXPECT_EQ(Found.GaveUp, Expected.GaveUp);
            EXPECT_EQ(Found.Tilts, Expected.Tilts);
            EXPECT_EQ(Found.StatesSeen, Expected.StatesSeen);
        }
    }
    // The cases above hold what they are meant to.
    EXPECT_EQ(Solve(CellBytesOf(Levels[4]), 22).Tilts.size(), 21u);
    EXPECT_GT(Solve(CellBytesOf(Levels[4]), 22).StatesSeen, 100000) << "grows its table many times";
}

// What a stored board takes: its code (four words for two colours and the
// stone), its link, and the table's four-byte slots, which are never more
// than twice as many as the boards; an old table is gone before its larger
// one is made. So the crowd's 139 565 boards take less than 48 bytes each.
TEST(SolverMemory, ABoardTakesItsCodeItsLinkAndAFewBytesOfTable) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const Solution Found = Solve(CellBytesOf(Levels[4]), 22);
    ASSERT_TRUE(Found.Won);
    ASSERT_GT(Found.StatesSeen, 100000);
    EXPECT_GT(Found.Bytes, static_cast<std::size_t>(Found.StatesSeen) * 36);
    EXPECT_LT(Found.Bytes, static_cast<std::size_t>(Found.StatesSeen) * 48);
}

// A limit on the boards or on their memory ends the search with GaveUp; a
// limit that just holds every board the search needs changes nothing.
TEST(SolverLimit, GivesUpPastTheLimitAndOnlyThere) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const CellBytes Maze = CellBytesOf(Levels[0]);
    const CellBytes Crowd = CellBytesOf(Levels[4]);

    SearchLimit States;
    States.MaxStates = 1000;
    Solution Found = Solve(Maze, 22, States);
    EXPECT_TRUE(Found.GaveUp);
    EXPECT_FALSE(Found.Won);
    EXPECT_EQ(Found.StatesSeen, 1000);

    SearchLimit Memory;
    Memory.MaxBytes = 256 << 10;
    Found = Solve(Maze, 22, Memory);
    EXPECT_TRUE(Found.GaveUp);
    EXPECT_FALSE(Found.Won);
    EXPECT_GT(Found.StatesSeen, 1000);
    EXPECT_LE(Found.Bytes, Memory.MaxBytes);

    // The maze cannot be won, which the search says once it has tried
    // every board within the budget.
    Found = Solve(Maze, 12);
    EXPECT_FALSE(Found.GaveUp);
    EXPECT_FALSE(Found.Won);
    EXPECT_GT(Found.StatesSeen, 1000);

    const Solution Free = Solve(Crowd, 22);
    ASSERT_TRUE(Free.Won);
    ASSERT_FALSE(Free.GaveUp);
    struct Case {
        const char* Name;
        long MaxStates;
        std::size_t MaxBytes;
        bool GaveUp;
    } Cases[] = {
        {"as many boards as it needs", Free.StatesSeen, 0, false},
        {"one board fewer", Free.StatesSeen - 1, 0, true},
        {"as much memory as it needs", 0, Free.Bytes, false},
        {"a byte less", 0, Free.Bytes - 1, true},
    };
    for (const Case& C : Cases) {
        SearchLimit Limit;
        Limit.MaxStates = C.MaxStates;
        Limit.MaxBytes = C.MaxBytes;
        const Solution Limited = Solve(Crowd, 22, Limit);
        EXPECT_EQ(Limited.GaveUp, C.GaveUp) << C.Name;
        EXPECT_EQ(Limited.Won, !C.GaveUp) << C.Name;
        if (!C.GaveUp) {
            EXPECT_EQ(Limited.Tilts, Free.Tilts) << C.Name;
        }
    }

    // The reference search stores its boards the same way and gives up alike.
    States.MaxStates = 100;
    Found = SolveWithRealModel(Maze, 22, States);
    EXPECT_TRUE(Found.GaveUp);
    EXPECT_EQ(Found.StatesSeen, 100);
}

// A slice that its Over ends stops between two boards, only where it asks
// (every SliceCheckBoards boards, never before the first such count), and
// the search goes on from there to the whole search's answer: the same
// tilts, the same boards stored, the same give-up at a limit.
TEST(SolverInSlices, ASliceEndedByItsOverFindsWhatTheWholeSearchFinds) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const struct {
        const char* Name;
        CellBytes Board;
        int Budget;
        long MaxStates;
    } Searches[] = {
        {"the crowd, won in 21", CellBytesOf(Levels[4]), 22, 0},
        {"the maze, never won in 12", CellBytesOf(Levels[0]), 12, 0},
        {"the maze past 20000 boards", CellBytesOf(Levels[0]), 22, 20000},
    };
    // How many times a slice's Over answers false before it says the slice
    // is over; 0 ends each slice at its first check.
    const struct {
        const char* Name;
        std::vector<int> Patience;  // slice by slice, round again
    } Overs[] = {
        {"over at every check", {0}},
        {"over at the third check", {2}},
        {"over after a changing number of checks", {0, 3, 1, 7, 0, 2}},
    };
    for (const auto& L : Searches) {
        SearchLimit Whole;
        Whole.MaxStates = L.MaxStates;
        const Solution Expected = Solve(L.Board, L.Budget, Whole);
        for (const auto& O : Overs) {
            SCOPED_TRACE(std::string(L.Name) + ", " + O.Name);
            SearchLimit InSlices = Whole;
            InSlices.InSlices = true;
            CSolveRun Run(L.Board, L.Budget, InSlices);
            long Before = 0;
            int Slices = 0;
            for (bool Known = false; !Known; Slices++) {
                const int Patience = O.Patience[Slices % O.Patience.size()];
                int Asked = 0;
                Known = Run.Run(1000000, [&] { return Asked++ >= Patience; });
                const long Tried = Run.BoardsTried() - Before;
                Before = Run.BoardsTried();
                if (Known) break;
                ASSERT_EQ(Asked, Patience + 1) << "slice " << Slices;
                ASSERT_EQ(Tried, (Patience + 1) * SliceCheckBoards) << "slice " << Slices;
            }
            EXPECT_GT(Slices, 3) << "too small a search to cut";
            const Solution& Found = Run.Answer();
            EXPECT_EQ(Found.Won, Expected.Won);
            EXPECT_EQ(Found.GaveUp, Expected.GaveUp);
            EXPECT_EQ(Found.Tilts, Expected.Tilts);
            EXPECT_EQ(Found.StatesSeen, Expected.StatesSeen);
        }
    }
}

// A clock for the hint's slices that moves on by Step microseconds at every
// reading, and counts its readings.
long long FakeNow = 0, FakeStep = 0, FakeReadings = 0;
long long FakeClock() {
    FakeReadings++;
    return FakeNow += FakeStep;
}

struct ClockOfTest {
    explicit ClockOfTest(long long Step) {
        FakeNow = 0;
        FakeStep = Step;
        FakeReadings = 0;
        SetSearchClock(FakeClock);
    }
    ~ClockOfTest() { SetSearchClock(nullptr); }
};

// The game's hint thinks in slices that end once SliceMicroseconds have
// passed on the search clock (read when the slice begins and at each check)
// or at HintSliceBoards boards, whichever comes first; however its slices
// are cut, the hint and its way are the whole search's.
TEST(HintSlices, EndInTimeOrAtTheirBoardsAndFindTheWholeSearchsWay) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const CellBytes Crowd = CellBytesOf(Levels[4]);
    const Solution Whole = Solve(Crowd, 22);
    ASSERT_TRUE(Whole.Won);
    ASSERT_EQ(SliceMicroseconds % 4, 0) << "the rows below cut it in four";
    const struct {
        const char* Name;
        long long Step;  // microseconds a reading
        long Boards;     // each slice but the last
    } Cases[] = {
        {"a standing clock: the boards alone", 0, HintSliceBoards},
        {"the time reached at the fourth check", SliceMicroseconds / 4, 4 * SliceCheckBoards},
        {"a microsecond short there: the fifth", SliceMicroseconds / 4 - 1, 5 * SliceCheckBoards},
        {"past it at the first check", 100 * SliceMicroseconds, SliceCheckBoards},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        ClockOfTest Clock(C.Step);
        CHintSearch Search(Crowd, 22);
        int Slices = 1;
        for (; !Search.Step(); Slices++) ASSERT_EQ(Search.LastSlice(), C.Boards) << Slices;
        EXPECT_LE(Search.LastSlice(), C.Boards);
        EXPECT_GT(Slices, 2) << "too small a search to cut";
        EXPECT_EQ(Search.Way(), Whole.Tilts);
        EXPECT_EQ(Search.Answer().Kind, HintKind::Tilt);
        EXPECT_EQ(Search.Answer().Direction, Whole.Tilts.front());
    }
}

// The solver reads no clock: what the level tool and the level generator
// get from it cannot hang on how fast the machine is. The hint, which
// times its slices, does read it.
TEST(HintSlices, OnlyTheTimedSlicesReadTheClock) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const CellBytes Crowd = CellBytesOf(Levels[4]);
    ClockOfTest Clock(1);
    SearchLimit InSlices;
    InSlices.InSlices = true;
    EXPECT_TRUE(Solve(Crowd, 22, InSlices).Won);
    CSolveRun Run(Crowd, 22, InSlices);
    while (!Run.Run(1000)) {
    }
    EXPECT_EQ(FakeReadings, 0);
    CHintSearch Hint(Crowd, 22);
    Hint.Step();
    EXPECT_GT(FakeReadings, 1) << "the slice's start and a check";
}

// A search's memory is given back a piece at a time: each call but the last
// spends its whole budget (a budget of a byte gives back a page), the last
// says all is given back, and so do the calls after it, spending nothing;
// the answer stays. A search that never
// began holds nothing to give back.
TEST(SolverMemory, ASearchGivesItsMemoryBackAPieceAtATime) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    const CellBytes Crowd = CellBytesOf(Levels[4]);
    SearchLimit InSlices;
    InSlices.InSlices = true;
    CSolveRun Run(Crowd, 22, InSlices);
    ASSERT_TRUE(Run.Run(std::numeric_limits<long>::max()));
    const std::vector<Movements> Tilts = Run.Answer().Tilts;
    ASSERT_EQ(Tilts.size(), 21u);
    const std::size_t Piece = std::size_t{1} << 20;
    std::size_t Least = 1;  // still a page given back
    EXPECT_FALSE(Run.Release(&Least));
    EXPECT_EQ(Least, 0u);
    int Calls = 0;
    for (bool All = false; !All; Calls++) {
        ASSERT_LT(Calls, 1000);
        std::size_t Budget = Piece;
        All = Run.Release(&Budget);
        if (!All) {
            EXPECT_EQ(Budget, 0u) << "call " << Calls;
        }
    }
    // Its boards alone took more than the first piece.
    EXPECT_GT(static_cast<std::size_t>(Calls), Run.Answer().Bytes / Piece);
    std::size_t Budget = Piece;
    EXPECT_TRUE(Run.Release(&Budget));
    EXPECT_EQ(Budget, Piece);
    EXPECT_EQ(Run.Answer().Tilts, Tilts);

    CSolveRun Won(CellBytes{1, 1}, 3, InSlices);
    EXPECT_TRUE(Won.Run(10));
    EXPECT_TRUE(Won.Release(&Budget));
    EXPECT_EQ(Budget, Piece);
}

// Searches retired give their memory back over several calls, ReleaseBytes
// a call, and a small one goes in one.
TEST(SolverMemory, RetiredSearchesGoAPieceACall) {
    const std::vector<LevelRecord> Levels = HardLevels();
    ASSERT_EQ(Levels.size(), 6u);
    while (!ReleaseRetired()) {
    }
    SearchLimit InSlices;
    InSlices.InSlices = true;
    const struct {
        const char* Name;
        CellBytes Board;
        bool OneCall;
    } Cases[] = {
        {"the crowd's boards, many megabytes", CellBytesOf(Levels[4]), false},
        {"a board won at once", CellBytes{1, 1}, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::unique_ptr<CSolveRun> Run(new CSolveRun(C.Board, 22, InSlices));
        Run->Run(std::numeric_limits<long>::max());
        RetireSearch(std::move(Run));
        int Calls = 1;
        for (; !ReleaseRetired(); Calls++) ASSERT_LT(Calls, 1000);
        EXPECT_EQ(Calls == 1, C.OneCall) << Calls << " calls";
    }
}

}  // namespace
