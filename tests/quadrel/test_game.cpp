// Quadrel's game screen through the real start-up, on the test clock: the
// cursor, stylus and keys, scoring and its pending time, both timers with
// their warnings and end, and what the board looks like on screen.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game.h"
#include "globals.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {

using quadrel_test::QuadrelTest;

// The middle of cell (X, Y) in Buffer coordinates.
int CellX(int X) {
    return 10 + 46 * X + 23;
}
int CellY(int Y) {
    return 10 + 46 * Y + 23;
}

const std::vector<std::string> OneColour(10, "0000000000");

bool IsTimerSound(int S) {
    return S == SND_FiveMinutes || S == SND_OneMinute || S == SND_Three || S == SND_Two ||
           S == SND_One || S == SND_TimeOver;
}

class GameTest : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        if (HasFatalFailure()) return;
        FillBoard(OneColour);
        Score = 0;
        GameType = TimerKind::Fixed;
    }

    // Colours row by row, one digit per column.
    void FillBoard(const std::vector<std::string>& Rows) {
        ClearBoard(*World);
        for (int Y = 0; Y < 10; Y++) {
            for (int X = 0; X < 10; X++) {
                SBlock* B = NewBlock(X, Y);
                B->Color = Rows[Y][X] - '0';
                World->Blocks[BlockIndex(X, Y)] = B;
            }
        }
    }

    // Frame numbers of this run count from the frames already done.
    int F(int Frame) const { return Base + Frame; }
    void ClickCell(int Frame, int X, int Y) {
        const auto P = QuadrelTest::Hit(CellX(X), CellY(Y));
        Driver().Click(F(Frame), P.first, P.second);
    }
    void Release(int Frame, int X, int Y) {
        const auto P = QuadrelTest::Hit(X, Y);
        Driver().MouseUp(F(Frame), P.first, P.second);
    }
    int RunGame(int FrameLimit = 300) { return RunScreen(Game, GSGame, FrameLimit); }
    void NewRun() {
        Base = Driver().FramesDone();
        Driver().ClearSounds();
    }

    int Base = 0;
};

struct CursorCase {
    const char* Name;
    std::vector<SDLKey> Keys;
    SCell Cell;
};

TEST_F(GameTest, TheCursorMovesAndWrapsAndReturnSelectsUnderIt) {
    const std::vector<CursorCase> Cases = {
        {"start", {}, {5, 5}},
        {"left off column 0 enters column 9",
         {SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT},
         {9, 5}},
        {"right off column 9 enters column 0",
         {SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT, SDLK_RIGHT},
         {0, 5}},
        {"up off row 0 enters row 9",
         {SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_UP},
         {5, 9}},
        {"down off row 9 enters row 0",
         {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN},
         {5, 0}},
        {"both ways", {SDLK_LEFT, SDLK_UP, SDLK_UP}, {4, 3}},
    };
    for (const CursorCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewRun();
        ClearSelection();
        int Frame = 1;
        for (SDLKey K : C.Keys) Driver().Key(F(Frame++), K);
        Driver().Key(F(Frame++), SDLK_RETURN);
        Driver().Key(F(Frame), SDLK_ESCAPE);
        RunGame();
        ASSERT_EQ(World->SelectedCount, 1);
        EXPECT_EQ(World->Selection[0].X, C.Cell.X);
        EXPECT_EQ(World->Selection[0].Y, C.Cell.Y);
        // Moving is silent; the selection makes the one sound.
        EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_BlockSelect});
    }
}

