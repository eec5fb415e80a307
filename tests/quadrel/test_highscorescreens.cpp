// Quadrel's high-score table screen and the name entry, through the real
// start-up: which table shows and when the screen leaves, how the rows are
// laid out, and every way a name is entered, finished or cancelled.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "quadrel_fixture.h"
#include "screens.h"

namespace {

using quadrel_test::BlendedOver;
using quadrel_test::CFrameShots;
using quadrel_test::QuadrelTest;

constexpr int RowY0 = 124;
constexpr int RowStep = 32;

class HighScoreScreenTest : public QuadrelTest {
protected:
    int F(int Frame) const { return Base + Frame; }
    void NewRun() {
        Base = Driver().FramesDone();
        Driver().ClearSounds();
    }
    // MonoFont's one width.
    int CharWidth() const {
        int W = 0, H = 0;
        TTF_SizeText(MonoFont, "0", &W, &H);
        return W;
    }
    // Pixels of Buffer inside [X0, X1) x [Y0, Y1) that differ from the
    // high-score picture beneath: text drawn there.
    int InkIn(int X0, int Y0, int X1, int Y1) const {
        int N = 0;
        for (int Y = Y0; Y < Y1; Y++)
            for (int X = X0; X < X1; X++)
                if (BufferPixel(X, Y) != PictureColor(IMGHighScores, X, Y)) N++;
        return N;
    }
    // Whether any pixel of the band of line L has exactly the colour (R, G, B)
    // (the full-coverage pixels of text in that colour).
    bool LineHasColor(int L, Uint8 R, Uint8 G, Uint8 B, int X0 = 100) const {
        const Uint32 C = SDL_MapRGB(Buffer->format, R, G, B);
        for (int Y = RowY0 + RowStep * L + 6; Y < RowY0 + RowStep * L + 30; Y++)
            for (int X = X0; X < 620; X++)
                if (BufferPixel(X, Y) == C) return true;
        return false;
    }
    void SetTable(int Type, const char* Name, int FirstScore, int Step) {
        for (int r = 0; r < 10; r++) {
            std::memset(HighScores[Type][r].Name, 0, sizeof HighScores[Type][r].Name);
            std::strncpy(HighScores[Type][r].Name, Name, 20);
            HighScores[Type][r].Score = FirstScore - Step * r;
        }
    }

    int Base = 0;
};

TEST_F(HighScoreScreenTest, WithoutAFileEveryRowIsTheDefaultWithItsScoreRightAligned) {
    GameType = TimerKind::Fixed;
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(20)) GameState = GSTitleScreen;  // long after the fade-in
    });
    RunScreen(ShowHighScores, GSHighScores);
    const int W = CharWidth();
    ASSERT_GT(W, 0);
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        const int Top = RowY0 + RowStep * i + 6, Bottom = RowY0 + RowStep * (i + 1);
        EXPECT_STREQ(HighScores[0][i].Name, "wayfarer");
        // "         0": nine empty places, then the digit.
        const int S = HighScoreScoreX;
        EXPECT_EQ(InkIn(S, Top, S + 9 * W - 1, Bottom), 0);
        EXPECT_GT(InkIn(S + 9 * W, Top, S + 10 * W, Bottom), 0);
        // " 1.wayfarer" / "10.wayfarer": the name ends in its eleventh place.
        EXPECT_GT(InkIn(100 + 10 * W, Top, 100 + 11 * W, Bottom), 0);
        EXPECT_EQ(InkIn(100 + 11 * W + 1, Top, HighScoreScoreX, Bottom), 0);
        EXPECT_TRUE(LineHasColor(i, 102, 115, 152));
    }
}

