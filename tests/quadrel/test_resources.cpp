// Quadrel's resources: the pictures doubled and converted by kind, skins and
// their stepping with the loading banner, the volume, the settings file and
// the music slots.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "highscores.h"
#include "quadrel_fixture.h"
#include "resources.h"
#include "screens.h"

namespace fs = std::filesystem;
using quadrel_test::QuadrelEnvTest;
using quadrel_test::QuadrelTest;

namespace {

enum Kind { Key, Alpha, Opaque };

struct PictureCase {
    const char* File;
    SDL_Surface** Global;
    Kind K;
};

const PictureCase PictureCases[] = {
    {"highscores.png", &IMGHighScores, Opaque},
    {"fixedtimer1.png", &IMGFixedTimer1, Key},
    {"relativetimer1.png", &IMGRelativeTimer1, Key},
    {"fixedtimer2.png", &IMGFixedTimer2, Key},
    {"relativetimer2.png", &IMGRelativeTimer2, Key},
    {"selectgame.png", &IMGSelectGame, Key},
    {"credits.png", &IMGCredits, Key},
    {"titlescreen.png", &IMGTitleScreen, Key},
    {"play1.png", &IMGPlay1, Key},
    {"play2.png", &IMGPlay2, Key},
    {"quit1.png", &IMGQuit1, Key},
    {"quit2.png", &IMGQuit2, Key},
    {"credits2.png", &IMGCredits2, Key},
    {"credits1.png", &IMGCredits1, Key},
    {"highscores2.png", &IMGHighScores2, Key},
    {"highscores1.png", &IMGHighScores1, Key},
    {"intro1.png", &IMGIntro1, Opaque},
    {"intro2.png", &IMGIntro2, Opaque},
    {"intro3.png", &IMGIntro3, Opaque},
    {"timeover.png", &IMGTimeOver, Alpha},
    {"ready.png", &IMGReady, Alpha},
    {"go.png", &IMGGo, Alpha},
    {"cursor.png", &IMGCursor, Key},
    {"blocks.png", &IMGBlocks, Key},
    {"background.png", &IMGBackground, Opaque},
};

// Every pixel (X, Y) of the file shows as the 2x2 block at (2X, 2Y), with
// its alpha where the picture keeps one.
void ExpectDoubledFrom(SDL_Surface* Shown, const std::string& File) {
    SDL_Surface* Original = IMG_Load(File.c_str());
    ASSERT_NE(Original, nullptr) << File;
    ASSERT_EQ(Shown->w, 2 * Original->w) << File;
    ASSERT_EQ(Shown->h, 2 * Original->h) << File;
    int Differ = 0;
    {
        const harness::PixelReader From(Original), To(Shown);
        for (int Y = 0; Y < Original->h; Y += 3)
            for (int X = 0; X < Original->w; X += 3) {
                Uint8 R, G, B, A;
                SDL_GetRGBA(From.At(X, Y), Original->format, &R, &G, &B, &A);
                const Uint32 Want = SDL_MapRGBA(Shown->format, R, G, B, A);
                for (int D = 0; D < 4; D++)
                    if (To.At(2 * X + D % 2, 2 * Y + D / 2) != Want) Differ++;
            }
    }
    EXPECT_EQ(Differ, 0) << File;
    SDL_FreeSurface(Original);
}

// The skin folders in the order the directory gives them, as the scan sees them.
std::vector<std::string> SkinOrder(const std::string& Folder) {
    std::vector<std::string> Names;
    if (DIR* Dir = opendir(Folder.c_str())) {
        while (dirent* E = readdir(Dir))
            if (E->d_name[0] != '.' && fs::is_directory(Folder + "/" + E->d_name))
                Names.push_back(E->d_name);
        closedir(Dir);
    }
    return Names;
}

TEST_F(QuadrelTest, EveryPictureIsDoubledAndConvertedByItsKind) {
    for (const PictureCase& C : PictureCases) {
        SCOPED_TRACE(C.File);
        SDL_Surface* S = *C.Global;
        ASSERT_NE(S, nullptr);
        ExpectDoubledFrom(S, Program() + "graphics/" + C.File);
        const bool Keyed = (S->flags & SDL_SRCCOLORKEY) != 0;
        const bool PerPixelAlpha = (S->flags & SDL_SRCALPHA) != 0 && S->format->Amask != 0;
        EXPECT_EQ(Keyed, C.K == Key);
        EXPECT_EQ(PerPixelAlpha, C.K == Alpha);
        if (C.K == Key) {
            EXPECT_EQ(S->format->colorkey, SDL_MapRGB(S->format, 255, 0, 255));
        }
        if (C.K != Alpha) {
            EXPECT_EQ(S->format->BitsPerPixel, 16) << "not in the display's format";
        }
    }
    EXPECT_EQ(IMGCursor->w, 46);
    EXPECT_EQ(IMGCursor->h, 46);
}

TEST_F(QuadrelTest, AlphaPicturesKeepTheirTransparentParts) {
    for (SDL_Surface* S : {IMGReady, IMGGo, IMGTimeOver}) {
        int Clear = 0, Solid = 0;
        for (int Y = 0; Y < S->h; Y += 2)
            for (int X = 0; X < S->w; X += 2) {
                Uint8 R, G, B, A;
                SDL_GetRGBA(harness::PixelAt(S, X, Y), S->format, &R, &G, &B, &A);
                if (A == 0) Clear++;
                if (A == 255) Solid++;
            }
        EXPECT_GT(Clear, 0);
        EXPECT_GT(Solid, 0);
    }
}

class SkinTest : public QuadrelEnvTest {};

TEST_F(SkinTest, TheSavedSkinIsLoadedFromTheStartAndMissingFilesComeFromGraphics) {
    // A skin of two pictures; every other one comes from graphics/.
    fs::create_directories(Program() + "skins/mint");
    fs::copy_file(Program() + "skins/neon/blocks.png", Program() + "skins/mint/blocks.png");
    fs::copy_file(Program() + "skins/candy/background.png",
                  Program() + "skins/mint/background.png");
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=mint\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(std::string(SkinName), "mint");
    ASSERT_GE(SelectedSkin, 0);
    EXPECT_EQ(std::string(InstalledSkins[SelectedSkin]), "mint");
    ExpectDoubledFrom(IMGBlocks, Program() + "skins/mint/blocks.png");
    ExpectDoubledFrom(IMGBackground, Program() + "skins/mint/background.png");
    ExpectDoubledFrom(IMGPlay1, Program() + "graphics/play1.png");
}

// The player's skins come after the installed ones, and the saved skin may be
// one of them; a player's skin with an installed skin's name is listed once
// and is the player's whole: what it lacks comes from graphics/.
TEST_F(SkinTest, ThePlayersSkinsFollowTheInstalledOnesAndTheirCopyOfANameWins) {
    const std::string Mine = Home() + "/.local/share/quadrel/skins/";
    fs::create_directories(Mine + "neon");
    fs::create_directories(Mine + "mint");
    fs::copy_file(Program() + "skins/candy/blocks.png", Mine + "neon/blocks.png");
    fs::copy_file(Program() + "skins/neon/background.png", Mine + "mint/background.png");
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=mint\n");
    ASSERT_TRUE(StartGame()) << StartOutput();

    std::vector<std::string> Want = SkinOrder(Program() + "skins");
    Want.push_back("mint");
    EXPECT_EQ(std::vector<std::string>(InstalledSkins, InstalledSkins + InstalledSkinsCount), Want);
    ASSERT_GE(SelectedSkin, 0);
    EXPECT_STREQ(InstalledSkins[SelectedSkin], "mint");
    ExpectDoubledFrom(IMGBackground, Mine + "mint/background.png");
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");

    std::snprintf(SkinName, sizeof SkinName, "neon");
    ASSERT_TRUE(LoadGraphics());
    ExpectDoubledFrom(IMGBlocks, Mine + "neon/blocks.png");
    ExpectDoubledFrom(IMGBackground, Program() + "graphics/background.png");
}

// The shipped skins draw every picture of their own.
TEST_F(SkinTest, EachShippedSkinShowsAllItsOwnPictures) {
    for (const char* Skin : {"candy", "neon"}) {
        SCOPED_TRACE(Skin);
        WriteSettings(std::string("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=") + Skin +
                      "\n");
        ASSERT_TRUE(StartGame()) << StartOutput();
        for (const PictureCase& C : PictureCases) {
            SCOPED_TRACE(C.File);
            ExpectDoubledFrom(*C.Global, Program() + "skins/" + Skin + "/" + C.File);
        }
        StopGame();
    }
}

// Names that would lead out of skins/ (or into it) are no skin: the default
// pictures show and the name is not kept.
TEST_F(SkinTest, ASkinNameThatIsAPathIsTreatedAsNotInstalled) {
    // Decoys: a block sheet wherever such a name would lead.
    const std::string Decoy = Program() + "skins/neon/blocks.png";
    fs::copy_file(Decoy, Program() + "blocks.png");
    fs::copy_file(Decoy, Program() + "skins/blocks.png");
    fs::create_directories(Program() + "skins/back\\slash");
    fs::copy_file(Decoy, Program() + "skins/back\\slash/blocks.png");
    for (const char* Name : {"..", ".", "neon/.", "../skins/neon", "back\\slash"}) {
        SCOPED_TRACE(Name);
        WriteSettings(std::string("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=") + Name +
                      "\n");
        ASSERT_TRUE(StartGame()) << StartOutput();
        EXPECT_EQ(std::string(SkinName), "");
        EXPECT_EQ(SelectedSkin, -1);
        ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
        StopGame();
        EXPECT_EQ(ReadSettings(), "Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    }
}

TEST_F(SkinTest, ANameThatIsNotInstalledIsKeptAndShowsTheDefaultPictures) {
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=marble\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(std::string(SkinName), "marble");
    EXPECT_EQ(SelectedSkin, -1);
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=marble\n");
}

// Three skins, the second saved: the skin steps go to the third, the
// default, the first; each shows the banner and loads that skin's pictures.
TEST_F(SkinTest, SkinStepsCycleThroughTheSkinsAndTheDefaultWithTheBanner) {
    fs::create_directories(Program() + "skins/mint");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "skins/mint/blocks.png");
    fs::copy_file(Program() + "graphics/intro1.png", Program() + "skins/mint/background.png");
    const std::vector<std::string> Order = SkinOrder(Program() + "skins");
    ASSERT_EQ(Order.size(), 3u);
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=" + Order[1] + "\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(SelectedSkin, 1);

    const Uint32 Blue = SDL_MapRGB(Buffer->format, 0, 0, 255);
    int Frames = 0;
    Driver().EveryFrame([&](int) { Frames++; });
    struct Step {
        int Selected;
        std::string Name, Banner;
    };
    const Step Steps[] = {
        {2, Order[2], Order[2]}, {-1, "", "Default Skin"}, {0, Order[0], Order[0]}};
    for (const Step& S : Steps) {
        SCOPED_TRACE(S.Banner);
        SDL_FillRect(Buffer, nullptr, Blue);
        const int Before = Frames;
        NextSkin();
        EXPECT_EQ(SelectedSkin, S.Selected);
        EXPECT_EQ(std::string(SkinName), S.Name);
        EXPECT_EQ(Frames, Before + 1) << "the banner is presented before the loading";
        // White frame, dark box, the rest of Buffer untouched.
        const SDL_Color Edge = harness::ColorAt(Buffer, 1, 60);
        EXPECT_GT(Edge.r, 180);
        EXPECT_GT(Edge.b, 240);
        // The dark box lies over the white one: 200/255 black over it.
        const SDL_Color Inside = harness::ColorAt(Buffer, 600, 90);
        EXPECT_LT(Inside.r, 60);
        EXPECT_LT(Inside.b, 70);
        EXPECT_EQ(BufferPixel(320, 240), Blue);
        EXPECT_EQ(BufferPixel(639, 10), Blue);
        // Text in the box: white pixels on the first line.
        int White = 0;
        for (int X = 10; X < 300; X++)
            for (int Y = 5; Y < 40; Y++)
                if (harness::ColorAt(Buffer, X, Y).g > 200) White++;
        EXPECT_GT(White, 50);
        const std::string Folder = S.Name.empty() ? "graphics/" : "skins/" + S.Name + "/";
        ExpectDoubledFrom(IMGBlocks, Program() +
                                         (fs::exists(Program() + Folder + "blocks.png")
                                              ? Folder
                                              : std::string("graphics/")) +
                                         "blocks.png");
    }
}

// A skin picture that is there but damaged is taken from graphics/, at
// start-up and on a skin step alike, and the skin is kept.
TEST_F(SkinTest, ADamagedSkinPictureFallsBackToTheDefaultOne) {
    fs::create_directories(Program() + "skins/cracked");
    ASSERT_TRUE(harness::WriteFile(Program() + "skins/cracked/blocks.png", "not a picture"));
    fs::copy_file(Program() + "skins/neon/background.png",
                  Program() + "skins/cracked/background.png");

    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=cracked\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_STREQ(SkinName, "cracked");
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
    ExpectDoubledFrom(IMGBackground, Program() + "skins/cracked/background.png");
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=cracked\n");

    // Stepping onto it from the skin before it in the list.
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    int Steps = 0;
    while (std::string(SkinName) != "cracked" && Steps++ < 4) NextSkin();
    ASSERT_STREQ(SkinName, "cracked");
    EXPECT_STREQ(InstalledSkins[SelectedSkin], "cracked");
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
    ExpectDoubledFrom(IMGBackground, Program() + "skins/cracked/background.png");
}

// A step onto a skin that cannot be loaded at all (a picture it lacks is
// damaged in graphics/ too) keeps the skin that was showing, its pictures and
// its name, so the next start does not stop on it.
TEST_F(SkinTest, AFailedSkinStepKeepsThePreviousSkin) {
    // Two skins of one picture each; neither has its own play1.png.
    fs::remove_all(Program() + "skins");
    for (const char* Name : {"first", "second"}) {
        fs::create_directories(Program() + "skins/" + Name);
        fs::copy_file(Program() + "graphics/blocks.png",
                      Program() + "skins/" + Name + "/blocks.png");
    }
    const std::vector<std::string> Order = SkinOrder(Program() + "skins");
    ASSERT_EQ(Order.size(), 2u);
    for (const std::string& Start : {std::string(), Order[0]}) {
        SCOPED_TRACE("from skin '" + Start + "'");
        WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=" + Start + "\n");
        ASSERT_TRUE(StartGame()) << StartOutput();
        const int Selected = SelectedSkin;
        SDL_Surface* Blocks = IMGBlocks;
        SDL_Surface* Play = IMGPlay1;
        const std::string Good = harness::ReadFile(Program() + "graphics/play1.png");
        ASSERT_TRUE(harness::WriteFile(Program() + "graphics/play1.png", "damaged"));
        int Frames = Driver().FramesDone();
        {
            harness::StdoutCapture Quiet;
            NextSkin();
            EXPECT_NE(Quiet.Text().find("graphics/play1.png"), std::string::npos);
        }
        EXPECT_EQ(Driver().FramesDone(), Frames + 1) << "the banner was shown";
        EXPECT_EQ(std::string(SkinName), Start);
        EXPECT_EQ(SelectedSkin, Selected);
        EXPECT_EQ(IMGBlocks, Blocks);
        EXPECT_EQ(IMGPlay1, Play);
        ASSERT_TRUE(harness::WriteFile(Program() + "graphics/play1.png", Good));
        StopGame();
        EXPECT_EQ(ReadSettings(),
                  "Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=" + Start + "\n");
        // And the game starts again with it.
        ASSERT_TRUE(StartGame()) << StartOutput();
        EXPECT_EQ(std::string(SkinName), Start);
        StopGame();
    }
}

TEST_F(SkinTest, WithoutSkinsTheSkinStepDoesNothing) {
    fs::remove_all(Program() + "skins");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(InstalledSkinsCount, 0);
    const Uint32 Blue = SDL_MapRGB(Buffer->format, 0, 0, 255);
    SDL_FillRect(Buffer, nullptr, Blue);
    SDL_Surface* Blocks = IMGBlocks;
    NextSkin();
    PreviousSkin();
    EXPECT_EQ(SelectedSkin, -1);
    EXPECT_EQ(Driver().FramesDone(), 0);
    EXPECT_EQ(BufferPixel(1, 1), Blue);
    EXPECT_EQ(IMGBlocks, Blocks);
}

TEST_F(SkinTest, PreviousSkinStepsTheOtherWay) {
    const std::vector<std::string> Order = SkinOrder(Program() + "skins");
    ASSERT_EQ(Order.size(), 2u);
    ASSERT_TRUE(StartGame()) << StartOutput();
    const int Want[] = {1, 0, -1, 1};
    for (int W : Want) {
        PreviousSkin();
        EXPECT_EQ(SelectedSkin, W);
        EXPECT_EQ(std::string(SkinName), W == -1 ? std::string() : Order[W]);
    }
}

TEST_F(SkinTest, TheScanTakesAHundredFoldersAndNothingElse) {
    for (int I = 0; I < 105; I++)
        fs::create_directories(Program() + "skins/extra" + std::to_string(I));
    fs::create_directories(Program() + "skins/.hidden");
    harness::WriteFile(Program() + "skins/afile", "not a skin");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(InstalledSkinsCount, 100);
    for (int I = 0; I < InstalledSkinsCount; I++) {
        EXPECT_NE(InstalledSkins[I][0], '.');
        EXPECT_STRNE(InstalledSkins[I], "afile");
    }
}

class VolumeTest : public QuadrelEnvTest {};

// The volume from the file is taken as it is; the steps stop at the ends.
TEST_F(VolumeTest, StepsOfEightStopAtTheEndsAndReachTheMixer) {
    struct Case {
        int Start;
        bool Up;
        std::vector<int> Seen;
    };
    const Case Cases[] = {
        {125, true, {133, 133, 133}},
        {5, false, {-3, -3}},
        {128, false, {120, 112}},
        {0, true, {8, 16}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Start);
        WriteSettings("Volume=" + std::to_string(C.Start) +
                      "\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
        ASSERT_TRUE(StartGame()) << StartOutput();
        EXPECT_EQ(Volume, C.Start);
        for (int Want : C.Seen) {
            if (C.Up)
                IncVolume();
            else
                DecVolume();
            EXPECT_EQ(Volume, Want);
        }
        const int Mixer = C.Seen.back() > 128 ? 128 : C.Seen.back();
        if (Mixer >= 0) {
            EXPECT_EQ(Mix_VolumeMusic(-1), Mixer);
            EXPECT_EQ(Mix_Volume(0, -1), Mixer);
            EXPECT_EQ(Mix_Volume(1, -1), Mixer);
        }
        StopGame();
        EXPECT_EQ(ReadSettings(), "Volume=" + std::to_string(C.Seen.back()) +
                                      "\nStartScreenX=80\nStartScreenY=0\nSkin=\n");
    }
}

TEST_F(VolumeTest, OnlyChannelsZeroAndOneFollowTheVolume) {
    WriteSettings("Volume=40\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(Mix_Volume(0, -1), 40);
    EXPECT_EQ(Mix_Volume(1, -1), 40);
    EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
}

class SettingsTest : public QuadrelEnvTest {};

TEST_F(SettingsTest, TheFileIsReadLineByLineAndWhatIsMissingKeepsItsValue) {
    struct Case {
        const char* Text;  // null: no file
        int Volume, X, Y;
        std::string Skin;
    };
    const std::string Long(5000, 'k');
    const Case Cases[] = {
        {nullptr, 128, 80, 0, ""},
        {"Volume=64\n", 64, 80, 0, ""},
        {"Volume=32\nStartScreenX=10\nStartScreenY=0\nSkin=candy\n", 32, 10, 0, "candy"},
        {"Volume=32\nStartScreenX=10\nStartScreenY=20\nSkin=candy and more\n", 32, 10, 0, "candy"},
        {"Volume=32\nStartScreenX=99999999999\nStartScreenY=-99999999999\nSkin=\n", 32, 160, 0, ""},
        {"Volume=32\nStartScreenX=x5\nStartScreenY=\nSkin=\n", 32, 80, 0, ""},
        {"garbage\nVolume=72\n", 72, 80, 0, ""},
        // The volume is kept on the mixer's scale; one within it is taken as it is.
        {"Volume=99999999999\n", 128, 80, 0, ""},
        {"Volume=129\n", 128, 80, 0, ""},
        {"Volume=125\n", 125, 80, 0, ""},
        {"Volume=0\n", 0, 80, 0, ""},
        {"Volume=-8\n", 0, 80, 0, ""},
        {"", 128, 80, 0, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Text != nullptr ? C.Text : "no file");
        fs::remove(Home() + "/.quadrelsettings");
        if (C.Text != nullptr) WriteSettings(C.Text);
        StartScreenX = StartScreenY = 0;  // as in a fresh process
        Volume = 128;
        ASSERT_TRUE(StartGame()) << StartOutput();
        EXPECT_EQ(Volume, C.Volume);
        EXPECT_EQ(StartScreenX, C.X);
        EXPECT_EQ(StartScreenY, C.Y);
        EXPECT_EQ(std::string(SkinName), C.Skin);
        StopGame();
    }
    // A skin name longer than SkinName holds is cut to 4095 characters.
    WriteSettings("Volume=32\nStartScreenX=10\nStartScreenY=20\nSkin=" + Long + "\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(std::string(SkinName), Long.substr(0, 4095));
    EXPECT_EQ(SelectedSkin, -1);
}

TEST_F(SettingsTest, ARoundTripKeepsEveryValue) {
    WriteSettings("Volume=48\nStartScreenX=12\nStartScreenY=0\nSkin=candy\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    IncVolume();
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=56\nStartScreenX=12\nStartScreenY=0\nSkin=candy\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(Volume, 56);
    EXPECT_EQ(StartScreenX, 12);
    EXPECT_EQ(StartScreenY, 0);
    EXPECT_EQ(std::string(SkinName), "candy");
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=56\nStartScreenX=12\nStartScreenY=0\nSkin=candy\n");
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenLeavesTheOldOneAndNoDebris) {
    WriteSettings("Volume=48\nStartScreenX=12\nStartScreenY=34\nSkin=\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    DecVolume();
    // HOME below a regular file: nothing can be written there.
    const std::string Blocked = Home() + "/plain";
    harness::WriteFile(Blocked, "x");
    {
        harness::ScopedEnv Home_("HOME", (Blocked + "/home").c_str());
        SaveSettings();
    }
    EXPECT_EQ(ReadSettings(), "Volume=48\nStartScreenX=12\nStartScreenY=34\nSkin=\n");
    EXPECT_EQ(harness::CountEntries(Home()), 2);  // the settings and the blocker
}

class MusicTest : public QuadrelEnvTest {};

TEST_F(MusicTest, TheTitleTrackAndThreeGameTracksMakeFourSlots) {
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(MusicCount, 4);
    for (int I = 0; I < 4; I++) EXPECT_NE(Music[I], nullptr) << I;

    PlayTitleMusic();
    EXPECT_EQ(SelectedMusic, 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    PlayTitleMusic();  // playing already: no change
    EXPECT_EQ(SelectedMusic, 0);

    // Game tracks come from slots 1-3 only.
    bool Drawn[4] = {};
    for (int I = 0; I < 60; I++) {
        Mix_HaltMusic();
        PlayGameMusic();
        ASSERT_GE(SelectedMusic, 1);
        ASSERT_LE(SelectedMusic, 3);
        Drawn[SelectedMusic] = true;
        EXPECT_NE(Mix_PlayingMusic(), 0);
    }
    EXPECT_TRUE(Drawn[1] && Drawn[2] && Drawn[3]);

    // The next-track step cycles 1 -> 2 -> 3 -> 1.
    Mix_HaltMusic();
    SelectedMusic = 1;
    for (int Want : {2, 3, 1, 2}) {
        NextTrack();
        EXPECT_EQ(SelectedMusic, Want);
        EXPECT_NE(Mix_PlayingMusic(), 0);
    }
}

TEST_F(MusicTest, WithTheTitleTrackAloneTheGamePlaysItAndTheNextTrackStepDoesNothing) {
    for (const char* Name : {"game1.mod", "game2.mod", "game3.mod"})
        fs::remove(Program() + "music/" + Name);
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(MusicCount, 1);
    PlayGameMusic();
    EXPECT_EQ(SelectedMusic, 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    NextTrack();
    EXPECT_EQ(SelectedMusic, 0);
}

TEST_F(MusicTest, TheScanTakesTwentyFiveTracksBesideTheTitleAndSkipsFoldersAndHiddenFiles) {
    for (int I = 0; I < 30; I++)
        fs::copy_file(Program() + "music/game1.mod",
                      Program() + "music/extra" + std::to_string(I) + ".mod");
    fs::create_directories(Program() + "music/folder");
    harness::WriteFile(Program() + "music/.hidden.mod", "");
    harness::WriteFile(Program() + "music/broken.mod", "not a module");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(MusicCount, 26);
    EXPECT_NE(Music[0], nullptr);
}

TEST_F(MusicTest, AFileThatFailsToLoadKeepsAnEmptySlot) {
    for (const char* Name : {"game2.mod", "game3.mod"}) fs::remove(Program() + "music/" + Name);
    harness::WriteFile(Program() + "music/broken.mod", "not a module");
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(MusicCount, 3);
    int Empty = 0;
    for (int I = 1; I < 3; I++)
        if (Music[I] == nullptr) Empty++;
    EXPECT_EQ(Empty, 1);
}

// Which music each screen keeps playing: the title track on the menus, the
// credits, the table and the name entry; a game track on the countdown and
// the game; none is started on the intro and the time-over screen. Looked at
// twice: after the first frame, and after a track stopped on the screen.
TEST_F(MusicTest, EachScreenKeepsItsOwnMusicGoing) {
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(MusicCount, 4);
    enum Want { None, Title, GameTrack };
    struct Case {
        const char* Name;
        ScreenStates State;
        void (*Screen)();
        Want Music;
    };
    auto NameEntry = [] {
        char Name[21] = "";
        GetHighScoreName(Name, 0, 500);
    };
    const Case Cases[] = {
        {"intro", GSIntro, Intro, None},
        {"title", GSTitleScreen, TitleScreen, Title},
        {"game type menu", GSGameTypeMenu, GameTypeMenu, Title},
        {"credits", GSCredits, Credits, Title},
        {"high-score table", GSHighScores, ShowHighScores, Title},
        {"name entry", GSTimeOver, NameEntry, Title},
        {"countdown", GSReadyGo, ReadyGo, GameTrack},
        {"game", GSGame, Game, GameTrack},
        {"time-over", GSTimeOver, TimeOver, None},
    };
    for (const Case& C : Cases) {
        Mix_HaltMusic();
        SelectedMusic = -1;
        struct Look {
            bool Playing = false;
            int Track = -2;
        } Looks[2];
        const int First = Driver().FramesDone();
        Driver().EveryFrame([&](int Frame) {
            if (Frame != First + 1 && Frame != First + 3) return;
            Look& L = Looks[Frame == First + 1 ? 0 : 1];
            L.Playing = Mix_PlayingMusic() != 0;
            L.Track = SelectedMusic;
            if (Frame == First + 1) {
                // The track ends here; the screen's next frames follow it up.
                Mix_HaltMusic();
                SelectedMusic = -1;
            }
        });
        if (std::string(C.Name) == "name entry") Driver().Key(First + 4, SDLK_RETURN);
        RunScreen(C.Screen, C.State, 6);
        for (int i = 0; i < 2; i++) {
            SCOPED_TRACE(std::string(C.Name) + (i == 0 ? ", on entry" : ", after a track stopped"));
            EXPECT_EQ(Looks[i].Playing, C.Music != None);
            if (C.Music == Title) {
                EXPECT_EQ(Looks[i].Track, 0);
            }
            if (C.Music == GameTrack) {
                EXPECT_GE(Looks[i].Track, 1);
            }
            if (C.Music == None) {
                EXPECT_EQ(Looks[i].Track, -1);
            }
        }
    }
}

// A FIFO is no file to read: opening one waits for a writer that never comes.
// In the music and skin folders it is passed over, and a skin's FIFO counts
// as a picture the skin lacks.
TEST_F(SkinTest, FifosInTheContentFoldersArePassedOverAndNeverOpened) {
    // A look that opens one would wait for ever: fail instead.
    harness::Watchdog Guard(120, "start-up with FIFOs in its folders");
    fs::remove(Program() + "skins/neon/blocks.png");
    for (const char* Fifo : {"music/fifo.mod", "skins/fifo", "skins/neon/blocks.png"})
        ASSERT_EQ(mkfifo((Program() + Fifo).c_str(), 0644), 0) << Fifo;
    WriteSettings("Volume=64\nStartScreenX=80\nStartScreenY=0\nSkin=neon\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(MusicCount, 4) << "the title and the three shipped tracks";
    EXPECT_EQ(InstalledSkinsCount, 2);
    EXPECT_STREQ(SkinName, "neon");
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
    ExpectDoubledFrom(IMGBackground, Program() + "skins/neon/background.png");
}

// A FIFO in place of one of the player's own files is refused by its loader at
// once, and the loader goes on as without the file: the settings' defaults,
// the default tables, the default picture.
TEST_F(SkinTest, AFifoInPlaceOfAPlayersFileIsRefusedAndItsDefaultTaken) {
    ASSERT_TRUE(StartGame()) << StartOutput();
    harness::Watchdog Guard(20, "loading the player's files with FIFOs in their place");
    const std::string Mine = Home() + "/.local/share/quadrel/skins/mint/";
    fs::create_directories(Mine);
    fs::copy_file(Program() + "skins/neon/background.png", Mine + "background.png");
    for (const std::string& Fifo :
         {Home() + "/.quadrelsettings", HighScoreFile(), Mine + "blocks.png"})
        ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0) << Fifo;

    Volume = 40;
    StartScreenX = 3;
    std::snprintf(SkinName, sizeof SkinName, "candy");
    LoadSettings();
    EXPECT_EQ(Volume, 128);
    EXPECT_EQ(StartScreenX, 80);
    EXPECT_EQ(StartScreenY, 0);
    EXPECT_STREQ(SkinName, "candy") << "no file read names no other skin";

    SHighScoreTables Tables = {};
    Tables[1][9].Score = 77;
    EXPECT_FALSE(LoadHighScoresFrom(HighScoreFile().c_str(), Tables));
    EXPECT_STREQ(Tables[1][9].Name, "wayfarer");
    EXPECT_EQ(Tables[1][9].Score, 0);

    std::snprintf(SkinName, sizeof SkinName, "mint");
    ASSERT_TRUE(LoadGraphics());
    ExpectDoubledFrom(IMGBlocks, Program() + "graphics/blocks.png");
    ExpectDoubledFrom(IMGBackground, Mine + "background.png");
}

}  // namespace
