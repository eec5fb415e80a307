// The title screen's menu bands, the pack line, starting a game by click or
// key, and the credits screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "globals.h"
#include "screen_levels.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

class TitleTest : public tumbla_test::TumblaEnvTest {
protected:
    // Two packs beside the built-in one, each with a level of its own budget,
    // and no other.
    void StartWithPacks() {
        tumbla_test::KeepOnlyPacks(Program());
        tumbla_test::InstallPack(Program(), "levels.dat", LevelRecord(5, {"3.3......."}));
        tumbla_test::InstallPack(Program(), "alpha.dat", LevelRecord(7, {"1.1......."}));
        tumbla_test::InstallPack(Program(), "beta.dat",
                                 LevelRecord(9, {"2.2......."}) + LevelRecord(4, {"3.3......."}));
        ASSERT_TRUE(StartGame()) << StartOutput();
    }
    // Runs the title screen once more from its own first frame.
    int RunTitle(int Limit = 30) {
        GameState = GSTitleScreen;
        return RunScreen(TitleScreen, Limit);
    }
    int Base() { return Driver().FramesDone(); }
};

TEST_F(TitleTest, ClicksOutsideTheBandsSelectNothing) {
    StartWithPacks();
    // Left edge, right edge, above the first band and each gap between bands.
    const std::pair<int, int> Misses[] = {{240, 150}, {515, 150}, {300, 130}, {300, 170},
                                          {300, 175}, {300, 180}, {300, 220}, {300, 230},
                                          {300, 270}, {300, 320}, {300, 370}, {100, 150}};
    int Frame = 0;
    for (const auto& P : Misses) Driver().Click(Frame++, P.first, P.second);
    Score = 1234;
    RunTitle(Frame + 2);
    EXPECT_EQ(GameState, GSQuit);  // only the frame limit ended it
    EXPECT_TRUE(Driver().Sounds().empty());
    EXPECT_EQ(SelectedLevelPack, 0);
    EXPECT_EQ(Score, 0);  // entering the title resets the score
}

TEST_F(TitleTest, TheBandsReachToTheirEdges) {
    StartWithPacks();
    // x = 514 with y = 169 is the bottom right corner of the play band.
    Retries = 2;
    WorldParts->SetLevel(0);
    Driver().Click(0, 514, 169);
    EXPECT_EQ(RunTitle(), 1);
    EXPECT_EQ(GameState, GSGame);
    EXPECT_EQ(PreviousGameState, GSTitleScreen);
    EXPECT_EQ(Retries, 5);
    EXPECT_EQ(WorldParts->GetLevel(), 1);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});

    // x = 241 with y = 181: the level editor; the retries stay as they were.
    Retries = 2;
    WorldParts->SetLevel(0);
    Driver().Click(Base(), 241, 181);
    RunTitle();
    EXPECT_EQ(GameState, GSLevelEditor);
    EXPECT_EQ(PreviousGameState, GSTitleScreen);
    EXPECT_EQ(Retries, 2);
    EXPECT_EQ(WorldParts->GetLevel(), 1);

    Driver().Click(Base(), 400, 319);
    RunTitle();
    EXPECT_EQ(GameState, GSCredits);

    PreviousGameState = GSGame;
    Driver().Click(Base(), 400, 331);
    RunTitle();
    EXPECT_EQ(GameState, GSQuit);
    EXPECT_EQ(PreviousGameState, GSGame);  // the quit line leaves it alone
    EXPECT_EQ(Driver().CountSound(SND_Select), 4);
}

TEST_F(TitleTest, ThePackLineWrapsAndTheChosenPackIsPlayed) {
    StartWithPacks();
    ASSERT_EQ(InstalledLevelPacksCount, 3);
    Driver().Click(0, 300, 250);
    Driver().Click(1, 300, 250);
    std::vector<int> Chosen;
    Driver().EveryFrame([&](int) { Chosen.push_back(SelectedLevelPack); });
    RunTitle(4);
    EXPECT_EQ(Chosen[0], 1);
    EXPECT_EQ(Chosen[1], 2);

    Driver().Click(Base(), 300, 250);  // after the last pack: the first again
    Driver().Click(Base() + 1, 300, 250);
    Driver().Click(Base() + 2, 300, 150);
    RunTitle();
    EXPECT_EQ(GameState, GSGame);
    EXPECT_EQ(SelectedLevelPack, 1);
    const std::string Name = InstalledLevelPacks[1];
    const int Budget = Name == "alpha.dat" ? 7 : 9;
    EXPECT_EQ(WorldParts->LevelMoves, Budget) << Name;
    EXPECT_EQ(WorldParts->LevelCount, Name == "alpha.dat" ? 1 : 2);
}

TEST_F(TitleTest, WithOnePackThePackLineKeepsIt) {
    tumbla_test::KeepOnlyPacks(Program(), {"levels.dat"});
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(InstalledLevelPacksCount, 1);
    Driver().Click(0, 300, 250);
    Driver().Click(1, 300, 250);
    RunTitle(3);
    EXPECT_EQ(SelectedLevelPack, 0);
    EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "levels.dat");
    EXPECT_EQ(Driver().CountSound(SND_Select), 2);
}