TEST_F(GameTest, TheStylusSelectsTheCellUnderItAndMovesTheCursorThere) {
    // Just outside the board (dx or dy 0 or 460) nothing happens.
    Release(1, 10, 200);
    Release(2, 200, 10);
    Release(3, 470, 200);
    Release(4, 200, 470);
    ClickCell(5, 3, 7);
    std::vector<int> Counts;
    Driver().EveryFrame([&](int) { Counts.push_back(World->SelectedCount); });
    Driver().Key(F(8), SDLK_ESCAPE);
    RunGame();
    ASSERT_GE(Counts.size(), 6u);
    EXPECT_EQ(Counts[4], 0);
    EXPECT_EQ(Counts[5], 1);
    EXPECT_EQ(World->Selection[0].X, 3);
    EXPECT_EQ(World->Selection[0].Y, 7);

    // The cursor is drawn on the clicked cell.
    int PX = -1, PY = -1;
    const Uint32 Key = SDL_MapRGB(IMGCursor->format, 255, 0, 255);
    {
        const harness::PixelReader Cursor(IMGCursor);
        for (int Y = 0; Y < IMGCursor->h && PX < 0; Y++)
            for (int X = 0; X < IMGCursor->w && PX < 0; X++)
                if (Cursor.At(X, Y) != Key) PX = X, PY = Y;
    }
    ASSERT_GE(PX, 0) << "the cursor picture is all colour key";
    EXPECT_EQ(BufferPixel(10 + 46 * 3 + PX, 10 + 46 * 7 + PY), PictureColor(IMGCursor, PX, PY));
}

// The board takes releases from one pixel inside its edge to the last one;
// a release just outside it leaves the cursor where it was, so Return then
// marks the cell under the cursor.
TEST_F(GameTest, TheBoardsEdgesTakeAReleaseOnlyInside) {
    struct Case {
        int X, Y;    // Buffer coordinates of the release
        SCell Cell;  // the block marked by the release, or by Return after it
    } Cases[] = {
        {11, 200, {0, 4}},  {469, 200, {9, 4}}, {200, 11, {4, 0}},
        {200, 469, {4, 9}}, {470, 200, {5, 5}}, {200, 470, {5, 5}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y));
        NewRun();
        ClearSelection();
        Release(1, C.X, C.Y);
        if (C.Cell.X == 5 && C.Cell.Y == 5) Driver().Key(F(2), SDLK_RETURN);
        Driver().Key(F(3), SDLK_ESCAPE);
        RunGame();
        ASSERT_EQ(World->SelectedCount, 1);
        EXPECT_EQ(World->Selection[0].X, C.Cell.X);
        EXPECT_EQ(World->Selection[0].Y, C.Cell.Y);
    }
}

// Stylus positions are display positions: the logical screen's place on the
// display comes off both coordinates before the board and "QUIT" are hit.
TEST_F(GameTest, TheStylusFollowsTheScreensPlaceOnTheDisplay) {
    const std::pair<int, int> Places[] = {{80, 0}, {0, 0}, {30, 25}, {0, 40}, {75, -20}};
    for (const auto& Place : Places) {
        SCOPED_TRACE(std::to_string(Place.first) + "," + std::to_string(Place.second));
        NewRun();
        ClearSelection();
        StartScreenX = Place.first;
        StartScreenY = Place.second;
        Release(1, 470, 200);  // just right of the board
        ClickCell(2, 3, 7);
        Release(4, 537, 380);  // "QUIT"
        EXPECT_EQ(RunGame(), 5);
        EXPECT_EQ(GameState, GSTitleScreen);
        ASSERT_EQ(World->SelectedCount, 1);
        EXPECT_EQ(World->Selection[0].X, 3);
        EXPECT_EQ(World->Selection[0].Y, 7);
    }
}

TEST_F(GameTest, QuitLeavesOnTheReleaseInsideItsArea) {
    std::vector<int> States;
    Driver().EveryFrame([&](int) { States.push_back(GameState); });
    Release(1, 494, 380);  // edges are outside
    Release(2, 580, 380);
    Release(3, 537, 360);
    Release(4, 537, 400);
    const auto P = QuadrelTest::Hit(537, 380);
    Driver().MouseDown(F(5), P.first, P.second);  // a press alone does nothing
    Release(7, 495, 399);
    const int Frames = RunGame();
    EXPECT_EQ(Frames, 8);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(World->SelectedCount, 0);
}

