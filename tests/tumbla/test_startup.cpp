// Tumbla's start-up and shut-down through the real entry: the lines it prints,
// the globals the screens find, the failures that end it early, and the
// settings it leaves behind.
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "boardview.h"
#include "calls.h"
#include "commandline_cases.h"
#include "globals.h"
#include "platform.h"
#include "tumbla.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace fs = std::filesystem;
using tumbla_test::MainResult;
using tumbla_test::TumblaEnvTest;

namespace {

const char* const StartLines =
    "SDL Succesfully initialized\n"
    "Succesfully Set 800x480x16\n"
    "Audio Succesfully initialised!\n"
    "Succesfully initialized TTF\n"
    "Succesfully Loaded fonts\n";

// What the first frame of the first screen finds.
struct StartState {
    bool Seen = false;
    std::string StartPath;
    GameStates State = GSNone, Previous = GSNone;
    Movements Move = MUp;
    int MaxMoves = -1, Score = -1, Retries = -1, Grid = -1, Volume = -1;
    bool Sound = false;
    bool HintUsed = true;
    int ScreenW = 0, ScreenH = 0, ScreenBpp = 0;
    bool Fonts = false;
    SDL_Color Text = {1, 1, 1, 0};
    int Skins = -1, Selected = -2, MusicCount = -1;
    bool TitleMusic = false;
    int SoundsLoaded = -1;
    bool BlocksAssigned = false;
};

StartState Record() {
    StartState S;
    S.Seen = true;
    S.StartPath = StartPath;
    S.State = GameState;
    S.Previous = PreviousGameState;
    S.Move = Movement;
    S.MaxMoves = MaxMoves;
    S.Score = Score;
    S.Retries = Retries;
    S.Grid = Grid;
    S.Volume = Volume;
    S.Sound = GlobalSoundEnabled;
    S.HintUsed = HintUsed;
    S.ScreenW = SDLScreen->w;
    S.ScreenH = SDLScreen->h;
    S.ScreenBpp = SDLScreen->format->BitsPerPixel;
    S.Fonts = font != nullptr && BigFont != nullptr;
    S.Text = TextColor;
    S.Skins = InstalledSkinsCount;
    S.Selected = SelectedSkin;
    S.MusicCount = MusicCount;
    S.TitleMusic = Music[0] != nullptr;
    S.SoundsLoaded = 0;
    for (Mix_Chunk* Chunk : Sounds)
        if (Chunk != nullptr) S.SoundsLoaded++;
    S.BlocksAssigned =
        WorldParts != nullptr && IMGBlocks != nullptr && BoardView.GetAssignedImage() == IMGBlocks;
    return S;
}

SDL_Color ColorFile(const std::string& Path) {
    int R = -1, G = -1, B = -1;
    FILE* F = std::fopen(Path.c_str(), "r");
    EXPECT_NE(F, nullptr) << Path;
    if (F != nullptr) {
        EXPECT_EQ(std::fscanf(F, "TextColor_R=%d\nTextColor_G=%d\nTextColor_B=%d", &R, &G, &B), 3);
        std::fclose(F);
    }
    return SDL_Color{static_cast<Uint8>(R), static_cast<Uint8>(G), static_cast<Uint8>(B), 0};
}

class StartUpTest : public TumblaEnvTest {
protected:
    // Runs the real program; the first frame of the title screen records the
    // globals, the second ends the run.
    MainResult RunAndRecord(const char* Argv0 = nullptr) {
        const int First = Driver().FramesDone();
        Driver().EveryFrame([this, First](int Frame) {
            if (Frame == First) State = Record();
        });
        return RunMain(2, Argv0);
    }
    StartState State;
};

// What a start-up from the program folder Program, with no settings file,
// hands the first screen.
void ExpectFreshStart(const StartState& State, const std::string& Program) {
    ASSERT_TRUE(State.Seen) << "no screen ran";
    EXPECT_EQ(State.StartPath, Program);
    EXPECT_EQ(State.State, GSTitleScreen);
    EXPECT_EQ(State.Previous, GSTitleScreen);
    EXPECT_EQ(State.Move, MNone);
    EXPECT_EQ(State.MaxMoves, 0);
    EXPECT_EQ(State.Score, 0);
    EXPECT_EQ(State.Retries, 5);
    EXPECT_EQ(State.Grid, 1);
    EXPECT_EQ(State.Volume, 128);
    EXPECT_TRUE(State.Sound);
    EXPECT_FALSE(State.HintUsed) << "a level won without a hint would pay no tilt bonus";
    EXPECT_EQ(State.ScreenW, 800);
    EXPECT_EQ(State.ScreenH, 480);
    EXPECT_EQ(State.ScreenBpp, 16);
    EXPECT_TRUE(State.Fonts);

    const SDL_Color Want = ColorFile(Program + "graphics/color.txt");
    EXPECT_EQ(State.Text.r, Want.r);
    EXPECT_EQ(State.Text.g, Want.g);
    EXPECT_EQ(State.Text.b, Want.b);

    const int SkinFolders =
        harness::CountEntries(Program + "skins", [](const fs::directory_entry& E) {
            return E.is_directory() && E.path().filename().string()[0] != '.';
        });
    EXPECT_GE(SkinFolders, 2);
    EXPECT_EQ(State.Skins, SkinFolders);
    EXPECT_EQ(State.Selected, -1);

    const int PlayTracks =
        harness::CountEntries(Program + "music", [](const fs::directory_entry& E) {
            const std::string Name = E.path().filename().string();
            return E.is_regular_file() && Name[0] != '.' && Name != "title.mod";
        });
    EXPECT_EQ(State.MusicCount, 1 + PlayTracks);
    EXPECT_TRUE(State.TitleMusic);
    EXPECT_EQ(State.SoundsLoaded, NrOfSounds);
    EXPECT_TRUE(State.BlocksAssigned);
}

TEST_F(StartUpTest, StartsWithItsLinesAndTheGlobalsTheScreensExpect) {
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, StartLines);
    ExpectFreshStart(State, Program());

