// Rules every Quadrel screen keeps, through the real start-up: the quit event
// sticks for the rest of its frame, a screen whose own surface could not be
// made draws straight into Buffer instead, held keys repeat only where a
// cursor moves and only for the direction keys, and every frame is paced at
// 60 frames a second.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game.h"
#include "globals.h"
#include "model/board.h"
#include "quadrel.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {
// While set, converting Buffer (which only a screen's own surface does)
// fails as it would without memory.
bool FailScreenSurfaces = false;
}  // namespace

// Every SDL_DisplayFormat call of the game comes here first; all but the
// failing ones go on to SDL's.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* Surface) {
    using Convert = SDL_Surface* (*)(SDL_Surface*);
    static const Convert Real = reinterpret_cast<Convert>(dlsym(RTLD_NEXT, "SDL_DisplayFormat"));
    if (FailScreenSurfaces && Surface != nullptr && Surface == Buffer) {
        SDL_SetError("Out of memory");
        return nullptr;
    }
    return Real(Surface);
}

namespace {

using quadrel_test::QuadrelTest;

class ScreenRulesTest : public QuadrelTest {
protected:
    void TearDown() override {
        FailScreenSurfaces = false;
        QuadrelTest::TearDown();
    }
};

void FillBoard() {
    ClearBoard(*World);
    for (int X = 0; X < BoardSize; X++)
        for (int Y = 0; Y < BoardSize; Y++) World->Blocks[BlockIndex(X, Y)] = NewBlock(X, Y);
}

struct ScreenCase {
    const char* Name;
    void (*Screen)();
    ScreenStates State;
    int Type;  // GameType
};

const ScreenCase AllScreens[] = {
    {"intro", Intro, GSIntro, 0},
    {"title", TitleScreen, GSTitleScreen, 0},
    {"game-type menu", GameTypeMenu, GSGameTypeMenu, 0},
    {"credits", Credits, GSCredits, 0},
    {"countdown", ReadyGo, GSReadyGo, 0},
    {"game", Game, GSGame, 0},
    {"time-over", TimeOver, GSTimeOver, 0},
    {"high scores", ShowHighScores, GSHighScores, 1},
};

const ScreenCase& ScreenNamed(const std::string& Name) {
    for (const ScreenCase& S : AllScreens)
        if (Name == S.Name) return S;
    return AllScreens[0];
}

// An input that leaves its screen: a key, a release or a press at a point.
struct Input {
    enum { Key, Release, Press } Kind;
    SDLKey Sym;
    int X, Y;  // Buffer coordinates
};

struct QuitCase {
    const char* Screen;
    const char* What;
    Input In;
    ScreenStates Alone;  // where the input leads without the quit event
};

// After the quit event, no later event of the same frame takes the program
// anywhere else; without it, the same input leaves the screen.
TEST_F(ScreenRulesTest, TheQuitEventSticksForTheRestOfItsFrame) {
    const QuitCase Cases[] = {
        {"intro", "a key released", {Input::Key, SDLK_a, 0, 0}, GSTitleScreen},
        {"title", "Return on Play", {Input::Key, SDLK_RETURN, 0, 0}, GSGameTypeMenu},
        {"title", "a release on Credits", {Input::Release, SDLK_UNKNOWN, 300, 300}, GSCredits},
        {"game-type menu", "Return", {Input::Key, SDLK_RETURN, 0, 0}, GSReadyGo},
        {"game-type menu", "Escape", {Input::Key, SDLK_ESCAPE, 0, 0}, GSTitleScreen},
        {"credits", "a key", {Input::Key, SDLK_a, 0, 0}, GSTitleScreen},
        {"credits", "a release", {Input::Release, SDLK_UNKNOWN, 300, 300}, GSTitleScreen},
        {"countdown", "Escape", {Input::Key, SDLK_ESCAPE, 0, 0}, GSTitleScreen},
        {"countdown", "a press on QUIT", {Input::Press, SDLK_UNKNOWN, 537, 380}, GSTitleScreen},
        {"game", "Escape", {Input::Key, SDLK_ESCAPE, 0, 0}, GSTitleScreen},
        {"game", "a release on QUIT", {Input::Release, SDLK_UNKNOWN, 537, 380}, GSTitleScreen},
        {"time-over", "Escape", {Input::Key, SDLK_ESCAPE, 0, 0}, GSHighScores},
        {"high scores", "a release", {Input::Release, SDLK_UNKNOWN, 300, 300}, GSTitleScreen},
        {"high scores", "Return", {Input::Key, SDLK_RETURN, 0, 0}, GSTitleScreen},
        {"high scores", "Escape", {Input::Key, SDLK_ESCAPE, 0, 0}, GSTitleScreen},
    };
    for (const QuitCase& C : Cases) {
        for (const bool WithQuit : {false, true}) {
            SCOPED_TRACE(std::string(C.Screen) + ", " + C.What + (WithQuit ? " after quit" : ""));
            const ScreenCase& S = ScreenNamed(C.Screen);
            FillBoard();
            Score = 0;  // the time-over screen: no name entry
            GameType = static_cast<TimerKind>(S.Type);
            const int At = Driver().FramesDone() + 2;
            if (WithQuit) Driver().Quit(At);
            const auto P = Hit(C.In.X, C.In.Y);
            switch (C.In.Kind) {
                case Input::Key:
                    Driver().Key(At, C.In.Sym);
                    break;
                case Input::Release:
                    Driver().MouseUp(At, P.first, P.second);
                    break;
                case Input::Press:
                    Driver().MouseDown(At, P.first, P.second);
                    break;
            }
            RunScreen(S.Screen, S.State, 100);
            EXPECT_EQ(GameState, WithQuit ? GSQuit : C.Alone);
            EXPECT_EQ(Driver().FramesDone(), At + 1) << "the screen left at the end of that frame";
        }
    }
}

// Without a surface of its own a screen still shows its picture: it draws
// straight into Buffer and does not fade.
TEST_F(ScreenRulesTest, AScreenWithoutItsOwnSurfaceDrawsIntoBuffer) {
    struct Case {
        const char* Screen;
        SDL_Surface** Picture;
        int X, Y;  // a point of Buffer where only that picture shows
    };
    const Case Cases[] = {
        {"intro", &IMGIntro1, 320, 240},
        {"title", &IMGTitleScreen, 20, 20},
        {"game-type menu", &IMGTitleScreen, 20, 20},
        {"credits", &IMGTitleScreen, 20, 20},
        {"countdown", &IMGBackground, 480, 300},
        {"game", &IMGBackground, 480, 300},
        {"time-over", &IMGBackground, 480, 300},
        {"high scores", &IMGHighScores, 5, 5},
    };
    const Uint32 Blue = SDL_MapRGB(Buffer->format, 0, 0, 255);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Screen);
        const ScreenCase& S = ScreenNamed(C.Screen);
        FillBoard();
        Score = 0;
        GameType = static_cast<TimerKind>(S.Type);
        SDL_FillRect(Buffer, nullptr, Blue);
        FailScreenSurfaces = true;
        Uint32 Seen = Blue;
        const int First = Driver().FramesDone();
        Driver().EveryFrame([&](int Frame) {
            if (Frame == First) Seen = BufferPixel(C.X, C.Y);
        });
        RunScreen(S.Screen, S.State, 5);
        FailScreenSurfaces = false;
        Driver().EveryFrame(nullptr);
        EXPECT_EQ(Seen, PictureColor(*C.Picture, C.X, C.Y)) << "in the first frame, unfaded";
        EXPECT_EQ(GameState, GSQuit);
    }
}

