// Tumbla played at random through its real entry for a few thousand frames:
// mostly clicks on each screen's buttons and regions and the keys it takes,
// some pure noise. Then, whatever the dice left out is reached on purpose by
// the same input (a pack made, saved and test-run in the editor, a stage
// cleared up to the pack's end, a game given up until it is over, the
// credits), so every screen is reached whatever the seed. The program ends
// with 0 and every file it wrote is whole. The seed is fixed
// (GAMES_RANDOM_SEED picks another) and named by every failure.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "globals.h"
#include "playerprogress.h"
#include "screen_levels.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace fs = std::filesystem;
using tumbla_test::MainResult;
using tumbla_test::TumblaEnvTest;

namespace {

// The random part, then the time the guided part has at most.
constexpr int RandomFrames = 4000;
constexpr int Frames = RandomFrames + 2000;

struct Box {
    int Left, Right, Top, Bottom;  // inclusive
};

// Where the screens take clicks (from their own tables).
const Box TitleBands[] = {
    {241, 514, 131, 169},  // play
    {241, 514, 181, 219},  // level editor
    {241, 514, 231, 269},  // the pack to play
    {241, 514, 281, 319},  // credits
};
const Box TitleQuit = {241, 514, 331, 369};
const Box TitleStartLevel = {515, 770, 231, 269};  // one lower, the overview, one higher
const Box OverviewTiles = {350, 749, 0, 479};
const Box ReturnArea = {19, 289, 8, 78};
const Box Pads[] = {
    {123, 201, 225, 303}, {209, 287, 299, 377}, {123, 201, 371, 449}, {34, 112, 299, 377}};
const Box EditorField = {350, 749, 0, 479};
const Box EditorPalette = {33, 272, 230, 269};
const Box EditorPackLine = {40, 269, 100, 124};
// The command buttons, two a row: next/previous level, add/delete level,
// more/fewer moves, save/new pack, clear level/delete pack, grid/play.
const Box EditorButtons[] = {
    {30, 144, 280, 304}, {150, 264, 280, 304}, {30, 144, 310, 334}, {150, 264, 310, 334},
    {30, 144, 340, 364}, {150, 264, 340, 364}, {30, 144, 370, 394}, {150, 264, 370, 394},
    {30, 144, 400, 424}, {150, 264, 400, 424}, {30, 144, 430, 454}, {150, 264, 430, 454},
};
constexpr int DeletePackButton = 9;

bool Inside(const Box& B, int X, int Y) {
    return X >= B.Left && X <= B.Right && Y >= B.Top && Y <= B.Bottom;
}

class RandomInput {
public:
    RandomInput(harness::FrameDriver& Driver, unsigned Seed) : D(Driver), Random(Seed) {}

