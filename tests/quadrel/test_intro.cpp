// Quadrel's intro, ready-go countdown and time-over screens on the test
// clock: their timing, the input each takes, what they show, and the ranking
// of the final score with the name entry.
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "functions.h"
#include "game.h"
#include "quadrel_fixture.h"
#include "resources.h"
#include "screens.h"

using quadrel_test::BlendedOver;
using quadrel_test::CFrameShots;
using quadrel_test::QuadrelTest;

namespace {

// A pixel of Picture that is fully opaque and not dark, as a Buffer value.
struct Probe {
    int X = -1, Y = -1;
};

Probe SolidPixel(SDL_Surface* Picture) {
    Probe P;
    for (int Y = Picture->h / 3; Y < Picture->h && P.X < 0; Y++)
        for (int X = Picture->w / 3; X < Picture->w && P.X < 0; X++) {
            Uint8 R, G, B, A;
            SDL_GetRGBA(harness::PixelAt(Picture, X, Y), Picture->format, &R, &G, &B, &A);
            if (A == 255 && R + G + B > 300) P = {X, Y};
        }
    return P;
}

// Does Buffer show Picture (drawn at OX, OY) at its probe pixel?
bool Shows(SDL_Surface* Picture, int OX, int OY, const Probe& P) {
    Uint8 R, G, B, A;
    SDL_GetRGBA(harness::PixelAt(Picture, P.X, P.Y), Picture->format, &R, &G, &B, &A);
    return harness::PixelAt(Buffer, OX + P.X, OY + P.Y) == SDL_MapRGB(Buffer->format, R, G, B);
}

// The same colour in every cell, so any four cells of a rectangle's corners
// make one.
void OneColourBoard() {
    ClearBoard(*World);
    for (int X = 0; X < BoardSize; X++)
        for (int Y = 0; Y < BoardSize; Y++) {
            SBlock* B = NewBlock(X, Y);
            B->Color = 2;
            World->Blocks[BlockIndex(X, Y)] = B;
        }
}

// The panel as the countdown and time-over screens draw it, on the
// background alone, for comparing the panel's region.
SDL_Surface* ExpectedPanel(const char* Text, bool WithQuit) {
    SDL_Surface* S = SDL_DisplayFormat(Buffer);
    SDL_BlitSurface(IMGBackground, nullptr, S, nullptr);
    const SDL_Color White = {255, 255, 255, 0};
    WriteText(S, BigFont, Text, static_cast<int>(std::strlen(Text)), 494, 20, 0, White);
    if (WithQuit) WriteText(S, BigFont, "QUIT", 4, 494, 360, 0, White);
    return S;
}

int PanelDifferences(SDL_Surface* Expected) {
    int N = 0;
    for (int Y = 0; Y < 480; Y += 2)
        for (int X = 480; X < 640; X += 2)
            if (harness::PixelAt(Buffer, X, Y) != harness::PixelAt(Expected, X, Y)) N++;
    return N;
}

class IntroTest : public QuadrelTest {};

TEST_F(IntroTest, ThreePicturesOf3700MsEachThenTheTitleWithTheWelcome) {
    SDL_Surface* const Pictures[] = {IMGIntro1, IMGIntro2, IMGIntro3};
    std::vector<int> Shown;  // per frame: which picture Buffer shows, 0 for a blend
    Driver().EveryFrame([&](int) {
        int Which = 0;
        for (int I = 0; I < 3; I++)
            if (harness::PixelAt(Buffer, 320, 300) == PictureColor(Pictures[I], 320, 300) &&
                harness::PixelAt(Buffer, 100, 100) == PictureColor(Pictures[I], 100, 100))
                Which = I + 1;
        Shown.push_back(Which);
    });
    const int Frames = RunScreen(Intro, GSIntro, 2000);
    EXPECT_EQ(GameState, GSTitleScreen);
    // At 33 ms a frame each picture stands for the 113 frames it takes to
    // pass 3700 ms.
    EXPECT_EQ(Frames, 3 * 113);
    ASSERT_EQ(static_cast<int>(Shown.size()), Frames);
    for (int I = 0; I < 3; I++) {
        SCOPED_TRACE(I + 1);
        const int First = 113 * I;
        // Fading in over the previous picture for 7 frames, then opaque.
        for (int F = First; F < First + 7; F++) EXPECT_NE(Shown[F], I + 1) << F;
        for (int F = First + 7; F < First + 113; F++) EXPECT_EQ(Shown[F], I + 1) << F;
    }
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Welcome});
}

