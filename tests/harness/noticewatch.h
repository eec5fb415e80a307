// What the change notice brings on a game's screen: a volume key and then a
// skin key at a frame where the screen is still, the notice's text a frame
// later and shortly before its second is over, and what the display shows
// before, during and after it. Shared by both games' screen tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "changenotice.h"
#include "harness.h"
#include "present.h"

namespace harness {

// The screen's pixels as the display shows them (at the picture's size).
inline std::vector<Uint16> Shown() {
    SDL_Surface* S = PresentedPicture();
    std::vector<Uint16> Out;
    for (int Y = 0; Y < S->h; Y++)
        for (int X = 0; X < S->w; X++)
            Out.push_back(static_cast<Uint16*>(S->pixels)[Y * S->pitch / 2 + X]);
    return Out;
}

// The rows of A and B that differ: {first, last}, {-1, -1} when none.
inline std::pair<int, int> DifferentRows(const std::vector<Uint16>& A,
                                         const std::vector<Uint16>& B) {
    std::pair<int, int> Rows = {-1, -1};
    for (std::size_t I = 0; I < A.size(); I++)
        if (A[I] != B[I]) {
            const int Y = static_cast<int>(I / 800);
            if (Rows.first < 0) Rows.first = Y;
            Rows.second = Y;
        }
    return Rows;
}

// What a volume key and then a skin key at frame Key (on a still screen)
// bring: the notice's text a frame later and shortly before its second is
// over, and what the display shows before, during and after it.
struct SNoticeRun {
    std::string Soon, Late, After, SkinSoon, SkinName;
    std::vector<Uint16> Before, During, Gone;
};

inline void WatchNotice(FrameDriver& D, int Key, const char* SkinName, SNoticeRun& R) {
    D.Key(Key, SDLK_MINUS);
    D.Key(Key + 40, SDLK_l);
    D.EveryFrame([&R, Key, SkinName](int Frame) {
        if (Frame == Key - 1) R.Before = Shown();
        if (Frame == Key + 1) {
            R.Soon = ChangeNoticeText();
            R.During = Shown();
        }
        if (Frame == Key + 29) R.Late = ChangeNoticeText();
        if (Frame == Key + 32) {
            R.After = ChangeNoticeText();
            R.Gone = Shown();
        }
        if (Frame == Key + 41) {
            R.SkinSoon = ChangeNoticeText();
            R.SkinName = SkinName;
        }
    });
}

// What both games show for a run watched from the full volume: "Volume 94%"
// (a step down) for its second in a box from row 8, 16 to 59 rows high, the
// screen as it was after it, and the skin's name after the skin key.
inline void ExpectNoticeShownThenGone(const SNoticeRun& R) {
    EXPECT_EQ(R.Soon, "Volume 94%");  // one step down from the full 128
    EXPECT_EQ(R.Late, "Volume 94%");
    EXPECT_EQ(R.After, "");
    ASSERT_EQ(R.Before.size(), 800u * 480u);
    const std::pair<int, int> Rows = DifferentRows(R.Before, R.During);
    EXPECT_EQ(Rows.first, 8);
    EXPECT_GT(Rows.second, 8 + 15);
    EXPECT_LT(Rows.second, 8 + 60);
    EXPECT_TRUE(R.Gone == R.Before) << "the notice has not gone";
    EXPECT_NE(R.SkinName, "");
    EXPECT_EQ(R.SkinSoon, "Skin: " + R.SkinName);
}

}  // namespace harness
