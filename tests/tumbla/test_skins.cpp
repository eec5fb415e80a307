// Skins: which file each picture comes from, the colour keys, the text colour,
// the per-file fallback to graphics/, the skin list, stepping with its banner,
// and the saved skin applied at start-up.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "audio.h"
#include "boardview.h"
#include "globals.h"
#include "playerprogress.h"
#include "skins.h"
#include "tumbla_fixture.h"
#include "worldparts.h"

namespace fs = std::filesystem;
using tumbla_test::TumblaEnvTest;
using tumbla_test::TumblaTest;

namespace {

struct PictureFile {
    const char* File;
    SDL_Surface** Global;
    bool Keyed;
};

const PictureFile PictureFiles[] = {
    {"grid.png", &IMGGrid, true},
    {"gameover.png", &IMGGameOver, false},
    {"titlescreen.png", &IMGTitleScreen, false},
    {"arrows1.png", &IMGArrows1, true},
    {"arrows2.png", &IMGArrows2, true},
    {"leveldone.png", &IMGLevelDone, false},
    {"levelpackdone.png", &IMGLevelpackDone, false},
    {"background.png", &IMGBackground, false},
    {"backgroundleveleditor.png", &IMGBackgroundLevelEditor, false},
    {"floor.png", &IMGFloor, true},
    {"blocks.png", &IMGBlocks, true},
};

// A picture file as the screen holds it (display format); caller frees.
SDL_Surface* LoadDisplay(const std::string& Path) {
    SDL_Surface* Loaded = IMG_Load(Path.c_str());
    if (Loaded == nullptr) return nullptr;
    SDL_Surface* Converted = SDL_DisplayFormat(Loaded);
    SDL_FreeSurface(Loaded);
    return Converted;
}

// Whether two surfaces hold the same pixels (colour key aside).
bool SamePixels(SDL_Surface* A, SDL_Surface* B) {
    if (A == nullptr || B == nullptr || A->w != B->w || A->h != B->h) return false;
    const harness::PixelReader RA(A), RB(B);
    for (int Y = 0; Y < A->h; Y++)
        for (int X = 0; X < A->w; X++) {
            SDL_Color CA = RA.ColorAt(X, Y), CB = RB.ColorAt(X, Y);
            if (CA.r != CB.r || CA.g != CB.g || CA.b != CB.b) return false;
        }
    return true;
}

bool SameAsFile(SDL_Surface* Picture, const std::string& Path) {
    SDL_Surface* Want = LoadDisplay(Path);
    const bool Same = SamePixels(Picture, Want);
    if (Want != nullptr) SDL_FreeSurface(Want);
    return Same;
}

// A deep copy, to compare with later.
SDL_Surface* Snapshot(SDL_Surface* S) {
    return SDL_ConvertSurface(S, S->format, SDL_SWSURFACE);
}

struct Rgb {
    int R, G, B;
};

Rgb ColorOf(SDL_Color C) {
    return Rgb{C.r, C.g, C.b};
}

Rgb ColorFile(const std::string& Path) {
    Rgb C = {-1, -1, -1};
    FILE* F = std::fopen(Path.c_str(), "r");
    if (F != nullptr) {
        if (std::fscanf(F, "TextColor_R=%d\nTextColor_G=%d\nTextColor_B=%d", &C.R, &C.G, &C.B) != 3)
            C = Rgb{-1, -1, -1};
        std::fclose(F);
    }
    return C;
}

bool Near(SDL_Color Got, Rgb Want, int Tolerance = 10) {
    return std::abs(Got.r - Want.R) <= Tolerance && std::abs(Got.g - Want.G) <= Tolerance &&
           std::abs(Got.b - Want.B) <= Tolerance;
}

#define EXPECT_COLOR(Got, Want)                                                                \
    do {                                                                                       \
        const Rgb G_ = ColorOf(Got), W_ = (Want);                                              \
        EXPECT_TRUE(G_.R == W_.R && G_.G == W_.G && G_.B == W_.B)                              \
            << "got " << G_.R << "," << G_.G << "," << G_.B << " want " << W_.R << "," << W_.G \
            << "," << W_.B;                                                                    \
    } while (0)

TEST_F(TumblaTest, EachPictureComesFromItsFileWithTheKeyOnExactlyFiveOfThem) {
    int Keyed = 0;
    for (const PictureFile& P : PictureFiles) {
        SCOPED_TRACE(P.File);
        SDL_Surface* S = *P.Global;
        ASSERT_NE(S, nullptr);
        EXPECT_EQ(S->format->BitsPerPixel, SDLScreen->format->BitsPerPixel);
        EXPECT_EQ(S->format->Rmask, SDLScreen->format->Rmask);
        EXPECT_EQ(S->format->Amask, 0u) << "no picture keeps an alpha channel";
        EXPECT_TRUE(SameAsFile(S, Program() + "graphics/" + P.File));
        EXPECT_EQ((S->flags & SDL_SRCCOLORKEY) != 0, P.Keyed);
        if (P.Keyed) {
            Keyed++;
            EXPECT_EQ(S->format->colorkey, SDL_MapRGB(S->format, 255, 0, 255));
        }
    }
    EXPECT_EQ(Keyed, 5);
    EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));
}

