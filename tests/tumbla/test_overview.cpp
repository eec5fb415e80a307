// The levels at a glance: its marks from a progress file, the fewest tilts
// worked out a bounded slice a frame in level order (paused while another
// screen shows), the title's ways in, a reached level started and a locked
// one refused, the pages of a pack of 200 levels, and the best tilts a win
// writes into the progress file.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "globals.h"
#include "harness.h"
#include "hint.h"
#include "overview.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "solver.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

using tumbla_test::LevelRecord;

constexpr int FirstFree = 11;  // the opening wipe is done for this frame's input
// Frames the overview may take to work out every level of a small pack.
constexpr int SolveFrames = 100;

// Won by one tilt left or right; or in two, down and then across.
const std::string OneRow = LevelRecord(5, {"1........1"});
// Won in two tilts at the fewest (down and right, or left and up/down).
const std::string TwoTilts =
    LevelRecord(5, {"1.........", "", "", "", "", "", "", "", "", "", "", ".........1"});
// The pack of the progress fixture: level 4 is never won.
const char Glance[] = "glance.dat";
std::string GlancePack() {
    return LevelRecord(3, {"1.1......."}) + OneRow + TwoTilts + tumbla_test::NeverWonLevel() +
           OneRow;
}

std::string FixtureText(const char* Name) {
    // Not beside __FILE__: a package build maps the source folder to ".".
    const std::string Text = harness::ReadFile(std::string(FIXTURE_DIR) + "/" + Name);
    if (Text.empty()) ADD_FAILURE() << "no fixture " << Name << " in " << FIXTURE_DIR;
    return Text;
}

// Where level Level's tile is clicked on its page.
int TileX(int Level) {
    return 350 + (Level - 1) % 20 % 4 * 100 + 50;
}
int TileY(int Level) {
    return (Level - 1) % 20 / 4 * 96 + 48;
}

class OverviewTest : public tumbla_test::TumblaEnvTest {
protected:
    std::string ProgressFile() { return PlayerFolder() + "progress"; }
    void WriteProgress(const std::string& Text) {
        std::filesystem::create_directories(PlayerFolder());
        ASSERT_TRUE(harness::WriteFile(ProgressFile(), Text));
    }
    // The glance pack and the progress fixture, started.
    void StartWithFixture() {
        tumbla_test::InstallPack(Program(), Glance, GlancePack());
        WriteProgress(FixtureText("progress_overview.txt"));
        ASSERT_TRUE(StartGame()) << StartOutput();
        ASSERT_STREQ(SelectedPackName(), Glance) << "the fixture's last pack";
    }
    // Runs the overview with Input scheduled from its first free frame for
    // Frames frames; answers the state it left for (GSQuit: it stayed).
    GameStates RunOverview(const std::function<void(int)>& Input, int Frames = 8) {
        GameState = GSStageSelect;
        PreviousGameState = GSTitleScreen;
        Driver().ClearSounds();
        ClearNotice();
        Input(Driver().FramesDone() + FirstFree);
        Notice_.clear();
        const int Start = Driver().FramesDone();
        Driver().EveryFrame([&](int F) {
            if (F == Start + FirstFree + Frames - 2) Notice_ = CurrentNotice();
        });
        RunScreen(LevelOverview, FirstFree + Frames);
        Driver().EveryFrame([](int) {});
        return GameState;
    }
    // Runs the overview until the fewest tilts of its Count levels are all
    // known, up to Limit frames; true when they are.
    bool RunUntilKnown(int Count, int Limit) {
        GameState = GSStageSelect;
        PreviousGameState = GSTitleScreen;
        bool Quit = false;
        Driver().EveryFrame([&, Count](int F) {
            if (Quit || !AllKnown(Count)) return;
            Driver().Quit(F + 1);  // once: a later one would end the next run
            Quit = true;
        });
        RunScreen(LevelOverview, Limit);
        Driver().EveryFrame([](int) {});
        return AllKnown(Count);
    }
    static bool AllKnown(int Count) {
        for (int Level = 1; Level <= Count; Level++)
            if (FewestTilts(Level) == FewestUnknown) return false;
        return true;
    }
    std::string Notice_;
};

