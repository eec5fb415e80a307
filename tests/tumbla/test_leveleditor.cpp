// The level editor driven by mouse releases: what the built-in pack refuses,
// the budget limits, levels and packs made and deleted, placing and erasing,
// a level built by mouse and saved byte for byte, failed writes that change
// nothing, and the test run on the game screen and back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calls.h"
#include "globals.h"
#include "harness.h"
#include "levelpacklist.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace fs = std::filesystem;

namespace {

using tumbla_test::LevelRecord;

// The opening wipe is done from frame 11 on.
constexpr int FirstFree = 11;

struct Point {
    int X, Y;
};
constexpr Point ReturnPoint = {100, 40};
constexpr Point PackLine = {100, 110};
constexpr Point NextLevel = {80, 290}, PrevLevel = {200, 290};
constexpr Point AddLevel = {80, 320}, DelLevel = {200, 320};
constexpr Point IncMoves = {80, 350}, DecMoves = {200, 350};
constexpr Point SavePack = {80, 380}, NewPack = {200, 380};
constexpr Point ClearLevel = {80, 410}, DelPack = {200, 410};
constexpr Point GridButton = {80, 440}, PlayButton = {200, 440};
Point Cell(int Column, int Row) {
    return {350 + 40 * Column + 20, 40 * Row + 20};
}
Point Tile(int K) {
    return {33 + 40 * K + 20, 250};
}

const std::string Builtin = LevelRecord(3, {"1.1......."}) + LevelRecord(4, {"2.2......."}) +
                            LevelRecord(5, {"3.3......."});

class EditorTest : public tumbla_test::TumblaEnvTest {
protected:
    void SetUp() override {
        TumblaEnvTest::SetUp();
        // The built-in pack of this copy is ours and the only pack, so the
        // test knows the pack list.
        tumbla_test::KeepOnlyPacks(Program());
        tumbla_test::InstallPack(Program(), "levels.dat", Builtin);
    }
    void Start() { ASSERT_TRUE(StartGame()) << StartOutput(); }
    std::string PackPath(const std::string& Name) { return Program() + "levels/" + Name; }
    std::string PlayerPack(const std::string& Name) { return PlayerFolder() + "levels/" + Name; }
    // Selects the pack Name from the list and opens level 1, as the title
    // screen does on its way to the editor.
    void Open(const std::string& Name, int Level = 1) {
        tumbla_test::SelectPack(Name);
        if (SelectedLevelPack < 0) return;
        tumbla_test::OpenPack(Name, Level);
        PreviousGameState = GSTitleScreen;
        GameState = GSLevelEditor;
    }
    int Base() { return Driver().FramesDone(); }
    // Clicks the points one frame after another from the first free frame
    // of the next run; two frames later the window is closed, unless the
    // clicks lead out of the editor themselves (Leaves).
    void Clicks(std::initializer_list<Point> Points, bool Leaves = false) {
        int F = Base() + FirstFree;
        for (const Point& P : Points) Driver().Click(F++, P.X, P.Y);
        if (!Leaves) Driver().Quit(F + 1);
        RunScreen(LevelEditor, F - Base() + 10);
    }
    // The pixels of the information text's last line that are not the
    // editor's picture: the ink of "Grid: 1" or of a refusal in its place.
    int LastLineInk() {
        const int Top = 100 + 3 * TTF_FontLineSkip(font);
        int Ink = 0;
        for (int Y = Top; Y < Top + TTF_FontLineSkip(font); Y++)
            for (int X = 40; X < 290; X++)
                if (ScreenPixel(X, Y) != PictureColor(IMGBackgroundLevelEditor, X, Y)) Ink++;
        return Ink;
    }
    // A refusal with its reason stands in the information text, in place of
    // the far shorter grid line.
    void ExpectRefusal(const char* Reason) {
        EXPECT_STREQ(CurrentNotice(), Reason);
        const int Ink = LastLineInk();
        const int Before = Grid;
        GameState = GSLevelEditor;
        Clicks({GridButton, GridButton, GridButton});  // the grid as it was
        EXPECT_EQ(Grid, Before);
        EXPECT_STREQ(CurrentNotice(), "") << "the reason outlives the visit";
        EXPECT_GT(Ink, 2 * LastLineInk()) << "the reason is not drawn";
    }
    int TypeAt(int Column, int Row) {
        CWorldPart* Part = WorldParts->GetItemFromPosPlayField(Column, Row);
        return Part == nullptr ? 0 : Part->GetType();
    }
};

TEST_F(EditorTest, TheBuiltInPackRefusesEveryEditButMayBeBrowsed) {
    Start();
    Open("levels.dat");
    struct {
        const char* Name;
        Point Where;
        int Sound;
    } const Cases[] = {
        {"field", Cell(4, 4), SND_Error},      {"palette", Tile(2), SND_Error},
        {"Add Level", AddLevel, SND_Error},    {"Del Level", DelLevel, SND_Error},
        {"Inc Moves", IncMoves, SND_Error},    {"Dec Moves", DecMoves, SND_Error},
        {"Save Pack", SavePack, SND_Error},    {"Clear Level", ClearLevel, SND_Error},
        {"Del Pack", DelPack, SND_Error},      {"Play", PlayButton, SND_Error},
        {"Next Level", NextLevel, SND_Select}, {"Prev Level", PrevLevel, SND_Select},
        {"Grid", GridButton, SND_Select},
    };
    int F = FirstFree;
    for (const auto& C : Cases) Driver().Click(F++, C.Where.X, C.Where.Y);
    std::vector<int> Levels;
    Driver().EveryFrame([&](int) { Levels.push_back(WorldParts->GetLevel()); });
    RunScreen(LevelEditor, F + 1);
    ASSERT_EQ(Driver().Sounds().size(), std::size(Cases));
    for (size_t i = 0; i < std::size(Cases); i++)
        EXPECT_EQ(Driver().Sounds()[i], Cases[i].Sound) << Cases[i].Name;
    EXPECT_EQ(Levels[FirstFree + 10], 2);  // Next Level
    EXPECT_EQ(Levels[FirstFree + 11], 1);  // Prev Level
    EXPECT_EQ(Grid, 2);
    EXPECT_EQ(WorldParts->LevelCount, 3);
    EXPECT_EQ(WorldParts->LevelMoves, 3);
    EXPECT_EQ(WorldParts->ItemCount, 2);
    EXPECT_EQ(harness::ReadFile(PackPath("levels.dat")), Builtin);
    EXPECT_EQ(GameState, GSQuit);
}

TEST_F(EditorTest, TheBuiltInPackAllowsNewPackThePackLineAndTheReturnArea) {
    tumbla_test::InstallPack(Program(), "other.dat", LevelRecord(9, {"1.1......."}));
    Start();
    Open("levels.dat");
    Clicks({PackLine});
    EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "other.dat");
    EXPECT_EQ(WorldParts->LevelMoves, 9);
    EXPECT_EQ(WorldParts->GetLevel(), 1);

    Open("levels.dat");
    Clicks({NewPack});
    EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "my_levels1.dat");
    EXPECT_TRUE(fs::exists(PlayerPack("my_levels1.dat")));
    // The player's folders are made as the XDG rules ask: the player's alone.
    for (const char* Below : {"/.local", "/.local/share/tumbla", "/.local/share/tumbla/levels"})
        EXPECT_EQ(fs::status(Home() + Below).permissions() & fs::perms::all, fs::perms::owner_all)
            << Below;

    Open("levels.dat");
    Clicks({ReturnPoint}, true);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(PreviousGameState, GSLevelEditor);
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Select, SND_Select}));
    EXPECT_EQ(harness::ReadFile(PackPath("levels.dat")), Builtin);
}