// A skin of tiny all-magenta pictures with one green dot: drawn on grey, the
// magenta shows only where a picture is not keyed.
TEST_F(TumblaEnvTest, MagentaIsSeeThroughInTheFiveKeyedPicturesOnly) {
    const std::string Skin = Program() + "skins/magenta/";
    fs::create_directories(Skin);
    SDL_Surface* Dot = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    ASSERT_NE(Dot, nullptr);
    SDL_FillRect(Dot, nullptr, SDL_MapRGB(Dot->format, 255, 0, 255));
    SDL_Rect At = {1, 1, 1, 1};
    SDL_FillRect(Dot, &At, SDL_MapRGB(Dot->format, 0, 255, 0));
    for (const PictureFile& P : PictureFiles)  // the loader reads a BMP by its content
        ASSERT_EQ(SDL_SaveBMP(Dot, (Skin + P.File).c_str()), 0);
    SDL_FreeSurface(Dot);
    WriteSettings("Volume=128\nSkin=magenta\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_STREQ(SkinName, "magenta");

    for (const PictureFile& P : PictureFiles) {
        SCOPED_TRACE(P.File);
        ASSERT_EQ((*P.Global)->w, 8);
        SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 100, 100, 100));
        SDL_BlitSurface(*P.Global, nullptr, SDLScreen, nullptr);
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, 1, 1), Rgb{0, 255, 0}));
        const Rgb Behind = P.Keyed ? Rgb{100, 100, 100} : Rgb{255, 0, 255};
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, 4, 4), Behind));
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, 9, 9), Rgb{100, 100, 100}));
    }
}

TEST_F(TumblaTest, TheTextColorKeepsWhatColorTxtGivesAndIsBlackForTheRest) {
    struct Case {
        const char* Name;
        const char* Content;  // null: no color.txt in the skin nor in graphics/
        Rgb Want;
    };
    const Case Cases[] = {
        {"whole", "TextColor_R=12\nTextColor_G=200\nTextColor_B=99\n", {12, 200, 99}},
        {"no final newline", "TextColor_R=1\nTextColor_G=2\nTextColor_B=3", {1, 2, 3}},
        {"two lines", "TextColor_R=200\nTextColor_G=100\n", {200, 100, 0}},
        {"one line", "TextColor_R=77\n", {77, 0, 0}},
        {"empty", "", {0, 0, 0}},
        {"damaged second line", "TextColor_R=9\nTextColour_G=9\nTextColor_B=9\n", {9, 0, 0}},
        {"low 8 bits", "TextColor_R=300\nTextColor_G=-1\nTextColor_B=256\n", {44, 255, 0}},
        {"missing everywhere", nullptr, {0, 0, 0}},
    };
    const std::string Skin = Program() + "skins/colors/";
    fs::create_directories(Skin);
    std::snprintf(SkinName, sizeof SkinName, "colors");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        if (C.Content != nullptr) {
            ASSERT_TRUE(harness::WriteFile(Skin + "color.txt", C.Content));
        } else {
            fs::remove(Skin + "color.txt");
            fs::remove(Program() + "graphics/color.txt");
        }
        TextColor = SDL_Color{5, 5, 5, 0};
        ASSERT_TRUE(LoadGraphics());
        EXPECT_COLOR(TextColor, C.Want);
    }
}