// Each level's marks as the fixture and the solver have them: cleared up to
// the highest cleared, reached one past it, locked beyond; the fewest tilts
// of each, and the player's best where the file has one.
TEST_F(OverviewTest, MarksEachLevelFromTheProgressFileAndTheSolver) {
    StartWithFixture();
    ASSERT_TRUE(RunUntilKnown(5, SolveFrames)) << "the fewest tilts were not worked out in time";
    struct {
        int Level;
        bool Cleared, Locked;
        int Fewest, Best;
    } const Cases[] = {
        {1, true, false, 1, 3},           {2, true, false, 1, 1},
        {3, false, false, 2, 0},  // one past the highest cleared: reached
        {4, false, true, FewestNoWin, 0}, {5, false, true, 1, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << "level " << C.Level);
        const LevelMark M = MarkOf(C.Level, 5);
        EXPECT_EQ(M.Cleared, C.Cleared);
        EXPECT_EQ(M.Locked, C.Locked);
        EXPECT_EQ(M.Fewest, C.Fewest);
        EXPECT_EQ(M.Best, C.Best);
    }
    EXPECT_EQ(Progress.For(Glance).Best, 6500);
}

// Level 38 of masters.dat: about a million boards searched.
std::string WideLevel(const std::string& Program) {
    const std::string Masters = harness::ReadFile(Program + "levels/masters.dat");
    EXPECT_GE(Masters.size(), 38u * 121) << "no level 38 in masters.dat";
    return Masters.substr(37 * 121, 121);
}
// The wide level second: a small level before and two after it.
std::string SlicedPack(const std::string& Program) {
    return OneRow + WideLevel(Program) + TwoTilts + OneRow;
}

// What the overview's frames did for the fewest tilts: the boards each
// frame's slice tried (by the solver's count) and the levels known after it.
struct SliceLog {
    std::vector<long> Boards;
    std::vector<int> Known;  // the levels known, from 0 to 4
    // Records the frame that ended, with the overview showing.
    void Frame() {
        if (GameState != GSStageSelect) return;
        Boards.push_back(LastFewestSlice());
        int Count = 0;
        while (Count < 4 && FewestTilts(Count + 1) != FewestUnknown) Count++;
        for (int Level = Count + 2; Level <= 4; Level++)
            EXPECT_EQ(FewestTilts(Level), FewestUnknown) << "level " << Level << " out of order";
        Known.push_back(Count);
    }
    // The frames up to the one that knew the last level.
    int FramesToKnow() const {
        for (std::size_t F = 0; F < Known.size(); F++)
            if (Known[F] == 4) return static_cast<int>(F) + 1;
        return -1;
    }
};

