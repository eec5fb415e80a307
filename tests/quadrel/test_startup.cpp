// Quadrel's start-up and shut-down through the real entry: the lines it
// prints, the globals the screens find, where the first picture lands, the
// failures that end it early, and the files it leaves behind.
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "model/board.h"
#include "quadrel_fixture.h"

namespace fs = std::filesystem;
using quadrel_test::MainResult;
using quadrel_test::QuadrelEnvTest;

namespace {

const char* const StartLines =
    "SDL Succesfully initialized\n"
    "Succesfully Set 800x480x16\n"
    "Succesfully Created Buffer\n"
    "Audio Succesfully initialised!\n"
    "Succesfully initialized TTF\n"
    "Succesfully Loaded fonts\n";

const char* const DefaultSettings = "Volume=128\nStartScreenX=80\nStartScreenY=0\nSkin=\n";

// What the first frame of the first screen finds.
struct StartState {
    bool Seen = false;
    std::string StartPath, WindowClass;
    ScreenStates State = GSQuit;
    int GameType = -1, Score = -1, Volume = -1;
    bool Sound = false;
    int ScreenW = 0, ScreenH = 0, ScreenBpp = 0;
    bool FullScreen = false;
    int BufferW = 0, BufferH = 0, Buffer1W = 0, Buffer1H = 0;
    bool Fonts = false;
    int Skins = -1, Selected = -2, MusicCount = -1;
    bool TitleMusic = false;
    int SoundsLoaded = -1;
    bool EmptyBoard = false;
    std::string FirstName, LastName;
    int FirstScore = -1, LastScore = -1;
};

StartState Record() {
    StartState S;
    S.Seen = true;
    S.StartPath = StartPath;
    const char* Class = std::getenv("SDL_VIDEO_X11_WMCLASS");
    S.WindowClass = Class != nullptr ? Class : "";
    S.State = GameState;
    S.GameType = GameType;
    S.Score = Score;
    S.Volume = Volume;
    S.Sound = GlobalSoundEnabled;
    S.ScreenW = SDLScreen->w;
    S.ScreenH = SDLScreen->h;
    S.ScreenBpp = SDLScreen->format->BitsPerPixel;
    S.FullScreen = (SDLScreen->flags & SDL_FULLSCREEN) != 0;
    S.BufferW = Buffer->w;
    S.BufferH = Buffer->h;
    S.Buffer1W = Buffer1->w;
    S.Buffer1H = Buffer1->h;
    S.Fonts = font != nullptr && BigFont != nullptr && MonoFont != nullptr;
    S.Skins = InstalledSkinsCount;
    S.Selected = SelectedSkin;
    S.MusicCount = MusicCount;
    S.TitleMusic = Music[0] != nullptr;
    S.SoundsLoaded = 0;
    for (Mix_Chunk* Chunk : Sounds)
        if (Chunk != nullptr) S.SoundsLoaded++;
    S.EmptyBoard = World != nullptr && World->SelectedCount == 0 && World->SelectedColor == -1 &&
                   !World->ClearPending && !World->Clearing;
    for (int I = 0; World != nullptr && I < BoardCells; I++)
        if (World->Blocks[I] != nullptr) S.EmptyBoard = false;
    S.FirstName = HighScores[0][0].Name;
    S.FirstScore = HighScores[0][0].Score;
    S.LastName = HighScores[1][9].Name;
    S.LastScore = HighScores[1][9].Score;
    return S;
}

class StartUpTest : public QuadrelEnvTest {
protected:
    // Runs the real program; the first frame of the intro records the
    // globals, the second ends the run.
    MainResult RunAndRecord(const char* Argv0 = nullptr) {
        Driver().EveryFrame([this](int Frame) {
            if (Frame == 0) State = Record();
        });
        return RunMain(2, Argv0);
    }
    StartState State;
};

TEST_F(StartUpTest, StartsWithItsLinesAndTheGlobalsTheScreensExpect) {
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, ProgramFile() + " -> " + Program() + "\n" + StartLines + "Freed\n");
    ASSERT_TRUE(State.Seen) << "no screen ran";

