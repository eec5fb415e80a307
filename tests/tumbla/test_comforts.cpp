// The two comforts a player may switch on, through the game screen: tilt
// ahead (a tilt pressed while the board moves or blinks is made once it
// rests) and show the loss (a lost attempt holds its board, the cause
// marked, before the level restarts), and their settings lines.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "audio.h"
#include "globals.h"
#include "rules.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

// The title's opening wipe is done from this frame on.
constexpr int FirstFree = 11;

// Two blocks far apart: a tilt down slides the top one 11 cells.
std::string Apart(int Budget) {
    return LevelRecord(Budget,
                       {"1.........", "", "", "", "", "", "", "", "", "", "", ".........1"});
}

class ComfortTest : public tumbla_test::TumblaTest {
protected:
    void Play(const std::string& Level) {
        tumbla_test::InstallPack(Program(), "test.dat", Level);
        tumbla_test::OpenPack("test.dat");
        Retries = 5;
        Score = 0;
        PreviousGameState = GSTitleScreen;
        GameState = GSGame;
    }
    static int TypeAt(int Column, int Row) {
        CWorldPart* Part = WorldParts->GetItemFromPosPlayField(Column, Row);
        return Part == nullptr ? 0 : Part->GetType();
    }
};

struct AheadCase {
    const char* Name;
    bool On;
    std::vector<SDLKey> Pressed;  // while the board slides down
    bool Click;                   // the right pad clicked after the keys
    int WantTiltsLeft;
    Movements WantMovement;
};

const AheadCase AheadCases[] = {
    {"OffRefused", false, {SDLK_RIGHT}, false, 4, MDown},
    {"OnMade", true, {SDLK_RIGHT}, false, 3, MRight},
    {"OnAPadClickIsKeptToo", true, {}, true, 3, MRight},
    {"OnTheLastOnePressed", true, {SDLK_RIGHT, SDLK_LEFT}, false, 3, MLeft},
    // Nothing can move down once the slide ends: the rules refuse it then.
    {"OnRefusedWhenItRests", true, {SDLK_DOWN}, false, 4, MDown},
};