// Each frame of the overview searches one slice: at most FewestSliceBoards
// boards, counted by the solver (the fixture's search clock stands, so no
// slice ends in time), and all of them while a level
// is left to know, spent on the level after once one is known. The levels
// become known in their order, the wide one after many frames.
TEST_F(OverviewTest, EachFrameSearchesABoundedSliceAndLevelsBecomeKnownInOrder) {
    tumbla_test::InstallPack(Program(), "sliced.dat", SlicedPack(Program()));
    ASSERT_TRUE(StartGame()) << StartOutput();
    tumbla_test::SelectPack("sliced.dat");
    SliceLog Log;
    Driver().EveryFrame([&](int) { Log.Frame(); });
    GameState = GSStageSelect;
    PreviousGameState = GSTitleScreen;
    RunScreen(LevelOverview, 400);
    Driver().EveryFrame([](int) {});
    const int Frames = Log.FramesToKnow();
    ASSERT_GT(Frames, 0) << "not every level was known in 400 frames";
    EXPECT_GE(Frames, 50) << "too small a search to take many slices";
    EXPECT_EQ(Log.Known.front(), 1) << "the small first level is known in the first frame";
    for (int F = 0; F < Frames; F++) {
        SCOPED_TRACE(testing::Message() << "frame " << F);
        if (F + 1 < Frames) {
            EXPECT_EQ(Log.Boards[F], FewestSliceBoards);
        }
        EXPECT_LE(Log.Boards[F], FewestSliceBoards);
        EXPECT_GT(Log.Boards[F], 0);
        if (F > 0) {
            EXPECT_GE(Log.Known[F], Log.Known[F - 1]);
        }
    }
    for (std::size_t F = Frames; F < Log.Boards.size(); F++)
        EXPECT_EQ(Log.Boards[F], 0) << "frame " << F << ": nothing is left to search";
    EXPECT_EQ(FewestTilts(1), 1);
    EXPECT_GT(FewestTilts(2), 0) << "the wide level is won";
    EXPECT_EQ(FewestTilts(3), 2);
    EXPECT_EQ(FewestTilts(4), 1);
}

// A clock for the overview's slices that moves on by Step microseconds at
// every reading; the fixture's standing clock comes back with the next test.
long long OverviewNow = 0, OverviewStep = 0;
long long OverviewClock() {
    return OverviewNow += OverviewStep;
}

// A slice of the overview also ends in time. With a clock past the slice's
// time at every reading, a frame that has tried boards goes on to no other
// level: the small levels become known one a frame. With one that reaches
// it at the 35th check, the wide level's frames each try 35 checks' boards,
// fewer than FewestSliceBoards; and the answers are what the boards alone
// find. (Packs of their own names: what the overview found is kept for the
// run, by a pack's name and levels.)
TEST_F(OverviewTest, ASliceEndsInTimeAndTheAnswersStay) {
    const std::string Small = OneRow + TwoTilts + OneRow;
    tumbla_test::InstallPack(Program(), "timed-small.dat", Small);
    tumbla_test::InstallPack(Program(), "timed-sliced.dat", SlicedPack(Program()));
    ASSERT_TRUE(StartGame()) << StartOutput();
    constexpr int Checks = 35;
    ASSERT_LT(Checks * SliceCheckBoards, FewestSliceBoards);
    OverviewStep = 1000 * SliceMicroseconds;
    SetSearchClock(OverviewClock);
    tumbla_test::SelectPack("timed-small.dat");
    SliceLog Log;
    Driver().EveryFrame([&](int) { Log.Frame(); });
    GameState = GSStageSelect;
    PreviousGameState = GSTitleScreen;
    RunScreen(LevelOverview, 1);
    ASSERT_EQ(Log.Known.size(), 1u);
    EXPECT_EQ(Log.Known[0], 1);
    EXPECT_FALSE(StepFewestTilts()) << "one level is left after the one it knew";
    EXPECT_EQ(FewestTilts(2), 2);
    EXPECT_EQ(FewestTilts(3), FewestUnknown);
    EXPECT_TRUE(StepFewestTilts());
    EXPECT_EQ(FewestTilts(3), 1);

    OverviewStep = (SliceMicroseconds + Checks - 1) / Checks;
    ASSERT_LT((Checks - 1) * OverviewStep, SliceMicroseconds) << "reached at check " << Checks;
    tumbla_test::SelectPack("timed-sliced.dat");
    SliceLog Wide;
    Driver().EveryFrame([&](int) { Wide.Frame(); });
    GameState = GSStageSelect;
    RunScreen(LevelOverview, 400);
    Driver().EveryFrame([](int) {});
    const int Frames = Wide.FramesToKnow();
    ASSERT_GT(Frames, 20) << "not every level was known in 400 frames";
    int Timed = 0;
    for (int F = 1; F < Frames && Wide.Known[F] == 1; F++, Timed++)
        EXPECT_EQ(Wide.Boards[F], Checks * SliceCheckBoards) << "frame " << F;
    EXPECT_GT(Timed, 10);
    EXPECT_EQ(FewestTilts(1), 1);
    EXPECT_GT(FewestTilts(2), 0) << "the wide level is won";
    EXPECT_EQ(FewestTilts(3), 2);
    EXPECT_EQ(FewestTilts(4), 1);
}