struct RepeatState {
    int Delay = -1, Interval = -1;
};

RepeatState KeyRepeatNow() {
    RepeatState R;
    SDL_GetKeyRepeat(&R.Delay, &R.Interval);
    return R;
}

// Key repeat is on while the game screen and the name entry run, and off
// before, after and on the other screens.
TEST_F(ScreenRulesTest, KeyRepeatIsOnOnlyWhileACursorMoves) {
    struct Case {
        const char* Name;
        ScreenStates State;
        std::function<void()> Run;
        bool Repeats;
    };
    char Name[HighScoreMaxName + 1] = "";
    const Case Cases[] = {
        {"game", GSGame, Game, true},
        {"name entry", GSTimeOver, [&] { GetHighScoreName(Name, 0, 100); }, true},
        {"title", GSTitleScreen, TitleScreen, false},
        {"high scores", GSHighScores, ShowHighScores, false},
        {"countdown", GSReadyGo, ReadyGo, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        FillBoard();
        EXPECT_EQ(KeyRepeatNow().Delay, 0) << "on before the screen";
        std::vector<RepeatState> Seen;
        Driver().EveryFrame([&](int) { Seen.push_back(KeyRepeatNow()); });
        GameState = C.State;
        const int Start = Driver().FramesDone();
        Driver().Key(Start + 3, SDLK_ESCAPE);  // the name entry ends on it
        Driver().SetFrameLimit(Start + 3, [] { GameState = GSQuit; });
        Driver().Run(C.Run);
        Driver().EveryFrame(nullptr);
        ASSERT_FALSE(Seen.empty());
        for (const RepeatState& R : Seen) {
            EXPECT_EQ(R.Delay, C.Repeats ? SDL_DEFAULT_REPEAT_DELAY : 0);
            EXPECT_EQ(R.Interval, C.Repeats ? SDL_DEFAULT_REPEAT_INTERVAL : 0);
        }
        const RepeatState After = KeyRepeatNow();
        EXPECT_EQ(After.Delay, 0) << "left on after the screen";
        EXPECT_EQ(After.Interval, 0);
        SDL_Event Left;
        while (SDL_PollEvent(&Left)) {
        }
    }
}

// SDL repeats a held key as key-downs without key-ups. The cursor follows a
// held arrow key; a held Return selects once, and selects again only when
// pressed anew.
TEST_F(ScreenRulesTest, OnTheGameScreenOnlyHeldArrowsRepeat) {
    FillBoard();
    GameType = TimerKind::Fixed;
    World->Blocks[BlockIndex(5, 5)]->Color = 2;
    World->Blocks[BlockIndex(8, 5)]->Color = 2;
    const int S = Driver().FramesDone();
    for (int F : {1, 2, 3}) Driver().KeyDown(S + F, SDLK_RETURN);  // (5, 5), once
    Driver().KeyUp(S + 4, SDLK_RETURN);
    for (int F : {5, 6, 7}) Driver().KeyDown(S + F, SDLK_RIGHT);  // the cursor to (8, 5)
    Driver().KeyUp(S + 8, SDLK_RIGHT);
    for (int F : {9, 10}) Driver().KeyDown(S + F, SDLK_RETURN);  // pressed anew: (8, 5)
    Driver().KeyUp(S + 11, SDLK_RETURN);
    Driver().KeyDown(S + 12, SDLK_ESCAPE);
    RunScreen(Game, GSGame, 100);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(Driver().FramesDone(), S + 13);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_BlockSelect, SND_BlockSelect}));
    EXPECT_TRUE(World->Blocks[BlockIndex(5, 5)]->Selected);
    EXPECT_TRUE(World->Blocks[BlockIndex(8, 5)]->Selected);
    EXPECT_EQ(World->SelectedCount, 2);
}