// A skin folder holds only what it changes; everything else comes from
// graphics/, one file at a time.
TEST_F(TumblaTest, ASkinFolderChangesOnlyTheFilesItHolds) {
    struct Case {
        const char* File;
        SDL_Surface** Changed;  // null: only the text colour changes
    };
    const Case Cases[] = {{"color.txt", nullptr}, {"blocks.png", &IMGBlocks}};
    const Rgb DefaultText = ColorOf(TextColor);
    const Rgb NightText = ColorFile(Program() + "skins/night/color.txt");
    ASSERT_FALSE(NightText.R == DefaultText.R && NightText.G == DefaultText.G &&
                 NightText.B == DefaultText.B);

    std::vector<SDL_Surface*> Default;
    for (const PictureFile& P : PictureFiles) Default.push_back(Snapshot(*P.Global));

    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        const std::string Skin = std::string("only-") + C.File;
        fs::create_directories(Program() + "skins/" + Skin);
        fs::copy_file(Program() + "skins/night/" + C.File,
                      Program() + "skins/" + Skin + "/" + C.File);
        std::snprintf(SkinName, sizeof SkinName, "%s", Skin.c_str());
        ASSERT_TRUE(LoadGraphics());
        for (size_t I = 0; I < Default.size(); I++) {
            SCOPED_TRACE(PictureFiles[I].File);
            const bool Changed = PictureFiles[I].Global == C.Changed;
            EXPECT_EQ(SamePixels(*PictureFiles[I].Global, Default[I]), !Changed);
            if (Changed) {
                EXPECT_TRUE(
                    SameAsFile(*PictureFiles[I].Global, Program() + "skins/night/" + C.File));
            }
        }
        EXPECT_COLOR(TextColor, C.Changed == nullptr ? NightText : DefaultText);
    }
    for (SDL_Surface* S : Default) SDL_FreeSurface(S);
}

// A skin file that is there but does not load is taken from graphics/.
TEST_F(TumblaTest, ASkinPictureThatDoesNotLoadFallsBackToTheDefault) {
    fs::create_directories(Program() + "skins/broken");
    ASSERT_TRUE(harness::WriteFile(Program() + "skins/broken/blocks.png", "not a picture"));
    std::snprintf(SkinName, sizeof SkinName, "broken");
    ASSERT_TRUE(LoadGraphics());
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
}