// A search retired (here one of many megabytes) gives its memory back over
// the overview's frames: a few frames on, none is left to give back.
TEST_F(OverviewTest, ItsFramesGiveBackTheMemoryOfSearchesRetired) {
    tumbla_test::InstallPack(Program(), "retired.dat", OneRow + TwoTilts);
    ASSERT_TRUE(StartGame()) << StartOutput();
    while (!ReleaseRetired()) {
    }
    CellBytes Wide{};
    const std::string Record = WideLevel(Program());
    ASSERT_EQ(Record.size(), 121u);
    std::copy(Record.begin() + 1, Record.end(), Wide.begin());
    SearchLimit InSlices;
    InSlices.InSlices = true;
    std::unique_ptr<CSolveRun> Run(new CSolveRun(Wide, 40, InSlices));
    ASSERT_FALSE(Run->Run(50000));
    ASSERT_EQ(Run->BoardsTried(), 50000);
    RetireSearch(std::move(Run));
    tumbla_test::SelectPack("retired.dat");
    GameState = GSStageSelect;
    PreviousGameState = GSTitleScreen;
    RunScreen(LevelOverview, 30);
    EXPECT_TRUE(ReleaseRetired()) << "still more than a piece to give back";
}

// Leaving the overview pauses the search, and opening it again goes on from
// where it was: the frames the overview searched, before and after a spell
// on the title screen, are as many as one visit takes.
TEST_F(OverviewTest, LeavingPausesTheSearchAndReturningResumesIt) {
    tumbla_test::InstallPack(Program(), "once.dat", SlicedPack(Program()));
    tumbla_test::InstallPack(Program(), "twice.dat", SlicedPack(Program()));
    ASSERT_TRUE(StartGame()) << StartOutput();
    SliceLog Once, Twice;
    tumbla_test::SelectPack("once.dat");
    Driver().EveryFrame([&](int) { Once.Frame(); });
    GameState = GSStageSelect;
    RunScreen(LevelOverview, 400);
    const int Frames = Once.FramesToKnow();
    ASSERT_GT(Frames, 20);
    const int Wide = FewestTilts(2);

    tumbla_test::SelectPack("twice.dat");
    Driver().EveryFrame([&](int) { Twice.Frame(); });
    GameState = GSStageSelect;
    PreviousGameState = GSTitleScreen;
    Driver().Key(Driver().FramesDone() + 10, SDLK_ESCAPE);
    RunScreen(LevelOverview, 20);
    ASSERT_EQ(GameState, GSTitleScreen);
    const std::size_t Before = Twice.Known.size();
    ASSERT_LT(static_cast<int>(Before), Frames);
    RunScreen(TitleScreen, 60);  // nothing searched while the title shows
    EXPECT_EQ(FewestTilts(2), FewestUnknown);
    GameState = GSStageSelect;
    RunScreen(LevelOverview, 400);
    Driver().EveryFrame([](int) {});
    EXPECT_EQ(Twice.FramesToKnow(), Frames) << "the search went on from where it was";
    EXPECT_EQ(FewestTilts(2), Wide);
}

