// Quadrel's title menu, game-type menu and credits: wrapping and its sounds,
// the hit rectangles, the choices and where they lead, the goodbye pause,
// the fade-in and the pictures in their places.
#include <SDL_mixer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus.h"
#include "quadrel_fixture.h"
#include "resources.h"
#include "screens.h"

using quadrel_test::QuadrelTest;

namespace {

// A pixel where the two pictures of an item differ (neither transparent).
struct Probe {
    // Both stay at -1 when no pixel qualifies, so a valid probe has coordinates of zero or more.
    int X = -1, Y = -1;
};

// Scans row by row from the top left and returns the first pixel that tells the two pictures
// apart. The raw pixel values are compared directly, so both pictures must share one pixel format,
// and Highlighted must be at least as large as Normal.
Probe DifferingPixel(const harness::PixelReader& Normal, const harness::PixelReader& Highlighted) {
    // Magenta marks the transparent pixels. Such a pixel leaves the background visible in Buffer,
    // so it could not show which picture was drawn.
    const Uint32 Key = SDL_MapRGB(const_cast<SDL_PixelFormat*>(Normal.Format()), 255, 0, 255);
    for (int Y = 0; Y < Normal.Height(); Y++)
        for (int X = 0; X < Normal.Width(); X++) {
            const Uint32 A = Normal.At(X, Y), B = Highlighted.At(X, Y);
            if (A != B && A != Key && B != Key) return {X, Y};
        }
    return {};
}

// One menu item as the tests expect to find it: its number in the menu, its two pictures and the
// Buffer position of their top left corner. The surfaces are borrowed from the globals, not owned.
struct ShownItem {
    int Item;
    SDL_Surface *Normal, *Highlighted;
    int X, Y;
};

// The item Buffer shows highlighted (-1: none, -2: an item shows neither).
int Highlighted(const std::vector<ShownItem>& Items) {
    // If several items were lit, the last in the list would win. An item matching neither picture
    // ends the search at once with -2, so during a fade the result says nothing about the
    // selection.
    int Found = -1;
    for (const ShownItem& I : Items) {
        const harness::PixelReader Normal(I.Normal), Lit(I.Highlighted);
        const Probe P = DifferingPixel(Normal, Lit);
        // One pixel decides for each item: the probe is relative to the picture, so the item's
        // position is added to find it in Buffer. The expected colours are converted to Buffer's
        // format before comparing.
        const Uint32 Got = harness::PixelAt(Buffer, I.X + P.X, I.Y + P.Y);
        if (Got == Lit.ColorIn(P.X, P.Y, Buffer->format))
            Found = I.Item;
        else if (Got != Normal.ColorIn(P.X, P.Y, Buffer->format))
            return -2;
    }
    return Found;
}

// The numbers 1 to 4 are those CMainMenu::GetMouseSelection gives, and the rows lie 64 pixels
// apart. The picture pointers are read at the call, so build the list after the game has loaded
// its pictures.
std::vector<ShownItem> TitleItems() {
    return {{1, IMGPlay1, IMGPlay2, 196, 146},
            {2, IMGHighScores1, IMGHighScores2, 196, 210},
            {3, IMGCredits1, IMGCredits2, 196, 274},
            {4, IMGQuit1, IMGQuit2, 196, 338}};
}

// This menu counts from 0, unlike the title, and its rows lie 74 pixels apart: 228 and 302.
std::vector<ShownItem> GameTypeItems() {
    return {{0, IMGFixedTimer1, IMGFixedTimer2, 136, 228},
            {1, IMGRelativeTimer1, IMGRelativeTimer2, 136, 302}};
}

// Compares every seventh pixel in both directions with Buffer, which is enough to notice a wrong
// or misplaced picture without reading it all. OX and OY are where the picture's top left corner
// should be.
bool ShowsPictureAt(SDL_Surface* Picture, int OX, int OY) {
    const Uint32 Key = SDL_MapRGB(Picture->format, 255, 0, 255);
    // Magenta is skipped just for surfaces with a colour key; in others it is an ordinary colour
    // and must match.
    const bool Keyed = (Picture->flags & SDL_SRCCOLORKEY) != 0;
    const harness::PixelReader Shown(Buffer), Source(Picture);
    int Checked = 0;
    for (int Y = 0; Y < Source.Height(); Y += 7)
        for (int X = 0; X < Source.Width(); X += 7) {
            if (Keyed && Source.At(X, Y) == Key) continue;
            if (Shown.At(OX + X, OY + Y) != Source.ColorIn(X, Y, Buffer->format)) return false;
            Checked++;
        }
    // A picture whose sampled pixels were all transparent proves nothing, so it counts as not
    // shown.
    return Checked > 0;
}

class MenuTest : public QuadrelTest {
protected:
    // Runs Screen with keys, one a frame from frame 20 (the fade is done),
    // recording the highlighted item after each frame.
    std::vector<int> RunWithKeys(void (*Screen)(), ScreenStates State,
                                 const std::vector<SDLKey>& Keys,
                                 const std::vector<ShownItem>& Items, int FrameLimit = 60) {
        // The frame counter runs on from one screen to the next within a test, so the keys are
        // placed relative to its present value.
        const int Start = Driver().FramesDone();
        for (std::size_t I = 0; I < Keys.size(); I++)
            Driver().Key(Start + 20 + static_cast<int>(I), Keys[I]);
        // Entry N belongs to frame Start + N: entry 18 is still before the first key, and entry 20
        // already shows that key's effect.
        std::vector<int> Seen;
        Driver().EveryFrame([&](int) { Seen.push_back(Highlighted(Items)); });
        RunScreen(Screen, State, FrameLimit);
        return Seen;
    }
};

// The items' bounds, on them and just outside (the last twelve rows: the
// sides of the second to fourth title items).
TEST_F(MenuTest, TheHitRectanglesIncludeTheirBoundsAndFollowTheScreenPosition) {
    // Each point is tried on both menus, whose areas overlap in Buffer coordinates. For example
    // 300,273 is on title item 2 and on game type 0.
    struct Case {
        int X, Y, Main, GameType;  // Buffer coordinates; -1 no item
    };
    // The bounds are inclusive. Play covers X 196 to 442 and Y 146 to 209, so 442,209 hits it
    // while 443,150 misses and 300,210 is already item 2. The fixed timer covers X 136 to 552 and
    // Y 228 to 301.
    const Case Cases[] = {
        {196, 146, 1, -1},  {442, 209, 1, -1}, {443, 150, -1, -1}, {195, 150, -1, -1},
        {300, 145, -1, -1}, {300, 210, 2, -1}, {300, 273, 2, 0},   {300, 274, 3, 0},
        {300, 337, 3, 1},   {300, 338, 4, 1},  {300, 401, 4, -1},  {300, 402, -1, -1},
        {136, 228, -1, 0},  {552, 301, -1, 0}, {552, 302, -1, 1},  {553, 302, -1, -1},
        {135, 300, -1, -1}, {300, 227, 2, -1}, {300, 375, 4, 1},   {300, 376, 4, -1},
        {196, 240, 2, 0},   {195, 240, -1, 0}, {442, 240, 2, 0},   {443, 240, -1, 0},
        {196, 305, 3, 1},   {195, 305, -1, 1}, {442, 305, 3, 1},   {443, 305, -1, 1},
        {196, 370, 4, 1},   {195, 370, -1, 1}, {442, 370, 4, 1},   {443, 370, -1, 1},
    };
    CMainMenu Main;
    CGameTypeMenu Type;
    // Naming the first pair's type lets the compiler deduce the list, and the other entries
    // convert to it. The last offset has a negative part: point 196,146 becomes 166,171 and must
    // still hit Play.
    for (const auto& Offset : {std::pair<int, int>{80, 0}, {0, 0}, {-30, 25}}) {
        for (const Case& C : Cases) {
            SCOPED_TRACE(std::to_string(C.X) + "," + std::to_string(C.Y) + " at offset " +
                         std::to_string(Offset.first) + "," + std::to_string(Offset.second));
            const int DX = C.X + Offset.first, DY = C.Y + Offset.second;
            EXPECT_EQ(Main.GetMouseSelection(DX, DY, Offset.first, Offset.second), C.Main);
            EXPECT_EQ(Type.GetMouseSelection(DX, DY, Offset.first, Offset.second), C.GameType);
        }
    }
    // Asking what lies under the mouse must not make a sound by itself.
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(MenuTest, TheTitleMenuWrapsAndEveryMovePlaysTheMenuSound) {
    struct Case {
        std::vector<SDLKey> Keys;
        int Last;
    };
    // Five times Down from Play visits 2, 3, 4, 1 and 2, so the last case passes the wrap and goes
    // one further.
    const Case Cases[] = {
        {{}, 1},
        {{SDLK_UP}, 4},             // up from Play is Quit
        {{SDLK_UP, SDLK_DOWN}, 1},  // down from Quit is Play
        {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, 4},
        {{SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}, 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Keys.size());
        Driver().ClearSounds();
        const std::vector<int> Seen =
            RunWithKeys(TitleScreen, GSTitleScreen, C.Keys, TitleItems(), 40);
        // Guards the index below. The last key falls on frame 24 at the latest, so the final entry
        // is taken well after it.
        ASSERT_GE(Seen.size(), 30u);
        // Checked in every round, although the round before may have ended on another item: the
        // selection must not carry over.
        EXPECT_EQ(Seen[18], 1) << "the menu opens on Play";
        EXPECT_EQ(Seen.back(), C.Last);
        // Comparing the whole list also rules out extra sounds; with no keys it must be empty, so
        // opening the menu is silent.
        EXPECT_EQ(Driver().Sounds(), std::vector<int>(C.Keys.size(), SND_Menu));
    }
}

TEST_F(MenuTest, ChoosingAnItemPlaysSelectAndLeadsToItsScreen) {
    struct Case {
        const char* What;
        std::vector<SDLKey> Keys;
        int ClickItem;  // 0: no click
        ScreenStates Want;
    };
    const Case Cases[] = {
        {"Return on Play", {SDLK_RETURN}, 0, GSGameTypeMenu},
        {"Return on High scores", {SDLK_DOWN, SDLK_RETURN}, 0, GSHighScores},
        {"Return on Credits", {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, 0, GSCredits},
        {"release on Play", {}, 1, GSGameTypeMenu},
        {"release on High scores", {}, 2, GSHighScores},
        {"release on Credits", {}, 3, GSCredits},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Driver().ClearSounds();
        // Starts from the value the title must replace; with Fixed here the check below would pass
        // without any reset.
        GameType = TimerKind::Relative;
        if (C.ClickItem != 0) {
            // Aims 30 rows below the item's top edge: item 2 gives Y 240, inside its rows 210 to
            // 273.
            const auto P = Hit(300, 146 + 64 * (C.ClickItem - 1) + 30);
            Driver().MouseUp(Driver().FramesDone() + 20, P.first, P.second);
        }
        RunWithKeys(TitleScreen, GSTitleScreen, C.Keys, TitleItems(), 200);
        // The limit is there to stop a screen that ignores the choice; reaching it means the
        // screen did not leave by itself.
        EXPECT_FALSE(Driver().HitLimit());
        EXPECT_EQ(GameState, C.Want);
        EXPECT_EQ(GameType, TimerKind::Fixed) << "the title resets the game type";
        EXPECT_EQ(Driver().CountSound(SND_Select), 1);
        EXPECT_EQ(Driver().CountSound(SND_Goodbye), 0);
        EXPECT_EQ(Driver().Sounds().back(), SND_Select);
    }
}

TEST_F(MenuTest, AReleaseBesideTheItemsOrAPressDoesNothing) {
    // The three outside points are the first pixels beyond the right, left and bottom bounds. The
    // fourth is well inside Play but gets a press without a release.
    const auto Right = Hit(443, 180), Left = Hit(195, 180), Below = Hit(300, 402),
               OnPlay = Hit(300, 180);
    Driver().MouseUp(20, Right.first, Right.second);
    Driver().MouseUp(21, Left.first, Left.second);
    Driver().MouseUp(22, Below.first, Below.second);
    Driver().MouseDown(23, OnPlay.first, OnPlay.second);
    RunScreen(TitleScreen, GSTitleScreen, 40);
    // Here reaching the limit is the success: the title was still open after 40 frames.
    EXPECT_TRUE(Driver().HitLimit());
    EXPECT_TRUE(Driver().Sounds().empty());
}

// Quit and Escape leave: the music stops, the goodbye (and not the select
// sound) plays, and 750 ms pass on the clock before the screen returns.
TEST_F(MenuTest, LeavingFromTheTitlePlaysGoodbyeAndWaits750Ms) {
    struct Case {
        const char* What;
        std::vector<SDLKey> Keys;
        bool Click;
    };
    const Case Cases[] = {
        {"Return on Quit", {SDLK_UP, SDLK_RETURN}, false},
        {"Escape", {SDLK_ESCAPE}, false},
        {"release on Quit", {}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Driver().ClearSounds();
        // Music must be playing first, or the check that leaving stops it would prove nothing.
        PlayTitleMusic();
        ASSERT_NE(Mix_PlayingMusic(), 0);
        Uint32 ChosenAt = 0;
        const int Start = Driver().FramesDone();
        // The frame of the last key: Start + 21 for Up and Return, Start + 20 for Escape. With no
        // keys it is Start + 19, where the click is released instead.
        const int ChoiceFrame = Start + 20 + static_cast<int>(C.Keys.size()) - 1;
        if (C.Click) {
            // Row 401 is the last one belonging to Quit.
            const auto P = Hit(441, 401);
            Driver().MouseUp(ChoiceFrame, P.first, P.second);
        }
        for (std::size_t I = 0; I < C.Keys.size(); I++)
            Driver().Key(Start + 20 + static_cast<int>(I), C.Keys[I]);
        // The callback runs after a frame, so the clock is read at the end of the frame before the
        // choice and moved on by one frame of 33 ms.
        Driver().EveryFrame([&](int Frame) {
            if (Frame == ChoiceFrame - 1)
                ChosenAt = Driver().Now() + 33;  // the choice frame begins
        });
        GameState = GSTitleScreen;
        RunScreen(TitleScreen, GSTitleScreen, 200);
        EXPECT_FALSE(Driver().HitLimit());
        EXPECT_EQ(GameState, GSQuit);
        EXPECT_EQ(Driver().CountSound(SND_Select), 0);
        EXPECT_EQ(Driver().Sounds().back(), SND_Goodbye);
        EXPECT_EQ(Driver().CountSound(SND_Goodbye), 1);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_GE(Driver().Now() - ChosenAt, 750u);
        // The upper bound catches a pause made twice or too long; the extra 100 ms leaves room for
        // about three frames.
        EXPECT_LE(Driver().Now() - ChosenAt, 750u + 100);
    }
}

TEST_F(MenuTest, TheTitleFadesInOverThePreviousScreenIn15Frames) {
    // A plain blue Buffer stands for the previous screen, so a frame that still mixes it in
    // differs from the title picture.
    SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 0, 0, 255));
    std::vector<bool> Opaque;
    Driver().EveryFrame([&](int) {
        // Both points lie outside the menu items, so nothing but the background picture is drawn
        // there, and an exact match means the fade has ended.
        Opaque.push_back(harness::PixelAt(Buffer, 20, 20) == PictureColor(IMGTitleScreen, 20, 20) &&
                         harness::PixelAt(Buffer, 620, 460) ==
                             PictureColor(IMGTitleScreen, 620, 460));
    });
    RunScreen(TitleScreen, GSTitleScreen, 20);
    ASSERT_EQ(Opaque.size(), 20u);
    // Counted from zero, index 14 is the fifteenth frame and the first that must be fully opaque.
    for (int F = 0; F < 14; F++) EXPECT_FALSE(Opaque[F]) << F;
    for (int F = 14; F < 20; F++) EXPECT_TRUE(Opaque[F]) << F;
    EXPECT_TRUE(ShowsPictureAt(IMGPlay2, 196, 146));
    EXPECT_TRUE(ShowsPictureAt(IMGHighScores1, 196, 210));
    EXPECT_TRUE(ShowsPictureAt(IMGCredits1, 196, 274));
    EXPECT_TRUE(ShowsPictureAt(IMGQuit1, 196, 338));
}

TEST_F(MenuTest, TheQuitEventLeavesEveryMenuScreenWithoutASound) {
    for (auto Screen : {std::pair<void (*)(), ScreenStates>{TitleScreen, GSTitleScreen},
                        {GameTypeMenu, GSGameTypeMenu},
                        {Credits, GSCredits}}) {
        Driver().ClearSounds();
        // For the title this frame falls within its fade, so quitting must not have to wait for
        // the fade to end.
        Driver().Quit(Driver().FramesDone() + 5);
        RunScreen(Screen.first, Screen.second, 100);
        EXPECT_FALSE(Driver().HitLimit());
        EXPECT_EQ(GameState, GSQuit);
        EXPECT_TRUE(Driver().Sounds().empty());
    }
}

TEST_F(MenuTest, TheGameTypeMenuTogglesAndChoosesTheGameType) {
    struct Case {
        const char* What;
        std::vector<SDLKey> Keys;
        int Click;  // -1 none, else the item
        int Type;
        int MenuSounds;
    };
    // With two items, Up and Down both switch to the other one, and Down twice comes back to the
    // first with two sounds. In the last case the release picks the fixed timer although Down had
    // highlighted the relative one.
    const Case Cases[] = {
        {"Return", {SDLK_RETURN}, -1, 0, 0},
        {"Up, Return", {SDLK_UP, SDLK_RETURN}, -1, 1, 1},
        {"Down, Return", {SDLK_DOWN, SDLK_RETURN}, -1, 1, 1},
        {"Down, Down, Return", {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, -1, 0, 2},
        {"release on the relative timer", {}, 1, 1, 0},
        {"release on the fixed timer", {SDLK_DOWN}, 0, 0, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Driver().ClearSounds();
        // A value that is neither kind of timer, so the check below passes only if the menu really
        // stored its choice.
        GameType = static_cast<TimerKind>(-1);
        if (C.Click >= 0) {
            // Aims 40 rows below the item's top edge: Y 268 for the fixed timer and 342 for the
            // relative one.
            const auto P = Hit(300, 228 + 74 * C.Click + 40);
            // The release comes one frame after the last key, so the highlight has already moved
            // when it arrives.
            Driver().MouseUp(Driver().FramesDone() + 20 + static_cast<int>(C.Keys.size()), P.first,
                             P.second);
        }
        const std::vector<int> Seen =
            RunWithKeys(GameTypeMenu, GSGameTypeMenu, C.Keys, GameTypeItems(), 200);
        EXPECT_EQ(Seen.at(18), 0) << "opens on the fixed timer";
        EXPECT_EQ(GameState, GSReadyGo);
        EXPECT_EQ(GameType, static_cast<TimerKind>(C.Type));
        EXPECT_EQ(Driver().CountSound(SND_Menu), C.MenuSounds);
        EXPECT_EQ(Driver().CountSound(SND_Select), 1);
        EXPECT_EQ(Driver().Sounds().back(), SND_Select);
    }
}

TEST_F(MenuTest, TheGameTypeMenuOpensOnTheFixedTimerEveryTime) {
    // Relative timer highlighted, then Escape; back in: the fixed timer.
    std::vector<int> Seen =
        RunWithKeys(GameTypeMenu, GSGameTypeMenu, {SDLK_DOWN, SDLK_ESCAPE}, GameTypeItems());
    EXPECT_EQ(GameState, GSTitleScreen);
    // Entry 20 is the frame of Down, one before Escape. It shows that the relative timer really
    // was highlighted before leaving.
    EXPECT_EQ(Seen.at(20), 1);
    Seen = RunWithKeys(GameTypeMenu, GSGameTypeMenu, {SDLK_DOWN, SDLK_RETURN}, GameTypeItems());
    EXPECT_EQ(Seen.at(18), 0);
    EXPECT_EQ(GameType, TimerKind::Relative);
    // No key is sent, so the frame limit ends the run and Buffer keeps the opened menu for the
    // picture checks.
    Seen = RunWithKeys(GameTypeMenu, GSGameTypeMenu, {}, GameTypeItems(), 30);
    EXPECT_EQ(Seen.back(), 0) << "after a relative-timer choice";
    EXPECT_TRUE(ShowsPictureAt(IMGSelectGame, 136, 154));
    EXPECT_TRUE(ShowsPictureAt(IMGFixedTimer2, 136, 228));
    EXPECT_TRUE(ShowsPictureAt(IMGRelativeTimer1, 136, 302));
}

TEST_F(MenuTest, TheCreditsKeepTheVolumeAndSkinKeysAndAnyOtherInputReturns) {
    ASSERT_EQ(InstalledSkinsCount, 2);
    Driver().Key(20, SDLK_MINUS);
    Driver().Key(21, SDLK_MINUS);
    Driver().Key(22, SDLK_PLUS);
    Driver().Key(23, SDLK_l);
    Driver().Key(24, SDLK_KP_MINUS);  // the keypad's keys and '=' (US '+') count too
    Driver().Key(25, SDLK_EQUALS);
    Driver().Key(26, SDLK_LSHIFT);  // Shift comes first when '+' is typed
    RunScreen(Credits, GSCredits, 40);
    EXPECT_TRUE(Driver().HitLimit()) << "a shared key left the credits";
    // Three steps down and two up leave the volume one step lower than it began.
    EXPECT_EQ(Volume, 120);
    EXPECT_EQ(SelectedSkin, 0);
    EXPECT_EQ(std::string(SkinName), InstalledSkins[0]);
    EXPECT_TRUE(ShowsPictureAt(IMGCredits, 96, 152));

    for (int Kind = 0; Kind < 3; Kind++) {
        SCOPED_TRACE(Kind);
        const int At = Driver().FramesDone() + 5;
        if (Kind == 0) Driver().Key(At, SDLK_SPACE);
        if (Kind == 1) Driver().Key(At, SDLK_ESCAPE);
        if (Kind == 2) Driver().MouseUp(At, 10, 10);
        const int Frames = RunScreen(Credits, GSCredits, 40);
        EXPECT_EQ(GameState, GSTitleScreen);
        // The input comes on the sixth frame, counted from zero as 5, and the screen must return
        // on that same frame.
        EXPECT_EQ(Frames, 6);
    }
    // The list was not cleared since the test began, so this covers the volume and skin keys as
    // well as the three ways out.
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(MenuTest, TheSkinKeyStepsThroughThreeSkinsFromTheSavedOne) {
    // The new folder is made while the game is stopped, so that the next start finds it among the
    // installed skins.
    StopGame();
    std::filesystem::create_directories(Program() + "skins/mint");
    ASSERT_TRUE(StartGame());
    ASSERT_EQ(InstalledSkinsCount, 3);
    // The name is taken from the list instead of being written here, so the test does not depend
    // on the order of the skins. The copy outlives the restart.
    const std::string Second = InstalledSkins[1];
    StopGame();
    WriteSettings("Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=" + Second + "\n");
    ASSERT_TRUE(StartGame());
    ASSERT_EQ(SelectedSkin, 1);
    // Starting from index 1, the first press must reach index 2 and the third index 0. The names
    // are copied before any key is pressed.
    const std::string Names[] = {InstalledSkins[2], "", InstalledSkins[0]};
    std::vector<std::string> Seen;
    for (int I = 0; I < 3; I++) Driver().Key(20 + 3 * I, SDLK_l);
    Driver().EveryFrame([&](int Frame) {
        // Samples the frames of the three presses, 20, 23 and 26; the upper bound keeps frame 29
        // from adding a fourth name.
        if (Frame >= 20 && (Frame - 20) % 3 == 0 && Frame < 29) Seen.push_back(SkinName);
    });
    RunScreen(TitleScreen, GSTitleScreen, 40);
    // The banner's frame is a frame of its own: the names are read after it.
    ASSERT_EQ(Seen.size(), 3u);
    EXPECT_EQ(Seen[0], Names[0]);
    EXPECT_EQ(Seen[1], Names[1]);
    EXPECT_EQ(Seen[2], Names[2]);
    EXPECT_EQ(SelectedSkin, 0);
}

}  // namespace