// Each picture fades in over what the screen showed, frame by frame as SDL's
// blend gives it (20, 40, ... 140, then opaque), and then stands drawn once.
TEST_F(IntroTest, EachPictureFadesInOverThePreviousScreenThenStands) {
    SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 240, 200, 40));
    CFrameShots Shots;
    Shots.Take();
    Driver().EveryFrame([&](int) { Shots.Take(); });
    RunScreen(Intro, GSIntro, 113 + 9);
    ASSERT_GE(Shots.size(), 113u + 9u);
    SDL_Surface* const Pictures[] = {IMGIntro1, IMGIntro2};
    for (int I = 0; I < 2; I++) {
        SCOPED_TRACE(I + 1);
        const int First = 113 * I;
        ASSERT_FALSE(BlendedOver(Shots[First], Pictures[I], Shots[First], 255)) << "none yet";
        for (int K = 1; K <= 7; K++)
            EXPECT_TRUE(BlendedOver(Shots[First + K], Pictures[I], Shots[First + K - 1], 20 * K))
                << "frame " << K;
        EXPECT_TRUE(BlendedOver(Shots[First + 8], Pictures[I], Shots[First], 255));
    }
    EXPECT_TRUE(BlendedOver(Shots[100], IMGIntro1, Shots[100], 255));
}

// A picture of a translucent skin is laid over the screen at its own alpha
// before it fades, never faded in as if it were opaque.
TEST_F(IntroTest, ATranslucentPictureFadesInWithItsOwnAlpha) {
    SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 240, 200, 40));
    const Uint32 Flags = IMGIntro1->flags & (SDL_SRCALPHA | SDL_RLEACCEL);
    const Uint8 Alpha = IMGIntro1->format->alpha;
    SDL_SetAlpha(IMGIntro1, SDL_SRCALPHA, 128);
    SDL_Surface* Laid = SDL_DisplayFormat(Buffer);
    ASSERT_NE(Laid, nullptr);
    SDL_BlitSurface(IMGIntro1, nullptr, Laid, nullptr);
    CFrameShots Shots;
    Shots.Take();
    Driver().EveryFrame([&](int) { Shots.Take(); });
    RunScreen(Intro, GSIntro, 1);
    SDL_SetAlpha(IMGIntro1, Flags, Alpha);
    ASSERT_GE(Shots.size(), 2u);
    EXPECT_TRUE(BlendedOver(Shots[1], Laid, Shots[0], 20));
    SDL_FreeSurface(Laid);
}

// A release ends the intro at once, a press alone does not; the quit event
// ends it too. The welcome plays however it ended.
class IntroCaseTest : public QuadrelTest, public ::testing::WithParamInterface<int> {};

TEST_P(IntroCaseTest, EndsOnlyOnAReleaseOrTheQuitEvent) {
    switch (GetParam()) {
        case 0:
            Driver().KeyUp(5, SDLK_SPACE);
            break;
        case 1:
            Driver().KeyDown(5, SDLK_SPACE);
            break;
        case 2:
            Driver().MouseUp(5, 400, 200);
            break;
        case 3:
            Driver().MouseDown(5, 400, 200);
            break;
        case 4:
            Driver().Quit(5);
            break;
    }
    const ScreenStates Want[] = {GSTitleScreen, GSIntro, GSTitleScreen, GSIntro, GSQuit};
    const int Frames = RunScreen(Intro, GSIntro, 40);
    if (Want[GetParam()] == GSIntro) {
        EXPECT_TRUE(Driver().HitLimit()) << "a press ended the intro";
        EXPECT_EQ(Frames, 40);
    } else {
        EXPECT_FALSE(Driver().HitLimit());
        EXPECT_EQ(GameState, Want[GetParam()]);
        EXPECT_EQ(Frames, 6) << "ends in the frame of the event";
    }
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Welcome});
}

INSTANTIATE_TEST_SUITE_P(Inputs, IntroCaseTest, ::testing::Range(0, 5));

class ReadyGoTest : public QuadrelTest {};