// Every region reaches to its inclusive bounds and not a pixel further: on
// the built-in pack each command answers a release with a sound (the return
// area leaves the editor), and a release just outside plays nothing.
TEST_F(EditorTest, EveryRegionReachesToItsEdgesAndNoFurther) {
    struct Region {
        const char* Name;
        int Left, Right, Top, Bottom;
    };
    std::vector<Region> Regions = {{"return area", 19, 289, 8, 78},
                                   {"field", 350, 749, 0, 479},
                                   {"palette", 33, 272, 230, 269},
                                   {"pack line", 40, 269, 100, 124}};
    for (int Row = 0; Row < 6; Row++) {
        Regions.push_back({"left button", 30, 144, 280 + 30 * Row, 304 + 30 * Row});
        Regions.push_back({"right button", 150, 264, 280 + 30 * Row, 304 + 30 * Row});
    }
    Start();
    for (const Region& R : Regions) {
        const int MidX = (R.Left + R.Right) / 2, MidY = (R.Top + R.Bottom) / 2;
        const std::pair<Point, bool> Points[] = {
            {{R.Left, R.Top}, true},     {{R.Right, R.Bottom}, true},
            {{R.Left - 1, MidY}, false}, {{R.Right + 1, MidY}, false},
            {{MidX, R.Top - 1}, false},  {{MidX, R.Bottom + 1}, false}};
        for (const auto& P : Points) {
            if (P.first.Y < 0 || P.first.Y > 479) continue;
            SCOPED_TRACE(std::string(R.Name) + " " + std::to_string(P.first.X) + "," +
                         std::to_string(P.first.Y));
            Open("levels.dat");
            Driver().ClearSounds();
            const bool Leaves = P.second && std::string(R.Name) == "return area";
            Clicks({P.first}, Leaves);
            if (Leaves)
                EXPECT_EQ(GameState, GSTitleScreen);
            else
                EXPECT_EQ(Driver().Sounds().empty(), !P.second);
        }
    }
}

TEST_F(EditorTest, NextLevelOnTheLastLevelStaysButStoresTheBoard) {
    tumbla_test::InstallPack(Program(), "mine.dat",
                             LevelRecord(2, {"1.1......."}) + LevelRecord(2, {"2.2......."}));
    Start();
    Open("mine.dat", 2);
    Clicks({Cell(5, 5), NextLevel, ClearLevel});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_LevelEditorSelect, SND_Error, SND_Select}));
    EXPECT_EQ(WorldParts->GetLevel(), 2);
    EXPECT_EQ(WorldParts->ItemCount, 0);  // cleared on the board only
    WorldParts->LoadLevel();              // the pack held on to the stored board
    EXPECT_EQ(TypeAt(5, 5), 1);
    EXPECT_EQ(TypeAt(0, 0), 2);
    EXPECT_EQ(WorldParts->ItemCount, 3);
}

TEST_F(EditorTest, ANewPackIsEmptyUntilALevelIsAdded) {
    Start();
    Open("levels.dat");
    Clicks({NewPack, Cell(3, 3), Tile(1)});
    EXPECT_EQ(WorldParts->GetLevel(), 0);
    EXPECT_EQ(WorldParts->LevelCount, 0);
    EXPECT_EQ(WorldParts->ItemCount, 0);
    // New Pack, nothing for the field, an error for the palette.
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Error}));

    Driver().ClearSounds();
    Open("my_levels1.dat");
    Clicks({AddLevel});
    EXPECT_EQ(WorldParts->GetLevel(), 1);
    EXPECT_EQ(WorldParts->LevelCount, 1);
    EXPECT_EQ(WorldParts->LevelMoves, 1);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
}

TEST_F(EditorTest, NewPackTakesTheFirstNumberFreeInBothFoldersAndMakesItInThePlayers) {
    tumbla_test::InstallPack(Program(), "my_levels1.dat", "");
    tumbla_test::InstallPack(PlayerFolder(), "my_levels2.dat", "");
    tumbla_test::InstallPack(Program(), "my_levels4.dat", LevelRecord(1, {"1.1......."}));
    Start();
    Open("my_levels4.dat");
    Clicks({NewPack});
    ASSERT_TRUE(fs::exists(PlayerPack("my_levels3.dat")));
    EXPECT_FALSE(fs::exists(PackPath("my_levels3.dat")));
    EXPECT_EQ(fs::file_size(PlayerPack("my_levels3.dat")), 0u);
    EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "my_levels3.dat");
    EXPECT_TRUE(PlayersLevelPack[SelectedLevelPack]);
    EXPECT_EQ(InstalledLevelPacksCount, 5);
    EXPECT_EQ(fs::file_size(PackPath("my_levels4.dat")), 121u);
}

TEST_F(EditorTest, TheBudgetStaysWithinOneAndAHundred) {
    tumbla_test::InstallPack(
        Program(), "budgets.dat",
        LevelRecord(100, {"1.1"}) + LevelRecord(1, {"1.1"}) + LevelRecord(150, {"1.1"}));
    Start();
    Open("budgets.dat", 1);
    Clicks({IncMoves, DecMoves, NextLevel, DecMoves, IncMoves, NextLevel, IncMoves});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Error, SND_Select, SND_Select, SND_Error,
                                                   SND_Select, SND_Select, SND_Error}));
    EXPECT_EQ(WorldParts->GetLevel(), 3);
    EXPECT_EQ(WorldParts->LevelMoves, 100);  // a loaded 150 drops on the first Inc Moves
    WorldParts->SetLevel(1);
    EXPECT_EQ(WorldParts->LevelMoves, 99);
    WorldParts->SetLevel(2);
    EXPECT_EQ(WorldParts->LevelMoves, 2);
}

// The limits themselves are reached: 99 steps up to 100, 2 down to 1.
TEST_F(EditorTest, TheBudgetReachesBothLimits) {
    tumbla_test::InstallPack(Program(), "budgets.dat",
                             LevelRecord(99, {"1.1"}) + LevelRecord(2, {"1.1"}));
    Start();
    Open("budgets.dat", 1);
    Clicks({IncMoves, NextLevel, DecMoves});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Select, SND_Select}));
    EXPECT_EQ(WorldParts->LevelMoves, 1);
    WorldParts->SetLevel(1);
    EXPECT_EQ(WorldParts->LevelMoves, 100);
}

// Add Level stores the open level before it opens the new one.
TEST_F(EditorTest, AddLevelKeepsTheEditsOfTheLevelLeft) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    Clicks({Cell(5, 5), AddLevel, PrevLevel});
    EXPECT_EQ(WorldParts->GetLevel(), 1);
    EXPECT_EQ(TypeAt(5, 5), 1);
}

// The pack line steps through the list and from the last pack back to the
// first.
TEST_F(EditorTest, ThePackLineWrapsToTheFirstPack) {
    tumbla_test::InstallPack(Program(), "other.dat", LevelRecord(9, {"1.1......."}));
    Start();
    Open("levels.dat");
    Clicks({PackLine, PackLine});
    EXPECT_EQ(SelectedLevelPack, 0);
    EXPECT_EQ(WorldParts->LevelMoves, 3);
}

