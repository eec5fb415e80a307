// Quadrel's start-up and shut-down through the real entry: the lines it
// prints, the globals the screens find, where the first picture lands, the
// failures that end it early, and the files it leaves behind; and the two
// conventions every screen keeps: the fade-in and the keys they share.
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "commandline_cases.h"
#include "model/board.h"
#include "quadrel_fixture.h"
#include "screens.h"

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
    int GameType = -1, Score = -1, Volume = -1, ScreenX = -1, ScreenY = -1;
    bool Sound = false;
    int ScreenW = 0, ScreenH = 0, ScreenBpp = 0;
    bool FullScreen = false;
    int BufferW = 0, BufferH = 0;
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
    S.GameType = static_cast<int>(GameType);
    S.Score = Score;
    S.Volume = Volume;
    S.ScreenX = StartScreenX;
    S.ScreenY = StartScreenY;
    S.Sound = GlobalSoundEnabled;
    S.ScreenW = SDLScreen->w;
    S.ScreenH = SDLScreen->h;
    S.ScreenBpp = SDLScreen->format->BitsPerPixel;
    S.FullScreen = (SDLScreen->flags & SDL_FULLSCREEN) != 0;
    S.BufferW = Buffer->w;
    S.BufferH = Buffer->h;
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
    for (int I = 0; World != nullptr && I < BoardBlocks; I++)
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
        const int First = Driver().FramesDone();
        Driver().EveryFrame([this, First](int Frame) {
            if (Frame == First) State = Record();
        });
        return RunMain(2, Argv0);
    }
    StartState State;
};

// What a start-up from the program folder Program, with no settings and no
// high-score file, hands the first screen.
void ExpectFreshStart(const StartState& State, const std::string& Program) {
    ASSERT_TRUE(State.Seen) << "no screen ran";
    EXPECT_EQ(State.StartPath, Program);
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
    EXPECT_TRUE(State.Fonts);

    const int SkinFolders =
        harness::CountEntries(Program + "skins", [](const fs::directory_entry& E) {
            return E.is_directory() && E.path().filename().string()[0] != '.';
        });
    EXPECT_GE(SkinFolders, 2);
    EXPECT_EQ(State.Skins, SkinFolders);
    EXPECT_EQ(State.Selected, -1);
    const int GameTracks =
        harness::CountEntries(Program + "music", [](const fs::directory_entry& E) {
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
    EXPECT_EQ(State.ScreenX, 80);
    EXPECT_EQ(State.ScreenY, 0);
}

TEST_F(StartUpTest, StartsWithItsLinesAndTheGlobalsTheScreensExpect) {
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, ProgramFile() + " -> " + Program() + "\n" + StartLines + "Freed\n");
    ExpectFreshStart(State, Program());

    // A normal exit writes both files and releases the board.
    EXPECT_EQ(ReadSettings(), DefaultSettings);
    EXPECT_EQ(harness::ReadFile(HighScoreFile()).size(), 560u);
    EXPECT_EQ(World, nullptr);
    EXPECT_EQ(Buffer, nullptr);
    EXPECT_EQ(IMGBlocks, nullptr);
}

// A FIFO in place of the settings and the high-score file (an open would wait
// for a writer for ever): the game starts as without them, and its exit
// writes nothing over what is no file.
TEST_F(StartUpTest, FifosInPlaceOfItsHomeFilesStartItAsWithoutThem) {
    harness::Watchdog Guard(60, "a start-up with FIFOs in place of its home files");
    for (const std::string& Fifo : {Home() + "/.quadrelsettings", HighScoreFile()})
        ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0) << Fifo;
    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.ExitCode, 0);
    EXPECT_EQ(Result.Output, ProgramFile() + " -> " + Program() + "\n" + StartLines + "Freed\n");
    ExpectFreshStart(State, Program());
    EXPECT_TRUE(fs::is_fifo(Home() + "/.quadrelsettings"));
    EXPECT_TRUE(fs::is_fifo(HighScoreFile()));
}