TEST_F(GameTest, EscapeGoesToTheTitleWithoutOfferingTheScoreAndStopsTheMusic) {
    bool MusicDuringGame = false;
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(2)) MusicDuringGame = Mix_PlayingMusic() != 0;
    });
    for (SCell C : std::vector<SCell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        ClickCell(1 + C.X + 2 * C.Y, C.X, C.Y);
    Driver().Key(F(60), SDLK_ESCAPE);  // well after the rectangle was banked
    const int Frames = RunGame();
    EXPECT_EQ(Frames, 61);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(Score, 400);
    EXPECT_TRUE(MusicDuringGame);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Driver().CountSound(SND_TimeOver), 0);
}

TEST_F(GameTest, TheQuitEventEndsTheProgram) {
    Driver().Quit(F(3));
    EXPECT_EQ(RunGame(), 4);
    EXPECT_EQ(GameState, GSQuit);
}

TEST_F(GameTest, RStepsToTheNextGameTrack) {
    ASSERT_GT(MusicCount, 2);
    std::vector<int> Tracks;
    Driver().EveryFrame([&](int) { Tracks.push_back(SelectedMusic); });
    Driver().Key(F(2), SDLK_r);
    Driver().Key(F(4), SDLK_r);
    Driver().Key(F(6), SDLK_ESCAPE);
    RunGame();
    ASSERT_EQ(Tracks.size(), 7u);
    const int First = Tracks[0];
    EXPECT_GE(First, 1) << "a game track, not the title";
    auto Next = [](int T) { return T + 1 >= MusicCount ? 1 : T + 1; };
    EXPECT_EQ(Tracks[2], Next(First));
    EXPECT_EQ(Tracks[4], Next(Next(First)));
}

// The quit event (or Escape) in the very frame the timer runs out is not lost.
TEST_F(GameTest, QuittingInTheLastFrameIsNotOverriddenByTheEnd) {
    for (SDLKey Input : {SDLK_ESCAPE, SDLK_UNKNOWN}) {
        SCOPED_TRACE(Input == SDLK_ESCAPE ? "Escape" : "quit event");
        NewRun();
        Driver().SetMsPerFrame(1500);  // a second a frame: the 600th ends frame 599
        if (Input == SDLK_ESCAPE) {
            Driver().Key(F(599), SDLK_ESCAPE);
        } else {
            Driver().Quit(F(599));
        }
        EXPECT_EQ(RunGame(1000), 600);
        EXPECT_EQ(GameState, Input == SDLK_ESCAPE ? GSTitleScreen : GSQuit);
        EXPECT_EQ(Driver().CountSound(SND_TimeOver), 0);
        EXPECT_EQ(Driver().CountSound(SND_One), 1) << "the game did reach its last second";
    }
}

TEST_F(GameTest, ARectangleScoresWhenItsPendingTimeIsOver) {
    // Corners (2, 3), (7, 8), (2, 8), (7, 3) in this order: 6 x 6.
    const std::vector<SCell> Corners = {{2, 3}, {7, 8}, {2, 8}, {7, 3}};
    for (size_t i = 0; i < Corners.size(); i++) ClickCell(1 + int(i), Corners[i].X, Corners[i].Y);
    Uint32 Completed = 0, Banked = 0, Replaced = 0;
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(4)) Completed = Driver().Now();
        if (!Banked && Score != 0) Banked = Driver().Now();
        if (!Replaced && Completed && !World->ClearPending && !World->Clearing)
            Replaced = Driver().Now();
        if (Frame == F(60)) GameState = GSTitleScreen;
    });
    RunGame();
    EXPECT_EQ(Score, 3600);
    EXPECT_GE(Banked, Completed + 700);
    EXPECT_LT(Banked, Completed + 700 + 33) << "banked in the first frame after its time";
    EXPECT_GT(Replaced, Completed + 700);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_BlockSelect, SND_BlockSelect,
                                                   SND_BlockSelect, SND_BlockSelect, SND_Delete}));
    for (SBlock* B : World->Blocks) EXPECT_FALSE(B->ToClear || B->Selected);
}