// A saved skin whose pictures are damaged still starts the game: each
// damaged one comes from graphics/.
TEST_F(TumblaEnvTest, ASavedSkinWithDamagedPicturesStillStarts) {
    const std::string Skin = Program() + "skins/cracked/";
    fs::create_directories(Skin);
    for (const char* File : {"blocks.png", "titlescreen.png"})
        ASSERT_TRUE(harness::WriteFile(Skin + File, "not a picture"));
    fs::copy_file(Program() + "skins/night/background.png", Skin + "background.png");
    WriteSettings("Volume=72\nSkin=cracked\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_STREQ(SkinName, "cracked");
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
    EXPECT_TRUE(SameAsFile(IMGTitleScreen, Program() + "graphics/titlescreen.png"));
    EXPECT_TRUE(SameAsFile(IMGBackground, Skin + "background.png"));
    EXPECT_EQ(BoardView.GetAssignedImage(), IMGBlocks);
}

// A step onto a skin that cannot be loaded (a picture it lacks is damaged in
// graphics/ too) keeps the skin that was showing: its pictures, its name and
// its place in the list, so the settings keep naming a skin that loads.
TEST_F(TumblaEnvTest, AFailedSkinStepKeepsThePreviousSkin) {
    // night holds every picture; bare only its text colour.
    fs::remove_all(Program() + "skins/candy");
    fs::create_directories(Program() + "skins/bare");
    fs::copy_file(Program() + "skins/night/color.txt", Program() + "skins/bare/color.txt");
    WriteSettings("Volume=72\nSkin=night\n");
    ASSERT_TRUE(StartGame()) << StartOutput();
    ASSERT_EQ(InstalledSkinsCount, 2);
    ASSERT_STREQ(SkinName, "night");
    const int Selected = SelectedSkin;
    SDL_Surface* Grid = IMGGrid;
    SDL_Surface* Blocks = IMGBlocks;
    const SDL_Color Text = TextColor;
    ASSERT_TRUE(harness::WriteFile(Program() + "graphics/grid.png", "damaged"));
    // Whichever comes next, bare or the default skin, takes grid.png from graphics/.
    {
        harness::StdoutCapture Quiet;
        NextSkin();
        EXPECT_NE(Quiet.Text().find("grid.png"), std::string::npos);
    }
    EXPECT_STREQ(SkinName, "night");
    EXPECT_EQ(SelectedSkin, Selected);
    EXPECT_EQ(IMGGrid, Grid);
    EXPECT_EQ(IMGBlocks, Blocks);
    EXPECT_COLOR(TextColor, ColorOf(Text));
    EXPECT_EQ(BoardView.GetAssignedImage(), IMGBlocks);
    StopGame();
    EXPECT_EQ(ReadSettings(), "Volume=72\nSkin=night\n");
}

// Colours of the banner: white at alpha 200 over the screen, then black at
// alpha 200 inside a 2-pixel white frame (SDL_gfx blends dst + (src - dst) * a / 256).
Rgb Blend(Rgb Dst, Rgb Src, int A) {
    return Rgb{Dst.R + (Src.R - Dst.R) * A / 256, Dst.G + (Src.G - Dst.G) * A / 256,
               Dst.B + (Src.B - Dst.B) * A / 256};
}

// Every fully opaque pixel of Text rendered in BigFont shows white at (X, Y).
int CountTextPixels(const char* Text, int X, int Y, bool* AllWhite) {
    SDL_Color White = {255, 255, 255, 0};
    SDL_Surface* Rendered = TTF_RenderText_Blended(BigFont, Text, White);
    if (Rendered == nullptr) return 0;
    int Count = 0;
    *AllWhite = true;
    for (int Ty = 0; Ty < Rendered->h; Ty++)
        for (int Tx = 0; Tx < Rendered->w; Tx++) {
            Uint8 R, G, B, A;
            SDL_GetRGBA(harness::PixelAt(Rendered, Tx, Ty), Rendered->format, &R, &G, &B, &A);
            if (A < 250) continue;
            Count++;
            if (!Near(harness::ColorAt(SDLScreen, X + Tx, Y + Ty), Rgb{255, 255, 255}, 24))
                *AllWhite = false;
        }
    SDL_FreeSurface(Rendered);
    return Count;
}

void ExpectBanner(const char* SecondLine) {
    const Rgb Fill = {200, 0, 0};
    const Rgb Frame = Blend(Fill, Rgb{255, 255, 255}, 200);
    const Rgb Inside = Blend(Frame, Rgb{0, 0, 0}, 200);
    for (const auto& P :
         std::vector<std::pair<int, int>>{{0, 0}, {799, 0}, {1, 50}, {799, 100}, {400, 99}})
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, P.first, P.second), Frame))
            << "frame at " << P.first << "," << P.second;
    for (const auto& P : std::vector<std::pair<int, int>>{{2, 2}, {798, 98}, {790, 50}})
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, P.first, P.second), Inside))
            << "inside at " << P.first << "," << P.second;
    for (const auto& P : std::vector<std::pair<int, int>>{{0, 101}, {400, 300}, {799, 479}})
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, P.first, P.second), Fill))
            << "below at " << P.first << "," << P.second;
    bool AllWhite = false;
    EXPECT_GT(CountTextPixels("Please Wait Loading Skin:", 10, 0, &AllWhite), 50);
    EXPECT_TRUE(AllWhite) << "first banner line";
    EXPECT_GT(CountTextPixels(SecondLine, 10, TTF_FontLineSkip(BigFont), &AllWhite), 20);
    EXPECT_TRUE(AllWhite) << "second banner line: " << SecondLine;
}