TEST_F(TitleTest, OrdinaryKeysStartAGameSilentlyAndTheCommonKeysDoNot) {
    StartWithPacks();
    for (SDLKey Key : {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_RETURN, SDLK_ESCAPE}) {
        SCOPED_TRACE(Key);
        Retries = 1;
        Score = 99;
        Driver().Key(Base() + 1, Key);
        RunTitle();
        EXPECT_EQ(GameState, GSGame);
        EXPECT_EQ(Retries, 5);
        EXPECT_EQ(WorldParts->GetLevel(), 1);
    }
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(TitleTest, TheSkinAndVolumeKeysStayOnTheTitle) {
    StartWithPacks();
    ASSERT_GT(InstalledSkinsCount, 0);
    const int SkinBefore = SelectedSkin;
    const int VolumeBefore = Volume;
    Driver().Key(1, SDLK_l);
    Driver().Key(2, SDLK_MINUS);
    Driver().Key(3, SDLK_MINUS);
    Driver().Key(4, SDLK_PLUS);
    // The keys players press for '+' and '-' on a US keyboard and the keypad.
    Driver().Key(5, SDLK_KP_MINUS);
    Driver().Key(6, SDLK_EQUALS);
    Driver().Key(7, SDLK_KP_PLUS);
    Driver().Key(8, SDLK_LSHIFT);  // Shift comes first when '+' is typed
    RunTitle(10);
    EXPECT_EQ(GameState, GSQuit);  // the frame limit, not a key, ended it
    EXPECT_NE(SelectedSkin, SkinBefore);
    EXPECT_EQ(Volume, VolumeBefore);  // down, down, up, down, up, up
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(TitleTest, TheWindowClosingQuits) {
    StartWithPacks();
    PreviousGameState = GSGame;
    Driver().Quit(2);
    EXPECT_EQ(RunTitle(), 3);
    EXPECT_EQ(GameState, GSQuit);
    EXPECT_EQ(PreviousGameState, GSGame);
}

TEST_F(TitleTest, TheCreditsReturnOnAnyClickOrKeyWithoutASound) {
    StartWithPacks();
    struct {
        const char* Name;
        std::function<void(int)> Input;
    } const Ways[] = {
        {"click", [&](int F) { Driver().Click(F, 5, 470); }},
        {"key", [&](int F) { Driver().Key(F, SDLK_SPACE); }},
    };
    for (const auto& W : Ways) {
        SCOPED_TRACE(W.Name);
        GameState = GSCredits;
        Score = 500;
        const int Start = Base();
        Driver().Key(Start, SDLK_PLUS);  // common keys stay
        Driver().Key(Start + 1, SDLK_l);
        W.Input(Start + 3);
        EXPECT_EQ(RunScreen(Credits, 50), 4);
        EXPECT_EQ(GameState, GSTitleScreen);
        EXPECT_EQ(PreviousGameState, GSCredits);
        EXPECT_EQ(Score, 0);
    }
    EXPECT_TRUE(Driver().Sounds().empty());
}

TEST_F(TitleTest, TheMenuTextIsDrawnInTheTextColourOverTheTitlePicture) {
    StartWithPacks();
    int TextPixels = 0;
    Driver().EveryFrame([&](int Frame) {
        if (Frame != 20) return;
        // The first menu line starts at (240, 130); its letters differ from
        // the picture beneath.
        for (int Y = 130; Y < 170; Y++)
            for (int X = 240; X < 320; X++)
                if (ScreenPixel(X, Y) != PictureColor(IMGTitleScreen, X, Y)) TextPixels++;
    });
    RunTitle(21);
    EXPECT_GT(TextPixels, 100);
}

}  // namespace

namespace {

// Every line of the menu is drawn inside its click band: a player who clicks
// on a word reaches it.
TEST_F(TitleTest, EveryMenuLineIsDrawnInsideItsBand) {
    StartWithPacks();
    // Long enough for the opening transition to be over.
    RunTitle(90);
    struct Band {
        int Top, Bottom;
    };
    const Band Bands[] = {{131, 169}, {181, 219}, {231, 269}, {281, 319}, {331, 369}};
    int InkOutside = 0;
    int InkPerBand[5] = {};
    for (int Y = 120; Y < 380; Y++)
        for (int X = 241; X <= 514; X++) {
            if (ScreenPixel(X, Y) == PictureColor(IMGTitleScreen, X, Y)) continue;
            bool Inside = false;
            for (int B = 0; B < 5; B++)
                if (Y >= Bands[B].Top && Y <= Bands[B].Bottom) {
                    InkPerBand[B]++;
                    Inside = true;
                }
            if (!Inside) InkOutside++;
        }
    for (int B = 0; B < 5; B++) EXPECT_GT(InkPerBand[B], 100) << "band " << B;
    EXPECT_EQ(InkOutside, 0);
}

}  // namespace