    // The input for the frame after Frame, by the screen showing now.
    void Next(int Frame) {
        if (Chance(40)) return;  // a quiet frame now and then
        const int At = Frame + 1;
        if (Chance(8)) return Noise(At);
        switch (GameState) {
            case GSTitleScreen:
                if (Chance(80))
                    ClickIn(At, TitleBands[Weighted({30, 25, 35, 10})]);
                else if (Chance(30))
                    ClickIn(At, TitleStartLevel);
                else
                    D.Key(At, OneOf({SDLK_SPACE, SDLK_a, SDLK_o}));
                break;
            case GSStageSelect:
                if (Chance(40))
                    ClickIn(At, OverviewTiles);
                else if (Chance(40))
                    D.Key(At, OneOf({SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_PAGEUP,
                                     SDLK_PAGEDOWN, SDLK_RETURN}));
                else if (Chance(50))
                    ClickIn(At, Pads[Uniform(0, 3)]);
                else if (Chance(50))
                    ClickIn(At, ReturnArea);
                else
                    D.Key(At, SDLK_ESCAPE);
                break;
            case GSGame:
                if (Chance(60))
                    D.Key(At, OneOf({SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT}));
                else if (Chance(50))
                    ClickIn(At, Pads[Uniform(0, 3)]);
                else if (Chance(70))
                    D.Key(At, SDLK_RETURN);
                else if (Chance(30))
                    ClickIn(At, ReturnArea);
                else if (Chance(50))
                    D.Key(At, OneOf({SDLK_u, SDLK_BACKSPACE, SDLK_h}));
                else
                    CommonKey(At);
                break;
            case GSStageClear:
            case GSLevelpackDone:
            case GSGameOver:
            case GSCredits:
                if (Chance(10))
                    ClickIn(At, ReturnArea);
                else if (Chance(50))
                    D.Click(At, Uniform(0, 799), Uniform(0, 479));
                else
                    D.Key(At, SDLK_SPACE);
                break;
            case GSLevelEditor:
                if (Chance(45)) {
                    ClickIn(At, EditorField);
                } else if (Chance(30)) {
                    ClickIn(At, EditorPalette);
                } else if (Chance(85)) {
                    // Deleting a pack is rare, so that packs pile up to play.
                    int Button = Uniform(0, 11);
                    if (Button == DeletePackButton && !Chance(15)) Button = 11;
                    ClickIn(At, EditorButtons[Button]);
                    // Deleting, and leaving edits unsaved, take a second click.
                    if (Chance(40)) Again(At);
                } else if (Chance(50)) {
                    ClickIn(At, EditorPackLine);
                    if (Chance(40)) Again(At);
                } else if (Chance(60)) {
                    ClickIn(At, ReturnArea);
                    if (Chance(40)) Again(At);
                } else if (Chance(30)) {
                    D.Key(At, SDLK_ESCAPE);
                } else {
                    CommonKey(At);
                }
                break;
            default:
                break;
        }
    }

private:
    bool Chance(int Percent) { return Uniform(0, 99) < Percent; }
    int Uniform(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); }
    int Weighted(std::initializer_list<double> Weights) {
        std::discrete_distribution<int> Choice(Weights);
        return Choice(Random);
    }
    template <typename T>
    T OneOf(std::initializer_list<T> Items) {
        return *(Items.begin() + Uniform(0, static_cast<int>(Items.size()) - 1));
    }
    void ClickIn(int At, const Box& B) {
        LastX = Uniform(B.Left, B.Right);
        LastY = Uniform(B.Top, B.Bottom);
        D.Click(At, LastX, LastY);
    }
    // The last click once more, a frame later.
    void Again(int At) { D.Click(At + 1, LastX, LastY); }
    int LastX = 0, LastY = 0;
    void CommonKey(int At) {
        // The skin key reloads every picture: now and then only.
        D.Key(At, Chance(15)
                      ? SDLK_l
                      : OneOf({SDLK_PLUS, SDLK_MINUS, SDLK_EQUALS, SDLK_KP_PLUS, SDLK_KP_MINUS}));
    }
    // Any key or a click anywhere, only never the title's Quit.
    void Noise(int At) {
        if (Chance(50)) {
            D.Key(At, static_cast<SDLKey>(Uniform(SDLK_BACKSPACE, SDLK_UNDO)));
            return;
        }
        int X, Y;
        do {
            X = Uniform(0, 799);
            Y = Uniform(0, 479);
        } while (GameState == GSTitleScreen && Inside(TitleQuit, X, Y));
        D.Click(At, X, Y);
    }

    harness::FrameDriver& D;
    std::mt19937 Random;
};

// What the run has reached so far.
struct Reached {
    std::set<GameStates> Screens;
    bool TestRun = false;      // a level test-played from the editor
    bool SavedLevels = false;  // a pack with levels saved in the player's folder
    bool Seen(GameStates State) const { return Screens.count(State) != 0; }
};

// After the random part: drives on purpose to what the run has not reached,
// by what the screen shows now, one input every few frames (the screens'
// opening wipes pass, and each input shows its effect before the next).
// It only reads the game's state and feeds input; time is frames alone.
class Guide {
public:
    Guide(harness::FrameDriver& Driver, std::string PlayerLevels)
        : D(Driver), PlayerLevels_(std::move(PlayerLevels)) {}