// New Pack makes a pack while fewer than 199 are listed, and is refused
// from 199 on.
TEST_F(EditorTest, NewPackIsRefusedOnce199PacksAreListed) {
    for (int I = 1; I < 198; I++)
        tumbla_test::InstallPack(PlayerFolder(), "p" + std::to_string(I) + ".dat", "");
    Start();
    ASSERT_EQ(InstalledLevelPacksCount, 198);
    Open("levels.dat");
    Clicks({NewPack});
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Select});
    ASSERT_EQ(InstalledLevelPacksCount, 199);
    Open("levels.dat");
    Clicks({NewPack});
    EXPECT_EQ(Driver().Sounds().back(), SND_Error);
    EXPECT_STREQ(CurrentNotice(), "No room for more packs");
    EXPECT_EQ(InstalledLevelPacksCount, 199);
    EXPECT_FALSE(fs::exists(PlayerPack("my_levels2.dat")));
}

TEST_F(EditorTest, AFullPackTakesNoFurtherLevelAndSaysSo) {
    std::string Pack;
    for (int i = 0; i < 199; i++) Pack += LevelRecord(1 + i % 100, {"1.1......."});
    tumbla_test::InstallPack(Program(), "full.dat", Pack);
    Start();
    Open("full.dat", 5);
    Clicks({AddLevel, DelLevel, AddLevel});
    // Adding to 199 levels changes nothing, so it is refused rather than
    // acknowledged; after a deletion there is room again.
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Error, SND_Select, SND_Select}));
    EXPECT_EQ(WorldParts->LevelCount, 199);
    EXPECT_EQ(WorldParts->GetLevel(), 199);
    EXPECT_EQ(WorldParts->ItemCount, 0);  // the new, empty level
}

TEST_F(EditorTest, PlacingReplacesWhatStandsThereAndTheEraserEmpties) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    // A wall over the colour-1 block in the corner, then a type-4 block on
    // an empty cell, then the eraser on the other colour-1 block.
    Clicks({Tile(4), Cell(0, 0), Tile(3), Cell(7, 7), Tile(5), Cell(2, 0)});
    EXPECT_EQ(Driver().Sounds(),
              (std::vector<int>{SND_Select, SND_LevelEditorSelect, SND_Select,
                                SND_LevelEditorSelect, SND_Select, SND_LevelEditorSelect}));
    EXPECT_EQ(TypeAt(0, 0), 5);
    EXPECT_EQ(TypeAt(7, 7), 4);
    EXPECT_EQ(TypeAt(2, 0), 0);
    EXPECT_EQ(WorldParts->ItemCount, 2);
}

// The pointer moved to a point, with the buttons State held.
SDL_Event Motion(Point P, Uint8 State = SDL_BUTTON(SDL_BUTTON_LEFT)) {
    SDL_Event E;
    std::memset(&E, 0, sizeof E);
    E.type = SDL_MOUSEMOTION;
    E.motion.state = State;
    E.motion.x = static_cast<Uint16>(P.X);
    E.motion.y = static_cast<Uint16>(P.Y);
    return E;
}

// A press and drag paints every cell it passes, and a jump of the pointer
// (straight or slanted) leaves no gap; the release ends the stroke, and a
// move with no button held paints nothing.
TEST_F(EditorTest, APressAndDragPaintsEveryCellItPasses) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {}));
    Start();
    Open("mine.dat");
    int F = Base() + FirstFree;
    Driver().Click(F++, Tile(4).X, Tile(4).Y);  // the wall
    Driver().MouseDown(F++, Cell(0, 0).X, Cell(0, 0).Y);
    Driver().Push(F++, Motion({Cell(0, 0).X + 15, Cell(0, 0).Y}));  // still the first cell
    Driver().Push(F++, Motion(Cell(1, 0)));
    Driver().Push(F++, Motion(Cell(9, 0)));  // a jump over seven cells
    Driver().Push(F++, Motion(Cell(9, 4)));
    Driver().Push(F++, Motion(Cell(5, 8)));  // a slanted jump
    Driver().MouseUp(F++, Cell(5, 8).X, Cell(5, 8).Y);
    Driver().Push(F++, Motion(Cell(0, 11), 0));
    Driver().Quit(F + 1);
    RunScreen(LevelEditor, F - Base() + 10);
    std::string Walls;
    for (int Row = 0; Row < 12; Row++)
        for (int Column = 0; Column < 10; Column++)
            if (TypeAt(Column, Row) == IDWall)
                Walls += std::to_string(Column) + std::to_string(Row) + " ";
    EXPECT_EQ(Walls, "00 10 20 30 40 50 60 70 80 90 91 92 93 94 85 76 67 58 ");
    EXPECT_EQ(Driver().CountSound(SND_LevelEditorSelect), 18);
    EXPECT_EQ(Driver().CountSound(SND_Error), 0);
}

// A drag begun off the field paints none of the cells it passes (its release
// on the field puts a part there, as any release does), and one begun on a
// pack the editor may not change paints nothing at all.
TEST_F(EditorTest, ADragThatDidNotStartAPaintPaintsNothingOnTheWay) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {}));
    Start();
    struct {
        const char* Pack;
        Point From;
        int Painted;
    } const Cases[] = {{"mine.dat", Tile(2), 1}, {"levels.dat", Cell(4, 4), 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pack);
        Open(C.Pack);
        const int Parts = WorldParts->ItemCount;
        const int AtEnd = TypeAt(8, 9);
        Driver().ClearSounds();
        int F = Base() + FirstFree;
        Driver().MouseDown(F++, C.From.X, C.From.Y);
        Driver().Push(F++, Motion(Cell(5, 4)));
        Driver().Push(F++, Motion(Cell(8, 9)));
        Driver().MouseUp(F++, Cell(8, 9).X, Cell(8, 9).Y);
        Driver().Quit(F + 1);
        RunScreen(LevelEditor, F - Base() + 10);
        EXPECT_EQ(WorldParts->ItemCount, Parts + C.Painted);
        EXPECT_EQ(TypeAt(5, 4), 0);
        EXPECT_EQ(TypeAt(8, 9), C.Painted ? 1 : AtEnd);
        EXPECT_EQ(Driver().CountSound(SND_LevelEditorSelect), C.Painted);
    }
}

TEST_F(EditorTest, PlayIsRefusedWhileNoColourHasAPair) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.2.3.4.4#"}));
    Start();
    Open("mine.dat");
    Clicks({PlayButton});
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Error});
    EXPECT_EQ(GameState, GSQuit);  // the frame limit: still in the editor
}

TEST_F(EditorTest, TheGridButtonCyclesFromTwo) {
    Start();
    Open("levels.dat");
    std::vector<int> Seen;
    Driver().EveryFrame([&](int) { Seen.push_back(Grid); });
    Clicks({GridButton, GridButton, GridButton, GridButton});
    EXPECT_EQ(Seen[FirstFree], 2);
    EXPECT_EQ(Seen[FirstFree + 1], 0);
    EXPECT_EQ(Seen[FirstFree + 2], 1);
    EXPECT_EQ(Seen[FirstFree + 3], 2);
}