// Every row fits the 640 pixels with the shipped fonts: the rank and a name
// of twenty of the widest characters end before the widest score begins, and
// the score ends inside the screen; so do the help line and the caption. The
// table draws its rows in those columns.
TEST_F(HighScoreScreenTest, EveryRowAndTheHelpLineFitTheScreen) {
    int W = 0, H = 0;
    char Widest = 'a';
    int WidestW = 0;
    for (const char* C = "abcdefghijklmnopqrstuvwxyz 0123456789"; *C != '\0'; C++) {
        const char One[2] = {*C, '\0'};
        TTF_SizeText(MonoFont, One, &W, &H);
        if (W > WidestW) {
            WidestW = W;
            Widest = *C;
        }
    }
    const std::string LongName(20, Widest);
    char Text[64];
    std::snprintf(Text, sizeof Text, "%2d.%s", 10, LongName.c_str());
    int NameW = 0;
    ASSERT_EQ(TTF_SizeText(MonoFont, Text, &NameW, &H), 0);
    std::snprintf(Text, sizeof Text, "%*d", HighScoreScoreWidth, 2147483647);
    EXPECT_EQ(std::strlen(Text), 10u) << "the widest score fills its places";
    int ScoreW = 0;
    ASSERT_EQ(TTF_SizeText(MonoFont, Text, &ScoreW, &H), 0);
    EXPECT_LT(HighScoreNameX + NameW, HighScoreScoreX) << "the name runs into the score";
    // (ASSERT: the pixel reads below stay on the screen only when it holds.)
    ASSERT_LE(HighScoreScoreX + ScoreW, 640) << "the score runs off the screen";
    EXPECT_LE(H, RowStep + 4) << "a row is about one line high";

    for (TimerKind Kind : {TimerKind::Fixed, TimerKind::Relative}) {
        int HelpW = 0;
        ASSERT_EQ(TTF_SizeText(font, NameEntryHelp(Kind), &HelpW, &H), 0);
        EXPECT_LE(HelpW, 640 - 2 * 8) << NameEntryHelp(Kind);
        EXPECT_NE(std::strstr(NameEntryHelp(Kind), "Return = OK"), nullptr);
    }
    for (TimerKind Kind : {TimerKind::Fixed, TimerKind::Relative}) {
        int CaptionW = 0;
        ASSERT_EQ(TTF_SizeText(font, TableCaption(Kind), &CaptionW, &H), 0);
        EXPECT_LE(CaptionW, 640 - 2 * 8) << TableCaption(Kind);
        EXPECT_NE(std::strstr(TableCaption(Kind), "Esc: leave"), nullptr);
    }
    EXPECT_NE(std::strstr(TableCaption(TimerKind::Fixed), "Return: Relative Timer"), nullptr);

    // The table screen: ink of the name, a gap, then the score, all on screen.
    SetTable(0, LongName.c_str(), 2147483647, 0);
    GameType = TimerKind::Fixed;
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(20)) GameState = GSTitleScreen;
    });
    RunScreen(ShowHighScores, GSHighScores);
    const int Top = RowY0 + 6, Bottom = RowY0 + RowStep;
    EXPECT_GT(InkIn(HighScoreNameX + NameW - WidestW, Top, HighScoreNameX + NameW, Bottom), 0);
    EXPECT_EQ(InkIn(HighScoreNameX + NameW + 1, Top, HighScoreScoreX, Bottom), 0);
    EXPECT_GT(InkIn(HighScoreScoreX, Top, HighScoreScoreX + WidestW, Bottom), 0);
    EXPECT_GT(InkIn(HighScoreScoreX + ScoreW - WidestW, Top, HighScoreScoreX + ScoreW, Bottom), 0);
    EXPECT_EQ(InkIn(HighScoreScoreX + ScoreW + 1, Top, 640, Bottom), 0);
}

// A name longer than the entry makes (from a foreign file) shows its first
// twenty characters only, clear of the score.
TEST_F(HighScoreScreenTest, ALongerNameFromTheFileIsCutToTwenty) {
    SetTable(0, "", 5, 0);
    std::memset(HighScores[0][0].Name, 'w', 23);
    HighScores[0][0].Name[23] = '\0';
    GameType = TimerKind::Fixed;
    const int W = CharWidth();
    Driver().EveryFrame([&](int Frame) {
        if (Frame == F(20)) GameState = GSTitleScreen;
    });
    RunScreen(ShowHighScores, GSHighScores);
    const int Top = RowY0 + 6, Bottom = RowY0 + RowStep;
    EXPECT_GT(InkIn(100 + 22 * W, Top, 100 + 23 * W, Bottom), 0) << "the twentieth character";
    EXPECT_EQ(InkIn(100 + 23 * W + 1, Top, HighScoreScoreX + 9 * W, Bottom), 0);
}

struct TableCase {
    const char* Name;
    int GameType;
    std::vector<SDLKey> Keys;      // SDLK_UNKNOWN stands for a stylus release
    std::vector<int> ShownTables;  // the table on show before each input
    int Frames;
    ScreenStates After;
};