// A pack opened while another's first level is half searched is worked out
// on its own boards, its first level too; and StepFewestTilts says whether
// every level is known.
TEST_F(OverviewTest, APackOpenedMidSearchIsWorkedOutOnItsOwn) {
    tumbla_test::InstallPack(Program(), "wide.dat", WideLevel(Program()) + TwoTilts);
    tumbla_test::InstallPack(Program(), "small.dat", OneRow + TwoTilts);
    ASSERT_TRUE(StartGame()) << StartOutput();
    tumbla_test::SelectPack("wide.dat");
    GameState = GSStageSelect;
    PreviousGameState = GSTitleScreen;
    RunScreen(LevelOverview, 20);
    ASSERT_EQ(FewestTilts(1), FewestUnknown) << "the wide level half searched";
    EXPECT_FALSE(StepFewestTilts());
    EXPECT_EQ(LastFewestSlice(), FewestSliceBoards);

    tumbla_test::SelectPack("small.dat");
    ASSERT_TRUE(RunUntilKnown(2, 10));
    EXPECT_EQ(FewestTilts(1), 1) << "its own level 1, not the wide one";
    EXPECT_EQ(FewestTilts(2), 2);
    EXPECT_TRUE(StepFewestTilts());
    EXPECT_EQ(LastFewestSlice(), 0);

    tumbla_test::SelectPack("wide.dat");
    ASSERT_TRUE(RunUntilKnown(2, 400));
    EXPECT_GT(FewestTilts(1), 2);
    EXPECT_EQ(FewestTilts(2), 2);
}

// A click on a reached level, or Return on the chosen one (at first the
// highest reached), starts a game there as the title's Play does; a locked
// level is refused with a sound and a word; Escape and the Menu button go
// back to the title.
TEST_F(OverviewTest, StartsAReachedLevelAndRefusesALockedOne) {
    StartWithFixture();
    auto Click = [this](int X, int Y) { return [=](int F) { Driver().Click(F, X, Y); }; };
    auto Keys = [this](std::vector<SDLKey> K) {
        return [=](int F) {
            for (SDLKey Key : K) Driver().Key(F++, Key);
        };
    };
    struct {
        const char* Name;
        std::function<void(int)> Input;
        GameStates State;
        int Level;  // the level the game starts on
        int Refused;
        const char* Notice;
    } const Cases[] = {
        {"click level 3", Click(TileX(3), TileY(3)), GSGame, 3, 0, ""},
        {"click level 1", Click(TileX(1), TileY(1)), GSGame, 1, 0, ""},
        {"click level 4", Click(TileX(4), TileY(4)), GSQuit, 0, 1, "Level 4 is locked"},
        {"click level 5", Click(TileX(5), TileY(5)), GSQuit, 0, 1, "Level 5 is locked"},
        {"Return", Keys({SDLK_RETURN}), GSGame, 3, 0, ""},
        {"Right, Return", Keys({SDLK_RIGHT, SDLK_RETURN}), GSQuit, 0, 1, "Level 4 is locked"},
        {"Left, Return", Keys({SDLK_LEFT, SDLK_RETURN}), GSGame, 2, 0, ""},
        // The frame stops at the first level (and at the last).
        {"Left three times, Return", Keys({SDLK_LEFT, SDLK_LEFT, SDLK_LEFT, SDLK_RETURN}), GSGame,
         1, 1, ""},
        {"Right, Down, Return", Keys({SDLK_RIGHT, SDLK_DOWN, SDLK_RETURN}), GSQuit, 0, 2,
         "Level 4 is locked"},  // no level 8
        // Up and Down move by a row of four.
        {"Right, Right, Up, Return", Keys({SDLK_RIGHT, SDLK_RIGHT, SDLK_UP, SDLK_RETURN}), GSGame,
         1, 0, ""},
        {"Escape", Keys({SDLK_ESCAPE}), GSTitleScreen, 0, 0, ""},
        {"the Menu button", Click(100, 40), GSTitleScreen, 0, 0, ""},
        {"no tile", Click(TileX(2), 479), GSQuit, 0, 0, ""},  // below the five levels
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Retries = 2;
        Score = 900;
        EXPECT_EQ(RunOverview(C.Input), C.State);
        EXPECT_EQ(Driver().CountSound(SND_Error), C.Refused);
        EXPECT_EQ(Notice_, C.Notice);
        if (C.State != GSGame) continue;
        EXPECT_EQ(WorldParts->GetLevel(), C.Level);
        EXPECT_EQ(Retries, 5);
        EXPECT_EQ(Score, 0);
        EXPECT_EQ(PreviousGameState, GSTitleScreen) << "the game opens as from the title";
    }
}