TEST_F(EditorTest, ReleasesWaitForTheOpeningWipeAndTheVolumeKeysDoNot) {
    Start();
    Open("levels.dat");
    ASSERT_GT(InstalledSkinsCount, 0);
    const int SkinBefore = SelectedSkin;
    Driver().Click(3, GridButton.X, GridButton.Y);
    Driver().Click(FirstFree - 1, GridButton.X, GridButton.Y);
    Driver().Key(2, SDLK_MINUS);
    Driver().Key(4, SDLK_l);
    std::vector<int> Volumes;
    Driver().EveryFrame([&](int) { Volumes.push_back(Volume); });
    RunScreen(LevelEditor, FirstFree + 2);
    EXPECT_EQ(Grid, 1);
    EXPECT_TRUE(Driver().Sounds().empty());
    EXPECT_EQ(Volumes[2], 120);
    EXPECT_EQ(SelectedSkin, SkinBefore);
}

TEST_F(EditorTest, ALevelBuiltByMouseIsSavedByteForByte) {
    Start();
    Open("levels.dat");
    Clicks({NewPack, AddLevel, Tile(0), Cell(0, 0), Cell(1, 11), Tile(2), Cell(9, 0), Cell(9, 5),
            Tile(4), Cell(4, 6), Cell(5, 6), Tile(3), Cell(5, 6), IncMoves, IncMoves, SavePack});
    EXPECT_EQ(Driver().CountSound(SND_Error), 0);
    const std::string Expected = LevelRecord(3, {"1........3", "", "", "", "", ".........3",
                                                 "....#4....", "", "", "", "", ".1........"});
    const std::string File = harness::ReadFile(PlayerPack("my_levels1.dat"));
    ASSERT_EQ(File.size(), 121u);
    for (size_t i = 0; i < File.size(); i++)
        EXPECT_EQ(static_cast<int>(File[i]), static_cast<int>(Expected[i])) << "byte " << i;

    // A fresh container reads back the same level.
    CWorldParts Fresh;
    ASSERT_TRUE(Fresh.LoadLevelPack("my_levels1.dat", PlayerPath));
    Fresh.SetLevel(1);
    EXPECT_EQ(Fresh.LevelCount, 1);
    EXPECT_EQ(Fresh.LevelMoves, 3);
    EXPECT_EQ(Fresh.ItemCount, 6);
    for (int Row = 0; Row < 12; Row++)
        for (int Column = 0; Column < 10; Column++) {
            CWorldPart* A = Fresh.GetItemFromPosPlayField(Column, Row);
            CWorldPart* B = WorldParts->GetItemFromPosPlayField(Column, Row);
            EXPECT_EQ(A ? A->GetType() : 0, B ? B->GetType() : 0) << Column << "," << Row;
        }
}

// Writes are made to fail by a file-size limit (as root, permissions would not
// stop them): a pack of 121 bytes no longer fits.
using harness::FileSizeLimit;

TEST_F(EditorTest, AFailedSaveSaysSoAndLeavesTheOldFile) {
    const std::string Old = LevelRecord(2, {"1.1......."}) + LevelRecord(2, {"2.2......."});
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", Old);
    Start();
    Open("mine.dat");
    {
        FileSizeLimit Limit(100);
        Clicks({Cell(5, 5), IncMoves, SavePack});
    }
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_LevelEditorSelect, SND_Select, SND_Error}));
    EXPECT_EQ(harness::ReadFile(PlayerPack("mine.dat")), Old);
    // Only the pack file is there: no temporary file was left over.
    EXPECT_EQ(harness::CountEntries(PlayerFolder() + "levels"), 1);
    ExpectRefusal("Cannot write this pack");

    // Without the limit the same click saves.
    GameState = GSLevelEditor;
    Clicks({SavePack});
    EXPECT_EQ(Driver().Sounds().back(), SND_Select);
    EXPECT_EQ(harness::ReadFile(PlayerPack("mine.dat")).size(), Old.size());
    EXPECT_NE(harness::ReadFile(PlayerPack("mine.dat")), Old);
}

TEST_F(EditorTest, ANewPackThatCannotBeCreatedChangesNothingAndSaysSo) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    const int Selected = SelectedLevelPack;
    const int Count = InstalledLevelPacksCount;
    // A plain file stands where the player's folder would be made.
    fs::create_directories(Home() + "/.local/share");
    ASSERT_TRUE(harness::WriteFile(Home() + "/.local/share/tumbla", "not a folder"));
    Clicks({NewPack});
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Error});
    EXPECT_EQ(SelectedLevelPack, Selected);
    EXPECT_EQ(InstalledLevelPacksCount, Count);
    EXPECT_EQ(WorldParts->LevelCount, 1);
    EXPECT_EQ(WorldParts->GetLevel(), 1);
    EXPECT_EQ(WorldParts->ItemCount, 2);
    EXPECT_EQ(harness::CountEntries(Program() + "levels"), 2)
        << "a pack was made beside the program";
    ExpectRefusal("Cannot create a new pack");
}

// A pack without levels is deleted as well: Del Pack needs no open level.
TEST_F(EditorTest, DelPackDeletesTheFileAndOpensTheBuiltInPack) {
    Start();
    for (const std::string& Data : {LevelRecord(2, {"1.1......."}), std::string()}) {
        SCOPED_TRACE(Data.size());
        tumbla_test::InstallPack(PlayerFolder(), "mine.dat", Data);
        SearchForLevelPacks();
        Open("mine.dat");
        Driver().ClearSounds();
        Clicks({DelPack, DelPack});  // the second click confirms
        EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Select}));
        EXPECT_FALSE(fs::exists(PlayerPack("mine.dat")));
        EXPECT_EQ(SelectedLevelPack, 0);
        EXPECT_EQ(InstalledLevelPacksCount, 1);
        EXPECT_EQ(WorldParts->LevelCount, 3);
        EXPECT_EQ(WorldParts->GetLevel(), 1);
    }
}

// A pack of the player's that has the name of an installed one is the one
// listed: Save Pack writes it and Del Pack deletes it, where it lies, and
// then the installed pack of that name is listed again.
TEST_F(EditorTest, SaveAndDelPackActOnThePackWhereItLies) {
    const std::string Installed = LevelRecord(7, {"1.1......."});
    tumbla_test::InstallPack(Program(), "mine.dat", Installed);
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat",
                             LevelRecord(2, {"2.2......."}) + LevelRecord(3, {"3.3......."}));
    Start();
    ASSERT_EQ(InstalledLevelPacksCount, 2);
    Open("mine.dat");
    EXPECT_EQ(WorldParts->LevelCount, 2);  // the player's
    Clicks({DelLevel, SavePack});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Select}));
    EXPECT_EQ(harness::ReadFile(PlayerPack("mine.dat")), LevelRecord(3, {"3.3......."}));
    EXPECT_EQ(harness::ReadFile(PackPath("mine.dat")), Installed);

    GameState = GSLevelEditor;
    Clicks({DelPack, DelPack});  // the second click confirms
    EXPECT_FALSE(fs::exists(PlayerPack("mine.dat")));
    EXPECT_EQ(harness::ReadFile(PackPath("mine.dat")), Installed);
    ASSERT_EQ(InstalledLevelPacksCount, 2);
    EXPECT_STREQ(InstalledLevelPacks[1], "mine.dat");
    EXPECT_FALSE(PlayersLevelPack[1]);
}