    // The audio device is asked for once: 22050 Hz, 16-bit little-endian
    // stereo, with the smaller buffer of the handheld build.
    ASSERT_EQ(harness::AudioOpenRequests().size(), 1u);
    const harness::AudioOpenRequest& Audio = harness::AudioOpenRequests()[0];
    EXPECT_EQ(Audio.Frequency, 22050);
    EXPECT_EQ(Audio.Format, AUDIO_S16LSB);
    EXPECT_EQ(Audio.Channels, 2);
    EXPECT_EQ(Audio.ChunkSize, HandheldBuild ? 128 : 512);

    // A normal exit writes the settings; the handheld build flushes them to
    // storage.
    EXPECT_EQ(ReadSettings(), "Volume=128\nSkin=\n");
    EXPECT_EQ(harness::SyncCalls(), HandheldBuild ? 1 : 0);
}

// A FIFO in place of the settings and the progress file (an open would wait
// for a writer for ever): the game starts as without them, and its exit
// writes nothing over what is no file.
TEST_F(StartUpTest, FifosInPlaceOfThePlayersFilesStartItAsWithoutThem) {
    harness::Watchdog Guard(60, "a start-up with FIFOs in place of the player's files");
    fs::create_directories(PlayerFolder());
    for (const std::string& Fifo : {Home() + "/.tumblasettings", PlayerFolder() + "progress"})
        ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0) << Fifo;
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, StartLines);
    ExpectFreshStart(State, Program());
    EXPECT_TRUE(fs::is_fifo(Home() + "/.tumblasettings"));
}

// A run leaves the globals as a game and its screens would; a second run in
// the same process must find none of it.
TEST_F(StartUpTest, ASecondRunInOneProcessStartsLikeTheFirst) {
    Driver().EveryFrame([](int Frame) {
        if (Frame != 0) return;
        PreviousGameState = GSGame;
        Movement = MLeft;
        MaxMoves = 7;
        Grid = 0;
        TextColor = {1, 2, 3, 0};
        SelectedSkin = 0;
        std::snprintf(SkinName, sizeof SkinName, "%s", InstalledSkins[0]);
        GlobalSoundEnabled = false;
        HintUsed = true;
    });
    EXPECT_EQ(RunMain(2).ExitCode, 0);
    fs::remove(Home() + "/.tumblasettings");

    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.Output, StartLines);
    ExpectFreshStart(State, Program());
}

TEST_F(StartUpTest, QuitBeforeTheLoopRunsNoScreenButSavesTheSettings) {
    ASSERT_TRUE(StartGame()) << StartOutput();
    GameState = GSQuit;
    Volume = 96;  // as a screen would have left it
    TumblaRunScreens();
    EXPECT_EQ(Driver().FramesDone(), 0);
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=96\nSkin=\n");
}