    EXPECT_EQ(State.StartPath, Program());
    EXPECT_EQ(State.WindowClass, "quadrel");
    EXPECT_EQ(State.State, GSIntro);
    EXPECT_EQ(State.GameType, 0);
    EXPECT_EQ(State.Score, 0);
    EXPECT_EQ(State.Volume, 128);
    EXPECT_TRUE(State.Sound);
    EXPECT_EQ(State.ScreenW, 800);
    EXPECT_EQ(State.ScreenH, 480);
    EXPECT_EQ(State.ScreenBpp, 16);
    EXPECT_TRUE(State.FullScreen);
    EXPECT_EQ(State.BufferW, 640);
    EXPECT_EQ(State.BufferH, 480);
    EXPECT_EQ(State.Buffer1W, 800);
    EXPECT_EQ(State.Buffer1H, 480);
    EXPECT_TRUE(State.Fonts);

    const int SkinFolders = harness::CountEntries(Program() + "skins", [](const fs::directory_entry& E) {
        return E.is_directory() && E.path().filename().string()[0] != '.';
    });
    EXPECT_GE(SkinFolders, 2);
    EXPECT_EQ(State.Skins, SkinFolders);
    EXPECT_EQ(State.Selected, -1);
    const int GameTracks = harness::CountEntries(Program() + "music", [](const fs::directory_entry& E) {
        const std::string Name = E.path().filename().string();
        return E.is_regular_file() && Name[0] != '.' && Name != "title.mod";
    });
    EXPECT_GE(GameTracks, 3);
    EXPECT_EQ(State.MusicCount, 1 + GameTracks);
    EXPECT_TRUE(State.TitleMusic);
    EXPECT_EQ(State.SoundsLoaded, NrOfSounds);
    EXPECT_TRUE(State.EmptyBoard);
    EXPECT_EQ(State.FirstName, "wayfarer");
    EXPECT_EQ(State.FirstScore, 0);
    EXPECT_EQ(State.LastName, "wayfarer");
    EXPECT_EQ(State.LastScore, 0);

    // A normal exit writes both files and releases the board.
    EXPECT_EQ(ReadSettings(), DefaultSettings);
    EXPECT_EQ(harness::ReadFile(HighScoreFile()).size(), 560u);
    EXPECT_EQ(World, nullptr);
    EXPECT_EQ(Buffer, nullptr);
    EXPECT_EQ(IMGBlocks, nullptr);
}

// The logical screen lands where the settings put it, with black around it;
// without settings, or without a readable place, it is centred, and a place
// that would cut part of it off becomes the nearest that shows it whole.
TEST_F(StartUpTest, TheFirstPictureLandsWhereTheSettingsPlaceIt) {
    struct Case {
        const char* Settings;  // null: no file
        int X, Y;
    };
    const Case Cases[] = {
        {nullptr, 80, 0},
        {"Volume=64\n", 80, 0},
        {"Volume=64\nStartScreenX=\nStartScreenY=down\nSkin=\n", 80, 0},
        {"Volume=64\nStartScreenX=0\nStartScreenY=0\nSkin=\n", 0, 0},
        {"Volume=64\nStartScreenX=160\nStartScreenY=0\nSkin=\n", 160, 0},
        {"Volume=64\nStartScreenX=130\nStartScreenY=-40\nSkin=\n", 130, 0},
        {"Volume=64\nStartScreenX=5000\nStartScreenY=7\nSkin=\n", 160, 0},
        {"Volume=64\nStartScreenX=-1\nStartScreenY=0\nSkin=\n", 0, 0},
    };
    const int Samples[][2] = {{0, 0}, {320, 240}, {639, 479}, {17, 300}, {600, 45}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Settings != nullptr ? C.Settings : "no settings file");
        fs::remove(Home() + "/.quadrelsettings");
        if (C.Settings != nullptr) WriteSettings(C.Settings);
        // A fresh process starts with these values.
        GameState = GSIntro;
        StartScreenX = 0;
        StartScreenY = 0;
        bool Checked = false;
        const int First = Driver().FramesDone();
        Driver().EveryFrame([&](int Frame) {
            if (Frame != First + 20 || Checked) return;  // the intro's fade is done
            Checked = true;
            EXPECT_EQ(StartScreenX, C.X);
            EXPECT_EQ(StartScreenY, C.Y);
            for (const auto& P : Samples) {
                const int DX = P[0] + C.X, DY = P[1] + C.Y;
                if (DX < 0 || DX >= 800 || DY < 0 || DY >= 480) continue;
                EXPECT_EQ(ScreenPixel(DX, DY), PictureColor(IMGIntro1, P[0], P[1]))
                    << "display " << DX << "," << DY;
            }
            const Uint32 Black = SDL_MapRGB(SDLScreen->format, 0, 0, 0);
            if (C.X > 0) {
                EXPECT_EQ(ScreenPixel(C.X - 1, 200), Black);
            }
            if (C.X + 640 < 800) {
                EXPECT_EQ(ScreenPixel(C.X + 640, 200), Black);
            }
            if (C.Y < 0) {
                EXPECT_EQ(ScreenPixel(C.X + 10, 479), Black);
            }
        });
        EXPECT_EQ(RunMain(25).ExitCode, 0);
        EXPECT_TRUE(Checked);
        // The place shown is the place saved.
        EXPECT_NE(ReadSettings().find("\nStartScreenX=" + std::to_string(C.X) +
                                      "\nStartScreenY=" + std::to_string(C.Y) + "\n"),
                  std::string::npos)
            << ReadSettings();
    }
}