TEST_F(EditorTest, DelPackOfAFileThatCannotBeDeletedChangesNothing) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    const int Selected = SelectedLevelPack;
    fs::remove(PlayerPack("mine.dat"));  // gone behind the editor's back
    Clicks({DelPack, DelPack});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Error}));
    ExpectRefusal("Cannot delete this pack");
    EXPECT_EQ(SelectedLevelPack, Selected);
    EXPECT_EQ(WorldParts->LevelCount, 1);
    EXPECT_EQ(WorldParts->ItemCount, 2);
}

// A pack the game could not read whole (more levels than a pack holds, or a
// size that is not whole records) is never written nor deleted, wherever it
// lies: after every command its file is as it was, and every command that
// would change it is refused with the reason.
TEST_F(EditorTest, APackNotReadWholeIsNeverWrittenNorDeleted) {
    const std::string Level = LevelRecord(4, {"1.1......."});
    std::string Levels200;
    for (int i = 0; i < 200; i++) Levels200 += Level;
    struct {
        std::string Data;
        const char* Reason;
    } const Packs[] = {
        {Levels200 + Level, "This pack cannot be read: 24321 bytes"},
        {Levels200 + std::string(60, '\1'), "This pack cannot be read: 24260 bytes"},
        {Level + Level + Level + std::string(60, '\1'), "This pack cannot be read: 423 bytes"},
        {std::string(120, '\1'), "This pack cannot be read: 120 bytes"},
    };
    // Refused with the reason; or run as it would be, in the editor or out.
    enum Outcome { Refused, Stays, Leaves };
    struct {
        const char* Name;
        std::vector<Point> Clicks;
        Outcome Then;
    } const Commands[] = {
        {"field", {Cell(4, 4)}, Refused},
        {"palette", {Tile(2)}, Refused},
        {"Add Level", {AddLevel}, Refused},
        {"Del Level", {DelLevel}, Refused},
        {"Inc Moves", {IncMoves}, Refused},
        {"Dec Moves", {DecMoves}, Refused},
        {"Save Pack", {SavePack}, Refused},
        {"Clear Level", {ClearLevel}, Refused},
        {"Del Pack twice", {DelPack, DelPack}, Refused},
        {"Play", {PlayButton}, Refused},
        {"Next Level", {NextLevel, Cell(4, 4), SavePack}, Stays},
        {"Prev Level", {NextLevel, PrevLevel, SavePack}, Stays},
        {"Grid", {GridButton}, Stays},
        {"New Pack", {NewPack}, Stays},
        {"pack line", {PackLine}, Stays},
        {"return area", {ReturnPoint}, Leaves},
    };
    Start();
    for (const bool Players : {true, false}) {
        const std::string Folder = Players ? PlayerFolder() : Program();
        for (const auto& P : Packs) {
            for (const auto& C : Commands) {
                SCOPED_TRACE(std::string(C.Name) + ", " + P.Reason +
                             (Players ? ", the player's" : ""));
                tumbla_test::InstallPack(Folder, "bad.dat", P.Data);
                fs::remove(PlayerPack("my_levels1.dat"));
                SearchForLevelPacks();
                Open("bad.dat");
                Driver().ClearSounds();
                int F = Base() + FirstFree;
                for (const Point& Click : C.Clicks) Driver().Click(F++, Click.X, Click.Y);
                std::string Said = "unread";
                Driver().EveryFrame([&, F](int Frame) {
                    if (Frame == F) Said = CurrentNotice();
                });
                if (C.Then != Leaves) Driver().Quit(F + 1);
                RunScreen(LevelEditor, F - Base() + 10);
                EXPECT_EQ(harness::ReadFile(Folder + "levels/bad.dat"), P.Data);
                if (!Players) {
                    EXPECT_FALSE(fs::exists(PlayerPack("bad.dat")));
                }
                if (C.Then != Refused) continue;
                EXPECT_EQ(Said, P.Reason);
                EXPECT_EQ(Driver().Sounds(), std::vector<int>(C.Clicks.size(), SND_Error));
            }
            fs::remove(Folder + "levels/bad.dat");
        }
    }
    Driver().EveryFrame([](int) {});  // the hook's notice is gone
}

// The editor tells from the start why a pack cannot be changed: the reason
// stands in the information text, in place of the budget and the grid,
// within the text's panel.
TEST_F(EditorTest, APackNotReadWholeSaysWhyInThePanel) {
    tumbla_test::InstallPack(PlayerFolder(), "bad.dat", std::string(24321, '\1'));
    tumbla_test::InstallPack(PlayerFolder(), "good.dat", LevelRecord(4, {"1.1......."}));
    Start();
    auto Look = [&](const char* Pack, int& PastPanel) {
        Open(Pack);
        RunScreen(LevelEditor, 20);
        EXPECT_STREQ(CurrentNotice(), "");
        PastPanel = 0;
        for (int Y = 100; Y < 100 + 4 * TTF_FontLineSkip(font); Y++)
            for (int X = 288; X < 350; X++)
                if (ScreenPixel(X, Y) != PictureColor(IMGBackgroundLevelEditor, X, Y)) PastPanel++;
        return LastLineInk();
    };
    int PastPanel = 0;
    const int GridLine = Look("good.dat", PastPanel);
    EXPECT_EQ(PastPanel, 0);
    const int Reason = Look("bad.dat", PastPanel);
    EXPECT_EQ(PastPanel, 0) << "the reason runs out of its panel";
    EXPECT_GT(Reason, 2 * GridLine) << "the reason is not drawn";
    EXPECT_EQ(WorldParts->LevelCount, 0);
}

// A pack that came with the game (here the build's own masters.dat) is never
// changed by the editor: Save Pack writes the player's copy, which the list
// then names in its place, and Del Pack is refused (as it is for the
// built-in pack).
TEST_F(EditorTest, APackThatCameWithTheGameIsSavedAsThePlayersCopy) {
    const std::string Shipped =
        harness::ReadFile(std::string(TUMBLA_PROGRAM_DIR) + "levels/masters.dat");
    ASSERT_GT(Shipped.size(), 2u * 121);
    tumbla_test::InstallPack(Program(), "masters.dat", Shipped);
    Start();
    Open("masters.dat", 2);
    Clicks({DelPack, DelPack, Tile(4), Cell(5, 5), DecMoves, SavePack});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Error, SND_Error, SND_Select,
                                                   SND_LevelEditorSelect, SND_Select, SND_Select}));
    EXPECT_STREQ(CurrentNotice(), "Pack saved");
    EXPECT_EQ(harness::ReadFile(PackPath("masters.dat")), Shipped);
    std::string Copy = Shipped;
    Copy[121] = static_cast<char>(Copy[121] - 1);  // level 2's budget
    Copy[121 + 1 + 5 * 10 + 5] = 5;                // a wall on cell (5, 5)
    EXPECT_EQ(harness::ReadFile(PlayerPack("masters.dat")), Copy);
    EXPECT_STREQ(SelectedPackName(), "masters.dat");
    EXPECT_TRUE(PlayersLevelPack[SelectedLevelPack]);
    EXPECT_EQ(WorldParts->GetLevel(), 2);  // the level open stays open
    EXPECT_EQ(InstalledLevelPacksCount, 2);

    // The copy is the player's: Del Pack deletes it, the shipped pack stays.
    Driver().ClearSounds();
    GameState = GSLevelEditor;
    Clicks({DelPack, DelPack});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_Select, SND_Select}));
    EXPECT_FALSE(fs::exists(PlayerPack("masters.dat")));
    EXPECT_EQ(harness::ReadFile(PackPath("masters.dat")), Shipped);
}