TEST_F(ReadyGoTest, AFreshBoardThenReadyAndGoOverItThenTheGame) {
    OneColourBoard();
    World->SelectedCount = 3;
    World->ClearPending = true;
    Score = 1234;
    const Probe ReadyProbe = SolidPixel(IMGReady), GoProbe = SolidPixel(IMGGo);
    ASSERT_GE(ReadyProbe.X, 0);
    ASSERT_GE(GoProbe.X, 0);
    struct FrameSeen {
        Uint32 Time;
        bool Ready, Go, SoundBefore;
    };
    std::vector<FrameSeen> Seen;
    Uint32 FrameStart = 0;
    Driver().EveryFrame([&](int) {
        Seen.push_back({FrameStart, Shows(IMGReady, 92, 170, ReadyProbe),
                        Shows(IMGGo, 186, 170, GoProbe), Driver().CountSound(SND_ReadyGo) == 1});
        FrameStart = Driver().Now() + 33;
    });
    RunScreen(ReadyGo, GSReadyGo, 400);
    EXPECT_EQ(GameState, GSGame);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(World->SelectedCount, 0);
    EXPECT_EQ(World->SelectedColor, -1);
    EXPECT_FALSE(World->ClearPending);
    EXPECT_FALSE(World->Clearing);
    int Colours[BlockColors] = {};
    for (int I = 0; I < BoardBlocks; I++) {
        ASSERT_NE(World->Blocks[I], nullptr);
        EXPECT_EQ(BlockIndex(World->Blocks[I]->X, World->Blocks[I]->Y), I);
        Colours[World->Blocks[I]->Color]++;
    }
    EXPECT_LT(Colours[2], BoardBlocks) << "the old one-colour board is still there";

    int ReadyFrames = 0, GoFrames = 0;
    for (const FrameSeen& F : Seen) {
        EXPECT_FALSE(F.Ready && F.Go);
        if (F.Ready) {
            ReadyFrames++;
            EXPECT_GT(F.Time, 500u);
            EXPECT_LE(F.Time, 1400u + 66);
            EXPECT_TRUE(F.SoundBefore) << "the ready picture comes with its sound";
        }
        if (F.Go) {
            GoFrames++;
            EXPECT_GT(F.Time, 1400u);
            EXPECT_LE(F.Time, 1800u + 99);
        }
    }
    EXPECT_NEAR(ReadyFrames, 900 / 33, 2);
    EXPECT_NEAR(GoFrames, 400 / 33, 2);
    ASSERT_FALSE(Seen.empty());
    EXPECT_FALSE(Seen.back().Ready || Seen.back().Go) << "the last frame shows the board alone";
    EXPECT_EQ(Driver().CountSound(SND_ReadyGo), 1);
    // A game track runs into the game.
    EXPECT_GE(SelectedMusic, 1);
    EXPECT_LT(SelectedMusic, MusicCount);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

// The board and panel fade in over what Buffer showed before: each of the
// first fourteen frames is the finished picture (the fifteenth frame) laid
// over the frame before at 10, 20, ..., 140.
TEST_F(ReadyGoTest, ItsPictureFadesInOverThePreviousScreen) {
    SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 240, 200, 40));
    CFrameShots Shots;
    Shots.Take();
    Driver().EveryFrame([&](int) { Shots.Take(); });
    RunScreen(ReadyGo, GSReadyGo, 15);
    ASSERT_GE(Shots.size(), 16u);
    ASSERT_FALSE(BlendedOver(Shots[15], Shots[0], Shots[15], 255)) << "nothing came in";
    for (int K = 1; K <= 14; K++)
        EXPECT_TRUE(BlendedOver(Shots[K], Shots[15], Shots[K - 1], 10 * K)) << "frame " << K;
}

TEST_F(ReadyGoTest, ThePanelShowsTheStartingTimeOfTheGameType) {
    struct Case {
        int Type;
        const char* Panel;
    };
    for (const Case& C :
         {Case{0, "Timer:\n10:00\n\nScore:\n0"}, Case{1, "Timer:\n 3:20\n\nScore:\n0"}}) {
        SCOPED_TRACE(C.Type);
        GameType = static_cast<TimerKind>(C.Type);
        SDL_Surface* Expected = ExpectedPanel(C.Panel, true);
        int Differences = -1;
        const int First = Driver().FramesDone();
        Driver().EveryFrame([&](int Frame) {
            if (Frame == First + 15) Differences = PanelDifferences(Expected);  // fade done
        });
        RunScreen(ReadyGo, GSReadyGo, 20);
        EXPECT_EQ(Differences, 0);
        SDL_FreeSurface(Expected);
    }
}

