// The golden-frame comparison on small frames of its own: a 16-bit frame
// survives its PNG, a frame that differs fails with what and where and leaves
// its pictures, and the update switch writes the reviewed pictures (over SDL2
// only those that differ from the common ones).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "golden.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

class GoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = harness::StartSdl();
        ASSERT_NE(Screen, nullptr);
        Folders = {Dir.Path() + "/reviewed", Dir.Path() + "/out"};
        fs::create_directories(Folders.Reviewed);
    }
    void TearDown() override { harness::StopSdl(); }

    // A 40x30 frame on a surface of the screen's 16-bit format: blue, a white
    // square and one pixel of every odd 5-6-5 value.
    harness::RgbImage Frame(int ChangedPixels = 0) {
        const SDL_PixelFormat* F = Screen->format;
        SDL_Surface* Small =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 16, F->Rmask, F->Gmask, F->Bmask, 0);
        SDL_FillRect(Small, nullptr, SDL_MapRGB(Small->format, 0, 0, 200));
        SDL_Rect Square = {5, 5, 10, 10};
        SDL_FillRect(Small, &Square, SDL_MapRGB(Small->format, 255, 255, 255));
        SDL_Rect Odd = {20, 20, 1, 1};
        SDL_FillRect(Small, &Odd, (1u << 11) | (1u << 5) | 1u);
        for (int I = 0; I < ChangedPixels; I++) {
            SDL_Rect P = {static_cast<Sint16>(10 + I), 12, 1, 1};
            SDL_FillRect(Small, &P, SDL_MapRGB(Small->format, 0, 255, 0));
        }
        harness::RgbImage Image = harness::CaptureRgb(Small);
        SDL_FreeSurface(Small);
        return Image;
    }
    std::string Reviewed(const std::string& Name) const {
        return Folders.Reviewed + "/" + Name + ".png";
    }
    std::string CompatReviewed(const std::string& Name) const {
        return Folders.Reviewed + "/compat/" + Name + ".png";
    }
    std::string Output() const {
        return Folders.Output + (harness::RunsOnCompatSdl() ? "/compat" : "");
    }

    SDL_Surface* Screen = nullptr;
    harness::TempDir Dir{"golden-test"};
    harness::GoldenFolders Folders;
    harness::ScopedEnv NotUpdating{"GAMES_GOLDEN_UPDATE", nullptr};
};

TEST_F(GoldenTest, ASixteenBitFrameReadsBackFromItsPngUnchanged) {
    const harness::RgbImage Shot = Frame();
    ASSERT_EQ(Screen->format->BitsPerPixel, 16);
    EXPECT_EQ(Shot.Loss[0], 3);
    EXPECT_EQ(Shot.Loss[1], 2);
    EXPECT_EQ(Shot.Loss[2], 3);
    // Full white stays full white; a lowest step widens by repeating bits.
    const Uint8* White = &Shot.Rgb[3 * (6 * 40 + 6)];
    EXPECT_EQ(White[0], 255);
    EXPECT_EQ(White[1], 255);
    EXPECT_EQ(White[2], 255);
    const Uint8* Odd = &Shot.Rgb[3 * (20 * 40 + 20)];
    EXPECT_EQ(Odd[0], 8);  // 00001 -> 00001000
    EXPECT_EQ(Odd[1], 4);  // 000001 -> 00000100
    EXPECT_EQ(Odd[2], 8);

    ASSERT_TRUE(harness::WritePng(Reviewed("frame"), Shot));
    EXPECT_FALSE(fs::exists(Reviewed("frame") + ".part"));
    harness::RgbImage Back;
    ASSERT_TRUE(harness::ReadPng(Reviewed("frame"), Back));
    EXPECT_EQ(Back.Width, 40);
    EXPECT_EQ(Back.Height, 30);
    EXPECT_EQ(Back.Rgb, Shot.Rgb);
    EXPECT_TRUE(harness::MatchesGolden("frame", Shot, Folders));
    EXPECT_FALSE(fs::exists(Output())) << "a match leaves nothing behind";
}