void PrintTo(const AheadCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class TiltAheadTest : public ComfortTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(TiltAheadTest, ATiltPressedWhileSlidingIsMadeOnceTheBoardRests) {
    const AheadCase& C = GetParam();
    Play(Apart(5));
    TiltAhead = C.On;
    Driver().Key(FirstFree, SDLK_DOWN);
    int At = FirstFree + 2;
    for (SDLKey Key : C.Pressed) Driver().Key(At++, Key);
    if (C.Click) Driver().Click(At, 208 + 40, 298 + 40);  // the right pad
    int RestFrame = -1, SecondTilt = -1;
    Driver().EveryFrame([&](int Frame) {
        if (Frame > FirstFree && RestFrame < 0 && !WorldParts->IsMoving()) RestFrame = Frame;
        if (SecondTilt < 0 && MaxMoves == 3) SecondTilt = Frame;
    });
    RunScreen(Game, 100);
    ASSERT_GT(RestFrame, FirstFree) << "the slide did not end";
    EXPECT_EQ(MaxMoves, C.WantTiltsLeft);
    EXPECT_EQ(Movement, C.WantMovement);
    EXPECT_EQ(Driver().CountSound(SND_DirectionMove), 5 - C.WantTiltsLeft);
    // Made in the very frame a fresh key would first be taken.
    if (C.WantTiltsLeft == 3) {
        EXPECT_EQ(SecondTilt, RestFrame + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltAheadTest, ::testing::ValuesIn(AheadCases),
                         [](const ::testing::TestParamInfo<AheadCase>& Info) {
                             return std::string(Info.param.Name);
                         });

class BlinkAheadTest : public ComfortTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlinkAheadTest, ATiltPressedWhileAPairBlinksIsKeptAndAnUndoDropsIt) {
    // The pair in row 0 is marked in frame 0 and blinks for 40 frames.
    const std::string Blinking =
        LevelRecord(5, {"11........", "", "", "", "", "", "", "", "", "", "", "2........2"});
    const bool Undo = GetParam();
    Play(Blinking);
    TiltAhead = true;
    Driver().Key(FirstFree, SDLK_LEFT);
    if (Undo) Driver().Key(FirstFree + 1, SDLK_u);
    RunScreen(Game, 80);
    EXPECT_EQ(MaxMoves, Undo ? 5 : 4);
    EXPECT_EQ(Movement, Undo ? MNone : MLeft);
}

INSTANTIATE_TEST_SUITE_P(UndoneOrNot, BlinkAheadTest, ::testing::Bool());

// The frame of the loss (its sound) and the frame of the retry.
struct LossFrames {
    int Lost = -1;
    int Retried = -1;
};

class ShowLossTest : public ComfortTest {
protected:
    // Plays until the retry, with the budget-1 board tilted down: the loss
    // is "Out of tilts" once it rests. Hook sees every frame.
    LossFrames OutOfTilts(const std::function<void(int, const LossFrames&)>& Hook = nullptr) {
        Play(Apart(1));
        Driver().Key(FirstFree, SDLK_DOWN);
        LossFrames Seen;
        Driver().EveryFrame([&](int Frame) {
            if (Seen.Lost < 0 && Driver().CountSound(SND_NoMoves) == 1) Seen.Lost = Frame;
            if (Seen.Retried < 0 && Retries == 4) Seen.Retried = Frame;
            if (Hook) Hook(Frame, Seen);
        });
        RunScreen(Game, 200);
        return Seen;
    }
};

TEST_F(ShowLossTest, OffTheLevelRestartsAtOnce) {
    const LossFrames Seen = OutOfTilts();
    ASSERT_GT(Seen.Lost, FirstFree);
    EXPECT_EQ(Seen.Retried, Seen.Lost);
}

TEST_F(ShowLossTest, OnTheLosingBoardIsHeldAboutASecondWithTheCause) {
    ShowLoss = true;
    bool HeldAsLost = true;
    std::string Notice;
    const LossFrames Seen = OutOfTilts([&](int Frame, const LossFrames& S) {
        if (S.Lost < 0 || S.Retried >= 0) return;
        if (Frame == S.Lost + 10) Notice = CurrentNotice();
        // The top block stays where the slide left it, in the bottom row.
        HeldAsLost = HeldAsLost && TypeAt(0, 11) == 1 && TypeAt(0, 0) == 0 && MaxMoves == 0;
    });
    ASSERT_GT(Seen.Lost, FirstFree);
    ASSERT_GT(Seen.Retried, Seen.Lost);
    const int HeldMs = (Seen.Retried - Seen.Lost) * 33;
    EXPECT_GE(HeldMs, 1000);
    EXPECT_LE(HeldMs, 1000 + 2 * 33);
    EXPECT_TRUE(HeldAsLost);
    EXPECT_EQ(Notice, "Out of tilts");
    EXPECT_EQ(TypeAt(0, 0), 1) << "the level restarted";
    EXPECT_EQ(MaxMoves, 1);
    EXPECT_EQ(Driver().CountSound(SND_NoMoves), 1) << "one loss, decided once";
}

class SkipLossTest : public ShowLossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkipLossTest, AKeyOrAClickSkipsTheWait) {
    {
        const bool Click = GetParam();
        ShowLoss = true;
        int SkipAt = -1;
        const LossFrames Seen = OutOfTilts([&](int Frame, const LossFrames& S) {
            if (S.Lost != Frame) return;
            SkipAt = Frame + 3;
            if (Click)
                Driver().Click(SkipAt, 700, 20);
            else
                Driver().Key(SkipAt, SDLK_SPACE);
        });
        EXPECT_EQ(Seen.Retried, SkipAt);
        EXPECT_EQ(MaxMoves, 1);
        EXPECT_EQ(Movement, MNone) << "the skipping key tilts nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(KeyOrClick, SkipLossTest, ::testing::Bool());

TEST_F(ShowLossTest, GivingUpIsNotHeld) {
    ShowLoss = true;
    Play(Apart(5));
    Driver().Key(FirstFree, SDLK_DOWN);
    Driver().Key(FirstFree + 3, SDLK_RETURN);
    int Retried = -1;
    Driver().EveryFrame([&](int Frame) {
        if (Retried < 0 && Retries == 4) Retried = Frame;
    });
    RunScreen(Game, FirstFree + 10);
    EXPECT_EQ(Retried, FirstFree + 3);
}

class RingTest : public ShowLossTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RingTest, ALoneBlockIsRingedWhileTheLossIsHeld) {
    // Tilted down, the lower two blocks of colour 1 meet and vanish; the
    // last one slides on and is alone.
    // The lone stone and the walls are no blocks to ring.
    const std::string Level = LevelRecord(5, {"...1......", "...4......", "...1......", "", "",
                                              "#........#", "", "", "", "", "", "...1......"});
    {
        const bool On = GetParam();
        Play(Level);
        ShowLoss = On;
        Driver().Key(FirstFree, SDLK_DOWN);
        const Uint32 White = SDL_MapRGB(SDLScreen->format, 255, 255, 255);
        int Lost = -1;
        bool Ringed = false, OthersRinged = false;
        int LossSounds = 0;
        std::string Notice;
        Driver().EveryFrame([&](int Frame) {
            if (Lost < 0 && Driver().CountSound(SND_NoMoves) == 1) Lost = Frame;
            if (Lost < 0 || Frame != Lost + 15) return;
            Notice = CurrentNotice();
            LossSounds = Driver().CountSound(SND_NoMoves);
            for (int Index = 0; Index < WorldParts->ItemCount; Index++) {
                const CWorldPart* Part = WorldParts->Items[Index];
                const int X = Part->GetX() + 20 + 22, Y = Part->GetY() + 20;
                const bool Ring = ScreenPixel(X, Y) == White && ScreenPixel(X - 44, Y) == White;
                if (Part->GetType() == 1)
                    Ringed = Ring;
                else
                    OthersRinged = OthersRinged || Ring;
            }
        });
        RunScreen(Game, 200);
        ASSERT_GT(Lost, FirstFree);
        EXPECT_EQ(Ringed, On);
        EXPECT_FALSE(OthersRinged);
        EXPECT_EQ(LossSounds, 1) << "the loss is decided once";
        // Shown either way: held with the board, or over the restarted level.
        EXPECT_EQ(Notice, "A lone block is left");
    }
}

INSTANTIATE_TEST_SUITE_P(OffOrOn, RingTest, ::testing::Bool());

// The keys box on the game screen: F1 or '?' shows and hides it, also on a
// still board (it is part of the frame's key); while it shows, 1 and 2
// switch the comforts; any other key hides it and does its own work.
TEST_F(ComfortTest, TheGameKeysBoxShowsHidesAndSwitchesTheComforts) {
    Play(Apart(5));
    const Uint32 White = SDL_MapRGB(SDLScreen->format, 255, 255, 255);
    // The box's outer frame, over the field's dark floor.
    const int FrameX = 400, FrameY = 60;
    SDL_Event Question = {};
    Question.type = SDL_KEYDOWN;
    Question.key.keysym.sym = SDLK_SLASH;
    Question.key.keysym.mod = KMOD_LSHIFT;
    Driver().Key(20, SDLK_1);  // no box yet: nothing switched
    Driver().Key(22, SDLK_F1);
    Driver().Key(24, SDLK_1);
    Driver().Key(25, SDLK_2);
    Driver().Key(26, SDLK_2);
    Driver().Push(28, Question);  // hides it
    Driver().Key(30, SDLK_F1);
    Driver().Key(32, SDLK_DOWN);  // hides it and tilts
    std::vector<bool> Shown;
    std::vector<int> Ahead, Loss;
    Driver().EveryFrame([&](int) {
        Shown.push_back(ScreenPixel(FrameX, FrameY) == White);
        Ahead.push_back(TiltAhead);
        Loss.push_back(ShowLoss);
    });
    RunScreen(Game, 34);
    ASSERT_EQ(Shown.size(), 34u);
    EXPECT_FALSE(Shown[21]);
    EXPECT_EQ(Ahead[21], 0) << "1 switches nothing without the box";
    EXPECT_TRUE(Shown[22]);
    EXPECT_TRUE(Shown[27]);
    EXPECT_EQ(Ahead[24], 1);
    EXPECT_EQ(Loss[25], 1);
    EXPECT_EQ(Loss[26], 0);
    EXPECT_FALSE(Shown[28]);
    EXPECT_TRUE(Shown[30]);
    EXPECT_FALSE(Shown[32]);
    EXPECT_EQ(MaxMoves, 4) << "the key that hid the box tilted";
    EXPECT_EQ(Movement, MDown);
}

// The title's keys box: shown and hidden on a still title, the comforts
// switched while it shows, and the key that starts a game taken only once it
// is hidden.
TEST_F(ComfortTest, TheTitleKeysBoxShowsHidesAndSwitchesTheComforts) {
    const Uint32 White = SDL_MapRGB(SDLScreen->format, 255, 255, 255);
    const int FrameX = 400, FrameY = 60;
    Driver().Key(20, SDLK_F1);
    Driver().Key(22, SDLK_2);
    Driver().Key(24, SDLK_F1);
    Driver().Key(26, SDLK_F1);
    Driver().Key(28, SDLK_SPACE);  // hides it and starts the game
    std::vector<bool> Shown;
    std::vector<GameStates> States;
    Driver().EveryFrame([&](int) {
        Shown.push_back(ScreenPixel(FrameX, FrameY) == White);
        States.push_back(GameState);
    });
    RunScreen(TitleScreen, 40);
    ASSERT_GE(Shown.size(), 29u);
    EXPECT_FALSE(Shown[19]);
    EXPECT_TRUE(Shown[20]);
    EXPECT_TRUE(ShowLoss);
    EXPECT_FALSE(TiltAhead);
    EXPECT_TRUE(Shown[23]);
    EXPECT_FALSE(Shown[24]);
    EXPECT_TRUE(Shown[26]);
    EXPECT_EQ(States[27], GSTitleScreen) << "the box's keys start nothing";
    EXPECT_EQ(States[28], GSGame);
}

// Each comfort has a line of its own, written only while it is on; a file
// without them (as every older one) reads as both off.
TEST_F(ComfortTest, TheComfortsAreKeptInTheSettings) {
    struct Case {
        const char* Name;
        const char* Text;
        bool WantAhead, WantLoss;
    };
    const Case Cases[] = {
        {"an older file", "Volume=40\nSkin=night\n", false, false},
        {"both on", "Volume=40\nSkin=night\nTiltAhead=1\nShowLoss=1\n", true, true},
        {"one on", "ShowLoss=1\nVolume=40\n", false, true},
        {"written off", "TiltAhead=0\nShowLoss=0\n", false, false},
        {"a larger number is no 1", "TiltAhead=2\n", false, false},
        {"no number", "TiltAhead=\nShowLoss=yes\n", false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        WriteSettings(C.Text);
        TiltAhead = ShowLoss = false;
        LoadSettings();
        EXPECT_EQ(TiltAhead, C.WantAhead);
        EXPECT_EQ(ShowLoss, C.WantLoss);
    }
    // A file without the lines switches them off.
    WriteSettings("Volume=40\n");
    TiltAhead = ShowLoss = true;
    LoadSettings();
    EXPECT_FALSE(TiltAhead);
    EXPECT_FALSE(ShowLoss);

    Volume = 40;
    TiltAhead = ShowLoss = false;
    SaveSettings();
    const std::string Off = ReadSettings();
    EXPECT_EQ(Off.find("TiltAhead"), std::string::npos) << Off;
    EXPECT_EQ(Off.find("ShowLoss"), std::string::npos) << Off;
    for (bool Ahead : {false, true})
        for (bool Loss : {false, true}) {
            TiltAhead = Ahead;
            ShowLoss = Loss;
            SaveSettings();
            const std::string Text = ReadSettings();
            EXPECT_EQ(Text, Off + (Ahead ? "TiltAhead=1\n" : "") + (Loss ? "ShowLoss=1\n" : ""));
            TiltAhead = ShowLoss = !Ahead;
            LoadSettings();
            EXPECT_EQ(TiltAhead, Ahead);
            EXPECT_EQ(ShowLoss, Loss);
        }
}

}  // namespace