TEST_F(StartUpTest, ABareProgramNameFindsTheContentInTheWorkingFolder) {
    const fs::path Before = fs::current_path();
    fs::current_path(Program());
    const MainResult Result = RunAndRecord("quadrel");
    fs::current_path(Before);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, std::string("quadrel -> \n") + StartLines + "Freed\n");
    ASSERT_TRUE(State.Seen);
    EXPECT_EQ(State.StartPath, "");
    EXPECT_TRUE(State.Fonts);
    EXPECT_EQ(State.SoundsLoaded, NrOfSounds);
    EXPECT_TRUE(State.TitleMusic);
    EXPECT_GE(State.Skins, 2);
}

TEST_F(StartUpTest, AMissingMonoFontEndsStartUpEvenWithTheOtherFontPresent) {
    fs::remove(Program() + "data/font1.ttf");
    ASSERT_TRUE(fs::exists(Program() + "data/font.ttf"));
    WriteSettings("Volume=40\nStartScreenX=0\nStartScreenY=0\nSkin=neon\n");
    const MainResult Result = RunMain(5);
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, ProgramFile() + " -> " + Program() + "\n" +
                                 "SDL Succesfully initialized\n"
                                 "Succesfully Set 800x480x16\n"
                                 "Succesfully Created Buffer\n"
                                 "Audio Succesfully initialised!\n"
                                 "Succesfully initialized TTF\n"
                                 "Failed to Load fonts\n");
    EXPECT_EQ(Driver().FramesDone(), 0);
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(BigFont, nullptr);
    EXPECT_EQ(MonoFont, nullptr);
    // Nothing was read, so nothing may be written over the player's files.
    EXPECT_EQ(ReadSettings(), "Volume=40\nStartScreenX=0\nStartScreenY=0\nSkin=neon\n");
    EXPECT_FALSE(fs::exists(HighScoreFile()));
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
        {"", "highscores.png", false},                                 // first in load order
        {"", "intro2.png", false},     {"", "background.png", false},  // last in load order
        {"mint", "play1.png", false},  // the mint skin has no menu items of its own
        {"mint", "blocks.png", true},  // ... but it has its own block sheet
        {"neon", "play1.png", true},   // a shipped skin has every picture
    };
    fs::create_directories(Program() + "skins/mint");
    ASSERT_TRUE(fs::copy_file(Program() + "skins/neon/blocks.png", Program() + "skins/mint/blocks.png"));
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Skin) + " without graphics/" + C.Removed);
        harness::TempDir Copy("quadrel-program");
        ASSERT_TRUE(harness::CopyTree(Program(), Copy.Path()));
        fs::remove(Copy.Folder() + "graphics/" + C.Removed);
        fs::remove(HighScoreFile());
        const std::string Settings =
            std::string("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=") + C.Skin + "\n";
        WriteSettings(Settings);
        GameState = GSIntro;
        const int FramesBefore = Driver().FramesDone();
        const std::string File = Copy.Folder() + "quadrel";
        const MainResult Result = RunMain(2, File.c_str());
        EXPECT_EQ(Result.ExitCode, 0);
        const std::string Head = File + " -> " + Copy.Folder() + "\n" + StartLines;
        if (C.Starts) {
            EXPECT_EQ(Result.Output, Head + "Freed\n");
            EXPECT_GT(Driver().FramesDone(), FramesBefore);
            EXPECT_TRUE(fs::exists(HighScoreFile()));
        } else {
            EXPECT_EQ(Result.Output, Head + "Failed to load picture " + Copy.Folder() +
                                         "graphics/" + C.Removed + "\n");
            EXPECT_EQ(Driver().FramesDone(), FramesBefore);
            EXPECT_FALSE(fs::exists(HighScoreFile())) << "a failed start-up wrote the high scores";
            EXPECT_EQ(IMGHighScores, nullptr) << "pictures loaded before the missing one were kept";
        }
        EXPECT_EQ(ReadSettings(), Settings);
    }
}