TEST_F(StartUpTest, ABareProgramNameFindsTheContentInTheWorkingFolder) {
    const fs::path Before = fs::current_path();
    fs::current_path(Program());
    const MainResult Result = RunAndRecord("tumbla");
    fs::current_path(Before);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, StartLines);
    ASSERT_TRUE(State.Seen);
    EXPECT_EQ(State.StartPath, "");
    EXPECT_EQ(State.SoundsLoaded, NrOfSounds);
    EXPECT_TRUE(State.TitleMusic);
    EXPECT_GE(State.Skins, 2);
}

TEST_F(StartUpTest, WhenSDLCannotStartItSaysSoAndEndsWithZero) {
    harness::ScopedEnv Video("SDL_VIDEODRIVER", "no-such-video-driver");
    WriteSettings("Volume=40\nSkin=night\n");
    const MainResult Result = RunMain(5);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, "Couldn't initialise SDL!\n");
    EXPECT_EQ(Driver().FramesDone(), 0);
    EXPECT_NE(WorldParts, nullptr) << "the board is made before SDL starts";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    EXPECT_EQ(ReadSettings(), "Volume=40\nSkin=night\n");
}

// A program folder longer than the path buffer cannot be kept: the game then
// looks in the working folder (here without content) and ends in order.
TEST_F(StartUpTest, AProgramFolderTooLongForThePathBufferIsNotOverrun) {
    std::string Deep = Program();
    // Only the path's length matters: the folders need not exist (and could
    // not, past the system's own path limit on the handheld build).
    while (Deep.size() < 2 * PathLength) Deep += std::string(60, 'd') + "/";
    const MainResult Result = RunMain(5, (Deep + "tumbla").c_str());
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_STREQ(StartPath, "");
    EXPECT_NE(Result.Output.find("Failed to Load fonts\n"), std::string::npos) << Result.Output;
}

TEST_F(StartUpTest, AMissingFontEndsRightAfterStartUpAndKeepsTheSettingsFile) {
    fs::remove(Program() + "data/font.ttf");
    WriteSettings("Volume=40\nSkin=night\n");
    const MainResult Result = RunMain(5);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output,
              "SDL Succesfully initialized\n"
              "Succesfully Set 800x480x16\n"
              "Audio Succesfully initialised!\n"
              "Succesfully initialized TTF\n"
              "Failed to Load fonts\n");
    EXPECT_EQ(Driver().FramesDone(), 0);
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(BigFont, nullptr);
    // Nothing was read, so nothing may be written over the player's file.
    EXPECT_EQ(ReadSettings(), "Volume=40\nSkin=night\n");
}

// A picture found neither in the skin nor in graphics/ stops start-up with
// one line naming it; a picture the saved skin has is not missed.
TEST_F(StartUpTest, AMissingPictureEndsStartUpWithOneLineNamingIt) {
    struct Case {
        const char* Skin;
        const char* Removed;
        bool Starts;
    };
    const Case Cases[] = {
        {"", "grid.png", false},        // first in load order
        {"", "background.png", false},  //
        {"", "blocks.png", false},      // last in load order
        {"candy", "grid.png", false},   // the candy skin has no grid of its own
        {"candy", "blocks.png", true},  // ... but it has its own block sheet
    };
    ASSERT_TRUE(fs::exists(Program() + "skins/candy/blocks.png"));
    ASSERT_FALSE(fs::exists(Program() + "skins/candy/grid.png"));
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Skin) + " without graphics/" + C.Removed);
        harness::TempDir Copy("tumbla-program");
        ASSERT_TRUE(harness::CopyTree(Program(), Copy.Path()));
        fs::remove(Copy.Folder() + "graphics/" + C.Removed);
        const std::string Settings = std::string("Volume=64\nSkin=") + C.Skin + "\n";
        WriteSettings(Settings);
        GameState = GSTitleScreen;
        const int FramesBefore = Driver().FramesDone();
        const MainResult Result = RunMain(2, (Copy.Folder() + "tumbla").c_str());
        EXPECT_EQ(Result.ExitCode, 0);
        if (C.Starts) {
            EXPECT_EQ(Result.Output, StartLines);
            EXPECT_GT(Driver().FramesDone(), FramesBefore);
            EXPECT_EQ(ReadSettings(), Settings);
        } else {
            const std::string Line =
                "Failed to load picture " + Copy.Folder() + "graphics/" + C.Removed + "\n";
            EXPECT_EQ(Result.Output, std::string(StartLines) + Line);
            EXPECT_EQ(Driver().FramesDone(), FramesBefore);
            EXPECT_EQ(ReadSettings(), Settings) << "a failed start-up wrote the settings";
        }
    }
}