// A run leaves the globals as a game and its screens would; a second run in
// the same process (its files removed) must find none of it.
TEST_F(StartUpTest, ASecondRunInOneProcessStartsLikeTheFirst) {
    Driver().EveryFrame([](int Frame) {
        if (Frame != 0) return;
        GameState = GSGame;
        GameType = TimerKind::Relative;
        Score = 900;
        StartScreenX = 13;
        StartScreenY = -7;
        Volume = 40;
        SelectedSkin = 0;
        std::snprintf(SkinName, sizeof SkinName, "%s", InstalledSkins[0]);
        World->Blocks[0] = NewBlock(0, 0);
        World->SelectedCount = 2;
        World->ClearPending = true;
        HighScores[0][0].Score = 5000;
    });
    EXPECT_EQ(RunMain(2).ExitCode, 0);
    fs::remove(Home() + "/.quadrelsettings");
    fs::remove(HighScoreFile());

    const MainResult Result = RunAndRecord();
    EXPECT_EQ(Result.Output, ProgramFile() + " -> " + Program() + "\n" + StartLines + "Freed\n");
    ExpectFreshStart(State, Program());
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
    ASSERT_TRUE(
        fs::copy_file(Program() + "skins/neon/blocks.png", Program() + "skins/mint/blocks.png"));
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

// The screens, each run by one call of Run with input scheduled from the
// frames done so far. The name entry is no screen state of its own: it runs
// within the time-over screen's state and ends only on its own input.
struct ScreenRun {
    const char* Name;
    ScreenStates State;
    std::function<void()> Screen;
};

std::vector<ScreenRun> AllScreens() {
    auto NameEntry = [] {
        char Name[21] = "";
        GetHighScoreName(Name, 0, 500);
    };
    return {
        {"intro", GSIntro, Intro},
        {"title", GSTitleScreen, TitleScreen},
        {"game type menu", GSGameTypeMenu, GameTypeMenu},
        {"credits", GSCredits, Credits},
        {"countdown", GSReadyGo, ReadyGo},
        {"game", GSGame, Game},
        {"time-over", GSTimeOver, TimeOver},
        {"high-score table", GSHighScores, ShowHighScores},
        {"name entry", GSTimeOver, NameEntry},
    };
}

class ConventionTest : public quadrel_test::QuadrelTest {
protected:
    // Runs S for at most Frames frames; the name entry, which only its own
    // input ends, gets a Return in the last frame unless it is Quitting.
    int Run(const ScreenRun& S, int Frames, bool Quitting = false) {
        const int First = Driver().FramesDone();
        if (std::string(S.Name) == "name entry" && !Quitting)
            Driver().Key(First + Frames - 1, SDLK_RETURN);
        GameState = S.State;
        Driver().SetFrameLimit(First + Frames, [] { GameState = GSQuit; });
        return Driver().Run(S.Screen);
    }
};

// Buffer at (X, Y) after each frame of a screen that shows Picture there and
// is blended onto Buffer with the given per-surface alphas, starting from
// what Buffer holds now: the same surfaces and calls as the screens', so
// SDL's own blitter gives the expected values.
std::vector<Uint32> BlendedFrames(SDL_Surface* Picture, const std::vector<int>& Alphas, int X,
                                  int Y) {
    SDL_Surface* Shown = SDL_DisplayFormat(Buffer);
    SDL_Surface* Own = SDL_DisplayFormat(Buffer);
    SDL_BlitSurface(Picture, nullptr, Own, nullptr);
    std::vector<Uint32> Values;
    for (int Alpha : Alphas) {
        SDL_SetAlpha(Own, SDL_SRCALPHA | SDL_RLEACCEL, static_cast<Uint8>(Alpha));
        SDL_BlitSurface(Own, nullptr, Shown, nullptr);
        Values.push_back(harness::PixelAt(Shown, X, Y));
    }
    SDL_FreeSurface(Own);
    SDL_FreeSurface(Shown);
    return Values;
}

// A screen that fades in blends its picture over what the previous screen
// left in Buffer with alpha 10, 20, ..., 140 and is opaque from its
// fifteenth frame; the intro's steps are 20 (opaque from the eighth frame).
// The game, time-over and name entry screens show theirs at once.
TEST_F(ConventionTest, ScreensFadeInOverThePreviousPictureOrShowAtOnce) {
    std::vector<int> Fade, IntroFade, AtOnce(20, 255);
    for (int A = 10; A <= 140; A += 10) Fade.push_back(A);
    for (int A = 20; A <= 140; A += 20) IntroFade.push_back(A);
    Fade.resize(20, 255);
    IntroFade.resize(20, 255);
    struct Case {
        const char* Name;
        SDL_Surface* const* Picture;
        int X1, Y1, X2, Y2;  // two places where only the picture shows
        const std::vector<int>* Alphas;
    };
    const Case Cases[] = {
        {"intro", &IMGIntro1, 20, 20, 620, 460, &IntroFade},
        {"title", &IMGTitleScreen, 20, 20, 620, 460, &Fade},
        {"game type menu", &IMGTitleScreen, 20, 20, 620, 460, &Fade},
        {"credits", &IMGTitleScreen, 20, 20, 620, 460, &Fade},
        {"countdown", &IMGBackground, 475, 240, 630, 470, &Fade},
        {"game", &IMGBackground, 475, 240, 630, 470, &AtOnce},
        {"time-over", &IMGBackground, 475, 240, 630, 470, &AtOnce},
        {"high-score table", &IMGHighScores, 20, 20, 630, 20, &Fade},
        {"name entry", &IMGHighScores, 20, 20, 630, 20, &AtOnce},
    };
    for (const ScreenRun& S : AllScreens()) {
        SCOPED_TRACE(S.Name);
        const Case* C = nullptr;
        for (const Case& Each : Cases)
            if (std::string(Each.Name) == S.Name) C = &Each;
        ASSERT_NE(C, nullptr);
        SDL_Surface* Picture = *C->Picture;
        // What the previous screen left: the opposite of the picture at both
        // places, so that a blend shows.
        auto Opposite = [&](int X, int Y) {
            const SDL_Color P = harness::ColorAt(Picture, X, Y);
            return SDL_MapRGB(Buffer->format, 255 - P.r, 255 - P.g, 255 - P.b);
        };
        SDL_Rect Left = {0, 0, 320, 480}, Right = {320, 0, 320, 480};
        SDL_FillRect(Buffer, &Left, Opposite(C->X1, C->Y1));
        SDL_FillRect(Buffer, &Right, Opposite(C->X2, C->Y2));
        const std::vector<Uint32> Want1 = BlendedFrames(Picture, *C->Alphas, C->X1, C->Y1);
        const std::vector<Uint32> Want2 = BlendedFrames(Picture, *C->Alphas, C->X2, C->Y2);
        ASSERT_NE(BufferPixel(C->X1, C->Y1), PictureColor(Picture, C->X1, C->Y1));
        std::vector<Uint32> Got1, Got2;
        Driver().EveryFrame([&](int) {
            Got1.push_back(BufferPixel(C->X1, C->Y1));
            Got2.push_back(BufferPixel(C->X2, C->Y2));
        });
        Run(S, 20);
        EXPECT_EQ(Got1, Want1);
        EXPECT_EQ(Got2, Want2);
        ASSERT_EQ(Got1.size(), 20u);
        EXPECT_EQ(Got1.back(), PictureColor(Picture, C->X1, C->Y1)) << "opaque in the end";
    }
}

// '+' and '-' step the volume on every screen but the intro, the skin key
// works on every screen but the intro and the name entry, and the window's
// quit event ends every screen.
TEST_F(ConventionTest, EachScreenTakesTheSharedKeysAndTheQuitEventItShould) {
    struct Case {
        const char* Name;
        bool Volume, Skin, Quit;
    };
    const Case Cases[] = {
        {"intro", false, false, true},        {"title", true, true, true},
        {"game type menu", true, true, true}, {"credits", true, true, true},
        {"countdown", true, true, true},      {"game", true, true, true},
        {"time-over", true, true, true},      {"high-score table", true, true, true},
        {"name entry", true, false, true},
    };
    ASSERT_GT(InstalledSkinsCount, 0);
    for (const ScreenRun& S : AllScreens()) {
        const Case* C = nullptr;
        for (const Case& Each : Cases)
            if (std::string(Each.Name) == S.Name) C = &Each;
        ASSERT_NE(C, nullptr) << S.Name;
        for (SDLKey Input : {SDLK_PLUS, SDLK_MINUS, SDLK_l, SDLK_UNKNOWN}) {
            SCOPED_TRACE(std::string(S.Name) + ", " +
                         (Input == SDLK_UNKNOWN ? "quit event" : SDL_GetKeyName(Input)));
            Volume = 64;
            const int SkinBefore = SelectedSkin;
            const int At = Driver().FramesDone() + 2;
            if (Input == SDLK_UNKNOWN)
                Driver().Quit(At);
            else
                Driver().KeyDown(At, Input);
            const int Frames = Run(S, 8, Input == SDLK_UNKNOWN && C->Quit);
            if (Input == SDLK_PLUS) {
                EXPECT_EQ(Volume, C->Volume ? 72 : 64);
            } else if (Input == SDLK_MINUS) {
                EXPECT_EQ(Volume, C->Volume ? 56 : 64);
            } else if (Input == SDLK_l) {
                EXPECT_EQ(SelectedSkin != SkinBefore, C->Skin);
            } else {
                EXPECT_EQ(Frames, C->Quit ? 3 : 8);
                EXPECT_EQ(GameState, GSQuit);
            }
        }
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

namespace {

// The command line is read before SDL starts: --help and --version end at
// once with 0, anything not taken with 2; --window opens a window instead of
// the full screen.
TEST_F(StartUpTest, TheCommandLineIsReadBeforeAnythingStarts) {
    const std::vector<harness::CommandLineCase> Cases = {
        {{}, 0, true, true, "SDL Succesfully initialized"},
        {{"--window"}, 0, true, false, "SDL Succesfully initialized"},
        {{"--help"}, 0, false, false, "Usage: quadrel [--window]"},
        {{"--window", "--help"}, 0, false, false, "~/.quadrelhighscore"},
        {{"--version"}, 0, false, false, "quadrel 1."},
        {{"--fullscreen"}, 2, false, false, ""},
        {{"-w"}, 2, false, false, ""},
        {{"extra"}, 2, false, false, ""},
    };
    harness::ExpectCommandLines(
        Driver(), Cases,
        [this](const std::vector<std::string>& Args) { return RunMainWith(Args, 2); },
        [] { GameState = GSIntro; });
}

}  // namespace