// Without a player's folder to write into, saving a shipped pack fails and
// says so; the shipped file and the list stay as they were.
TEST_F(EditorTest, APackThatCameWithTheGameIsNotSavedWhereThePlayersFolderCannotBe) {
    const std::string Shipped = LevelRecord(7, {"1.1......."});
    tumbla_test::InstallPack(Program(), "shipped.dat", Shipped);
    Start();
    Open("shipped.dat");
    fs::create_directories(Home() + "/.local/share");
    ASSERT_TRUE(harness::WriteFile(Home() + "/.local/share/tumbla", "not a folder"));
    Clicks({Cell(5, 5), SavePack});
    EXPECT_EQ(Driver().Sounds(), (std::vector<int>{SND_LevelEditorSelect, SND_Error}));
    EXPECT_EQ(harness::ReadFile(PackPath("shipped.dat")), Shipped);
    EXPECT_FALSE(PlayersLevelPack[SelectedLevelPack]);
    ExpectRefusal("Cannot write this pack");
}

// On the handheld build every change to the levels folder is flushed to
// storage once it is made; the desktop build never flushes.
TEST_F(EditorTest, PackFilesWrittenOrDeletedAreFlushedOnTheHandheldBuild) {
    struct {
        const char* Name;
        Point Button;
    } const Cases[] = {{"Save Pack", SavePack}, {"New Pack", NewPack}, {"Del Pack", DelPack}};
    Start();
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
        SearchForLevelPacks();
        Open("mine.dat");
        harness::ClearCalls();
        // Del Pack deletes on its second click.
        if (C.Button.X == DelPack.X && C.Button.Y == DelPack.Y)
            Clicks({C.Button, C.Button});
        else
            Clicks({C.Button});
        EXPECT_EQ(Driver().Sounds().back(), SND_Select);
        EXPECT_EQ(harness::SyncCalls(), HandheldBuild ? 1 : 0);
    }
}

TEST_F(EditorTest, ATestRunPlaysTheSavedLevelAndComesBack) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    Retries = 3;
    Score = 40;
    // A third colour-1 block at the far right, another tile, then Play.
    Clicks({Cell(9, 0), Tile(3), PlayButton}, true);
    ASSERT_EQ(GameState, GSGame);
    EXPECT_EQ(PreviousGameState, GSLevelEditor);
    EXPECT_EQ(Retries, 3);
    EXPECT_EQ(WorldParts->ItemCount, 3);

    // On the game screen: tilt left, the three meet and vanish, and the won
    // level leads back to the editor.
    Driver().Key(Base() + FirstFree, SDLK_LEFT);
    RunScreen(Game, 300);
    EXPECT_EQ(GameState, GSLevelEditor);
    EXPECT_EQ(PreviousGameState, GSGame);
    EXPECT_EQ(Retries, 5);
    EXPECT_EQ(Score, 40);
    EXPECT_EQ(WorldParts->ItemCount, 3);  // the level as saved before the run
    EXPECT_EQ(TypeAt(9, 0), 1);

    // The editor opens anew with its wipe and the first tile chosen again: a
    // field click puts a colour-1 block.
    Driver().ClearSounds();
    Clicks({Cell(4, 4)});
    EXPECT_EQ(TypeAt(4, 4), 1);
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_LevelEditorSelect});
}

}  // namespace

namespace {

// Every command line is drawn on its row of buttons, so a click on a word
// reaches the command it names.
TEST_F(EditorTest, EveryCommandLineIsDrawnOnItsButtonRow) {
    Start();
    Open("levels.dat");
    RunScreen(LevelEditor, 90);  // past the opening transition
    int InkOutside = 0;
    int InkPerRow[6] = {};
    // From below the palette's selection bars (y 272-274) to the panel's end.
    for (int Y = 276; Y < 470; Y++)
        for (int X = 30; X <= 264; X++) {
            if (ScreenPixel(X, Y) == PictureColor(IMGBackgroundLevelEditor, X, Y)) continue;
            const int Row = (Y - 280) / 30;
            if (Y >= 280 && Row < 6 && Y <= 304 + 30 * Row)
                InkPerRow[Row]++;
            else
                InkOutside++;
        }
    for (int Row = 0; Row < 6; Row++) EXPECT_GT(InkPerRow[Row], 100) << "row " << Row;
    EXPECT_EQ(InkOutside, 0);
}

}  // namespace

namespace {

// The notice shown in the information text at the end of the run.
class EditorAskTest : public EditorTest {
protected:
    // Runs the editor with a click at each (frame after the wipe, point)
    // and the window closed two frames after the last, unless it left.
    void At(std::initializer_list<std::pair<int, Point>> Clicks, int FrameAfter = -1) {
        const int S = Base() + FirstFree;
        int Last = 0;
        for (const auto& C : Clicks) {
            Driver().Click(S + C.first, C.second.X, C.second.Y);
            Last = C.first;
        }
        Notice.clear();
        const int Read = FrameAfter >= 0 ? FrameAfter : Last;
        Driver().EveryFrame([&, S, Read](int F) {
            if (F == S + Read) Notice = CurrentNotice();
        });
        Driver().Quit(S + Last + 2);
        RunScreen(LevelEditor, FirstFree + Last + 10);
    }
    std::string Notice;
};

TEST_F(EditorAskTest, DelPackDeletesOnlyOnASecondClickWithinTwoSeconds) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    At({{0, DelPack}});
    EXPECT_EQ(Notice, "Click Del Pack again\nto delete");
    EXPECT_TRUE(fs::exists(PlayerPack("mine.dat")));
    // Too late (61 frames of 33 ms), or another command between: it asks anew.
    for (const auto& Between : {std::pair<int, Point>{61, DelPack}, {1, GridButton}}) {
        SCOPED_TRACE(Between.first);
        GameState = GSLevelEditor;
        Driver().ClearSounds();
        if (Between.second.X == GridButton.X)
            At({{0, DelPack}, Between, {2, DelPack}});
        else
            At({{0, DelPack}, Between});
        EXPECT_EQ(Notice, "Click Del Pack again\nto delete");
        EXPECT_TRUE(fs::exists(PlayerPack("mine.dat")));
        EXPECT_EQ(Driver().CountSound(SND_Error), 0);
    }
    GameState = GSLevelEditor;
    At({{0, DelPack}, {60, DelPack}});  // just within the two seconds
    EXPECT_FALSE(fs::exists(PlayerPack("mine.dat")));
    EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "levels.dat");
}