// "QUIT" takes a press here (the game screen takes the release); its bounds
// are not part of it.
TEST_F(ReadyGoTest, QuitTakesAPressEscapeAndTheQuitEventLeaveToo) {
    struct Case {
        const char* What;
        int Kind;  // 0 press, 1 release, 2 Escape, 3 quit event
        int X, Y;  // Buffer coordinates
        ScreenStates Want;
        int PlaceX = 80, PlaceY = 0;  // the logical screen on the display
    };
    const Case Cases[] = {
        {"press on QUIT", 0, 530, 380, GSTitleScreen},
        {"release on QUIT", 1, 530, 380, GSGame},
        {"press on its left bound", 0, 494, 380, GSGame},
        {"press on its lower bound", 0, 530, 400, GSGame},
        {"press just inside", 0, 579, 361, GSTitleScreen},
        {"press on QUIT, the screen placed lower", 0, 530, 370, GSTitleScreen, 30, 35},
        {"press on QUIT, the screen placed higher", 0, 530, 380, GSTitleScreen, 80, -30},
        {"press above QUIT, the screen placed lower", 0, 530, 358, GSGame, 30, 35},
        {"Escape", 2, 0, 0, GSTitleScreen},
        {"quit event", 3, 0, 0, GSQuit},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        StartScreenX = C.PlaceX;
        StartScreenY = C.PlaceY;
        const int At = Driver().FramesDone() + 3;
        const auto P = Hit(C.X, C.Y);
        switch (C.Kind) {
            case 0:
                Driver().MouseDown(At, P.first, P.second);
                break;
            case 1:
                Driver().MouseUp(At, P.first, P.second);
                break;
            case 2:
                Driver().Key(At, SDLK_ESCAPE);
                break;
            default:
                Driver().Quit(At);
                break;
        }
        const int Frames = RunScreen(ReadyGo, GSReadyGo, 200);
        EXPECT_EQ(GameState, C.Want);
        if (C.Want != GSGame) {
            EXPECT_EQ(Frames, 4);
        }
    }
}