// The title opens the overview by a click on the level between "-" and "+"
// (x 606 to 704) and by the key o; not for an empty pack.
TEST_F(OverviewTest, TheTitleOpensItByTheLevelNumberOrTheKeyO) {
    tumbla_test::InstallPack(Program(), Glance, GlancePack());
    tumbla_test::InstallPack(Program(), "empty.dat", "");
    ASSERT_TRUE(StartGame()) << StartOutput();
    struct {
        const char* Pack;
        int X;  // a click on the pack line there, or the key o when 0
        GameStates State;
        int Refused;
        int Y = 250;
    } const Cases[] = {
        {Glance, 655, GSStageSelect, 0},
        {Glance, 606, GSStageSelect, 0},
        {Glance, 704, GSStageSelect, 0},
        {Glance, 0, GSStageSelect, 0},
        {Glance, 655, GSStageSelect, 0, 231},
        {Glance, 655, GSStageSelect, 0, 269},
        {Glance, 655, GSQuit, 0, 230},
        {Glance, 655, GSQuit, 0, 270},  // off the line
        {Glance, 580, GSQuit, 1, 231},
        {Glance, 580, GSQuit, 0, 230},  // the "-" alike
        {Glance, 605, GSQuit, 1},       // the "-", at level 1 already
        {Glance, 705, GSQuit, 1},       // the "+", with nothing cleared
        {"empty.dat", 655, GSQuit, 1},
        {"empty.dat", 0, GSQuit, 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Pack << " at " << C.X);
        tumbla_test::SelectPack(C.Pack);
        GameState = GSTitleScreen;
        Driver().ClearSounds();
        const int F = Driver().FramesDone() + FirstFree;
        if (C.X == 0)
            Driver().Key(F, SDLK_o);
        else
            Driver().Click(F, C.X, C.Y);
        RunScreen(TitleScreen, FirstFree + 3);
        EXPECT_EQ(GameState, C.State);
        EXPECT_EQ(Driver().CountSound(SND_Error), C.Refused);
    }
}

