// The change notice: its words, the shared key that raises it, and how the
// present layer shows it over a still frame for a second and takes it off
// again, in a window at scale 1 (the picture is the display), scaled, and
// showing a part of the picture.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "changenotice.h"
#include "keys.h"
#include "present.h"
#include "seams.h"

namespace {

Uint32 Now = 0;
Uint32 TestClock() {
    return Now;
}

class ChangeNotice : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        ASSERT_EQ(TTF_Init(), 0);
        Font = TTF_OpenFont(TEST_FONT_PATH, 20);
        ASSERT_NE(Font, nullptr);
        Now = 5000;
        SetTickSource(TestClock);
    }
    void TearDown() override {
        ClearChangeNotice();
        SetTickSource(nullptr);
        ClosePresentedScreen();
        TTF_CloseFont(Font);
        TTF_Quit();
        SDL_Quit();
    }
    TTF_Font* Font = nullptr;
};

// A copy of S (the picture a screen left, or what the display shows).
std::vector<Uint16> Pixels(SDL_Surface* S) {
    std::vector<Uint16> Out;
    for (int Y = 0; Y < S->h; Y++)
        for (int X = 0; X < S->w; X++)
            Out.push_back(static_cast<Uint16*>(S->pixels)[Y * S->pitch / 2 + X]);
    return Out;
}

// Where two pictures of Width pixels across differ: {left, top, right,
// bottom}, or all -1 when they do not.
std::vector<int> Differences(const std::vector<Uint16>& A, const std::vector<Uint16>& B,
                             int Width) {
    std::vector<int> Box = {-1, -1, -1, -1};
    for (std::size_t I = 0; I < A.size(); I++) {
        if (A[I] == B[I]) continue;
        const int X = static_cast<int>(I) % Width, Y = static_cast<int>(I) / Width;
        if (Box[0] < 0 || X < Box[0]) Box[0] = X;
        if (Box[1] < 0) Box[1] = Y;
        Box[2] = std::max(Box[2], X);
        Box[3] = Y;
    }
    return Box;
}

TEST_F(ChangeNotice, TheWordsForTheVolumeAndTheSkin) {
    struct Case {
        int Volume;
        const char* Text;
    };
    const Case Cases[] = {{0, "Volume 0%"},     {64, "Volume 50%"},   {120, "Volume 94%"},
                          {128, "Volume 100%"}, {133, "Volume 100%"}, {-5, "Volume 0%"}};
    for (const Case& C : Cases) EXPECT_EQ(VolumeNoticeText(C.Volume), C.Text) << C.Volume;
    EXPECT_EQ(SkinNoticeText("candy"), "Skin: candy");
    EXPECT_EQ(SkinNoticeText(""), "Skin: default");
    EXPECT_EQ(SkinNoticeText(nullptr), "Skin: default");
}

int Volume = 64;
char Skin[16] = "";
TTF_Font* KeyFont = nullptr;
void Up() {
    Volume += 8;
}
void Down() {
    Volume -= 8;
}
void NextSkin() {
    std::snprintf(Skin, sizeof Skin, "%s", Skin[0] ? "" : "neon");
}
const SharedKeyActions Actions = {Up, Down, NextSkin, &Volume, Skin, &KeyFont};

TEST_F(ChangeNotice, TheSharedKeyShowsTheNewVolumeOrSkinForASecond) {
    KeyFont = Font;
    struct Case {
        SDLKey Key;
        bool SkinAllowed;
        const char* Shown;  // "" for no notice
    };
    const Case Cases[] = {
        {SDLK_EQUALS, true, "Volume 56%"},  // 72 after the step, not the 64 before
        {SDLK_KP_MINUS, false, "Volume 50%"},
        {SDLK_l, true, "Skin: neon"},
        {SDLK_l, true, "Skin: default"},
        {SDLK_l, false, ""},  // taken, but no skin change to show
        {SDLK_a, true, ""},
        {SDLK_LSHIFT, true, ""},
    };
    Volume = 64;
    for (const Case& C : Cases) {
        ClearChangeNotice();
        HandleSharedKey(C.Key, C.SkinAllowed, Actions);
        EXPECT_EQ(ChangeNoticeText(), C.Shown) << SDL_GetKeyName(C.Key);
    }
    HandleSharedKey(SDLK_MINUS, true, Actions);
    Now += ChangeNoticeMilliseconds - 1;
    EXPECT_EQ(ChangeNoticeText(), "Volume 44%");
    Now += 1;
    EXPECT_EQ(ChangeNoticeText(), "");
    EXPECT_EQ(ChangeNoticePicture(), nullptr);
    // Without a font there is nothing to show it in.
    KeyFont = nullptr;
    HandleSharedKey(SDLK_MINUS, true, Actions);
    EXPECT_EQ(ChangeNoticeText(), "");
}