TEST_F(GoldenTest, AFrameThatDiffersFailsWithWhereAndLeavesItAndADiff) {
    ASSERT_TRUE(harness::WritePng(Reviewed("title"), Frame()));
    const harness::RgbImage Changed = Frame(3);
    const ::testing::AssertionResult Result = harness::MatchesGolden("title", Changed, Folders);
    ASSERT_FALSE(Result);
    const std::string Message = Result.message();
    EXPECT_NE(Message.find("golden frame title differs"), std::string::npos) << Message;
    EXPECT_NE(Message.find("in 3 pixels, within x 10-12, y 12-12"), std::string::npos) << Message;
    EXPECT_NE(Message.find(Output()), std::string::npos) << Message;

    harness::RgbImage Actual, Diff;
    ASSERT_TRUE(harness::ReadPng(Output() + "/title.actual.png", Actual));
    EXPECT_EQ(Actual.Rgb, Changed.Rgb);
    ASSERT_TRUE(harness::ReadPng(Output() + "/title.diff.png", Diff));
    auto IsRed = [&](int X, int Y) {
        const Uint8* P = &Diff.Rgb[3 * (Y * 40 + X)];
        return P[0] == 255 && P[1] == 0 && P[2] == 0;
    };
    EXPECT_TRUE(IsRed(10, 12));
    EXPECT_TRUE(IsRed(12, 12));
    EXPECT_FALSE(IsRed(13, 12));
    EXPECT_FALSE(IsRed(10, 13));
    EXPECT_FALSE(IsRed(6, 6));

    // Once the frame is right again, the pictures of the failure go.
    EXPECT_TRUE(harness::MatchesGolden("title", Frame(), Folders));
    EXPECT_FALSE(fs::exists(Output() + "/title.actual.png"));
    EXPECT_FALSE(fs::exists(Output() + "/title.diff.png"));
}

TEST_F(GoldenTest, AMissingOrOtherSizedPictureFails) {
    ::testing::AssertionResult Missing = harness::MatchesGolden("credits", Frame(), Folders);
    ASSERT_FALSE(Missing);
    EXPECT_NE(std::string(Missing.message()).find("no reviewed picture"), std::string::npos);
    EXPECT_TRUE(fs::exists(Output() + "/credits.actual.png"));

    harness::RgbImage Wide = Frame();
    Wide.Width = 30;
    Wide.Height = 40;
    ASSERT_TRUE(harness::WritePng(Reviewed("credits"), Wide));
    ::testing::AssertionResult Sized = harness::MatchesGolden("credits", Frame(), Folders);
    ASSERT_FALSE(Sized);
    EXPECT_NE(std::string(Sized.message()).find("the frame is 40x30"), std::string::npos)
        << Sized.message();
}

// The classic library keeps the common pictures; the one over SDL2 writes a
// picture of its own only for a frame that differs from the common one, and
// drops it once they agree again. Each pass of the suite checks its own rule.
TEST_F(GoldenTest, TheUpdateSwitchWritesThePicturesOfThisLibrary) {
    const harness::ScopedEnv Updating("GAMES_GOLDEN_UPDATE", "1");
    ASSERT_TRUE(harness::WritePng(Reviewed("game"), Frame()));
    ASSERT_TRUE(harness::UpdatingGoldens());

    EXPECT_TRUE(harness::MatchesGolden("game", Frame(2), Folders));
    // The replaced picture and the change are left for the review.
    harness::RgbImage Before, Change;
    ASSERT_TRUE(harness::ReadPng(Output() + "/game.before.png", Before));
    EXPECT_EQ(Before.Rgb, Frame().Rgb);
    ASSERT_TRUE(harness::ReadPng(Output() + "/game.change.png", Change));
    EXPECT_EQ(Change.Rgb[3 * (12 * 40 + 11)], 255);
    EXPECT_NE(Change.Rgb[3 * (12 * 40 + 12)], 255);
    harness::RgbImage Common, Own;
    ASSERT_TRUE(harness::ReadPng(Reviewed("game"), Common));
    if (!harness::RunsOnCompatSdl()) {
        EXPECT_EQ(Common.Rgb, Frame(2).Rgb) << "the common picture is rewritten";
        EXPECT_FALSE(fs::exists(CompatReviewed("game")));
    } else {
        EXPECT_EQ(Common.Rgb, Frame().Rgb) << "the common picture stays";
        ASSERT_TRUE(harness::ReadPng(CompatReviewed("game"), Own));
        EXPECT_EQ(Own.Rgb, Frame(2).Rgb);
        EXPECT_TRUE(harness::MatchesGolden("game", Frame(), Folders));
        EXPECT_FALSE(fs::exists(CompatReviewed("game"))) << "agrees with the common one again";
    }

    // A new state gets its picture, and the next comparison holds it to it.
    EXPECT_TRUE(harness::MatchesGolden("new_state", Frame(1), Folders));
    const harness::ScopedEnv Comparing("GAMES_GOLDEN_UPDATE", nullptr);
    EXPECT_TRUE(harness::MatchesGolden("new_state", Frame(1), Folders));
    EXPECT_FALSE(harness::MatchesGolden("new_state", Frame(2), Folders));
}

}  // namespace
