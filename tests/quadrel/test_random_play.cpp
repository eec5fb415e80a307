// Quadrel played at random through its real entry for a few thousand frames:
// mostly the keys each screen takes and clicks on its menu items and board
// cells (now and then the four corners of a rectangle the board holds, so
// that scores rank), some pure noise. Every screen and the name entry are
// reached, the program ends with 0, and both files it wrote read back whole.
// The seed is fixed (GAMES_RANDOM_SEED picks another) and named by every
// failure. The title leans towards the screens not yet seen, so that no seed
// needs luck to reach them all; and the game's own generator is seeded from
// the run's seed, so that its boards do not depend on the clock.
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "model/board.h"
#include "quadrel_fixture.h"

using quadrel_test::MainResult;
using quadrel_test::QuadrelEnvTest;

namespace {

constexpr int Frames = 5000;

struct Box {
    int Left, Right, Top, Bottom;  // inclusive, in the 640 x 480 logical screen
};

// From the screens' own tables.
const Box TitleItems[] = {
    {196, 442, 146, 209},  // play
    {196, 442, 210, 273},  // high scores
    {196, 442, 274, 337},  // credits
};
const Box TitleQuit = {196, 442, 338, 401};
const Box GameTypeItems[] = {{136, 552, 228, 301}, {136, 552, 302, 375}};
const Box QuitText = {495, 579, 361, 399};
constexpr int BoardLeft = 10, BoardTop = 10, CellSize = 46;

bool Inside(const Box& B, int X, int Y) {
    return X >= B.Left && X <= B.Right && Y >= B.Top && Y <= B.Bottom;
}

class RandomInput {
public:
    RandomInput(harness::FrameDriver& Driver, unsigned Seed, const std::set<ScreenStates>& Seen)
        : D(Driver), Random(Seed), Seen(Seen) {}

    void Next(int Frame) {
        const int At = Frame + 1;
        if (D.HitLimit()) {
            // Past the frame limit only the name entry still runs; it ends on Return.
            D.Key(At, SDLK_RETURN);
            return;
        }
        if (GameState != GSGame) Corners.clear();
        if (!Corners.empty()) {  // a rectangle being marked, one corner a frame
            Click(At, Corners.back().X, Corners.back().Y);
            Corners.pop_back();
            return;
        }
        if (Chance(35)) return;
        if (Chance(6)) return Noise(At);
        switch (GameState) {
            case GSIntro:
                if (Chance(20)) D.Key(At, SDLK_SPACE);
                break;
            case GSTitleScreen:
                // Never Return (the highlight may be on Quit) nor Escape.
                if (Chance(50) && Unseen() >= 0)
                    ClickIn(At, TitleItems[Unseen()]);
                else if (Chance(70))
                    ClickIn(At, TitleItems[Weighted({50, 25, 25})]);
                else
                    D.Key(At, OneOf({SDLK_UP, SDLK_DOWN}));
                break;
            case GSGameTypeMenu:
                if (Chance(50))
                    ClickIn(At, GameTypeItems[Uniform(0, 1)]);
                else if (Chance(80))
                    D.Key(At, OneOf({SDLK_UP, SDLK_DOWN, SDLK_RETURN}));
                else
                    D.Key(At, SDLK_ESCAPE);
                break;
            case GSReadyGo:
                if (Uniform(0, 999) < 3) D.Key(At, SDLK_ESCAPE);
                break;
            case GSGame:
                // Leaving a game early is rare, so that its clock runs out.
                if (Uniform(0, 999) == 0) {
                    if (Chance(50))
                        D.Key(At, SDLK_ESCAPE);
                    else
                        ClickIn(At, QuitText);
                } else if (Chance(4) && MarkARectangle(At)) {
                } else if (Chance(50)) {
                    Click(At, BoardLeft + 1 + Uniform(0, 458), BoardTop + 1 + Uniform(0, 458));
                } else if (Chance(85)) {
                    D.Key(At, OneOf({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN}));
                } else {
                    D.Key(At, OneOf({SDLK_r, SDLK_PLUS, SDLK_MINUS}));
                }
                break;
            case GSTimeOver:
                if (Chance(10)) D.Key(At, SDLK_ESCAPE);
                break;
            case GSHighScores:
                // The table, or the name entry before it: letters, moves, Return.
                if (Chance(75))
                    D.Key(At, OneOf({SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}));
                else if (Chance(60))
                    D.Key(At, SDLK_RETURN);
                else if (Chance(50))
                    Click(At, Uniform(0, 639), Uniform(0, 479));
                else
                    D.Key(At, SDLK_ESCAPE);
                break;
            case GSCredits:
                if (Chance(50))
                    Click(At, Uniform(0, 639), Uniform(0, 479));
                else
                    D.Key(At, SDLK_SPACE);
                break;
            default:
                break;
        }
    }

private:
    struct Cell {
        int X, Y;
    };