// On the name entry held arrows step the letter and the place; every other
// key (the volume keys here) acts once per press.
TEST_F(ScreenRulesTest, OnTheNameEntryOnlyHeldArrowsRepeat) {
    ASSERT_EQ(Volume, 128);
    const int S = Driver().FramesDone();
    for (int F : {1, 2, 3}) Driver().KeyDown(S + F, SDLK_UP);     // a -> d
    for (int F : {4, 5, 6}) Driver().KeyDown(S + F, SDLK_MINUS);  // 128 -> 120 once
    Driver().KeyUp(S + 7, SDLK_MINUS);
    Driver().KeyDown(S + 8, SDLK_MINUS);                        // pressed anew: 112
    for (int F : {9, 10}) Driver().KeyDown(S + F, SDLK_RIGHT);  // "daa"
    Driver().KeyDown(S + 11, SDLK_RETURN);
    char Name[HighScoreMaxName + 1] = "";
    GameState = GSTimeOver;
    Driver().SetFrameLimit(S + 100, [] { GameState = GSQuit; });
    Driver().Run([&] { GetHighScoreName(Name, 0, 100); });
    EXPECT_STREQ(Name, "daa");
    EXPECT_EQ(Volume, 112);
}

// Every frame of every screen, the skin banner and the pause after the
// goodbye wait on the 60-frames-a-second manager.
TEST_F(ScreenRulesTest, EveryFrameIsPacedAtSixtyFramesASecond) {
    ASSERT_GT(InstalledSkinsCount, 0);
    for (const ScreenCase& S : AllScreens) {
        SCOPED_TRACE(S.Name);
        FillBoard();
        Score = 0;
        GameType = static_cast<TimerKind>(S.Type);
        const std::size_t Before = Driver().FrameRates().size();
        const int At = Driver().FramesDone() + 3;
        Driver().Key(At, SDLK_l);  // the skin banner is presented too
        RunScreen(S.Screen, S.State, 8);
        const std::vector<int> Rates(Driver().FrameRates().begin() + Before,
                                     Driver().FrameRates().end());
        EXPECT_GE(Rates.size(), 4u);  // the intro leaves on the key's release
        EXPECT_EQ(Rates, std::vector<int>(Rates.size(), 60));
    }
    // The name entry, and the goodbye pause on the title.
    char Name[HighScoreMaxName + 1] = "";
    std::size_t Before = Driver().FrameRates().size();
    Driver().Key(Driver().FramesDone() + 4, SDLK_RETURN);
    GameState = GSTimeOver;
    Driver().Run([&] { GetHighScoreName(Name, 0, 100); });
    EXPECT_EQ(std::vector<int>(Driver().FrameRates().begin() + Before, Driver().FrameRates().end()),
              std::vector<int>(5, 60));
    Before = Driver().FrameRates().size();
    const int Start = Driver().FramesDone();
    Driver().Key(Start + 1, SDLK_ESCAPE);
    RunScreen(TitleScreen, GSTitleScreen, 100);
    EXPECT_EQ(GameState, GSQuit);
    EXPECT_GE(Driver().FramesDone() - Start, 2 + 750 / 33) << "the goodbye is waited for";
    EXPECT_EQ(std::vector<int>(Driver().FrameRates().begin() + Before, Driver().FrameRates().end()),
              std::vector<int>(Driver().FramesDone() - Start, 60));
}

}  // namespace