TEST_F(TumblaTest, TheSkinKeyStepsThroughTheSkinsAndTheDefaultWithABanner) {
    ASSERT_EQ(InstalledSkinsCount, 2) << "the program ships two skins";
    const int Expected[] = {0, 1, -1, 0};
    for (int Step = 0; Step < 4; Step++) {
        const int Want = Expected[Step];
        const std::string Name = Want < 0 ? "" : InstalledSkins[Want];
        SCOPED_TRACE("press " + std::to_string(Step + 1) + ": " + (Want < 0 ? "default" : Name));
        SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 200, 0, 0));
        NextSkin();
        EXPECT_EQ(SelectedSkin, Want);
        EXPECT_EQ(std::string(SkinName), Name);
        ExpectBanner(Want < 0 ? "Default Skin" : Name.c_str());

        const std::string Folder =
            Want < 0 ? Program() + "graphics/" : Program() + "skins/" + Name + "/";
        ASSERT_TRUE(fs::exists(Folder + "blocks.png"));
        EXPECT_TRUE(SameAsFile(IMGBlocks, Folder + "blocks.png"));
        EXPECT_TRUE(SameAsFile(IMGTitleScreen, Folder + "titlescreen.png"));
        EXPECT_COLOR(TextColor, ColorFile(Folder + "color.txt"));
        EXPECT_EQ(BoardView.GetAssignedImage(), IMGBlocks);
    }
}

TEST_F(TumblaEnvTest, WithoutASkinsFolderTheSkinKeyDoesNothing) {
    fs::remove_all(Program() + "skins");
    ASSERT_TRUE(StartGame()) << StartOutput();
    EXPECT_EQ(InstalledSkinsCount, 0);
    SDL_FillRect(SDLScreen, nullptr, SDL_MapRGB(SDLScreen->format, 200, 0, 0));
    SDL_Surface* Blocks = IMGBlocks;
    SDL_Surface* Title = IMGTitleScreen;
    NextSkin();
    EXPECT_EQ(SelectedSkin, -1);
    EXPECT_STREQ(SkinName, "");
    EXPECT_EQ(IMGBlocks, Blocks) << "the pictures were reloaded";
    EXPECT_EQ(IMGTitleScreen, Title);
    for (const auto& P : std::vector<std::pair<int, int>>{{0, 0}, {5, 5}, {100, 40}, {799, 100}})
        EXPECT_TRUE(Near(harness::ColorAt(SDLScreen, P.first, P.second), Rgb{200, 0, 0}))
            << "a banner was drawn at " << P.first << "," << P.second;
}

TEST_F(TumblaTest, OnlyVisibleFoldersCountAsSkinsAndAtMostTwenty) {
    const std::string Skins = Program() + "skins/";
    fs::remove_all(Skins);
    for (int I = 0; I < 22; I++) fs::create_directories(Skins + "s" + std::to_string(100 + I));
    fs::create_directories(Skins + ".hidden");
    ASSERT_TRUE(harness::WriteFile(Skins + "plain-file", "x"));
    SelectedSkin = 3;
    SearchForSkins();
    EXPECT_EQ(InstalledSkinsCount, 20);
    EXPECT_EQ(SelectedSkin, -1);
    std::set<std::string> Names;
    for (int I = 0; I < InstalledSkinsCount; I++) {
        Names.insert(InstalledSkins[I]);
        EXPECT_EQ(InstalledSkins[I][0], 's') << InstalledSkins[I];
    }
    EXPECT_EQ(Names.size(), 20u);

    fs::remove_all(Skins);
    fs::create_directories(Skins + ".hidden");
    ASSERT_TRUE(harness::WriteFile(Skins + "plain-file", "x"));
    SearchForSkins();
    EXPECT_EQ(InstalledSkinsCount, 0);
}