// A pack of 200 levels, all reached: ten pages of 20, opened on the page of
// the highest level reached, turned by Page Up/Down or the pads (left and
// right) and stopping at both ends; a level of any page starts.
TEST_F(OverviewTest, TwoHundredLevelsFitOnTenPages) {
    std::string Big;
    for (int i = 0; i < 200; i++) Big += OneRow;
    tumbla_test::InstallPack(Program(), "big.dat", Big);
    ASSERT_TRUE(StartGame()) << StartOutput();
    tumbla_test::SelectPack("big.dat");
    Progress.Cleared("big.dat", 199);
    struct {
        const char* Name;
        int PageUps, PageDowns;  // Page Up presses, then Page Down presses
        bool Pads;               // the left and right pads instead of the keys
        int Slot;                // the tile clicked on the page then (1-20)
        int Level, Refused;
    } const Cases[] = {
        {"the last page first", 0, 0, false, 20, 200, 0},
        {"past the last", 0, 1, false, 20, 200, 1},
        {"back to the first", 9, 0, false, 20, 20, 0},
        {"before the first", 10, 0, false, 1, 1, 1},
        {"back and on", 9, 2, false, 1, 41, 0},
        {"by the pads", 1, 0, true, 5, 165, 0},
        {"by the pads, past the last", 0, 1, true, 1, 181, 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const GameStates Left = RunOverview(
            [&](int F) {
                for (int i = 0; i < C.PageUps; i++, F++) {
                    if (C.Pads)
                        Driver().Click(F, 73, 338);
                    else
                        Driver().Key(F, SDLK_PAGEUP);
                }
                for (int i = 0; i < C.PageDowns; i++, F++) {
                    if (C.Pads)
                        Driver().Click(F, 248, 338);
                    else
                        Driver().Key(F, SDLK_PAGEDOWN);
                }
                Driver().Click(F, TileX(C.Slot), TileY(C.Slot));
            },
            16);
        ASSERT_EQ(Left, GSGame);
        EXPECT_EQ(WorldParts->GetLevel(), C.Level);
        EXPECT_EQ(Driver().CountSound(SND_Error), C.Refused);
    }
}

// Keys for a game, each sent once the board rests (and not before the
// opening wipe is done: the first frame seen in the game's state is still
// the screen before's).
class KeysAtRest {
public:
    KeysAtRest(harness::FrameDriver& D, std::vector<SDLKey> Keys)
        : D_(D), Keys_(Keys.begin(), Keys.end()) {}
    void Frame(int F) {
        if (GameState != GSGame) {
            InGame_ = 0;
            return;
        }
        if (++InGame_ < FirstFree + 2 || Keys_.empty() || F < Next_ || WorldParts->IsMoving())
            return;
        D_.Key(F + 1, Keys_.front());
        Keys_.pop_front();
        Next_ = F + 3;
    }

private:
    harness::FrameDriver& D_;
    std::deque<SDLKey> Keys_;
    int InGame_ = 0, Next_ = 0;
};

// A win writes its tilts for the level into the progress file, beside what
// an older file held; a later win in fewer tilts (a tilt taken back counts
// for nothing) replaces them, and the overview shows them.
TEST_F(OverviewTest, AWinWritesItsTiltsAndTheFewerWinReplacesThem) {
    tumbla_test::KeepOnlyPacks(Program(), {"levels.dat"});
    tumbla_test::InstallPack(Program(), "win.dat", OneRow + OneRow);
    const std::string Old = "LastPack=win.dat\nCleared.other.dat=3\nBest.other.dat=100\n";
    WriteProgress(Old);
    struct {
        std::vector<SDLKey> Keys;
        const char* Line;
    } const Runs[] = {
        {{SDLK_DOWN, SDLK_LEFT}, "Tilts.win.dat.1=2\n"},
        {{SDLK_DOWN, SDLK_u, SDLK_LEFT}, "Tilts.win.dat.1=1\n"},
        {{SDLK_DOWN, SDLK_RIGHT}, "Tilts.win.dat.1=1\n"},
    };
    for (const auto& Run : Runs) {
        SCOPED_TRACE(Run.Line);
        // The title's o, a click on level 1, the keys; the bonus clicked
        // through, and the window closed in the next level.
        GameState = GSTitleScreen;
        KeysAtRest Keys(Driver(), Run.Keys);
        GameStates Showing = GSTitleScreen;
        int Games = 0;
        Driver().Key(Driver().FramesDone() + FirstFree, SDLK_o);
        Driver().EveryFrame([&](int F) {
            if (GameState != Showing) {
                Showing = GameState;
                if (GameState == GSStageSelect) Driver().Click(F + FirstFree, TileX(1), TileY(1));
                if (GameState == GSGame && ++Games == 2) Driver().Quit(F + 1);
                if (GameState == GSStageClear)
                    for (int i = 1; i <= 3; i++) Driver().Click(F + i, 600, 300);
            }
            Keys.Frame(F);
        });
        ASSERT_EQ(RunMain(600).ExitCode, 0);
        ASSERT_FALSE(Driver().HitLimit()) << "the run did not reach level 2";
        const std::string Saved = harness::ReadFile(ProgressFile());
        EXPECT_NE(Saved.find(Run.Line), std::string::npos) << Saved;
        EXPECT_NE(Saved.find("Cleared.other.dat=3\nBest.other.dat=100\n"), std::string::npos)
            << Saved;
        EXPECT_EQ(Saved.find("Tilts.win.dat.2"), std::string::npos) << Saved;
    }
}

}  // namespace