TEST_F(GameTest, AnAttemptDuringTheClearingSelectsNothingButRestartsThePendingTime) {
    // Rectangle A in the top-left corner, then B far from it in colour 1.
    FillBoard({"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "0000000000",
               "0000000111", "0000000111", "0000000111", "0000000000"});
    for (SCell C : std::vector<SCell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        ClickCell(1 + C.X + 2 * C.Y, C.X, C.Y);
    // Frame 4 completes A; it is marked in frame 15 and replaced in frame 26,
    // when its points would have been banked. Frame 19 is during its clearing.
    ClickCell(19, 5, 5);
    // B is completed after A is replaced, before the restarted time ends.
    const std::vector<SCell> B = {{7, 6}, {9, 8}, {7, 8}, {9, 6}};
    for (size_t i = 0; i < B.size(); i++) ClickCell(27 + int(i), B[i].X, B[i].Y);
    std::vector<int> Seen;
    Uint32 Attempt = 0, Banked = 0;
    bool SelectedDuringClearing = false;
    Driver().EveryFrame([&](int Frame) {
        if (Seen.empty() || Seen.back() != Score) Seen.push_back(Score);
        if (Frame == F(19)) {
            Attempt = Driver().Now();
            SelectedDuringClearing = World->Blocks[BlockIndex(5, 5)]->Selected;
        }
        if (!Banked && Score != 0) Banked = Driver().Now();
        if (Frame == F(120)) GameState = GSTitleScreen;
    });
    RunGame();
    EXPECT_FALSE(SelectedDuringClearing);
    EXPECT_EQ(Seen, (std::vector<int>{0, 400 + 900})) << "both rectangles banked as one";
    EXPECT_GE(Banked, Attempt + 700);
    EXPECT_EQ(Driver().CountSound(SND_Error), 0);
    EXPECT_EQ(Driver().CountSound(SND_BlockSelect), 8);
}

struct TimedClick {
    int Frame;
    SCell Cell;
};

struct TimerCase {
    const char* Name;
    std::vector<TimedClick> Clicks;
    int Points, Seconds;
};

// With 250 ms frames a second of the timer passes every fourth frame (what a
// frame runs past a second counts towards the next); frames of more than a
// second pass one second each. The first 19 second steps (where the
// rectangles are made and banked) see 250 ms frames, the rest 1001 ms ones,
// so the game's remaining seconds go by one frame each. The seconds come from the
// points banked at once: two 3x3 rectangles banked together (900 + 900) add
// 9 seconds, one alone adds 4.
TEST_F(GameTest, TheRelativeTimerGainsASecondPer200Points) {
    // A is completed in frame 4, marked in frame 6 and replaced in frame 8;
    // attempts in frames 6 and 8 keep its points pending until B is done.
    const std::vector<TimedClick> A = {{1, {0, 0}}, {2, {2, 2}}, {3, {0, 2}}, {4, {2, 0}}};
    std::vector<TimedClick> AB = A;
    for (const TimedClick& C : std::vector<TimedClick>{
             {6, {9, 9}}, {8, {9, 9}}, {9, {5, 5}}, {10, {7, 7}}, {11, {5, 7}}, {12, {7, 5}}})
        AB.push_back(C);
    const std::vector<TimerCase> Cases = {
        {"no rectangle", {}, 0, 0},
        {"3x3", A, 900, 4},
        {"6x6", {{1, {2, 3}}, {2, {7, 8}}, {3, {2, 8}}, {4, {7, 3}}}, 3600, 18},
        {"two 3x3 banked together", AB, 1800, 9},
    };
    int Baseline = 0;
    for (const TimerCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewRun();
        FillBoard(OneColour);
        Score = 0;
        GameType = TimerKind::Relative;
        Driver().SetMsPerFrame(250);
        int BankedAt = -1;
        Driver().EveryFrame([&](int Frame) {
            if (Frame == F(19)) Driver().SetMsPerFrame(1001);
            if (BankedAt < 0 && Score != 0) BankedAt = Frame - Base;
        });
        for (const TimedClick& Click : C.Clicks) ClickCell(Click.Frame, Click.Cell.X, Click.Cell.Y);
        const int Frames = RunGame(5000);
        if (C.Clicks.empty()) Baseline = Frames;
        EXPECT_EQ(GameState, GSTimeOver);
        EXPECT_EQ(Score, C.Points);
        if (C.Points != 0) {
            EXPECT_LT(BankedAt, 19) << "banked while the frames are short";
        }
        EXPECT_EQ(Driver().CountSound(SND_TimeOver), 1);
        EXPECT_EQ(Frames - Baseline, C.Seconds) << "a frame per gained second";
    }
    EXPECT_EQ(Baseline, 19 + 196) << "4 seconds in the 19 short frames, then one a frame";
}

// A whole ten-minute game: every warning once, in order, at its second of
// the timer. Frames of 1.5 s pass one second each, so a warning tied to the
// clock's milliseconds instead of the timer's seconds comes at the wrong one.
TEST_F(GameTest, TheFixedTimerWarnsAtFiveMinutesOneMinuteAndTheLastThreeSeconds) {
    std::vector<int> Timer;
    std::vector<Uint32> When;
    size_t Heard = 0;
    const Uint32 Start = Driver().Now();
    // A sound of a frame's second step is heard by the next frame's hook (the
    // clock has moved on to that frame's time by then); the last one after the run.
    auto Listen = [&] {
        for (; Heard < Driver().Sounds().size(); Heard++) {
            Timer.push_back(Driver().Sounds()[Heard]);
            When.push_back(Driver().Now() - Start);
        }
    };
    Driver().SetMsPerFrame(1500);
    Driver().EveryFrame([&](int) { Listen(); });
    const int Frames = RunGame(10000);
    Listen();
    EXPECT_EQ(GameState, GSTimeOver);
    EXPECT_EQ(Frames, 600);
    ASSERT_EQ(Timer, (std::vector<int>{SND_FiveMinutes, SND_OneMinute, SND_Three, SND_Two, SND_One,
                                       SND_TimeOver}));
    const Uint32 Seconds[] = {300, 540, 597, 598, 599, 600};
    for (int i = 0; i < 6; i++) EXPECT_EQ(When[i], Seconds[i] * 1500) << i;
}

TEST_F(GameTest, TheRelativeTimerHasNoFiveMinuteWarning) {
    GameType = TimerKind::Relative;
    Driver().SetMsPerFrame(1001);  // a second a frame
    EXPECT_EQ(RunGame(5000), 200);
    std::vector<int> Timer;
    for (int S : Driver().Sounds())
        if (IsTimerSound(S)) Timer.push_back(S);
    EXPECT_EQ(Timer, (std::vector<int>{SND_OneMinute, SND_Three, SND_Two, SND_One, SND_TimeOver}));
}

// A 2x2 rectangle completed 400 ms before the timer reaches 0 is banked then.
// Frames are 1001 ms (a second each) until 0:03 is heard, then 100 ms.
TEST_F(GameTest, ARectangleCompletedJustBeforeTheEndIsBankedAtZero) {
    for (int Type = 0; Type < 2; Type++) {
        SCOPED_TRACE(Type == 0 ? "fixed timer" : "relative timer");
        NewRun();
        FillBoard(OneColour);
        Score = 0;
        GameType = static_cast<TimerKind>(Type);
        Driver().SetMsPerFrame(1001);
        int OneAt = -1, CompletedAt = -1, BankedAt = -1;
        size_t Heard = 0;
        Driver().EveryFrame([&](int Frame) {
            for (; Heard < Driver().Sounds().size(); Heard++) {
                const int S = Driver().Sounds()[Heard];
                if (S == SND_Three) Driver().SetMsPerFrame(100);  // a step every 10 frames
                if (S == SND_One && OneAt < 0) {
                    // 0:01 has just been reached: the fourth corner 700 ms later.
                    OneAt = Frame;
                    const std::vector<SCell> C = {{4, 4}, {5, 4}, {5, 5}, {4, 5}};
                    for (int i = 0; i < 4; i++) {
                        const auto P = QuadrelTest::Hit(CellX(C[i].X), CellY(C[i].Y));
                        Driver().Click(Frame + 4 + i, P.first, P.second);
                    }
                    CompletedAt = Frame + 7;
                }
            }
            if (BankedAt < 0 && Score != 0) BankedAt = Frame;
        });
        const int Frames = RunGame(1000);
        std::vector<int> TimerSounds;
        for (int S : Driver().Sounds())
            if (IsTimerSound(S)) TimerSounds.push_back(S);
        EXPECT_EQ(GameState, GSTimeOver);
        EXPECT_EQ(Score, 400);
        ASSERT_GT(OneAt, 0) << "the warning at 0:01 was not heard within 1000 frames";
        // The second step of frame OneAt + 9 reaches 0:00, long before the
        // 700 ms of the points are over (in frame CompletedAt + 7).
        const int ZeroAt = OneAt + 9;
        ASSERT_LT(ZeroAt, CompletedAt + 7);
        const int Last = Base + Frames - 1;
        if (Type == 0) {
            EXPECT_EQ(Last, ZeroAt) << "the fixed timer ends at 0:00 with the points counted";
            EXPECT_EQ(TimerSounds, (std::vector<int>{SND_FiveMinutes, SND_OneMinute, SND_Three,
                                                     SND_Two, SND_One, SND_TimeOver}));
        } else {
            EXPECT_EQ(BankedAt, ZeroAt + 1) << "banked at 0:00";
            EXPECT_EQ(Last, ZeroAt + 2 * 10) << "two banked seconds keep the game going";
            EXPECT_EQ(TimerSounds, (std::vector<int>{SND_OneMinute, SND_Three, SND_Two, SND_One,
                                                     SND_One, SND_TimeOver}));
        }
    }
}

// h outlines the first rectangle that can be cleared (on a board of one
// colour the 2x2 at the top left) for a second, white inside black.
TEST_F(GameTest, HOutlinesARectangleThatCanBeClearedForASecond) {
    const Uint32 White = SDL_MapRGB(Buffer->format, 255, 255, 255);
    const Uint32 Black = SDL_MapRGB(Buffer->format, 0, 0, 0);
    Uint32 PressedAt = 0;
    std::vector<std::pair<Uint32, bool>> Outlined;  // time since h, outline seen
    Driver().Key(F(3), SDLK_h);
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(2)) PressedAt = Driver().Now() + 33;  // frame 3 begins
        if (Frame < F(3)) return;
        // The corner of the outline and its far corner, inside the cells
        // (0, 0) to (1, 1): 10 to 101 in Buffer.
        const bool Seen = BufferPixel(11, 11) == White && BufferPixel(100, 100) == White &&
                          BufferPixel(10, 10) == Black && BufferPixel(101, 55) == Black &&
                          BufferPixel(102, 55) != White && BufferPixel(55, 102) != White;
        Outlined.push_back({Driver().Now() - PressedAt, Seen});
        if (Frame == F(50)) GameState = GSTitleScreen;
    });
    RunGame();
    ASSERT_FALSE(Outlined.empty());
    for (const auto& O : Outlined) EXPECT_EQ(O.second, O.first < 1000) << O.first << " ms after h";
    EXPECT_EQ(World->SelectedCount, 0) << "the hint marks nothing";
}