// A still screen (its frame key unchanged) shows the notice for a second at
// the top of the part shown, and its own picture again once it is over; the
// screen's picture is left as it drew it wherever the display is not it.
TEST_F(ChangeNotice, AStillScreenShowsTheNoticeForASecondAndThenItsOwnPictureAgain) {
    struct Case {
        int Scale, WindowWidth, PartX;
    };
    const Case Cases[] = {{1, 0, 0}, {2, 0, 0}, {1, 640, 120}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << "scale " << C.Scale << " window " << C.WindowWidth);
        Now = 5000;
        SPresentMode Mode;
        Mode.Scale = C.Scale;
        Mode.WindowWidth = C.WindowWidth;
        Mode.WindowHeight = C.WindowWidth > 0 ? 480 : 0;
        SDL_Surface* Picture = OpenPresentedScreen(Mode);
        ASSERT_NE(Picture, nullptr);
        SetShownPart(C.PartX, 0);
        std::mt19937 Random(3);
        for (int Y = 0; Y < Picture->h; Y += 4)
            for (int X = 0; X < Picture->w; X += 4) {
                SDL_Rect R = {static_cast<Sint16>(X), static_cast<Sint16>(Y), 4, 4};
                SDL_FillRect(Picture, &R, Random() & 0xFFFF);
            }
        ASSERT_FALSE(FrameUnchanged("still"));
        PresentChanges();
        const std::vector<Uint16> Frame = Pixels(Picture);
        ASSERT_EQ(Pixels(PresentedPicture()), Frame);

        ShowChangeNotice("Volume 50%", Font);
        const int W = ChangeNoticePicture()->w, H = ChangeNoticePicture()->h;
        for (Uint32 After : {0u, 500u, ChangeNoticeMilliseconds - 1}) {
            Now = 5000 + After;
            EXPECT_TRUE(FrameUnchanged("still")) << After;  // the screen draws nothing
            PresentChanges();
            const std::vector<int> Box = Differences(Frame, Pixels(PresentedPicture()), Picture->w);
            const int Centre = C.PartX + (C.WindowWidth > 0 ? C.WindowWidth : 800) / 2;
            EXPECT_EQ(Box, (std::vector<int>{Centre - W / 2, 8, Centre - W / 2 + W - 1, 8 + H - 1}))
                << After;
            if (C.Scale > 1) {
                EXPECT_EQ(Pixels(Picture), Frame) << After;
            }
        }
        Now = 5000 + ChangeNoticeMilliseconds;
        EXPECT_TRUE(FrameUnchanged("still"));
        PresentChanges();
        EXPECT_EQ(Pixels(PresentedPicture()), Frame);
        EXPECT_EQ(Pixels(Picture), Frame);

        // A screen that draws anew under the notice: its new frame shows
        // round the notice, and whole once the notice is over.
        ShowChangeNotice("Skin: neon", Font);
        PresentChanges();
        SDL_FillRect(Picture, nullptr, SDL_MapRGB(Picture->format, 0, 90, 0));
        ASSERT_FALSE(FrameUnchanged("moved"));
        PresentChanges();
        const std::vector<Uint16> Moved(Frame.size(),
                                        static_cast<Uint16>(SDL_MapRGB(Picture->format, 0, 90, 0)));
        const std::vector<int> Box = Differences(Moved, Pixels(PresentedPicture()), Picture->w);
        EXPECT_EQ(Box[1], 8);
        EXPECT_LT(Box[3], 8 + H + 2);
        Now += ChangeNoticeMilliseconds;
        EXPECT_TRUE(FrameUnchanged("moved"));
        PresentChanges();
        EXPECT_EQ(Pixels(PresentedPicture()), Moved);
        ClosePresentedScreen();
    }
}

}  // namespace