// The player's skins come after the installed ones; a skin of the player's
// with an installed skin's name is listed once and is the player's whole: a
// file it lacks comes from graphics/, not from the installed skin.
TEST_F(TumblaEnvTest, ThePlayersSkinsFollowTheInstalledOnesAndTheirCopyOfANameWins) {
    const std::string Mine = PlayerFolder() + "skins/";
    fs::create_directories(Mine + "night");
    fs::create_directories(Mine + "mine");
    fs::create_directories(Mine + ".hidden");
    fs::copy_file(Program() + "skins/candy/color.txt", Mine + "night/color.txt");
    fs::copy_file(Program() + "skins/candy/blocks.png", Mine + "mine/blocks.png");
    ASSERT_TRUE(StartGame()) << StartOutput();

    ASSERT_EQ(InstalledSkinsCount, 3);
    EXPECT_EQ((std::set<std::string>{InstalledSkins[0], InstalledSkins[1]}),
              (std::set<std::string>{"candy", "night"}));
    EXPECT_STREQ(InstalledSkins[2], "mine");

    std::snprintf(SkinName, sizeof SkinName, "night");
    ASSERT_TRUE(LoadGraphics());
    EXPECT_COLOR(TextColor, ColorFile(Mine + "night/color.txt"));
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
    EXPECT_TRUE(SameAsFile(IMGBackground, Program() + "graphics/background.png"));

    std::snprintf(SkinName, sizeof SkinName, "mine");
    ASSERT_TRUE(LoadGraphics());
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "skins/candy/blocks.png"));
    EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));

    // An installed skin the player has no copy of still comes from its folder.
    std::snprintf(SkinName, sizeof SkinName, "candy");
    ASSERT_TRUE(LoadGraphics());
    EXPECT_TRUE(SameAsFile(IMGBackground, Program() + "skins/candy/background.png"));
}

// The skin saved in the settings shows from the first frame, but only when it
// is an installed skin: any other name, and above all one that would lead a
// file look-up out of skins/, gives the default skin and is forgotten.
TEST_F(TumblaEnvTest, TheSavedSkinIsAppliedAtStartUpWhenItIsInstalled) {
    // Pictures a look-up that escaped skins/ would find.
    fs::create_directories(Program() + "evil");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "evil/blocks.png");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "skins/blocks.png");
    fs::create_directories(Program() + "skins/back\\slash");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "skins/back\\slash/blocks.png");

    struct Case {
        const char* Saved;
        const char* Shown;  // the skin folder the pictures come from, "" default
    };
    const Case Cases[] = {
        {"night", "night"}, {"candy", "candy"},  {"", ""},
        {"gone", ""},       {"../evil", ""},     {"..", ""},
        {".", ""},          {"back\\slash", ""}, {"night/../candy", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string("Skin=") + C.Saved);
        WriteSettings(std::string("Volume=72\nSkin=") + C.Saved + "\n");
        SkinName[0] = '\0';  // as in a fresh process
        ASSERT_TRUE(StartGame()) << StartOutput();
        EXPECT_EQ(Volume, 72);
        EXPECT_STREQ(SkinName, C.Shown);
        if (C.Shown[0] == '\0') {
            EXPECT_EQ(SelectedSkin, -1);
            EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
            EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));
        } else {
            ASSERT_GE(SelectedSkin, 0);
            EXPECT_STREQ(InstalledSkins[SelectedSkin], C.Shown);
            const std::string Folder = Program() + "skins/" + C.Shown + "/";
            EXPECT_TRUE(SameAsFile(IMGBlocks, Folder + "blocks.png"));
            EXPECT_COLOR(TextColor, ColorFile(Folder + "color.txt"));
        }
        EXPECT_EQ(BoardView.GetAssignedImage(), IMGBlocks);
        StopGame();
        EXPECT_EQ(ReadSettings(), std::string("Volume=72\nSkin=") + C.Shown + "\n");
    }
}

// However the name got there, a picture look-up never leaves skins/.
TEST_F(TumblaTest, APictureLookUpNeverLeavesTheSkinsFolder) {
    fs::create_directories(Program() + "evil");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "evil/blocks.png");
    fs::copy_file(Program() + "skins/candy/color.txt", Program() + "evil/color.txt");
    fs::copy_file(Program() + "skins/candy/blocks.png", Program() + "skins/blocks.png");
    for (const char* Name : {"../evil", "..", "", "./../evil"}) {
        SCOPED_TRACE(Name);
        std::snprintf(SkinName, sizeof SkinName, "%s", Name);
        ASSERT_TRUE(LoadGraphics());
        EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
        EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));
    }
}