TEST_F(StartUpTest, WithoutAnAudioDeviceItRunsSilentAndStillSavesTheSettings) {
    // The disk driver fails to open a file in a missing folder: SDL starts,
    // the audio device does not.
    harness::ScopedEnv AudioDriver("SDL_AUDIODRIVER", "disk");
    harness::ScopedEnv File("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw");
    WriteSettings("Volume=64\nSkin=\n");
    Driver().KeyDown(0, SDLK_MINUS);
    Driver().KeyUp(0, SDLK_MINUS);
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output.rfind("SDL Succesfully initialized\n"
                                  "Succesfully Set 800x480x16\n"
                                  "Failed to initialise sound!\n",
                                  0),
              0u)
        << Result.Output;
    EXPECT_NE(Result.Output.find("Failed to initialise sound!\nCouldn't open /nonexistent-folder"),
              std::string::npos)
        << Result.Output;
    EXPECT_NE(Result.Output.find("Succesfully Loaded fonts\n"), std::string::npos);
    ASSERT_TRUE(State.Seen);
    EXPECT_FALSE(State.Sound);
    EXPECT_EQ(State.SoundsLoaded, 0);
    EXPECT_EQ(State.MusicCount, 1);
    EXPECT_FALSE(State.TitleMusic);
    // The volume key still changes the stored volume, and it is saved.
    EXPECT_EQ(ReadSettings(), "Volume=56\nSkin=\n");
}

// Under a file-size limit too small for the settings, the exit save is a
// failed write like a full disk: the program ends in order with 0, the old
// file stays whole and no temporary file is left. SIGXFSZ keeps its default,
// as for a program started under "ulimit -f".
TEST_F(StartUpTest, UnderAFileSizeLimitTheExitSaveFailsAndTheProgramStillEndsInOrder) {
    WriteSettings("Volume=40\nSkin=night\n");
    // The limit comes after start-up has printed its lines (their capture is
    // a file too); the volume changes so that a save would show.
    std::optional<harness::FileSizeLimit> Limit;
    Driver().EveryFrame([&](int Frame) {
        if (Frame != 1) return;
        Volume = 48;
        Limit.emplace(4, /*KeepSignal=*/true);
    });
    const MainResult Result = RunMain(3);
    Limit.reset();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(ReadSettings(), "Volume=40\nSkin=night\n");
    EXPECT_EQ(harness::CountEntries(Home()), 1) << "no temporary file is left";
    EXPECT_EQ(Volume, 48) << "the run changed what it would have saved";
}

}  // namespace

namespace {

// The command line is read before SDL starts: --help and --version end at
// once with 0, anything not taken with 2; --fullscreen opens the screen full
// screen (the handheld build always does).
TEST_F(StartUpTest, TheCommandLineIsReadBeforeAnythingStarts) {
    const std::vector<harness::CommandLineCase> Cases = {
        {{}, 0, true, HandheldBuild, "SDL Succesfully initialized"},
        {{"--fullscreen"}, 0, true, true, "SDL Succesfully initialized"},
        {{"--help"}, 0, false, false, "Usage: tumbla [--fullscreen]"},
        {{"--fullscreen", "--help"}, 0, false, false, "~/.local/share/tumbla/levels/"},
        {{"--version"}, 0, false, false, "tumbla 1."},
        {{"--window"}, 2, false, false, ""},
        {{"-x"}, 2, false, false, ""},
        {{"levels.dat"}, 2, false, false, ""},
        {{"--help", "--bogus"}, 0, false, false, "Usage:"},
        {{"--bogus", "--help"}, 2, false, false, ""},
    };
    harness::ExpectCommandLines(
        Driver(), Cases,
        [this](const std::vector<std::string>& Args) { return RunMainWith(Args, 2); },
        [] { GameState = GSTitleScreen; });
}

}  // namespace