TEST_F(HighScoreScreenTest, TheFixedTableFirstThenTheRelativeOneThenTheTitle) {
    SetTable(0, "fix", 0, 0);           // "         0"
    SetTable(1, "rel", 1234567, 1000);  // seven digits, from the fourth place
    const std::vector<TableCase> Cases = {
        {"from the title: two releases",
         0,
         {SDLK_UNKNOWN, SDLK_UNKNOWN},
         {0, 1},
         40,
         GSTitleScreen},
        {"from the title: Return twice", 0, {SDLK_RETURN, SDLK_RETURN}, {0, 1}, 40, GSTitleScreen},
        {"after a relative game: one release", 1, {SDLK_UNKNOWN}, {1}, 20, GSTitleScreen},
        {"Escape leaves at once", 0, {SDLK_ESCAPE}, {0}, 20, GSTitleScreen},
        {"volume keys stay", 0, {SDLK_MINUS, SDLK_PLUS, SDLK_ESCAPE}, {0, 0, 0}, 60, GSTitleScreen},
    };
    const int W = CharWidth();
    for (const TableCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        NewRun();
        GameType = static_cast<TimerKind>(C.GameType);
        std::vector<int> Shown;
        for (size_t i = 0; i < C.Keys.size(); i++) {
            const int At = F(19 + 20 * int(i));
            if (C.Keys[i] == SDLK_UNKNOWN) {
                Driver().MouseUp(At + 1, 300, 300);
            } else {
                Driver().Key(At + 1, C.Keys[i]);
            }
        }
        Driver().EveryFrame([&](int Frame) {
            if ((Frame - Base) % 20 == 19)
                Shown.push_back(
                    InkIn(HighScoreScoreX, RowY0 + 6, HighScoreScoreX + 8 * W, RowY0 + RowStep) > 0
                        ? 1
                        : 0);
        });
        const int Frames = RunScreen(ShowHighScores, GSHighScores, 200);
        EXPECT_EQ(Shown, C.ShownTables);
        EXPECT_EQ(Frames, C.Frames + 1);
        EXPECT_EQ(GameState, C.After);
    }
}

TEST_F(HighScoreScreenTest, TheSkinKeyStepsToTheNextSkin) {
    ASSERT_GT(InstalledSkinsCount, 0);
    ASSERT_EQ(SelectedSkin, -1);
    Driver().Key(2, SDLK_l);
    Driver().Key(6, SDLK_ESCAPE);
    RunScreen(ShowHighScores, GSHighScores);
    EXPECT_EQ(SelectedSkin, 0);
    EXPECT_STREQ(SkinName, InstalledSkins[0]);
    EXPECT_EQ(GameState, GSTitleScreen);
}

// The table fades in over what Buffer showed before it, each of the first
// fourteen frames the finished table (the fifteenth) laid over the frame
// before at 10, 20, ..., 140; a skin chosen while it fades fades in its own
// table from the next frame, and the faded-in frame is that skin's table.
TEST_F(HighScoreScreenTest, TheTableFadesInOverThePreviousScreenAlsoAfterANewSkin) {
    SetTable(0, "fix", 5000, 100);
    GameType = TimerKind::Fixed;
    const auto Run = [&](CFrameShots& Shots, std::vector<int>& Skins, bool NewSkin) {
        SDL_FillRect(Buffer, nullptr, SDL_MapRGB(Buffer->format, 240, 200, 40));
        Shots.Take();
        Skins.push_back(SelectedSkin);
        Driver().EveryFrame([&](int) {
            Shots.Take();
            Skins.push_back(SelectedSkin);
        });
        NewRun();
        if (NewSkin) Driver().Key(F(6), SDLK_l);
        Driver().Key(F(22), SDLK_ESCAPE);
        RunScreen(ShowHighScores, GSHighScores, 40);
        Driver().EveryFrame(nullptr);
    };
    CFrameShots Plain, Skinned, Fresh;
    std::vector<int> PlainSkins, SkinnedSkins, FreshSkins;
    Run(Plain, PlainSkins, false);
    ASSERT_GE(Plain.size(), 16u);
    ASSERT_FALSE(BlendedOver(Plain[15], Plain[0], Plain[15], 255)) << "nothing came in";
    for (int K = 1; K <= 14; K++)
        EXPECT_TRUE(BlendedOver(Plain[K], Plain[15], Plain[K - 1], 10 * K)) << "frame " << K;

    Run(Skinned, SkinnedSkins, true);
    Run(Fresh, FreshSkins, false);  // the new skin's table, faded in afresh
    ASSERT_GE(Fresh.size(), 16u);
    // The skin's loading banner is presented as a frame of its own, and the
    // frame after it, where the skin's notice first shows, is left out too:
    // neither is a blend of the frame before.
    std::size_t Banner = 0;
    while (Banner < SkinnedSkins.size() && SkinnedSkins[Banner] == SkinnedSkins[0]) Banner++;
    ASSERT_GT(Banner, 1u);
    ASSERT_LT(Banner, 15u);
    ASSERT_GE(Skinned.size(), 17u);
    for (std::size_t K = Banner + 2; K <= 15; K++)
        EXPECT_TRUE(
            BlendedOver(Skinned[K], Fresh[15], Skinned[K - 1], 10 * (static_cast<int>(K) - 1)))
            << "frame " << K;
    EXPECT_TRUE(BlendedOver(Skinned[16], Fresh[15], Skinned[15], 255)) << "the faded-in table";
    EXPECT_FALSE(BlendedOver(Fresh[15], Plain[15], Fresh[15], 255))
        << "the skins' tables look alike";
}