TEST_F(EditorAskTest, LeavingWithEditsNotSavedAsksForASecondClick) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.1......."}));
    tumbla_test::InstallPack(Program(), "other.dat", LevelRecord(2, {"2.2......."}));
    Start();
    // Each question names the click or the key that answers it.
    struct {
        const char* Name;
        Point Where;  // {0, 0}: the Escape key
        const char* Asked;
    } const Ways[] = {{"return area", ReturnPoint, "Edits will be lost:\nclick Menu again"},
                      {"Escape", {0, 0}, "Edits will be lost:\npress Escape again"},
                      {"pack line", PackLine, "Edits will be lost:\nclick the pack again"},
                      {"New Pack", NewPack, "Edits will be lost:\nclick New Pack again"}};
    for (const auto& W : Ways) {
        SCOPED_TRACE(W.Name);
        Open("mine.dat");
        const int Packs = InstalledLevelPacksCount;
        auto Leave = [&](int Frame) {
            if (W.Where.X == 0)
                Driver().Key(Base() + FirstFree + Frame, SDLK_ESCAPE);
            else
                Driver().Click(Base() + FirstFree + Frame, W.Where.X, W.Where.Y);
        };
        // An edit, then the way out once: the editor stays, the edit too.
        Driver().Click(Base() + FirstFree, Cell(5, 5).X, Cell(5, 5).Y);
        Leave(1);
        Notice.clear();
        const int S = Base() + FirstFree;
        Driver().EveryFrame([&, S](int F) {
            if (F == S + 1) Notice = CurrentNotice();
        });
        Driver().Quit(S + 3);
        RunScreen(LevelEditor, FirstFree + 10);
        EXPECT_EQ(Notice, W.Asked);
        EXPECT_STREQ(InstalledLevelPacks[SelectedLevelPack], "mine.dat");
        EXPECT_EQ(TypeAt(5, 5), 1);
        EXPECT_EQ(InstalledLevelPacksCount, Packs);
        // The same twice in a row: away, the edit thrown away.
        GameState = GSLevelEditor;
        PreviousGameState = GSGame;  // a new visit that keeps the edits
        Driver().Click(Base() + FirstFree, Cell(5, 5).X, Cell(5, 5).Y);
        Leave(1);
        Leave(2);
        RunScreen(LevelEditor, FirstFree + 10);  // the frame limit, should it stay
        const bool Left = GameState == GSTitleScreen ||
                          std::string(InstalledLevelPacks[SelectedLevelPack]) != "mine.dat";
        EXPECT_TRUE(Left);
        EXPECT_EQ(harness::ReadFile(PackPath("mine.dat")), LevelRecord(2, {"1.1......."}));
    }
}

TEST_F(EditorAskTest, SavedEditsLeaveAtOnce) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    Clicks({Cell(5, 5), SavePack, ReturnPoint}, true);
    EXPECT_EQ(GameState, GSTitleScreen);
    EXPECT_EQ(harness::ReadFile(PlayerPack("mine.dat")),
              LevelRecord(2, {"1.1.......", "", "", "", "", ".....1"}));
}

// Every edit is one that leaving asks about; browsing is not.
TEST_F(EditorAskTest, EveryEditIsAskedAboutBeforeItIsLost) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat",
                             LevelRecord(5, {"1.1......."}) + LevelRecord(5, {"2.2......."}));
    Start();
    struct {
        const char* Name;
        Point Edit;
        bool Asks;
    } const Cases[] = {
        {"field", Cell(5, 5), true},      {"Add Level", AddLevel, true},
        {"Del Level", DelLevel, true},    {"Inc Moves", IncMoves, true},
        {"Dec Moves", DecMoves, true},    {"Clear Level", ClearLevel, true},
        {"Next Level", NextLevel, false}, {"Grid", GridButton, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        GameState = GSLevelEditor;
        Open("mine.dat");
        Clicks({C.Edit, ReturnPoint}, !C.Asks);
        EXPECT_EQ(GameState, C.Asks ? GSQuit : GSTitleScreen);
        if (C.Asks) {
            EXPECT_STREQ(CurrentNotice(), "Edits will be lost:\nclick Menu again");
        }
    }
}

// A refused command changes nothing, so leaving after it asks nothing.
TEST_F(EditorAskTest, ARefusedCommandIsNoEditToLose) {
    tumbla_test::InstallPack(Program(), "mine.dat", "");
    Start();
    struct {
        int Moves;
        Point Refused;
    } const Cases[] = {{100, IncMoves}, {1, DecMoves}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Moves);
        tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(C.Moves, {"1.1......."}));
        GameState = GSLevelEditor;
        Open("mine.dat");
        Clicks({C.Refused, ReturnPoint}, true);
        EXPECT_EQ(GameState, GSTitleScreen);
    }
}

// Each refused command plays the error sound and says why.
TEST_F(EditorAskTest, ARefusedCommandSaysWhy) {
    tumbla_test::InstallPack(Program(), "mine.dat",
                             LevelRecord(100, {"1.2......."}) + LevelRecord(1, {"3........."}));
    tumbla_test::InstallPack(Program(), "empty.dat", "");
    Start();
    struct {
        const char* Pack;
        int Level;
        Point Where;
        const char* Reason;
    } const Cases[] = {
        {"levels.dat", 1, AddLevel, "The built-in pack\nis never changed"},
        {"levels.dat", 1, Cell(2, 2), "The built-in pack\nis never changed"},
        {"levels.dat", 1, Tile(1), "The built-in pack\nis never changed"},
        {"levels.dat", 1, DelPack, "The built-in pack\nis never changed"},
        {"levels.dat", 1, PlayButton, "The built-in pack\nis never changed"},
        {"mine.dat", 1, DelPack, "An installed pack\nis never deleted"},
        {"empty.dat", 0, DelLevel, "No level here:\nAdd Level makes one"},
        {"empty.dat", 0, Tile(1), "No level here:\nAdd Level makes one"},
        {"empty.dat", 0, PlayButton, "No level to play"},
        {"empty.dat", 0, NextLevel, "The pack has no levels"},
        {"mine.dat", 1, IncMoves, "100 tilts at most"},
        {"mine.dat", 2, DecMoves, "1 tilt at least"},
        {"mine.dat", 1, PlayButton, "Nothing to clear:\nno colour has a pair"},
        {"mine.dat", 2, NextLevel, "This is the last level"},
        {"mine.dat", 1, PrevLevel, "This is the first level"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Reason);
        Open(C.Pack, C.Level);
        Driver().ClearSounds();
        At({{0, C.Where}});
        EXPECT_EQ(Notice, C.Reason);
        EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Error});
    }
    // The reason stands until the next command, even one that says nothing.
    Open("levels.dat");
    At({{0, AddLevel}, {1, GridButton}});
    EXPECT_EQ(Notice, "");
}

// A click on the field of a pack without levels changes nothing and plays
// nothing, but says why.
TEST_F(EditorAskTest, AClickOnTheFieldWithoutALevelSaysWhy) {
    tumbla_test::InstallPack(PlayerFolder(), "empty.dat", "");
    Start();
    Open("empty.dat", 0);
    At({{0, Cell(2, 2)}});
    EXPECT_EQ(Notice, "No level here:\nAdd Level makes one");
    EXPECT_TRUE(Driver().Sounds().empty());
    EXPECT_EQ(WorldParts->ItemCount, 0);
}