namespace {

// A frame is the logical screen at its place and black all around, whatever
// was on the display before (the skin banner draws straight onto it), also
// right after the place changed.
TEST_F(ScreenRulesTest, APresentedFrameIsBufferAtItsPlaceOnBlack) {
    auto Pattern = [](int X, int Y) { return static_cast<Uint16>(1 + (X * 7 + Y * 13) % 0xFFFE); };
    for (int Place : {80, 0, 160, 37}) {
        SCOPED_TRACE("at x " + std::to_string(Place));
        SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 255, 0, 0));
        SDL_LockSurface(Buffer);
        for (int Y = 0; Y < Buffer->h; Y++)
            for (int X = 0; X < Buffer->w; X++)
                static_cast<Uint16*>(Buffer->pixels)[Y * Buffer->pitch / 2 + X] = Pattern(X, Y);
        SDL_UnlockSurface(Buffer);
        StartScreenX = Place;
        StartScreenY = 0;
        PresentFrame();
        const harness::PixelReader Shown(SDLScreen);
        int Wrong = 0;
        for (int Y = 0; Y < SDLScreen->h; Y++)
            for (int X = 0; X < SDLScreen->w; X++) {
                const bool Inside = X >= Place && X < Place + Buffer->w && Y < Buffer->h;
                const Uint32 Want = Inside ? Pattern(X - Place, Y) : 0;
                if (Shown.At(X, Y) != Want && Wrong++ < 3)
                    ADD_FAILURE() << "pixel " << X << "," << Y << " is " << Shown.At(X, Y)
                                  << ", want " << Want;
            }
        EXPECT_EQ(Wrong, 0);
    }
}

}  // namespace