TEST_F(HighScoreScreenTest, TheQuitEventEndsTheProgram) {
    Driver().Quit(3);
    EXPECT_EQ(RunScreen(ShowHighScores, GSHighScores), 4);
    EXPECT_EQ(GameState, GSQuit);
}

class NameEntryTest : public HighScoreScreenTest {
protected:
    // Runs the name entry with Keys one per frame from frame 1, then Finish
    // (Return unless given); answers the stored name.
    std::string Enter(const std::vector<SDLKey>& Keys, SDLKey Finish = SDLK_RETURN,
                      int Position = 0, int NewScore = 500) {
        NewRun();
        int Frame = 1;
        for (SDLKey K : Keys) Driver().Key(F(Frame++), K);
        if (Finish == SDLK_UNKNOWN) {
            Driver().MouseUp(F(Frame), 100, 100);
        } else if (Finish == SDLK_QUIT_EVENT) {
            Driver().Quit(F(Frame));
        } else {
            Driver().Key(F(Frame), Finish);
        }
        char Name[21];
        std::memset(Name, 'x', sizeof Name);
        Name[0] = '\0';
        GameState = GSTimeOver;
        Driver().SetFrameLimit(F(Frame + 200), [] { GameState = GSQuit; });
        Frames = Driver().Run([&] { GetHighScoreName(Name, Position, NewScore); });
        EXPECT_EQ(Frames, Frame + 1) << "the entry ends with the frame of its last input";
        return std::string(Name, strnlen(Name, sizeof Name));
    }
    static constexpr SDLKey SDLK_QUIT_EVENT = SDLK_LAST;
    int Frames = 0;
};

std::vector<SDLKey> Times(SDLKey K, int N) {
    return std::vector<SDLKey>(N, K);
}
std::vector<SDLKey> operator+(std::vector<SDLKey> A, const std::vector<SDLKey>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

struct NameCase {
    const char* Name;
    std::vector<SDLKey> Keys;
    std::string Stored;
};

TEST_F(NameEntryTest, NamesEnteredByTheDirectionKeys) {
    const std::vector<NameCase> Cases = {
        {"confirming at once", {}, "a"},
        {"Up 26 times gives a space",
         Times(SDLK_RIGHT, 1) + Times(SDLK_UP, 26) + Times(SDLK_RIGHT, 1), "a a"},
        {"Up 27 times gives 0", Times(SDLK_UP, 27), "0"},
        {"Up 37 times comes round to a", Times(SDLK_UP, 37), "a"},
        {"Down once gives 9", {SDLK_DOWN}, "9"},
        {"Down 11 times gives a space, 12 z", Times(SDLK_DOWN, 12), "z"},
        {"Right 19 times: 20 characters", Times(SDLK_RIGHT, 19), std::string(20, 'a')},
        {"no more than 20", Times(SDLK_RIGHT, 25) + Times(SDLK_UP, 1), std::string(19, 'a') + "b"},
        {"characters right of the cursor stay", {SDLK_RIGHT, SDLK_UP, SDLK_LEFT}, "ab"},
        {"left never shortens",
         {SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_UP},
         "baa"},
        {"space, a, b, space is stored ab",
         Times(SDLK_UP, 26) + Times(SDLK_RIGHT, 2) + Times(SDLK_UP, 1) + Times(SDLK_RIGHT, 1) +
             Times(SDLK_DOWN, 11),
         "ab"},
        {"inner spaces stay", Times(SDLK_RIGHT, 2) + Times(SDLK_LEFT, 1) + Times(SDLK_DOWN, 11),
         "a a"},
        {"spaces only become empty", Times(SDLK_UP, 26), ""},
        {"other keys do nothing", {SDLK_TAB, SDLK_F2, SDLK_l, SDLK_BACKSPACE, SDLK_x}, "x"},
    };
    for (const NameCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Enter(C.Keys), C.Stored);
        EXPECT_EQ(GameState, GSTimeOver) << "only the quit event changes the state";
        EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
    }
}

