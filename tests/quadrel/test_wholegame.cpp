// One whole game of Quadrel through the real entry, in simulated time: the
// intro, the title, a relative-timer game with a rectangle made with the
// keyboard, time over, the name entered, the table, the title, Escape; then
// the high-score file holds the entry at its rank.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/board.h"
#include "quadrel_fixture.h"

using quadrel_test::MainResult;
using quadrel_test::QuadrelEnvTest;

namespace {

struct Rectangle {
    int X1 = -1, Y1 = -1, X2 = -1, Y2 = -1;
    int Points() const { return 100 * (X2 - X1 + 1) * (Y2 - Y1 + 1); }
};

// Any four corners of one colour on the board.
Rectangle FindRectangle() {
    auto ColorAt = [](int X, int Y) { return World->Blocks[BlockIndex(X, Y)]->Color; };
    for (int X1 = 0; X1 < BoardSize; X1++)
        for (int X2 = X1 + 1; X2 < BoardSize; X2++)
            for (int Y1 = 0; Y1 < BoardSize; Y1++)
                for (int Y2 = Y1 + 1; Y2 < BoardSize; Y2++) {
                    const int C = ColorAt(X1, Y1);
                    if (ColorAt(X2, Y1) == C && ColorAt(X1, Y2) == C && ColorAt(X2, Y2) == C)
                        return {X1, Y1, X2, Y2};
                }
    return {};
}

// Arrow keys from one cell to another (the cursor wraps, but need not).
void Walk(std::vector<SDLKey>& Keys, int FromX, int FromY, int ToX, int ToY) {
    for (int X = FromX; X < ToX; X++) Keys.push_back(SDLK_RIGHT);
    for (int X = FromX; X > ToX; X--) Keys.push_back(SDLK_LEFT);
    for (int Y = FromY; Y < ToY; Y++) Keys.push_back(SDLK_DOWN);
    for (int Y = FromY; Y > ToY; Y--) Keys.push_back(SDLK_UP);
}

class WholeGameTest : public QuadrelEnvTest {};

TEST_F(WholeGameTest, FromTheIntroToTheTableWithANameEnteredAndTheFileHoldingIt) {
    // The fixed-timer table already has two entries; the relative one is new.
    SHighScoreTables Start;
    SetDefaultHighScores(Start);
    InsertHighScore(Start[1], 0, "ann", 99999);
    InsertHighScore(Start[1], 1, "bob", 300);
    unsigned char Bytes[HighScoreFileBytes];
    EncodeHighScores(Start, Bytes);
    ASSERT_TRUE(harness::WriteFile(HighScoreFile(),
                                   std::string(reinterpret_cast<char*>(Bytes), sizeof Bytes)));

    harness::FrameDriver& D = Driver();
    std::vector<ScreenStates> Road;  // each screen entered, in order
    Rectangle Made;
    int Rank = -1;
    int ScoreAtEnd = -1;
    D.KeyDown(3, SDLK_SPACE);  // a key held at the start does not end the intro ...
    D.KeyUp(30, SDLK_SPACE);   // ... its release does
    D.EveryFrame([&](int Frame) {
        if (Road.empty() || Road.back() != GameState) {
            Road.push_back(GameState);
            switch (GameState) {
                case GSTitleScreen:
                    // First time: Play; second time (after the table): Escape.
                    D.Key(Frame + 20, std::count(Road.begin(), Road.end(), GSTitleScreen) == 1
                                          ? SDLK_RETURN
                                          : SDLK_ESCAPE);
                    break;
                case GSGameTypeMenu:
                    D.Key(Frame + 20, SDLK_DOWN);  // the relative timer
                    D.Key(Frame + 21, SDLK_RETURN);
                    break;
                case GSGame: {
                    Made = FindRectangle();
                    ASSERT_GE(Made.X1, 0) << "no rectangle on this board";
                    std::vector<SDLKey> Keys;
                    int X = 5, Y = 5;
                    const int Corners[4][2] = {{Made.X1, Made.Y1},
                                               {Made.X2, Made.Y1},
                                               {Made.X2, Made.Y2},
                                               {Made.X1, Made.Y2}};
                    for (const auto& C : Corners) {
                        Walk(Keys, X, Y, C[0], C[1]);
                        Keys.push_back(SDLK_RETURN);
                        X = C[0];
                        Y = C[1];
                    }
                    for (std::size_t I = 0; I < Keys.size(); I++)
                        D.Key(Frame + 2 + static_cast<int>(I), Keys[I]);
                    break;
                }
                case GSTimeOver:
                    ScoreAtEnd = Score;
                    D.SetMsPerFrame(33);
                    break;
                case GSHighScores:
                    if (ScoreAtEnd > 0 && Rank < 0) {
                        Rank = RankHighScore(HighScores[1], ScoreAtEnd);
                        // The name entry: "b", a second letter "a", confirmed:
                        // then the table, which Return leaves.
                        D.Key(Frame + 5, SDLK_UP);
                        D.Key(Frame + 6, SDLK_RIGHT);
                        D.Key(Frame + 7, SDLK_RETURN);
                        D.Key(Frame + 30, SDLK_RETURN);
                    }
                    break;
                default:
                    break;
            }
        }
        // Once the rectangle has been banked, the rest of the game runs a
        // second a frame.
        if (GameState == GSGame && Score > 0) D.SetMsPerFrame(1001);
    });
    const MainResult Result = RunMain(6000);
    EXPECT_FALSE(D.HitLimit()) << "the game did not end by itself";
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_NE(Result.Output.find("Succesfully Loaded fonts\nFreed\n"), std::string::npos)
        << Result.Output;

    const std::vector<ScreenStates> WantRoad = {GSIntro,      GSTitleScreen, GSGameTypeMenu,
                                                GSReadyGo,    GSGame,        GSTimeOver,
                                                GSHighScores, GSTitleScreen, GSQuit};
    EXPECT_EQ(Road, WantRoad);
    ASSERT_GE(Made.X1, 0);
    EXPECT_EQ(ScoreAtEnd, Made.Points()) << "the rectangle scored once";

    // The sounds of the road, in order (timer warnings and others between).
    const std::vector<int> Milestones = {
        SND_Welcome,     SND_Select,      SND_Select,      SND_ReadyGo, SND_BlockSelect,
        SND_BlockSelect, SND_BlockSelect, SND_BlockSelect, SND_Delete,  SND_Three,
        SND_Two,         SND_One,         SND_TimeOver,    SND_Select,  SND_Goodbye};
    std::size_t Next = 0;
    for (int S : D.Sounds())
        if (Next < Milestones.size() && S == Milestones[Next]) Next++;
    EXPECT_EQ(Next, Milestones.size()) << "missing sound number " << Next;
    EXPECT_EQ(D.CountSound(SND_Error), 0);

    // The file after exit: the new entry at its rank of the relative-timer
    // table, the fixed-timer table as it was.
    const std::string File = harness::ReadFile(HighScoreFile());
    ASSERT_EQ(File.size(), HighScoreFileBytes);
    SHighScoreTables After;
    DecodeHighScores(reinterpret_cast<const unsigned char*>(File.data()), File.size(), After);
    ASSERT_EQ(Rank, ScoreAtEnd > 300 ? 1 : 2);
    EXPECT_STREQ(After[1][Rank].Name, "ba");
    EXPECT_EQ(After[1][Rank].Score, ScoreAtEnd);
    EXPECT_STREQ(After[1][0].Name, "ann");
    for (int I = Rank + 1; I < HighScoreRanks; I++)
        EXPECT_EQ(After[1][I].Score, Start[1][I - 1].Score) << I;
    EXPECT_EQ(std::memcmp(After[0], Start[0], sizeof(SHighScoreTable)), 0);
}

}  // namespace