// Del Pack, once done, says which pack it deleted.
TEST_F(EditorAskTest, DelPackSaysWhatItDeleted) {
    tumbla_test::InstallPack(PlayerFolder(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    At({{0, DelPack}, {1, DelPack}});
    EXPECT_FALSE(fs::exists(PlayerPack("mine.dat")));
    EXPECT_EQ(Notice, "Deleted:\nmine.dat");
}

// The c key runs the solver on the level as it stands (edits included) within
// its budget; it needs a level but no pack it may change.
TEST_F(EditorAskTest, CheckSaysWhetherTheLevelShownCanBeWon) {
    // Level 1 is won by one tilt; level 2 takes two (down, then left); level
    // 3 is never won.
    // Level 4, a maze of stones, has more boards within its budget than the
    // check will look at.
    const std::string Two = LevelRecord(2, {"1", "", "", "", "", "", "", "", "", "", "", "..1"});
    const std::string Maze = LevelRecord(
        22, {"1#.4....#2", "#4.444..4#", "4442..44.4", "..#.444...", ".44..4.#..", "44..4444.4",
             ".4..##.4.4", "..14...4..", "...4.1.424", "..........", ".....44.44", "1.2..444.."});
    tumbla_test::InstallPack(
        PlayerFolder(), "mine.dat",
        LevelRecord(2, {"1.1......."}) + Two + tumbla_test::NeverWonLevel() + Maze);
    tumbla_test::InstallPack(PlayerFolder(), "empty.dat", "");
    Start();
    // The clicks Before, then c; the notice of that frame.
    auto Check = [&](const std::vector<Point>& Before) {
        Driver().ClearSounds();
        int F = Base() + FirstFree;
        for (const Point& P : Before) Driver().Click(F++, P.X, P.Y);
        Driver().Key(F, SDLK_c);
        std::string Said = "unread";
        Driver().EveryFrame([&, F](int Frame) {
            if (Frame == F) Said = CurrentNotice();
        });
        Driver().Quit(F + 2);
        RunScreen(LevelEditor, F - Base() + 10);
        Driver().EveryFrame([](int) {});
        return Said;
    };
    struct {
        const char* Pack;
        int Level;
        std::vector<Point> Before;
        const char* Said;
    } const Cases[] = {
        {"mine.dat", 1, {}, "Won in 1 tilt\n(budget 2)"},
        {"mine.dat", 2, {}, "Won in 2 tilts\n(budget 2)"},  // the whole budget
        {"mine.dat", 2, {DecMoves}, "No win within 1 tilt"},
        {"mine.dat", 3, {}, "No win within 2 tilts"},
        // The edits count: the second block moved up beside the first.
        {"mine.dat",
         2,
         {DecMoves, Tile(5), Cell(2, 11), Tile(0), Cell(2, 0)},
         "Won in 1 tilt\n(budget 1)"},
        {"levels.dat", 1, {}, "Won in 1 tilt\n(budget 3)"},
        {"mine.dat", 4, {}, "Could not check:\ntoo many ways to try"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Pack) + " " + std::to_string(C.Level) + " " + C.Said);
        Open(C.Pack, C.Level);
        EXPECT_EQ(Check(C.Before), C.Said);
        ASSERT_FALSE(Driver().Sounds().empty());
        EXPECT_EQ(Driver().Sounds().back(), SND_Select);
    }
    Open("empty.dat", 0);
    EXPECT_EQ(Check({}), "No level here:\nAdd Level makes one");
    EXPECT_EQ(Driver().Sounds(), std::vector<int>{SND_Error});
}

// A pack without levels: the commands that need a level say so, the rest
// run (Add Level makes the first level), so the table's needs hold row by
// row.
TEST_F(EditorAskTest, APackWithoutLevelsRefusesWhatNeedsALevel) {
    tumbla_test::InstallPack(PlayerFolder(), "empty.dat", "");
    Start();
    const char* NoLevel = "No level here:\nAdd Level makes one";
    struct {
        const char* Name;
        Point Where;
        const char* Said;  // null: nothing said
        int Sound;         // -1: none
    } const Cases[] = {
        {"palette", Tile(1), NoLevel, SND_Error},
        {"Del Level", DelLevel, NoLevel, SND_Error},
        {"Inc Moves", IncMoves, NoLevel, SND_Error},
        {"Dec Moves", DecMoves, NoLevel, SND_Error},
        {"Clear Level", ClearLevel, NoLevel, SND_Error},
        {"field", Cell(3, 3), NoLevel, -1},
        {"Play", PlayButton, "No level to play", SND_Error},
        {"Next Level", NextLevel, "The pack has no levels", SND_Error},
        {"Prev Level", PrevLevel, "The pack has no levels", SND_Error},
        {"Grid", GridButton, nullptr, SND_Select},
        {"pack line", PackLine, nullptr, SND_Select},
        {"Save Pack", SavePack, "Pack saved", SND_Select},
        {"Del Pack", DelPack, "Click Del Pack again\nto delete", SND_Select},
        {"New Pack", NewPack, nullptr, SND_Select},
        {"Add Level", AddLevel, nullptr, SND_Select},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        tumbla_test::InstallPack(PlayerFolder(), "empty.dat", "");
        Open("empty.dat", 0);
        Driver().ClearSounds();
        At({{0, C.Where}});
        EXPECT_EQ(Notice, C.Said != nullptr ? C.Said : "");
        EXPECT_EQ(Driver().Sounds(), C.Sound < 0 ? std::vector<int>{} : std::vector<int>{C.Sound});
    }
    EXPECT_EQ(WorldParts->LevelCount, 1);  // the last row's new level
    Open("empty.dat", 0);
    Clicks({ReturnPoint}, true);
    EXPECT_EQ(GameState, GSTitleScreen);
}

TEST_F(EditorAskTest, ASaveThatFailsSaysSo) {
    tumbla_test::InstallPack(Program(), "mine.dat", LevelRecord(2, {"1.1......."}));
    Start();
    Open("mine.dat");
    harness::FileSizeLimit Limit(10);
    At({{0, Cell(5, 5)}, {1, SavePack}});
    EXPECT_EQ(Notice, "Cannot write this pack");
    EXPECT_EQ(Driver().Sounds().back(), SND_Error);
}

TEST_F(EditorAskTest, ATestRunComesBackSayingWonOrLost) {
    tumbla_test::InstallPack(Program(), "mine.dat",
                             LevelRecord(2, {"1.1......."}) + LevelRecord(2, {"1.1", "", "2"}));
    Start();
    struct {
        int Level;
        const char* Said;
    } const Cases[] = {{1, "Test run: Won"}, {2, "Test run: Lost"}};  // 2: a lone 2
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Said);
        Open("mine.dat", C.Level);
        Clicks({PlayButton}, true);
        ASSERT_EQ(GameState, GSGame);
        if (C.Level == 1) Driver().Key(Base() + FirstFree, SDLK_LEFT);
        RunScreen(Game, 200);
        ASSERT_EQ(GameState, GSLevelEditor);
        At({}, 0);
        EXPECT_EQ(Notice, C.Said);
    }
}

// A long pack name ends before the pack line's arrow, cut with "...".
TEST_F(EditorAskTest, ALongPackNameIsCutToItsBox) {
    const std::string Long = std::string(60, 'W') + ".dat";
    tumbla_test::InstallPack(Program(), Long, LevelRecord(2, {"1.1......."}));
    Start();
    Open(Long);
    RunScreen(LevelEditor, 30);
    int Ink = 0, InkOutside = 0;
    for (int Y = 100; Y < 124; Y++)
        for (int X = 42; X < 349; X++) {
            if (ScreenPixel(X, Y) == PictureColor(IMGBackgroundLevelEditor, X, Y)) continue;
            (X <= 254 ? Ink : InkOutside)++;
        }
    EXPECT_GT(Ink, 200);
    EXPECT_EQ(InkOutside, 0);
    const std::string Cut = FitText(font, Long.c_str(), 212);
    EXPECT_EQ(Cut.substr(Cut.size() - 3), "...");
    EXPECT_EQ(Cut.substr(0, 3), "WWW");
}

}  // namespace
