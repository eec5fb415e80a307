// The generated levels screen: reached from the title by g, a level made
// from a typed code or a new seed is the generator's level, played on the
// game screen to a win from the solver's tilts, counted per difficulty and
// kept into the player's pack of generated levels, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "generated.h"
#include "globals.h"
#include "harness.h"
#include "hint.h"
#include "playerprogress.h"
#include "rules.h"
#include "screen_levels.h"
#include "screencommon.h"
#include "screens.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace {

// The screens' opening wipes are done from this frame on.
constexpr int FirstFree = 11;

// A medium level's code, typed as the player types it (without dashes).
const LevelCode Medium = {Difficulty::Medium, 4821};

std::string ReadAll(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

SDLKey KeyOf(char C) {
    if (C >= '0' && C <= '9') return static_cast<SDLKey>(SDLK_0 + (C - '0'));
    return static_cast<SDLKey>(SDLK_a + (C - 'A'));
}

// The record a level is kept as: its budget, then its cells.
std::string RecordOf(const GeneratedLevel& Level) {
    std::string Record(1, static_cast<char>(Level.Budget));
    for (unsigned char Cell : Level.Board) Record += static_cast<char>(Cell);
    return Record;
}

class GeneratedTest : public tumbla_test::TumblaTest {
protected:
    int Base() { return Driver().FramesDone(); }

    // Opens the screen as the title's g does and types Keys (a code without
    // its dashes, "" for none) and Return; runs until the game screen starts.
    void Ask(const std::string& Code) {
        PreviousGameState = GSTitleScreen;
        GameState = GSGenerated;
        int F = Base() + FirstFree;
        for (char C : Code)
            if (C != '-') Driver().Key(F++, KeyOf(C));
        Driver().Key(F, SDLK_RETURN);
        RunScreen(Generated, FirstFree + 30);
    }

    // Plays Tilts on the game screen, each once the board rests from the
    // last (a key the screen did not take yet is pressed again).
    void PlayTilts(const std::vector<Movements>& Tilts) {
        int LastPress = -10;
        std::size_t Spent = 0;
        Driver().EveryFrame([&](int Frame) {
            Spent = static_cast<std::size_t>(WorldParts->LevelMoves - MaxMoves);
            if (GameState != GSGame || Spent >= Tilts.size() || Frame < LastPress + 2) return;
            if (WorldParts->IsMoving() || DeathBlocks(WorldParts)) return;
            const SDLKey Keys[4] = {SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT};
            Driver().Key(Frame + 1, Keys[Tilts[Spent]]);
            LastPress = Frame;
        });
        RunScreen(Game, 150 * static_cast<int>(Tilts.size()) + 200);
        Driver().EveryFrame(nullptr);
        EXPECT_EQ(Spent, Tilts.size()) << "tilts taken; " << Retries << " retries left";
    }

    // Runs the screen (again) for Frames; it runs on until the frame limit.
    void RunGenerated(int Frames) {
        GameState = GSGenerated;
        RunScreen(Generated, Frames);
    }

    std::string KeptPack() const { return PlayerFolder() + "levels/generated.dat"; }
};

TEST_F(GeneratedTest, TheTitlesGKeyOpensTheScreenAndAnyOtherKeyStillStartsAGame) {
    Driver().Key(FirstFree, SDLK_g);
    RunScreen(TitleScreen, FirstFree + 5);
    EXPECT_EQ(GameState, GSGenerated);
    EXPECT_EQ(PreviousGameState, GSTitleScreen);

    PreviousGameState = GSNone;
    GameState = GSTitleScreen;
    Driver().Key(Base() + FirstFree, SDLK_f);
    RunScreen(TitleScreen, FirstFree + 5);
    EXPECT_EQ(GameState, GSGame);
}

TEST_F(GeneratedTest, ATypedCodeIsTheGeneratorsLevelWonFromTheSolversTiltsAndCounted) {
    GeneratedLevel Expected;
    ASSERT_TRUE(GenerateLevel(Medium.Seed, Medium.Kind, &Expected));
    const std::string Code = FormatLevelCode(Medium);
    tumbla_test::OpenPack("levels.dat", 1);  // the pack the title holds
    Ask(Code);
    ASSERT_EQ(GameState, GSGame);
    EXPECT_EQ(PreviousGameState, GSGenerated);
    EXPECT_TRUE(CellBytesOf(*WorldParts) == Expected.Board);
    EXPECT_EQ(WorldParts->LevelMoves, Expected.Budget);
    EXPECT_EQ(WorldParts->LevelCount, 1);
    // The code stands where a pack's level number does.
    EXPECT_NE(StatusText().find("Code: " + Code + "\n"), std::string::npos) << StatusText();

    PlayTilts(Expected.Tilts);
    ASSERT_EQ(GameState, GSGenerated) << "not won within the solver's tilts";
    EXPECT_EQ(std::string(CurrentNotice()),
              "Won " + Code + ": par " + std::to_string(Expected.Fewest));
    EXPECT_EQ(Progress.GeneratedCleared(Difficulty::Medium), 1);
    EXPECT_EQ(Progress.GeneratedCleared(Difficulty::Easy), 0);
    EXPECT_NE(ReadAll(ProgressPath()).find("Generated.medium=1\n"), std::string::npos);
    EXPECT_EQ(StatusText().find("Code:"), std::string::npos);  // no longer in play

    // Replayed from its code: the same level again, and a second win counts.
    Ask(Code);
    ASSERT_EQ(GameState, GSGame);
    EXPECT_TRUE(CellBytesOf(*WorldParts) == Expected.Board);
    PlayTilts(Expected.Tilts);
    EXPECT_EQ(Progress.GeneratedCleared(Difficulty::Medium), 2);
}

TEST_F(GeneratedTest, ANewLevelIsTheGeneratorsLevelOfItsShownCodeAndEscapeCountsNothing) {
    Ask("");
    ASSERT_EQ(GameState, GSGame);
    const LevelCode Made = GeneratedCode();
    EXPECT_EQ(Made.Kind, Difficulty::Easy);  // the difficulty chosen first
    GeneratedLevel Expected;
    ASSERT_TRUE(GenerateLevel(Made.Seed, Made.Kind, &Expected));
    EXPECT_TRUE(CellBytesOf(*WorldParts) == Expected.Board);
    EXPECT_NE(StatusText().find("Code: " + FormatLevelCode(Made)), std::string::npos);

    Driver().Key(Base() + FirstFree, SDLK_ESCAPE);
    RunScreen(Game, FirstFree + 5);
    EXPECT_EQ(GameState, GSGenerated);
    EXPECT_EQ(Progress.GeneratedCleared(Difficulty::Easy), 0);

    // Right steps the difficulty; the next new level is of the one chosen.
    Driver().Key(Base() + FirstFree, SDLK_RIGHT);
    Driver().Key(Base() + FirstFree, SDLK_RIGHT);
    Driver().Key(Base() + FirstFree + 1, SDLK_RETURN);
    RunScreen(Generated, FirstFree + 30);
    ASSERT_EQ(GameState, GSGame);
    EXPECT_EQ(GeneratedCode().Kind, Difficulty::Hard);
}

TEST_F(GeneratedTest, AMalformedCodeIsRefusedWithItsReasonAndNothingStarts) {
    Ask("H4K9T2O");  // a digit short
    EXPECT_NE(GameState, GSGame);
    EXPECT_EQ(std::string(CurrentNotice()), "A code reads like H-04K9-T2Q");
    Ask("A04K9T2Q");
    EXPECT_NE(GameState, GSGame);
    EXPECT_EQ(std::string(CurrentNotice()), "A code starts with E, M, H or X");
}

TEST_F(GeneratedTest, KeepingAddsTheLevelToGeneratedDatAndRefusesAFullPack) {
    // Nothing made yet: nothing to keep.
    PreviousGameState = GSTitleScreen;
    GameState = GSGenerated;
    Driver().Key(FirstFree, SDLK_TAB);
    RunGenerated(FirstFree + 3);
    EXPECT_EQ(std::string(CurrentNotice()), "No level to keep yet");
    EXPECT_FALSE(std::filesystem::exists(KeptPack()));

    Ask(FormatLevelCode(Medium));
    const std::string Record = RecordOf(GeneratedBoard());
    ASSERT_EQ(Record.size(), 121u);
    Driver().Key(Base() + FirstFree, SDLK_ESCAPE);
    RunScreen(Game, FirstFree + 3);
    ASSERT_EQ(GameState, GSGenerated);
    Driver().Key(Base() + FirstFree, SDLK_TAB);
    Driver().Key(Base() + FirstFree + 1, SDLK_TAB);
    RunGenerated(FirstFree + 3);
    EXPECT_EQ(std::string(CurrentNotice()), "Kept in generated.dat");
    EXPECT_EQ(ReadAll(KeptPack()), Record + Record);

    // 198 levels take one more; 199 are full and the file stays as it was.
    const std::string Other(121, '\0');
    std::string Pack;
    for (int N = 0; N < 198; N++) Pack += Other;
    ASSERT_TRUE(harness::WriteFile(KeptPack(), Pack));
    Driver().Key(Base() + FirstFree, SDLK_TAB);
    RunGenerated(FirstFree + 3);
    EXPECT_EQ(std::string(CurrentNotice()), "Kept in generated.dat");
    EXPECT_EQ(ReadAll(KeptPack()), Pack + Record);
    Driver().Key(Base() + FirstFree, SDLK_TAB);
    RunGenerated(FirstFree + 3);
    EXPECT_EQ(std::string(CurrentNotice()), "generated.dat is full");
    EXPECT_EQ(ReadAll(KeptPack()), Pack + Record);

    // A pack not read whole (a part of a record at its end) is not written.
    ASSERT_TRUE(harness::WriteFile(KeptPack(), Other + "abc"));
    Driver().Key(Base() + FirstFree, SDLK_TAB);
    RunGenerated(FirstFree + 3);
    EXPECT_EQ(std::string(CurrentNotice()), "generated.dat was not read whole");
    EXPECT_EQ(ReadAll(KeptPack()), Other + "abc");
}

TEST_F(GeneratedTest, ALevelLostOnItsRetriesLeadsBackSayingLost) {
    Ask(FormatLevelCode(Medium));
    ASSERT_EQ(GameState, GSGame);
    Retries = 0;
    // A tilt, then Return gives the attempt up: no retry is left.
    Driver().Key(Base() + FirstFree, GeneratedBoard().Tilts[0] == MUp ? SDLK_UP : SDLK_DOWN);
    Driver().Key(Base() + FirstFree + 5, SDLK_RETURN);
    RunScreen(Game, FirstFree + 200);
    EXPECT_EQ(GameState, GSGenerated);
    EXPECT_EQ(std::string(CurrentNotice()), "Lost " + FormatLevelCode(Medium));
    EXPECT_EQ(Progress.GeneratedCleared(Difficulty::Medium), 0);
}

}  // namespace
