// The keys of a screen shown over it: F1 or '?' (Shift and the slash key)
// shows and hides them on the title, the game-type menu, the game, the
// tables and the name entry; any other key hides them and still does its work.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "model/board.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {

using quadrel_test::QuadrelTest;

// The question mark as a keyboard gives it: Shift and the slash key.
void QuestionMark(harness::FrameDriver& Driver, int Frame) {
    SDL_Event E = {};
    E.type = SDL_KEYDOWN;
    E.key.state = SDL_PRESSED;
    E.key.keysym.sym = SDLK_SLASH;
    E.key.keysym.mod = KMOD_LSHIFT;
    Driver.Push(Frame, E);
    E.type = SDL_KEYUP;
    E.key.state = SDL_RELEASED;
    Driver.Push(Frame, E);
}

class KeysHelpTest : public QuadrelTest {
protected:
    // Whether Buffer shows the box of the keys: its white frame on both sides.
    bool BoxShown() const {
        const Uint32 White = SDL_MapRGB(Buffer->format, 255, 255, 255);
        return BufferPixel(40, 150) == White && BufferPixel(599, 150) == White &&
               BufferPixel(42, 150) == White && BufferPixel(41, 150) != White;
    }
};

TEST_F(KeysHelpTest, F1OrAQuestionMarkShowsAndHidesTheKeysOfEachScreen) {
    char Name[HighScoreMaxName + 1] = "";
    const struct {
        const char* What;
        std::function<void()> Screen;
        ScreenStates State;
    } Screens[] = {
        {"title", TitleScreen, GSTitleScreen},
        {"game types", GameTypeMenu, GSGameTypeMenu},
        {"game", Game, GSGame},
        {"tables", ShowHighScores, GSHighScores},
        {"name entry", [&] { GetHighScoreName(Name, 0, 100); }, GSTimeOver},
    };
    for (const auto& S : Screens) {
        SCOPED_TRACE(S.What);
        if (S.State == GSGame) FillBoard(*World);
        const int First = Driver().FramesDone();
        Driver().KeyDown(First + 20, SDLK_F1);  // shown on the press, not the release
        Driver().KeyUp(First + 21, SDLK_F1);
        QuestionMark(Driver(), First + 23);  // hidden
        QuestionMark(Driver(), First + 26);  // shown
        Driver().Key(First + 29, SDLK_F1);   // hidden
        Driver().Quit(First + 32);
        std::vector<bool> Shown;
        Driver().EveryFrame([&](int Frame) {
            if (Frame >= First + 19) Shown.push_back(BoxShown());
        });
        GameState = S.State;
        Driver().SetFrameLimit(First + 200, [] { GameState = GSQuit; });
        Driver().Run(S.Screen);
        ASSERT_GE(Shown.size(), 12u);
        const std::vector<bool> Want = {false, true, true, true, false, false,
                                        false, true, true, true, false, false};
        EXPECT_EQ(std::vector<bool>(Shown.begin(), Shown.begin() + 12), Want);
    }
}

// Another key hides the keys and does what it does: Down on the title moves
// to the next item, a letter on the name entry goes into the name; the help
// keys themselves type nothing.
TEST_F(KeysHelpTest, AnotherKeyHidesThemAndStillActs) {
    const int First = Driver().FramesDone();
    Driver().Key(First + 20, SDLK_F1);
    Driver().Key(First + 22, SDLK_DOWN);
    bool ShownBefore = false, ShownAfter = true;
    Driver().EveryFrame([&](int Frame) {
        if (Frame == First + 21) ShownBefore = BoxShown();
        if (Frame == First + 23) {
            ShownAfter = BoxShown();
            GameState = GSQuit;
        }
    });
    Driver().ClearSounds();
    RunScreen(TitleScreen, GSTitleScreen, 100);
    EXPECT_TRUE(ShownBefore);
    EXPECT_FALSE(ShownAfter);
    EXPECT_EQ(Driver().CountSound(SND_Menu), 1) << "Down moved the menu";

    char Name[HighScoreMaxName + 1] = "";
    const int Next = Driver().FramesDone();
    Driver().Key(Next + 1, SDLK_F1);
    QuestionMark(Driver(), Next + 2);
    Driver().Key(Next + 3, SDLK_F1);
    Driver().Key(Next + 4, SDLK_o);
    Driver().Key(Next + 5, SDLK_k);
    Driver().Key(Next + 6, SDLK_RETURN);
    Driver().EveryFrame(nullptr);
    GameState = GSTimeOver;
    Driver().SetFrameLimit(Next + 100, [] { GameState = GSQuit; });
    Driver().Run([&] { GetHighScoreName(Name, 0, 100); });
    EXPECT_STREQ(Name, "ok");
}

}  // namespace