// Letters, digits and spaces typed go in at the cursor (keypad digits too),
// Backspace takes back the one before it, the arrows go on working on what
// was typed, and no more than twenty characters go in.
TEST_F(NameEntryTest, NamesTypedOnTheKeyboard) {
    const std::vector<SDLKey> Twenty = {SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g,
                                        SDLK_h, SDLK_i, SDLK_j, SDLK_k, SDLK_l, SDLK_m, SDLK_n,
                                        SDLK_o, SDLK_p, SDLK_q, SDLK_r, SDLK_s, SDLK_t};
    const std::vector<NameCase> Cases = {
        {"a typed name", {SDLK_b, SDLK_o, SDLK_b}, "bob"},
        {"digits, keypad digits and a space",
         {SDLK_r, SDLK_2, SDLK_SPACE, SDLK_d, SDLK_KP2},
         "r2 d2"},
        {"Backspace", {SDLK_b, SDLK_o, SDLK_x, SDLK_BACKSPACE, SDLK_b}, "bob"},
        {"Backspace in the middle", {SDLK_b, SDLK_o, SDLK_b, SDLK_LEFT, SDLK_BACKSPACE}, "bb"},
        {"the arrows on a typed name", {SDLK_b, SDLK_o, SDLK_LEFT, SDLK_UP}, "bp"},
        {"Up after the typed name", {SDLK_b, SDLK_o, SDLK_UP}, "boa"},
        {"twenty go in", Twenty, "abcdefghijklmnopqrst"},
        {"a twenty-first does not", Twenty + std::vector<SDLKey>{SDLK_z}, "abcdefghijklmnopqrst"},
        {"everything taken back", {SDLK_a, SDLK_BACKSPACE, SDLK_BACKSPACE}, ""},
    };
    for (const NameCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Enter(C.Keys), C.Stored);
        EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
    }
    // Typing counts as typed for the quit event too.
    EXPECT_EQ(Enter({SDLK_z, SDLK_o}, SDLK_QUIT_EVENT), "zo");
}

TEST_F(NameEntryTest, CancellingGivesASingleSpace) {
    EXPECT_EQ(Enter({SDLK_UP, SDLK_RIGHT}, SDLK_ESCAPE), " ");
    EXPECT_EQ(GameState, GSTimeOver);
    EXPECT_TRUE(Driver().Sounds().empty());

    // A stylus release anywhere confirms, without the select sound.
    EXPECT_EQ(Enter({SDLK_UP, SDLK_RIGHT}, SDLK_UNKNOWN), "ba");
    EXPECT_TRUE(Driver().Sounds().empty());
}

// Closing the window (or SIGTERM at a logout) keeps what was typed, finished
// as Return finishes it; with nothing typed (no key changed the name) the
// name is a single space, as for Escape.
TEST_F(NameEntryTest, TheQuitEventKeepsWhatWasTyped) {
    const std::vector<NameCase> Cases = {
        {"letters", {SDLK_UP, SDLK_RIGHT}, "ba"},
        {"a grown name", {SDLK_RIGHT, SDLK_RIGHT}, "aaa"},
        {"finished as Return would", Times(SDLK_UP, 26) + Times(SDLK_RIGHT, 1), "a"},
        {"stepped back to a", Times(SDLK_UP, 37), "a"},
        {"nothing typed", {}, " "},
        {"moves and volume keys type nothing", {SDLK_LEFT, SDLK_MINUS, SDLK_PLUS}, " "},
    };
    for (const NameCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Enter(C.Keys, SDLK_QUIT_EVENT), C.Stored);
        EXPECT_EQ(GameState, GSQuit);
        EXPECT_TRUE(Driver().Sounds().empty()) << "no select sound";
    }
}

