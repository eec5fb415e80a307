// The fast solver against the game's own model stepped frame by frame, and
// the searches on small levels whose answers are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "realplay.h"
#include "solver.h"

namespace {

Cells FromRows(const std::vector<std::string>& Rows) {
    Cells Board{};
    for (int Row = 0; Row < 12; Row++)
        for (int Column = 0; Column < 10; Column++) {
            const char C = Rows[Row][Column];
            Board[Row * 10 + Column] = C == '#'   ? 5
                                       : C == '.' ? 0
                                                  : static_cast<unsigned char>(C - '0');
        }
    return Board;
}

std::string Show(const Cells& Board) {
    std::string Text = "\n";
    for (int Cell = 0; Cell < 120; Cell++) {
        Text += ".1234#"[Board[Cell] <= 5 ? Board[Cell] : 0];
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
Cells RandomBoard(std::mt19937& Random) {
    Cells Board{};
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
        const Cells Start = RandomBoard(Random);
        const int Budget = 1 + Random() % 10;
        // Row-major order as a loaded level has it, and every third board in
        // a shuffled order: the outcome must not hang on the list order.
        std::vector<int> Order;
        for (int Cell = 0; Cell < 120; Cell++) Order.push_back(Cell);
        if (Trial % 3 == 2) std::shuffle(Order.begin(), Order.end(), Random);
        CRealPlay Real(Start, Budget, Order);
        Cells Fast = Start;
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
            const Cells Before = Fast;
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
        const Cells Board = FromRows(C.Rows);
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
        const Cells Board = FromRows(C.Rows);
        Cells Fast = Board;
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
    const Cells Board = FromRows({E, E, "....2.....", "..1.1.....", E, E, E, E, E, E, E, E});
    Cells Fast = Board;
    EXPECT_EQ(Name(StartLevel(&Fast)), std::string("lost"));
    CRealPlay Real(Board, 5);
    EXPECT_EQ(Name(Real.RunToRest()), std::string("lost"));
    EXPECT_EQ(Solve(Board, 5).Start, Outcome::Lost);
}

}  // namespace