TEST_F(StartUpTest, WithoutAnAudioDeviceItRunsSilentAndStillSavesItsFiles) {
    // The disk driver fails to open a file in a missing folder: SDL starts,
    // the audio device does not.
    harness::ScopedEnv AudioDriver("SDL_AUDIODRIVER", "disk");
    harness::ScopedEnv File("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw");
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_NE(Result.Output.find("Succesfully Created Buffer\nFailed to initialise sound!\n"
                                 "Couldn't open /nonexistent-folder"),
              std::string::npos)
        << Result.Output;
    EXPECT_NE(Result.Output.find("Succesfully Loaded fonts\nFreed\n"), std::string::npos);
    ASSERT_TRUE(State.Seen);
    EXPECT_FALSE(State.Sound);
    EXPECT_EQ(State.SoundsLoaded, 0);
    EXPECT_EQ(State.MusicCount, 1);
    EXPECT_FALSE(State.TitleMusic);
    EXPECT_EQ(ReadSettings(), "Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    EXPECT_EQ(harness::ReadFile(HighScoreFile()).size(), 560u);
}

// An empty HOME is no HOME either: nothing goes to the root folder.
TEST_F(StartUpTest, WithoutHomeItRunsOnDefaultsAndWritesNothing) {
    WriteSettings("Volume=16\nStartScreenX=0\nStartScreenY=0\nSkin=neon\n");
    const bool RootHadSettings = fs::exists("/.quadrelsettings");
    const bool RootHadScores = fs::exists("/.quadrelhighscore");
    for (const char* Home : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(Home ? "empty HOME" : "no HOME");
        harness::ScopedEnv NoHome("HOME", Home);
        const MainResult Result = RunAndRecord();
        EXPECT_EQ(Result.ExitCode, 0);
        ASSERT_TRUE(State.Seen);
        EXPECT_EQ(State.Volume, 128);
        EXPECT_EQ(State.Selected, -1);
        EXPECT_EQ(StartScreenX, 80);
        EXPECT_EQ(StartScreenY, 0);
        EXPECT_EQ(State.FirstName, "wayfarer");
        EXPECT_FALSE(fs::exists(HighScoreFile()));
        EXPECT_EQ(fs::exists("/.quadrelsettings"), RootHadSettings);
        EXPECT_EQ(fs::exists("/.quadrelhighscore"), RootHadScores);
    }
}

// Under a file-size limit that the high scores (560 bytes) pass and the
// settings do not, the exit keeps the old high-score file whole, still saves
// the settings after it, leaves no temporary file and ends with 0. SIGXFSZ
// keeps its default, as for a program started under "ulimit -f".
TEST_F(StartUpTest, UnderAFileSizeLimitAFailedHighScoreSaveStillLetsTheSettingsBeSaved) {
    SHighScoreTables Old;
    SetDefaultHighScores(Old);
    InsertHighScore(Old[0], 0, "ann", 700);
    unsigned char Bytes[HighScoreFileBytes];
    EncodeHighScores(Old, Bytes);
    const std::string OldScores(reinterpret_cast<char*>(Bytes), sizeof Bytes);
    ASSERT_TRUE(harness::WriteFile(HighScoreFile(), OldScores));
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    // The limit comes after start-up has printed its lines (their capture is
    // a file too, and "Freed" still goes there).
    std::optional<harness::FileSizeLimit> Limit;
    Driver().EveryFrame([&](int Frame) {
        if (Frame != 1) return;
        Volume = 40;
        InsertHighScore(HighScores[0], 0, "bob", 900);
        Limit.emplace(540, /*KeepSignal=*/true);
    });
    const MainResult Result = RunMain(3);
    Limit.reset();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_NE(Result.Output.find("Freed\n"), std::string::npos) << Result.Output;
    EXPECT_EQ(harness::ReadFile(HighScoreFile()), OldScores);
    EXPECT_EQ(ReadSettings(), "Volume=40\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    EXPECT_EQ(harness::CountEntries(Home()), 2) << "no temporary file is left";
    EXPECT_STREQ(HighScores[0][0].Name, "bob") << "the run changed what it would have saved";
}

}  // namespace