TEST_F(NameEntryTest, TheEventLeftInTheQueueIsDropped) {
    // Return pressed and released just before: the press is taken and dropped.
    NewRun();
    Driver().Key(F(0), SDLK_RETURN);
    Driver().Key(F(1), SDLK_UP);
    Driver().Key(F(2), SDLK_RETURN);
    char Name[21] = "";
    Driver().SetFrameLimit(F(100), [] { GameState = GSQuit; });
    EXPECT_EQ(Driver().Run([&] { GetHighScoreName(Name, 0, 10); }), 3);
    EXPECT_STREQ(Name, "b");
}

TEST_F(NameEntryTest, TheVolumeKeysWorkButNotTheSkinKey) {
    ASSERT_EQ(Volume, 128);
    const std::string Skin = SkinName;
    const int Selected = SelectedSkin;
    // l types its letter here; the skin stays.
    EXPECT_EQ(Enter({SDLK_MINUS, SDLK_MINUS, SDLK_PLUS, SDLK_MINUS, SDLK_l}), "l");
    EXPECT_EQ(Volume, 112);
    EXPECT_EQ(SkinName, Skin);
    EXPECT_EQ(SelectedSkin, Selected);
}

TEST_F(NameEntryTest, TheNewEntryShowsOnItsLineAndTheRestMakeRoom) {
    // Short names, but the last entry (the one that drops out) has a long one.
    SetTable(0, "ab", 9000, 500);
    std::strncpy(HighScores[0][9].Name, "wwwwwwwwwwwwww", 20);
    GameType = TimerKind::Fixed;
    const int W = CharWidth();
    for (int Position : {0, 3, 9}) {
        SCOPED_TRACE(Position);
        std::vector<bool> Pink, Table;
        bool LongNameShown = false;
        Driver().EveryFrame([&](int Frame) {
            if (Frame != F(3)) return;
            for (int L = 0; L < 10; L++) {
                // The score column: the cursor line under the name reaches into the next line.
                Pink.push_back(LineHasColor(L, 255, 115, 152, 440));
                Table.push_back(LineHasColor(L, 102, 115, 152));
                const int Top = RowY0 + RowStep * L + 6;
                if (InkIn(100 + 7 * W, Top, 100 + 16 * W, Top + 26) > 0) LongNameShown = true;
            }
        });
        EXPECT_EQ(Enter({SDLK_RIGHT, SDLK_UP}, SDLK_RETURN, Position, 8800), "ab");
        ASSERT_EQ(Pink.size(), 10u);
        for (int L = 0; L < 10; L++) {
            EXPECT_EQ(Pink[L], L == Position) << "line " << L;
            EXPECT_EQ(Table[L], L != Position) << "line " << L;
        }
        EXPECT_FALSE(LongNameShown) << "rank 10 of the old table is not shown";
    }
}

TEST_F(NameEntryTest, TheCursorStandsUnderTheCharacterAtItsPlace) {
    const int W = CharWidth();
    GameType = TimerKind::Fixed;
    for (int Pos : {0, 1, 5}) {
        SCOPED_TRACE(Pos);
        int InkAt = -1, InkElsewhere = -1;
        Driver().EveryFrame([&](int Frame) {
            if (Frame != F(Pos + 1)) return;
            // The underscore lies below the baseline of line 0, where its
            // letters and digits have no ink.
            int MinX, MaxX, MinY, MaxY, Advance;
            TTF_GlyphMetrics(MonoFont, '_', &MinX, &MaxX, &MinY, &MaxY, &Advance);
            const int Baseline = RowY0 + TTF_FontAscent(MonoFont);
            const int Y0 = Baseline + 2, Y1 = Baseline - MinY + 1;
            // It is pink; the line below is in the table's colour.
            const Uint32 C = SDL_MapRGB(Buffer->format, 255, 115, 152);
            InkAt = InkElsewhere = 0;
            for (int Y = Y0; Y < Y1; Y++) {
                for (int X = 100; X < 100 + 24 * W; X++) {
                    if (BufferPixel(X, Y) != C) continue;
                    const int Column = (X - 100) / W;
                    (Column == 3 + Pos ? InkAt : InkElsewhere)++;
                }
            }
        });
        EXPECT_EQ(Enter(Times(SDLK_RIGHT, Pos)), std::string(Pos + 1, 'a'));
        EXPECT_GT(InkAt, 0);
        EXPECT_EQ(InkElsewhere, 0);
    }
}

}  // namespace