    // The first title item whose screen has not been seen yet, or -1.
    int Unseen() const {
        const ScreenStates ItemScreens[] = {GSGameTypeMenu, GSHighScores, GSCredits};
        for (int Item = 0; Item < 3; Item++)
            if (Seen.count(ItemScreens[Item]) == 0) return Item;
        return -1;
    }

    bool Chance(int Percent) { return Uniform(0, 99) < Percent; }
    int Uniform(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
    int Weighted(std::initializer_list<double> Weights) {
        std::discrete_distribution<int> Choice(Weights);
        return Choice(Random);
    }
    template <typename T>
    T OneOf(std::initializer_list<T> Items) {
        return *(Items.begin() + Uniform(0, static_cast<int>(Items.size()) - 1));
    }
    // A click at a logical-screen position.
    void Click(int At, int X, int Y) { D.Click(At, X + StartScreenX, Y + StartScreenY); }
    void ClickIn(int At, const Box& B) {
        Click(At, Uniform(B.Left, B.Right), Uniform(B.Top, B.Bottom));
    }

    // Queues clicks on the four corners of a one-coloured rectangle, when the
    // board holds one and nothing is selected or being cleared.
    bool MarkARectangle(int At) {
        if (World == nullptr || World->SelectedCount != 0 || World->Clearing || World->ClearPending)
            return false;
        auto ColorAt = [](int X, int Y) { return World->Blocks[BlockIndex(X, Y)]->Color; };
        for (int Tries = 0; Tries < 200; Tries++) {
            const int X1 = Uniform(0, 8), X2 = Uniform(X1 + 1, 9);
            const int Y1 = Uniform(0, 8), Y2 = Uniform(Y1 + 1, 9);
            const int C = ColorAt(X1, Y1);
            if (ColorAt(X2, Y1) != C || ColorAt(X1, Y2) != C || ColorAt(X2, Y2) != C) continue;
            for (const Cell& Corner : {Cell{X1, Y2}, Cell{X2, Y2}, Cell{X2, Y1}})
                Corners.push_back({BoardLeft + CellSize * Corner.X + CellSize / 2,
                                   BoardTop + CellSize * Corner.Y + CellSize / 2});
            Click(At, BoardLeft + CellSize * X1 + CellSize / 2,
                  BoardTop + CellSize * Y1 + CellSize / 2);
            return true;
        }
        return false;
    }

    // Any key or a click anywhere; never one that leaves the program from
    // the title (Escape, Return on Quit, a click on Quit), nor one that ends
    // a game early (Escape, a click on its QUIT).
    void Noise(int At) {
        if (Chance(50)) {
            SDLKey Key;
            do {
                Key = static_cast<SDLKey>(Uniform(SDLK_BACKSPACE, SDLK_UNDO));
            } while ((GameState == GSTitleScreen && (Key == SDLK_ESCAPE || Key == SDLK_RETURN)) ||
                     (GameState == GSGame && Key == SDLK_ESCAPE));
            D.Key(At, Key);
            return;
        }
        int X, Y;
        do {
            X = Uniform(0, 639);
            Y = Uniform(0, 479);
        } while ((GameState == GSTitleScreen && Inside(TitleQuit, X, Y)) ||
                 (GameState == GSGame && Inside(QuitText, X, Y)));
        Click(At, X, Y);
    }

    harness::FrameDriver& D;
    std::mt19937 Random;
    std::vector<Cell> Corners;  // still to click, the last first
    const std::set<ScreenStates>& Seen;
};

unsigned SeedToUse() {
    const char* Given = std::getenv("GAMES_RANDOM_SEED");
    return Given != nullptr ? static_cast<unsigned>(std::strtoul(Given, nullptr, 10)) : 20261222u;
}

TEST_F(QuadrelEnvTest, RandomInputReachesEveryScreenAndLeavesOnlyWholeFiles) {
    const unsigned Seed = SeedToUse();
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed << " (GAMES_RANDOM_SEED=" << Seed << " repeats this run)");
    std::set<ScreenStates> Seen;
    RandomInput Input(Driver(), Seed, Seen);
    Driver().EveryFrame([&](int Frame) {
        // Start-up seeds the game's generator with the clock; this run's
        // seed takes its place before the first board is dealt.
        if (Frame == 0) std::srand(Seed);
        Seen.insert(GameState);
        // A game runs its clock a second a frame (the timer counts a second
        // once more than 1000 ms have passed), so that it runs out in the run.
        Driver().SetMsPerFrame(GameState == GSGame ? 1001 : 33);
        Input.Next(Frame);
    });
    const MainResult Result = RunMain(Frames);

    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_TRUE(Driver().HitLimit()) << "the run ended before its " << Frames << " frames";
    for (ScreenStates State : {GSIntro, GSTitleScreen, GSGameTypeMenu, GSReadyGo, GSGame,
                               GSTimeOver, GSHighScores, GSCredits})
        EXPECT_EQ(Seen.count(State), 1u) << "screen " << State << " was never reached";