    void Next(int Frame, const Reached& R) {
        if (Frame % Pace != 0) return;
        const int At = Frame + 1;
        Saved_ = Saved_ || (!Ours_.empty() && fs::exists(PlayerLevels_ + "/" + Ours_) &&
                            fs::file_size(PlayerLevels_ + "/" + Ours_) >= 121);
        // A one-level pack won by waiting reaches the stage clear and the
        // pack's end; it is made in the editor, which is saved and test-run
        // there too.
        const bool NeedOurs = !R.Seen(GSStageClear) || !R.Seen(GSLevelpackDone);
        const bool EditorWork =
            !R.Seen(GSLevelEditor) || !R.SavedLevels || !R.TestRun || (NeedOurs && !Saved_);
        const bool NeedGameOver = !R.Seen(GSGameOver) || !R.Seen(GSGame);
        if (GameState != GSGame) InGame_ = 0;
        switch (GameState) {
            case GSTitleScreen:
                if (EditorWork)
                    D.Click(At, 377, 200);
                else if (NeedOurs)
                    TitlePlay(At, Ours_);
                else if (NeedGameOver)
                    TitlePlay(At, "levels.dat");  // never won by waiting, never edited
                else if (!R.Seen(GSCredits))
                    D.Click(At, 377, 300);
                else if (!R.Seen(GSStageSelect))
                    D.Key(At, SDLK_o);
                break;
            case GSGame:
                InGame_ += Pace;
                if (PreviousGameState == GSLevelEditor || SelectedPackName() == Ours_) {
                    // Ours is won by waiting; any other test run is left.
                    if (InGame_ > 90) D.Key(At, SDLK_ESCAPE);
                } else if (NeedGameOver) {
                    // Return gives the attempt up while the board moves.
                    static const SDLKey Tilts[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
                    D.Key(At, Tilts[(Frame / Pace) % 4]);
                    D.Key(At + 1, SDLK_RETURN);
                } else {
                    D.Key(At, SDLK_ESCAPE);
                }
                break;
            case GSStageClear:
            case GSLevelpackDone:
            case GSGameOver:
            case GSCredits:
                D.Click(At, 400, 240);
                break;
            case GSStageSelect:
                D.Key(At, SDLK_ESCAPE);
                break;
            case GSLevelEditor:
                if (EditorWork)
                    Edit(At, R);
                else
                    Twice(At, 100, 40);  // the return area, asked to lose edits or not
                break;
            default:
                break;
        }
    }

private:
    static constexpr int Pace = 6;

    // Steps the pack line to Pack, then plays it.
    void TitlePlay(int At, const std::string& Pack) {
        if (SelectedPackName() != Pack)
            D.Click(At, 377, 250);
        else
            D.Click(At, 377, 150);
    }

    void Twice(int At, int X, int Y) {
        D.Click(At, X, Y);
        D.Click(At + 1, X, Y);
    }

    // New Pack (asked again should edits be unsaved), a level of two
    // touching colour-1 blocks, Save Pack, Play.
    void Edit(int At, const Reached& R) {
        if (Ours_.empty() || SelectedPackName() != Ours_) {
            if (Asked_ && SelectedPackName() != Before_ && WorldParts->LevelCount == 0) {
                Ours_ = SelectedPackName();
                Saved_ = false;
                return;
            }
            Before_ = SelectedPackName();
            Asked_ = true;
            Twice(At, 200, 380);  // New Pack
            return;
        }
        if (WorldParts->LevelCount == 0) {
            D.Click(At, 80, 320);  // Add Level
        } else if (WorldParts->ItemCount != 2 && WorldParts->ItemCount != 0) {
            D.Click(At, 80, 410);  // Clear Level
        } else if (WorldParts->ItemCount == 0) {
            D.Click(At, 53, 250);      // the first colour on the palette
            D.Click(At + 1, 370, 20);  // cells (0, 0) and (1, 0)
            D.Click(At + 2, 410, 20);
        } else if (!Saved_) {
            D.Click(At, 80, 380);  // Save Pack
        } else if (!R.TestRun) {
            D.Click(At, 200, 440);  // Play
        }
    }

    harness::FrameDriver& D;
    const std::string PlayerLevels_;
    std::string Ours_;    // the pack the guide made, once made
    bool Saved_ = false;  // Ours saved with its level
    bool Asked_ = false;  // New Pack clicked, Before_ the pack open then
    std::string Before_;
    int InGame_ = 0;  // frames on the game screen so far
};

unsigned SeedToUse() {
    const char* Given = std::getenv("GAMES_RANDOM_SEED");
    return Given != nullptr ? static_cast<unsigned>(std::strtoul(Given, nullptr, 10)) : 20261222u;
}

TEST_F(TumblaEnvTest, RandomInputReachesEveryScreenAndLeavesOnlyWholeFiles) {
    const unsigned Seed = SeedToUse();
    SCOPED_TRACE(testing::Message()
                 << "seed " << Seed << " (GAMES_RANDOM_SEED=" << Seed << " repeats this run)");
    // Besides the built-in pack: one whose levels are won by waiting (a pair
    // vanishes at once) or a single tilt, another of one such level (an
    // empty pack cannot be played), and one that starts lost, so that the
    // result screens come within reach.
    using tumbla_test::LevelRecord;
    const std::string Waiting = LevelRecord(3, {"11........"});
    const std::string Easy = LevelRecord(3, {"1........1"});
    tumbla_test::InstallPack(Program(), "easy.dat", Waiting + Easy);
    tumbla_test::InstallPack(Program(), "short.dat", Waiting);
    tumbla_test::InstallPack(Program(), "shorter.dat", Waiting);
    tumbla_test::InstallPack(Program(), "lost.dat", LevelRecord(5, {"1........2", "2........."}));

    // Whether the player's folder held a pack with levels at some time: a
    // later Del Level and save may empty it again.
    const std::string PlayerLevels = Home() + "/.local/share/tumbla/levels";
    Reached R;
    RandomInput Input(Driver(), Seed);
    Guide Guided(Driver(), PlayerLevels);
    Driver().EveryFrame([&](int Frame) {
        R.Screens.insert(GameState);
        if (GameState == GSGame && PreviousGameState == GSLevelEditor) R.TestRun = true;
        if (!R.SavedLevels && GameState == GSLevelEditor && Frame % 10 == 0) {
            std::error_code Ignored;
            for (const auto& Entry : fs::directory_iterator(PlayerLevels, Ignored))
                if (Entry.is_regular_file() && Entry.file_size() >= 121) R.SavedLevels = true;
        }
        if (Frame < RandomFrames)
            Input.Next(Frame);
        else
            Guided.Next(Frame, R);
    });
    const MainResult Result = RunMain(Frames);

    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_TRUE(Driver().HitLimit()) << "the run ended before its " << Frames << " frames";
    for (GameStates State : {GSTitleScreen, GSGame, GSStageClear, GSLevelpackDone, GSGameOver,
                             GSCredits, GSLevelEditor, GSStageSelect})
        EXPECT_TRUE(R.Seen(State)) << "screen " << State << " was never reached";
    EXPECT_TRUE(R.TestRun) << "no level was test-played from the editor";

    // The settings as saved at the exit, read back.
    const std::string Settings = ReadSettings();
    std::smatch Match;
    ASSERT_TRUE(std::regex_match(Settings, Match, std::regex("Volume=(-?[0-9]+)\nSkin=(\\S*)\n")))
        << Settings;
    EXPECT_EQ(std::stoi(Match[1]), Volume);
    EXPECT_EQ(Match[2].str(), SkinName);

    // Every pack whole, and no temporary file left anywhere: the installed
    // packs and the player's, where the editor makes its packs.
    ASSERT_TRUE(fs::is_directory(PlayerLevels)) << "the editor made no pack";
    for (const std::string& Folder : {Program() + "levels", PlayerLevels}) {
        for (const auto& Entry : fs::directory_iterator(Folder)) {
            const std::string Name = Entry.path().filename().string();
            ASSERT_TRUE(Entry.is_regular_file()) << Name;
            EXPECT_NE(Name[0], '.') << "a temporary file is left: " << Name;
            EXPECT_EQ(Entry.file_size() % 121, 0u)
                << Name << " is " << Entry.file_size() << " bytes";
            EXPECT_LE(Entry.file_size(), 24200u) << Name;
            if (Folder != PlayerLevels) {
                EXPECT_NE(Name.rfind("my_levels", 0), 0u) << Name;
            }
        }
    }
    EXPECT_TRUE(R.SavedLevels) << "the editor saved no levels";
    // In HOME the settings file and the player's data folder; beside the
    // editor's packs that holds the progress file (a level was cleared), no
    // temporary beside it.
    EXPECT_EQ(harness::CountEntries(Home()), 2) << "only the settings and .local are in HOME";
    const std::string Data = Home() + "/.local/share/tumbla";
    EXPECT_EQ(harness::CountEntries(Data), 2) << "only levels/ and the progress file in " << Data;
    EXPECT_NE(harness::ReadFile(Data + "/progress").find("Cleared."), std::string::npos);
}

}  // namespace