// Each h costs ten seconds of either timer, never going below zero: with a
// second a frame, h in frames 1 to 18 takes 11 seconds a frame from the
// relative timer's 200, and the h of frame 19 takes the last 2 and ends the
// game in that frame. With the board being cleared, h does nothing.
TEST_F(GameTest, HCostsTenSecondsOfEitherTimerDownToZero) {
    for (TimerKind Kind : {TimerKind::Fixed, TimerKind::Relative}) {
        SCOPED_TRACE(Kind == TimerKind::Fixed ? "fixed" : "relative");
        NewRun();
        GameType = Kind;
        Driver().SetMsPerFrame(1001);
        Driver().Key(F(1), SDLK_h);
        const int Full = Kind == TimerKind::Fixed ? 600 : 200;
        EXPECT_EQ(RunGame(5000), Full - 10);
        EXPECT_EQ(GameState, GSTimeOver);
    }
    NewRun();
    GameType = TimerKind::Relative;
    Driver().SetMsPerFrame(1001);
    for (int Frame = 1; Frame <= 19; Frame++) Driver().Key(F(Frame), SDLK_h);
    EXPECT_EQ(RunGame(5000), 20);
    EXPECT_EQ(GameState, GSTimeOver);
    EXPECT_EQ(Driver().CountSound(SND_TimeOver), 1);

    // While a rectangle is being cleared: no outline, no cost.
    NewRun();
    GameType = TimerKind::Fixed;
    Driver().SetMsPerFrame(1001);
    for (SCell C : std::vector<SCell>{{3, 3}, {4, 3}, {4, 4}, {3, 4}})
        ClickCell(1 + C.X - 3 + 2 * (C.Y - 3), C.X, C.Y);
    Driver().Key(F(4), SDLK_h);  // the rectangle was completed in frame 4
    EXPECT_EQ(RunGame(5000), 600);
    EXPECT_EQ(Score, 400);
}