    // The high scores as saved at the exit: whole, names ended within their
    // bytes, each table in order, the same as in memory, and holding a score
    // that went through the name entry (the tables start with none).
    const std::string File = harness::ReadFile(HighScoreFile());
    ASSERT_EQ(File.size(), HighScoreFileBytes);
    SHighScoreTables Saved;
    DecodeHighScores(reinterpret_cast<const unsigned char*>(File.data()), File.size(), Saved);
    int Ranked = 0;
    for (int T = 0; T < HighScoreGameTypes; T++)
        for (int R = 0; R < HighScoreRanks; R++) {
            SCOPED_TRACE(testing::Message() << "table " << T << " rank " << R);
            EXPECT_NE(std::memchr(File.data() + (T * HighScoreRanks + R) * HighScoreEntryBytes,
                                  '\0', HighScoreNameSize),
                      nullptr);
            EXPECT_STREQ(Saved[T][R].Name, HighScores[T][R].Name);
            EXPECT_EQ(Saved[T][R].Score, HighScores[T][R].Score);
            if (R > 0) {
                EXPECT_LE(Saved[T][R].Score, Saved[T][R - 1].Score);
            }
            if (Saved[T][R].Score > 0) Ranked++;
        }
    EXPECT_GT(Ranked, 0) << "no score reached the name entry";

    // The settings as saved at the exit, read back.
    const std::string Settings = ReadSettings();
    std::smatch Match;
    ASSERT_TRUE(std::regex_match(
        Settings, Match,
        std::regex(
            "Volume=(-?[0-9]+)\nStartScreenX=(-?[0-9]+)\nStartScreenY=(-?[0-9]+)\nSkin=(\\S*)\n")))
        << Settings;
    EXPECT_EQ(std::stoi(Match[1]), Volume);
    EXPECT_EQ(std::stoi(Match[2]), StartScreenX);
    EXPECT_EQ(std::stoi(Match[3]), StartScreenY);
    EXPECT_EQ(Match[4].str(), SkinName);
    EXPECT_EQ(harness::CountEntries(Home()), 2) << "only the two files are in HOME";
}

}  // namespace