// The countdown starts a game track at once, in place of the title track the
// menus were playing.
TEST_F(ReadyGoTest, AGameTrackReplacesTheTitleTrackAtOnce) {
    PlayTitleMusic();
    ASSERT_EQ(SelectedMusic, 0);
    ASSERT_NE(Mix_PlayingMusic(), 0);
    std::vector<int> Tracks;
    Driver().EveryFrame([&](int) { Tracks.push_back(SelectedMusic); });
    RunScreen(ReadyGo, GSReadyGo, 3);
    ASSERT_EQ(Tracks.size(), 3u);
    EXPECT_GE(Tracks[0], 1);
    EXPECT_LT(Tracks[0], MusicCount);
    EXPECT_EQ(Tracks[2], Tracks[0]) << "then it keeps playing";
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

TEST_F(ReadyGoTest, TheTitleTrackPlaysWhenItIsTheOnlyMusic) {
    StopGame();
    for (const char* Name : {"game1.mod", "game2.mod", "game3.mod"})
        std::remove((Program() + "music/" + Name).c_str());
    ASSERT_TRUE(StartGame());
    ASSERT_EQ(MusicCount, 1);
    RunScreen(ReadyGo, GSReadyGo, 5);
    EXPECT_EQ(SelectedMusic, 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

class TimeOverTest : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        if (HasFatalFailure()) return;
        OneColourBoard();
    }
    // Runs the time-over screen with the name entry after it; Keys go to the
    // name entry, a few frames after the time-over screen has ended.
    int RunTimeOver(const std::vector<SDLKey>& Keys = {SDLK_RETURN}) {
        const int Start = Driver().FramesDone();
        int Ended = -1;
        Driver().EveryFrame([&, Keys](int Frame) {
            if (Ended >= 0 || GameState != GSHighScores) return;
            Ended = Frame;
            for (std::size_t I = 0; I < Keys.size(); I++)
                Driver().Key(Frame + 3 + static_cast<int>(I), Keys[I]);
        });
        RunScreen(TimeOver, GSTimeOver, 400);
        return Ended < 0 ? -1 : Ended - Start + 1;
    }
    std::vector<SBlock*> Blocks() const {
        return std::vector<SBlock*>(World->Blocks, World->Blocks + BoardBlocks);
    }
};

TEST_F(TimeOverTest, HoldsTheBoardFor1250MsWithItsPictureAndTheFinalScore) {
    Score = 0;  // does not rank: no name entry follows
    const Probe P = SolidPixel(IMGTimeOver);
    bool Shown = true;
    int Differences = -1;
    SDL_Surface* Expected = nullptr;
    Driver().EveryFrame([&](int Frame) {
        Shown = Shown && Shows(IMGTimeOver, 46, 170, P);
        if (Frame == 10) Differences = PanelDifferences(Expected);
    });
    Score = 0;
    Expected = ExpectedPanel("Timer:\n 0:00\n\nScore:\n0", false);
    const int Frames = RunScreen(TimeOver, GSTimeOver, 400);
    SDL_FreeSurface(Expected);
    EXPECT_EQ(GameState, GSHighScores);
    EXPECT_EQ(Frames, 1250 / 33 + 1);  // the first frame that ends after 1250 ms
    EXPECT_TRUE(Shown);
    EXPECT_EQ(Differences, 0) << "timer 0:00, the score, and no QUIT";
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(TimeOverTest, EscapeShortensItAndClicksAreDropped) {
    Score = 0;
    Driver().Click(3, 300, 300);
    Driver().Key(6, SDLK_PLUS);  // volume keys work here
    Driver().Key(8, SDLK_ESCAPE);
    const int Frames = RunScreen(TimeOver, GSTimeOver, 400);
    EXPECT_EQ(GameState, GSHighScores);
    EXPECT_EQ(Frames, 9);
    EXPECT_EQ(Volume, 128);  // at the top already: unchanged, but taken
    SDL_Event Left;
    EXPECT_EQ(SDL_PollEvent(&Left), 0) << "events were left in the queue";
}

// The window closed (or SIGTERM at a logout) during the time-over screen ends
// the program, but the finished game's score is stored first, without a
// name entry: as one closed with nothing typed.
TEST_F(TimeOverTest, TheQuitEventEndsTheProgramAndStoresTheScoreWithASpace) {
    struct Case {
        int Type, Score;
        bool Ranks;
    };
    for (const Case& C : {Case{0, 0, false}, Case{1, 1300, true}}) {
        SCOPED_TRACE(C.Score);
        SetDefaultHighScores(HighScores);
        GameType = static_cast<TimerKind>(C.Type);
        Score = C.Score;
        Driver().Quit(Driver().FramesDone() + 3);
        const int Frames = RunScreen(TimeOver, GSTimeOver, 400);
        EXPECT_EQ(GameState, GSQuit);
        EXPECT_EQ(Frames, 4) << "no name entry ran";
        EXPECT_STREQ(HighScores[C.Type][0].Name, C.Ranks ? " " : "wayfarer");
        EXPECT_EQ(HighScores[C.Type][0].Score, C.Score);
        EXPECT_STREQ(HighScores[1 - C.Type][0].Name, "wayfarer");
    }
    // The exit writes it to the file.
    StopGame();
    SHighScoreTables Saved;
    ASSERT_TRUE(LoadHighScoresFrom(HighScoreFile().c_str(), Saved));
    EXPECT_STREQ(Saved[1][0].Name, " ");
    EXPECT_EQ(Saved[1][0].Score, 1300);
    EXPECT_EQ(Saved[1][1].Score, 0);
}

// The ranking rule against the table of the game type just played: the
// first rank from the top whose score is lower.
TEST_F(TimeOverTest, TheScoreRanksByTheFirstLowerScoreFromTheTop) {
    struct Case {
        int Type, Score, Position;  // -1: does not rank
    };
    const Case Cases[] = {
        {0, 0, -1},                  // never against the default table
        {0, 1, 0},                   // any positive score is first
        {1, 400, 0},  {0, 9000, 3},  // equal to the third: fourth
        {1, 500, -1},                // equal to every score of a full table
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Type) + ":" + std::to_string(C.Score));
        SetDefaultHighScores(HighScores);
        const int Filled[] = {12000, 10000, 9000, 5000, 4000, 0, 0, 0, 0, 0};
        if (C.Score == 9000)
            for (int I = 0; I < 10; I++) HighScores[0][I].Score = Filled[I];
        if (C.Score == 500)
            for (int I = 0; I < 10; I++) HighScores[1][I].Score = 500;
        SHighScoreTables Before;
        std::memcpy(Before, HighScores, sizeof Before);
        GameType = static_cast<TimerKind>(C.Type);
        Score = C.Score;
        RunTimeOver({SDLK_UP, SDLK_RETURN});  // the name "b"
        EXPECT_EQ(GameState, GSHighScores);
        EXPECT_EQ(std::memcmp(HighScores[1 - C.Type], Before[1 - C.Type], sizeof(SHighScoreTable)),
                  0)
            << "the other table changed";
        if (C.Position < 0) {
            EXPECT_EQ(std::memcmp(HighScores, Before, sizeof Before), 0);
            continue;
        }
        const SHighScore* T = HighScores[C.Type];
        EXPECT_STREQ(T[C.Position].Name, "b");
        EXPECT_EQ(T[C.Position].Score, C.Score);
        for (int I = 0; I < C.Position; I++) EXPECT_EQ(T[I].Score, Before[C.Type][I].Score);
        for (int I = C.Position + 1; I < 10; I++)
            EXPECT_EQ(T[I].Score, Before[C.Type][I - 1].Score);
    }
}