// A point inside a block picture where the still, last selection and clearing
// pictures of colour 0 all differ and none is the colour key.
bool FindTellingPixel(int& PX, int& PY) {
    const Uint32 Key = SDL_MapRGB(IMGBlocks->format, 255, 0, 255);
    const harness::PixelReader Sheet(IMGBlocks);
    for (int Y = 4; Y < 42; Y++) {
        for (int X = 4; X < 42; X++) {
            const Uint32 Still = Sheet.At(X, Y);
            const Uint32 Last = Sheet.At(46 * 5 + X, Y);
            const Uint32 Clear = Sheet.At(46 * 6 + X, Y);
            if (Still != Key && Last != Key && Clear != Key && Still != Last && Last != Clear &&
                Still != Clear) {
                PX = X;
                PY = Y;
                return true;
            }
        }
    }
    return false;
}

TEST_F(GameTest, TheBoardShowsTheSelectionAndClearingPictures) {
    int PX = 0, PY = 0;
    ASSERT_TRUE(FindTellingPixel(PX, PY)) << "blocks.png: colour 0 shows no difference between "
                                             "still, selected and clearing pictures";
    auto Shown = [&](int X, int Y) { return BufferPixel(10 + 46 * X + PX, 10 + 46 * Y + PY); };
    auto Sheet = [&](int Column) { return PictureColor(IMGBlocks, 46 * Column + PX, PY); };
    std::vector<Uint32> Corner, Inside, Outside;
    ClickCell(1, 1, 1);
    ClickCell(2, 3, 1);
    ClickCell(3, 3, 3);
    ClickCell(30, 1, 3);  // completes 1..3 x 1..3
    Driver().EveryFrame([&](int Frame) {
        Corner.push_back(Shown(1, 1));
        Inside.push_back(Shown(2, 2));
        Outside.push_back(Shown(8, 8));
        if (Frame == F(45)) GameState = GSTitleScreen;
    });
    RunGame();
    ASSERT_GE(Corner.size(), 45u);
    EXPECT_EQ(Corner[0], Sheet(0));
    EXPECT_EQ(Corner[20], Sheet(5)) << "the selection animation holds its last picture";
    EXPECT_EQ(Inside[20], Sheet(0));
    // Marked 351 ms after the completion at frame 30: frame 41 at the latest.
    EXPECT_EQ(Corner[42], Sheet(6));
    EXPECT_EQ(Inside[42], Sheet(6));
    EXPECT_EQ(Outside[42], Sheet(0));
    // The background shows beside the board.
    EXPECT_EQ(BufferPixel(475, 240), PictureColor(IMGBackground, 475, 240));
}

}  // namespace