TEST(SkinNames, OnlyPlainFolderNamesAreSafe) {
    const struct {
        const char* Name;
        bool Safe;
    } Cases[] = {{"night", true}, {"my skin", true}, {"..x", true},  {"", false},
                 {".", false},    {"..", false},     {"a/b", false}, {"/abs", false},
                 {"a\\b", false}, {"../x", false}};
    for (const auto& C : Cases) EXPECT_EQ(IsSafeSkinName(C.Name), C.Safe) << C.Name;
}

// A FIFO is no file to read: opening one waits for a writer that never comes.
// In the level, music and skin folders it is passed over, so start-up and the
// pack list never touch it, and a skin's FIFO counts as a file it lacks.
TEST_F(TumblaEnvTest, FifosInTheContentFoldersArePassedOverAndNeverOpened) {
    // A look that opens one would wait for ever: fail instead.
    harness::Watchdog Guard(120, "start-up with FIFOs in its folders");
    for (const char* File : {"skins/night/blocks.png", "skins/night/color.txt"})
        fs::remove(Program() + File);
    for (const char* Fifo : {"levels/fifo.dat", "music/fifo.mod", "skins/fifo",
                             "skins/night/blocks.png", "skins/night/color.txt"})
        ASSERT_EQ(mkfifo((Program() + Fifo).c_str(), 0644), 0) << Fifo;
    WriteSettings("Volume=64\nSkin=night\n");
    ASSERT_TRUE(StartGame()) << StartOutput();

    for (int I = 0; I < InstalledLevelPacksCount; I++)
        EXPECT_STRNE(InstalledLevelPacks[I], "fifo.dat");
    EXPECT_EQ(MusicCount, 4) << "the title and the three shipped tracks";
    EXPECT_EQ(InstalledSkinsCount, 2);
    EXPECT_STREQ(SkinName, "night");
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
    EXPECT_TRUE(SameAsFile(IMGBackground, Program() + "skins/night/background.png"));
    EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));
}

// A FIFO in place of one of the player's own files is refused by its loader at
// once, and the loader goes on as without the file: the settings' volume, no
// progress, an empty pack, black from the colour file alone, the default
// picture and colour in a skin.
TEST_F(TumblaTest, AFifoInPlaceOfAPlayersFileIsRefusedAndItsDefaultTaken) {
    harness::Watchdog Guard(20, "loading the player's files with FIFOs in their place");
    const std::string Skin = PlayerFolder() + "skins/mine/";
    fs::create_directories(Skin);
    fs::create_directories(PlayerFolder() + "levels");
    fs::copy_file(Program() + "skins/night/background.png", Skin + "background.png");
    for (const std::string& Fifo :
         {Home() + "/.tumblasettings", PlayerFolder() + "progress",
          PlayerFolder() + "levels/mine.dat", Skin + "color.txt", Skin + "blocks.png"})
        ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0) << Fifo;

    Volume = 40;
    LoadSettings();
    EXPECT_EQ(Volume, 128);

    Progress.Cleared("levels.dat", 3);
    LoadProgress();
    EXPECT_EQ(Progress.For("levels.dat").Cleared, 0);

    ASSERT_TRUE(WorldParts->LoadLevelPack("levels.dat", StartPath));
    ASSERT_GT(WorldParts->LevelCount, 0);
    EXPECT_FALSE(WorldParts->LoadLevelPack("mine.dat", PlayerPath));
    EXPECT_EQ(WorldParts->LevelCount, 0);

    EXPECT_COLOR(ReadTextColor((Skin + "color.txt").c_str()), (Rgb{0, 0, 0}));
    std::snprintf(SkinName, sizeof SkinName, "mine");
    ASSERT_TRUE(LoadGraphics());
    BoardView.AssignImage(IMGBlocks);
    EXPECT_TRUE(SameAsFile(IMGBlocks, Program() + "graphics/blocks.png"));
    EXPECT_TRUE(SameAsFile(IMGBackground, Skin + "background.png"));
    EXPECT_COLOR(TextColor, ColorFile(Program() + "graphics/color.txt"));
}

}  // namespace