TEST_F(TimeOverTest, ACancelledNameEntryStillStoresTheScoreWithASpace) {
    GameType = TimerKind::Relative;
    Score = 700;
    RunTimeOver({SDLK_UP, SDLK_ESCAPE});
    EXPECT_STREQ(HighScores[1][0].Name, " ");
    EXPECT_EQ(HighScores[1][0].Score, 700);
    EXPECT_EQ(GameState, GSHighScores);
}

TEST_F(TimeOverTest, TheQuitEventDuringTheNameEntryEndsTheProgramAfterStoringTheScore) {
    GameType = TimerKind::Fixed;
    Score = 800;
    int Ended = -1;
    Driver().EveryFrame([&](int Frame) {
        if (Ended < 0 && GameState == GSHighScores) {
            Ended = Frame;
            Driver().Quit(Frame + 3);
        }
    });
    RunScreen(TimeOver, GSTimeOver, 400);
    EXPECT_EQ(GameState, GSQuit);
    EXPECT_STREQ(HighScores[0][0].Name, " ");
    EXPECT_EQ(HighScores[0][0].Score, 800);
}

// The tables reach the file only when the program ends: not after the name
// entry, not on the table screen.
TEST_F(TimeOverTest, ANewEntryReachesTheFileOnlyAtExit) {
    GameType = TimerKind::Relative;
    Score = 700;
    RunTimeOver({SDLK_UP, SDLK_RETURN});  // the name "b"
    ASSERT_STREQ(HighScores[1][0].Name, "b");
    RunScreen(ShowHighScores, GSHighScores, 10);
    EXPECT_FALSE(std::filesystem::exists(HighScoreFile())) << "written before the exit";
    StopGame();
    const std::string File = harness::ReadFile(HighScoreFile());
    ASSERT_EQ(File.size(), 560u);
    EXPECT_STREQ(File.c_str() + 280, "b");  // the relative table's rank 0
}

// A rectangle completed less than 350 ms before the end is not marked yet:
// its selection is dropped, so only the clearing sound plays and no block
// changes. One completed 350-700 ms before is marked and is replaced here.
TEST_F(TimeOverTest, ARectangleBeingClearedAtTheEndIsStillReplaced) {
    struct Case {
        const char* What;
        Uint32 Before;  // ms between completion and the end
        bool Replaced;
        int DeleteSounds;  // during the time-over screen
    };
    const Case Cases[] = {{"completed 100 ms before", 100, false, 1},
                          {"completed 500 ms before", 500, true, 0}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        OneColourBoard();
        Score = 0;
        const SCell Corners[] = {{2, 3}, {4, 3}, {2, 5}, {4, 5}};
        int Points = 0;
        for (const SCell& Corner : Corners) Points += SelectBlock(Corner.X, Corner.Y);
        ASSERT_EQ(Points, 900);
        ASSERT_TRUE(World->ClearPending);
        Driver().Advance(C.Before);
        UpdateClearing();  // the game screen's last frame
        // Old blocks carry a mark a new block does not have (a new block
        // may well take the place in memory of the one it replaces).
        for (SBlock* B : Blocks()) B->AnimDelay = 9;
        Driver().ClearSounds();
        RunScreen(TimeOver, GSTimeOver, 400);
        EXPECT_EQ(Driver().CountSound(SND_Delete), C.DeleteSounds);
        EXPECT_FALSE(World->ClearPending);
        EXPECT_FALSE(World->Clearing);
        for (int X = 0; X < BoardSize; X++)
            for (int Y = 0; Y < BoardSize; Y++) {
                const int I = BlockIndex(X, Y);
                const bool Inside = X >= 2 && X <= 4 && Y >= 3 && Y <= 5;
                EXPECT_EQ(World->Blocks[I]->AnimDelay != 9, C.Replaced && Inside) << X << "," << Y;
                EXPECT_FALSE(World->Blocks[I]->ToClear);
                EXPECT_FALSE(World->Blocks[I]->Selected);
            }
    }
}

}  // namespace
