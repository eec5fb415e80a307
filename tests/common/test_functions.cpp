// Text, pixel, file and character helpers, checked on real rendered text and
// real surfaces.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawcache.h"
#include "functions.h"
#include "harness.h"
#include "keys.h"
#include "startup.h"

namespace {

// Gives each test its own 20 point font and a text cache that the test before it has emptied.
// Tests draw through WriteText with Draw, build the reference picture with Expected, which renders
// straight from SDL_ttf and bypasses the cache, and compare the two with SamePixels. Surfaces
// returned by the helpers belong to the test, which frees them.
class WriteTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        Font = TTF_OpenFont(TEST_FONT_PATH, 20);
        ASSERT_NE(Font, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        // Must come before the font is closed, so that no kept line outlives its font. It also
        // lets the next test count from an empty cache; one of them expects exactly 2 kept lines.
        DropKeptDrawings();
        // TearDown runs even when an assertion in SetUp has failed, so Font may still be null
        // here.
        if (Font) TTF_CloseFont(Font);
        TTF_Quit();
    }
    SDL_Surface* WhiteSurface(int W, int H) {
        SDL_Surface* S = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 16, 0xF800, 0x07E0, 0x001F, 0);
        SDL_FillRect(S, nullptr, SDL_MapRGB(S->format, 255, 255, 255));
        return S;
    }
    // The picture the text should give: each expected line rendered on its
    // own and put at its place by hand.
    SDL_Surface* Expected(const std::vector<std::string>& Lines, int W, int H, int X, int Y,
                          int YSpacing) {
        SDL_Surface* S = WhiteSurface(W, H);
        const int Pitch = TTF_FontLineSkip(Font) + YSpacing;
        for (size_t i = 0; i < Lines.size(); i++) {
            // SDL_ttf gives no surface for text of zero width, so an empty line is skipped. Its
            // index still counts: in "A\n\nB" the B lands two pitches below the A.
            if (Lines[i].empty()) continue;
            SDL_Surface* R = TTF_RenderText_Blended(Font, Lines[i].c_str(), Black);
            // Only x and y matter for the target of a blit; SDL takes the size from the source.
            SDL_Rect D = {static_cast<Sint16>(X),
                          static_cast<Sint16>(Y + static_cast<int>(i) * Pitch), 0, 0};
            SDL_BlitSurface(R, nullptr, S, &D);
            SDL_FreeSurface(R);
        }
        return S;
    }
    // Compares raw pixel values over the size of A, so B must have the same format and be at least
    // as large.
    static bool SamePixels(SDL_Surface* A, SDL_Surface* B) {
        for (int y = 0; y < A->h; y++)
            for (int x = 0; x < A->w; x++)
                if (harness::PixelAt(A, x, y) != harness::PixelAt(B, x, y)) return false;
        return true;
    }
    // First row holding a dark pixel at or below From, or -1.
    static int FirstInkRow(SDL_Surface* S, int From) {
        for (int y = From; y < S->h; y++)
            for (int x = 0; x < S->w; x++)
                if (harness::ColorAt(S, x, y).r < 128) return y;
        return -1;
    }
    // Last row with a dark pixel from From up to but not including To, or -1. To may lie past the
    // surface, since the loop also stops at its height.
    static int LastInkRow(SDL_Surface* S, int From, int To) {
        int Last = -1;
        for (int y = From; y < To && y < S->h; y++)
            for (int x = 0; x < S->w; x++)
                if (harness::ColorAt(S, x, y).r < 128) Last = y;
        return Last;
    }
    // Passes the length explicitly, as WriteText goes by a count and not by a terminator.
    void Draw(SDL_Surface* S, const std::string& Text, int YSpacing, int X = 0, int Y = 0) {
        WriteText(S, Font, Text.data(), static_cast<int>(Text.size()), X, Y, YSpacing, Black);
    }

    TTF_Font* Font = nullptr;
    SDL_Color Black = {0, 0, 0, 0};
};

// Both lines hold the same letter, so the distance between their top ink rows is the line pitch,
// whatever blank rows the font leaves above an H.
TEST_F(WriteTextTest, LinePitchIsTheFontsLineSkipPlusSpacing) {
    const int Skip = TTF_FontLineSkip(Font);
    for (int Spacing : {8, 0, -3}) {
        SDL_Surface* S = WhiteSurface(200, 200);
        Draw(S, "H\nH", Spacing, 5, 10);
        const int First = FirstInkRow(S, 0);
        ASSERT_GE(First, 0);
        // The window must cover the whole first H yet end before the second. With a line skip of
        // 24 it is 20 rows high, while at spacing -3 the second H starts 21 rows down.
        const int FirstEnd = LastInkRow(S, First, First + Skip / 2 + 8);
        const int Second = FirstInkRow(S, FirstEnd + 1);
        EXPECT_EQ(Second - First, Skip + Spacing) << "spacing " << Spacing;
        SDL_FreeSurface(S);
    }
}

TEST_F(WriteTextTest, SplitsAsLinesAreRenderedOneByOne) {
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Lines;
    };
    // 300 characters without a newline: 255 of i, one W, 44 of l. The expected lines hold 255 and
    // 44 characters, so the W at the break must appear on neither.
    const std::string Long = std::string(255, 'i') + "W" + std::string(44, 'l');
    std::string Many;
    std::vector<std::string> First100;
    // Builds L0 to L119 with newlines between them and none at the end. Only L0 to L99 go into the
    // expected picture, so drawing L100 would show as a difference.
    for (int i = 0; i < 120; i++) {
        Many += "L" + std::to_string(i) + (i < 119 ? "\n" : "");
        if (i < 100) First100.push_back("L" + std::to_string(i));
    }
    const std::vector<Case> Cases = {
        {"plain", "Hello", {"Hello"}},
        {"empty line keeps its place", "A\n\nB", {"A", "", "B"}},
        {"the 256th character is dropped", Long, {std::string(255, 'i'), std::string(44, 'l')}},
        {"at most 100 lines", Many, First100},
        {"trailing newline", "Top\n", {"Top"}},
    };
    for (const Case& C : Cases) {
        // Room for 100 lines at spacing 2 plus 20 rows. Drawing starts at y 4, so 16 rows are left
        // below the hundredth pitch, where the top of a line too many would show.
        const int H = 100 * (TTF_FontLineSkip(Font) + 2) + 20;
        SDL_Surface* Got = WhiteSurface(1400, H);
        SDL_Surface* Want = Expected(C.Lines, 1400, H, 3, 4, 2);
        Draw(Got, C.Text, 2, 3, 4);
        EXPECT_TRUE(SamePixels(Got, Want)) << C.Name;
        SDL_FreeSurface(Got);
        SDL_FreeSurface(Want);
    }
}

TEST_F(WriteTextTest, ReadsOnlyNrOfCharsAndNothingForZeroOrLess) {
    SDL_Surface* Got = WhiteSurface(300, 60);
    SDL_Surface* Want = Expected({"Abc"}, 300, 60, 0, 0, 0);
    const char Text[] = {'A', 'b', 'c', 'X', 'Y'};  // no terminating zero
    // Only 3 of the 5 characters are passed. Reading on would draw the X and Y and make the
    // pictures differ.
    WriteText(Got, Font, Text, 3, 0, 0, 0, Black);
    EXPECT_TRUE(SamePixels(Got, Want));

    SDL_Surface* Blank = WhiteSurface(300, 60);
    SDL_Surface* Untouched = WhiteSurface(300, 60);
    // The text itself is drawable in both calls, so only the count of 0 or -4 can keep the surface
    // blank.
    WriteText(Blank, Font, "Abc", 0, 0, 0, 0, Black);
    WriteText(Blank, Font, "Abc", -4, 0, 0, 0, Black);
    EXPECT_TRUE(SamePixels(Blank, Untouched));
    for (SDL_Surface* S : {Got, Want, Blank, Untouched}) SDL_FreeSurface(S);
}

// A kept line is drawn again only for the same font, text and colour: each
// case draws one line, then another that differs in one of them, on fresh
// surfaces, and the second must look as it does rendered on its own.
TEST_F(WriteTextTest, AKeptLineIsNeverDrawnForADifferentFontTextOrColour) {
    TTF_Font* Big = TTF_OpenFont(TEST_FONT_PATH, 32);
    ASSERT_NE(Big, nullptr);
    // Same file and size as the fixture's font but a separate object, so its style can change
    // without touching the other cases.
    TTF_Font* Bold = TTF_OpenFont(TEST_FONT_PATH, 20);
    ASSERT_NE(Bold, nullptr);
    const SDL_Color Red = {220, 30, 30, 0};
    struct Step {
        TTF_Font* Font;
        const char* Text;
        SDL_Color Color;
        int Style;
    };
    struct Case {
        const char* Name;
        Step First, Second;
    };
    const Case Cases[] = {
        {"text", {Font, "Score: 10", Black, 0}, {Font, "Score: 11", Black, 0}},
        {"colour (a new skin)", {Font, "Play", Black, 0}, {Font, "Play", Red, 0}},
        {"font", {Font, "Level", Black, 0}, {Big, "Level", Black, 0}},
        {"style of the same font",
         {Bold, "Retry", Black, 0},
         {Bold, "Retry", Black, TTF_STYLE_BOLD}},
    };
    for (const Case& C : Cases) {
        // Goes by pointer so that the failure message can tell the two steps apart. The second
        // step runs with the first one's line still kept, which is the situation under test.
        for (const Step* S : {&C.First, &C.Second}) {
            // Set before both the drawing and the reference rendering, so the two use the same
            // style. In the last case the font pointer, text and colour all stay equal and only
            // this changes.
            TTF_SetFontStyle(S->Font, S->Style);
            SDL_Surface* Got = WhiteSurface(300, 60);
            WriteText(Got, S->Font, S->Text, static_cast<int>(std::strlen(S->Text)), 4, 5, 0,
                      S->Color);
            SDL_Surface* Want = WhiteSurface(300, 60);
            // Rendered directly, past the cache, so a wrongly reused line cannot also end up in
            // the reference.
            SDL_Surface* Alone = TTF_RenderText_Blended(S->Font, S->Text, S->Color);
            SDL_Rect At = {4, 5, 0, 0};
            SDL_BlitSurface(Alone, nullptr, Want, &At);
            EXPECT_TRUE(SamePixels(Got, Want))
                << C.Name << (S == &C.First ? ", first" : ", second");
            for (SDL_Surface* Free : {Got, Want, Alone}) SDL_FreeSurface(Free);
        }
        TTF_SetFontStyle(Bold, 0);
    }
    // TearDown would drop the kept lines only after these two fonts are gone, so it has to be done
    // here first.
    DropKeptDrawings();
    TTF_CloseFont(Big);
    TTF_CloseFont(Bold);
}

TEST_F(WriteTextTest, ALineDrawnAgainIsNotRenderedAgainUntilTheCacheIsCleared) {
    SDL_Surface* S = WhiteSurface(300, 100);
    Draw(S, "Score: 0\nLevel: 1", 0);
    // A copy taken as the baseline: later checks count renders relative to it, so the absolute
    // number does not matter.
    const TextCacheStats First = GetTextCacheStats();
    EXPECT_EQ(First.Lines, 2u);
    // Both lines are already kept, so five more frames must add no render at all.
    for (int Frame = 0; Frame < 5; Frame++) Draw(S, "Score: 0\nLevel: 1", 0);
    EXPECT_EQ(GetTextCacheStats().Renders, First.Renders);
    Draw(S, "Score: 5\nLevel: 1", 0);
    // "Score: 5" is new while "Level: 1" is still kept, which makes one render and not two.
    EXPECT_EQ(GetTextCacheStats().Renders, First.Renders + 1) << "only the changed line";

    DropKeptDrawings();
    EXPECT_EQ(GetTextCacheStats().Lines, 0u);
    EXPECT_EQ(GetTextCacheStats().Pixels, 0u);
    Draw(S, "Score: 5\nLevel: 1", 0);
    // One render for the changed score plus two for both lines after the drop gives 3. Dropping
    // empties the cache but does not reset the render counter.
    EXPECT_EQ(GetTextCacheStats().Renders, First.Renders + 3);
    SDL_FreeSurface(S);
}

// A line that changes every frame (a clock) must not make the cache grow
// without end; a line pushed out is rendered afresh, correctly.
TEST_F(WriteTextTest, TheCacheStaysBoundedAndRendersAnEvictedLineAgain) {
    SDL_Surface* S = WhiteSurface(300, 60);
    Draw(S, "Time 0", 0);
    // Together with the first draw this makes 2000 different texts, far more than the 256 lines
    // allowed below.
    for (int Tick = 1; Tick < 2000; Tick++) Draw(S, "Time " + std::to_string(Tick), 0);
    const TextCacheStats Stats = GetTextCacheStats();
    EXPECT_LE(Stats.Lines, 256u);
    // The lower bound rules out meeting the limit by keeping next to nothing.
    EXPECT_GT(Stats.Lines, 10u) << "recent lines are kept";
    SDL_FreeSurface(S);

    SDL_Surface* Got = WhiteSurface(300, 60);
    // The oldest text, with 1999 others drawn since, so it must have been pushed out. The render
    // count below proves it was made anew, and the pixels prove it was made right.
    Draw(Got, "Time 0", 0);
    SDL_Surface* Want = Expected({"Time 0"}, 300, 60, 0, 0, 0);
    EXPECT_TRUE(SamePixels(Got, Want));
    EXPECT_EQ(GetTextCacheStats().Renders, Stats.Renders + 1);
    SDL_FreeSurface(Got);
    SDL_FreeSurface(Want);
}

TEST_F(WriteTextTest, TellsTheAreaItDrewCutAtTheSurfacesEdge) {
    struct Case {
        const char* Name;
        std::string Text;
        int X, Y;
        SDL_Rect Before;  // what Drawn held before the call
    };
    // The third case starts at y 185 on a surface 200 high, so just 15 rows can be drawn. The
    // fourth starts from an area already told, {5, 6, 7, 8}, and the result must keep its corner
    // at 5,6 while reaching the text at 100,100.
    const Case Cases[] = {
        {"one line", "Score: 100", 10, 20, {0, 0, 0, 0}},
        {"two lines, the second longer", "ab\nabcdefgh", 30, 5, {0, 0, 0, 0}},
        {"past the right and bottom edge", "Total Bonus: 12345", 150, 185, {0, 0, 0, 0}},
        {"widening what was told before", "x", 100, 100, {5, 6, 7, 8}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        SDL_Surface* S = WhiteSurface(200, 200);
        // A copy, because WriteText widens the rectangle in place and the checks below still need
        // the value from before.
        SDL_Rect Drawn = C.Before;
        WriteText(S, Font, C.Text.data(), static_cast<int>(C.Text.size()), C.X, C.Y, 0, Black,
                  &Drawn);
        int Inked = 0, Outside = 0;
        for (int Y = 0; Y < S->h; Y++)
            for (int X = 0; X < S->w; X++) {
                // Anything short of full red counts as drawn, so faint smoothed edges must lie
                // inside the told area too.
                if (harness::ColorAt(S, X, Y).r == 255) continue;
                Inked++;
                // Adds 1 for a pixel outside the area. The right and bottom edges are exclusive:
                // an area at x 10 with width 50 ends with column 59.
                Outside +=
                    X < Drawn.x || Y < Drawn.y || X >= Drawn.x + Drawn.w || Y >= Drawn.y + Drawn.h;
            }
        // Without any ink the check for pixels outside would pass without having tested a thing.
        EXPECT_GT(Inked, 0);
        EXPECT_EQ(Outside, 0);
        // The area starts where the text does (or where it was told before)
        // and ends on the surface.
        EXPECT_EQ(Drawn.x, C.Before.w > 0 ? C.Before.x : C.X);
        EXPECT_EQ(Drawn.y, C.Before.w > 0 ? C.Before.y : C.Y);
        EXPECT_LE(Drawn.x + Drawn.w, 200);
        EXPECT_LE(Drawn.y + Drawn.h, 200);
        SDL_FreeSurface(S);
    }
    // No text: Drawn stays as it was.
    SDL_Surface* S = WhiteSurface(50, 50);
    SDL_Rect Drawn = {1, 2, 3, 4};
    WriteText(S, Font, "", 0, 0, 0, 0, Black, &Drawn);
    EXPECT_EQ(Drawn.x + Drawn.y + Drawn.w + Drawn.h, 10);
    SDL_FreeSurface(S);
}

TEST(KeptTextLine, HoldsWhatTheDisplaysAlphaFormatGivesOnEachDisplay) {
    // On a 5-6-5 display the rendered line is kept as it came (its layout is
    // the display's alpha format already); on a 32-bit one it is converted.
    // Either way the kept line must be what SDL_DisplayFormatAlpha makes of
    // it. (Kept or converted give the same line on both displays, so this
    // guards the result, not which way it went.)
    for (const int Bits : {16, 32}) {
        SCOPED_TRACE(Bits);
        ASSERT_NE(harness::StartSdl(800, 480, Bits), nullptr);
        ASSERT_EQ(TTF_Init(), 0);
        TTF_Font* Font = TTF_OpenFont(TEST_FONT_PATH, 20);
        ASSERT_NE(Font, nullptr) << TTF_GetError();
        // Black, and a colour with three different channels, in which swapped red and blue would
        // show.
        for (const SDL_Color Colour : {SDL_Color{0, 0, 0, 0}, SDL_Color{200, 30, 90, 0}}) {
            // The kept line belongs to the cache and is not freed here, unlike Rendered and Want.
            // DropKeptDrawings lets go of it below.
            SDL_Surface* Kept = CachedTextLine(Font, "Score 1230", Colour);
            SDL_Surface* Rendered = TTF_RenderText_Blended(Font, "Score 1230", Colour);
            SDL_Surface* Want = SDL_DisplayFormatAlpha(Rendered);
            ASSERT_TRUE(Kept != nullptr && Want != nullptr);
            const SDL_PixelFormat* K = Kept->format;
            const SDL_PixelFormat* W = Want->format;
            EXPECT_EQ(K->BitsPerPixel, W->BitsPerPixel);
            EXPECT_EQ(K->Rmask, W->Rmask);
            EXPECT_EQ(K->Bmask, W->Bmask);
            EXPECT_EQ(K->Amask, W->Amask);
            // Compares only the flags that steer blending, colour key and run-length encoding;
            // other flag bits may differ.
            EXPECT_EQ(Kept->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCELOK),
                      Want->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCELOK));
            ASSERT_EQ(Kept->w, Want->w);
            ASSERT_EQ(Kept->h, Want->h);
            int Wrong = 0;
            // Goes row by row because the two surfaces may have different pitches. Only the width
            // times 4 bytes is compared, which leaves out padding at the row's end.
            for (int Y = 0; Y < Kept->h; Y++)
                Wrong += std::memcmp(static_cast<Uint8*>(Kept->pixels) + Y * Kept->pitch,
                                     static_cast<Uint8*>(Want->pixels) + Y * Want->pitch,
                                     static_cast<std::size_t>(Kept->w) * 4) != 0;
            EXPECT_EQ(Wrong, 0) << "rows that differ";
            SDL_FreeSurface(Want);
            SDL_FreeSurface(Rendered);
        }
        // Kept lines are in the format of the current display, so they go before the font is
        // closed, SDL stops and the next round opens another depth.
        DropKeptDrawings();
        TTF_CloseFont(Font);
        TTF_Quit();
        harness::StopSdl();
    }
}

TEST(UniteRect, HoldsBothAndTakesAnEmptyOneForNothing) {
    struct Case {
        SDL_Rect Into, Area, Want;
    };
    // A rectangle with no width or no height counts as empty, wherever it lies. For {10, 20, 30,
    // 1} and {50, 30, 5, 5} the right edge is the larger of 40 and 55 and the bottom the larger of
    // 21 and 35, so the size becomes 45 by 15.
    const Case Cases[] = {
        {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {0, 0, 0, 0}, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {100, 5, 0, 7}, {10, 20, 30, 40}},    // no width: nothing
        {{5, 5, 0, 9}, {10, 20, 30, 40}, {10, 20, 30, 40}},      // Into of no width
        {{10, 20, 30, 1}, {50, 30, 5, 5}, {10, 20, 45, 15}},     // a row of one pixel
        {{10, 20, 1, 40}, {0, 0, 2, 2}, {0, 0, 11, 60}},         // a column of one pixel
        {{10, 20, 30, 40}, {0, 70, 5, 1}, {0, 20, 40, 51}},      // an area one pixel high
        {{10, 20, 30, 40}, {15, 25, 5, 5}, {10, 20, 30, 40}},    // inside
        {{10, 20, 30, 40}, {35, 10, 20, 20}, {10, 10, 45, 50}},  // overlapping
    };
    for (const Case& C : Cases) {
        SDL_Rect Into = C.Into;
        UniteRect(Into, C.Area);
        EXPECT_EQ(Into.x, C.Want.x);
        EXPECT_EQ(Into.y, C.Want.y);
        EXPECT_EQ(Into.w, C.Want.w);
        EXPECT_EQ(Into.h, C.Want.h);
    }
}

TEST(IntersectRect, GivesTheSharedPartAndNothingForRectanglesThatOnlyTouch) {
    struct Case {
        SDL_Rect A, B;
        bool Shared;
        SDL_Rect Want;
    };
    // Right and bottom edges are exclusive: {10, 20, 30, 40} covers columns 10 to 39, so a
    // neighbour at 39 shares one pixel and one at 40 none. For the overlapping pair, columns 35 to
    // 39 and rows 50 to 59 are shared, hence 5 by 10.
    const Case Cases[] = {
        {{10, 20, 30, 40}, {0, 0, 800, 480}, true, {10, 20, 30, 40}},    // inside
        {{10, 20, 30, 40}, {35, 50, 20, 20}, true, {35, 50, 5, 10}},     // overlapping
        {{-5, -3, 10, 10}, {0, 0, 800, 480}, true, {0, 0, 5, 7}},        // past the top left
        {{795, 475, 10, 10}, {0, 0, 800, 480}, true, {795, 475, 5, 5}},  // past the bottom right
        {{10, 20, 30, 40}, {39, 59, 5, 5}, true, {39, 59, 1, 1}},        // one pixel shared
        {{10, 20, 30, 40}, {40, 20, 5, 5}, false, {}},                   // touching on the right
        {{10, 20, 30, 40}, {10, 60, 5, 5}, false, {}},                   // touching below
        {{10, 20, 30, 40}, {100, 100, 5, 5}, false, {}},                 // apart
        {{10, 20, 0, 40}, {0, 0, 800, 480}, false, {}},                  // no width
    };
    for (const Case& C : Cases) {
        // Starts with recognisable values, because Out must stay as it was when nothing is shared.
        SDL_Rect Out = {1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(C.A, C.B, Out), C.Shared) << C.A.x << "," << C.A.y;
        const SDL_Rect Want = C.Shared ? C.Want : SDL_Rect{1, 2, 3, 4};
        EXPECT_EQ(Out.x, Want.x);
        EXPECT_EQ(Out.y, Want.y);
        EXPECT_EQ(Out.w, Want.w);
        EXPECT_EQ(Out.h, Want.h);
    }
}

TEST(KeptPicture, APartIsPutBackOnlyThereAndOnlyForItsKey) {
    SDL_Surface* S = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(S, nullptr);
    SDL_FillRect(S, nullptr, 0x1111);
    CKeptPicture Kept;
    Kept.Keep(S, "a");
    // Painted over after keeping, so a pixel put back (0x1111) can be told from one left alone
    // (0x2222).
    SDL_FillRect(S, nullptr, 0x2222);
    // A key other than the one kept must be refused and must leave the surface alone, though the
    // part asked for is the whole picture.
    EXPECT_FALSE(Kept.DrawPart(S, "b", {0, 0, 64, 48}));
    EXPECT_EQ(harness::PixelAt(S, 0, 0), 0x2222u);
    EXPECT_TRUE(Kept.DrawPart(S, "a", {10, 20, 5, 4}));
    int Back = 0;
    for (int Y = 0; Y < 48; Y++)
        for (int X = 0; X < 64; X++) {
            const bool Inside = X >= 10 && X < 15 && Y >= 20 && Y < 24;
            EXPECT_EQ(harness::PixelAt(S, X, Y), Inside ? 0x1111u : 0x2222u) << X << "," << Y;
            Back += Inside;
        }
    // 5 columns by 4 rows, 10 to 14 and 20 to 23, are put back.
    EXPECT_EQ(Back, 20);
    SDL_FreeSurface(S);
}

TEST(PixelAccess, RoundTripsAtEveryByteWidth) {
    struct Case {
        int Depth;
        Uint32 R, G, B;
        Uint32 Value;
        Uint32 Stored;  // what a put of Value leaves, read back
    };
    // A put keeps only the low bytes that fit the pixel: 0x7FA1B2C3 loses its top byte at 24 bits
    // and reads back as 0xA1B2C3.
    const Case Cases[] = {
        {8, 0, 0, 0, 0x1234ABu, 0xABu},
        {16, 0xF800, 0x07E0, 0x001F, 0x12345678u, 0x5678u},
        {24, 0xFF0000, 0x00FF00, 0x0000FF, 0x7FA1B2C3u, 0xA1B2C3u},
        {32, 0xFF0000, 0x00FF00, 0x0000FF, 0xDEADBEEFu, 0xDEADBEEFu},
    };
    for (const Case& C : Cases) {
        // At 7 pixels wide a 24-bit row has 21 bytes, which SDL pads to 24, so pixel 6,4 is found
        // only by stepping with the pitch and not with the width.
        SDL_Surface* S = SDL_CreateRGBSurface(SDL_SWSURFACE, 7, 5, C.Depth, C.R, C.G, C.B, 0);
        ASSERT_NE(S, nullptr);
        ASSERT_EQ(S->format->BitsPerPixel, C.Depth);
        SDL_FillRect(S, nullptr, 0);
        SDL_PutPixel(S, 6, 4, C.Value);
        EXPECT_EQ(SDL_GetPixel(S, 6, 4), C.Stored) << C.Depth << " bits";
        EXPECT_EQ(SDL_GetPixel(S, 5, 4), 0u) << "neighbour untouched, " << C.Depth << " bits";
        // Read by the harness as well, since a put and a get that share one mistake would agree
        // with each other.
        EXPECT_EQ(harness::PixelAt(S, 6, 4), C.Stored)
            << "independent read, " << C.Depth << " bits";
        SDL_FreeSurface(S);
    }
}

TEST(PixelAccess, ThreeBytesAreStoredLowestFirst) {
    SDL_Surface* S = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_PutPixel(S, 1, 0, 0x00332211u);
    // Skips the 3 bytes of pixel 0 to look at pixel 1 directly.
    const Uint8* P = static_cast<const Uint8*>(S->pixels) + 3;
    EXPECT_EQ(P[0], 0x11);
    EXPECT_EQ(P[1], 0x22);
    EXPECT_EQ(P[2], 0x33);
    SDL_FreeSurface(S);
}

TEST(PixelAccess, AnUnusualDepthReadsZeroAndIsLeftAlone) {
    // SDL itself makes no five-byte surfaces; build one by hand.
    Uint8 Pixels[20];
    // A filler other than zero, so the 0 read below cannot have come from memory and any written
    // byte shows.
    for (Uint8& P : Pixels) P = 0x5A;
    SDL_PixelFormat Format = {};
    Format.BitsPerPixel = 40;
    Format.BytesPerPixel = 5;
    SDL_Surface S = {};
    S.format = &Format;
    S.w = 4;
    S.h = 1;
    S.pitch = 20;
    // The pixels are a local array, so this surface must not go to SDL_FreeSurface.
    S.pixels = Pixels;
    EXPECT_EQ(SDL_GetPixel(&S, 1, 0), 0u);
    SDL_PutPixel(&S, 1, 0, 0xFFFFFFFFu);
    for (Uint8 P : Pixels) EXPECT_EQ(P, 0x5A);
}

TEST(FilePaths, GetFilePathByGame) {
    struct Case {
        const char* Input;
        PathSeparators Separators;
        const char* Want;
    };
    // The result keeps everything up to and including the last separator and is empty when there
    // is none. With SlashOnly a backslash is an ordinary character, so the C: path has no folder.
    const Case Cases[] = {
        {"/opt/game/prog", PathSeparators::SlashAndBackslash, "/opt/game/"},
        {"/opt/game/prog", PathSeparators::SlashOnly, "/opt/game/"},
        {"C:\\games\\prog.exe", PathSeparators::SlashAndBackslash, "C:\\games\\"},
        {"C:\\games\\prog.exe", PathSeparators::SlashOnly, ""},
        {"prog", PathSeparators::SlashAndBackslash, ""},
        {"prog", PathSeparators::SlashOnly, ""},
        {"./prog", PathSeparators::SlashOnly, "./"},
        {"a\\b/c", PathSeparators::SlashAndBackslash, "a\\b/"},
        {"dir/", PathSeparators::SlashOnly, "dir/"},
        {"", PathSeparators::SlashOnly, ""},
    };
    for (const Case& C : Cases) {
        char Result[64];
        // Filled with x so that a missing terminator shows, also where the result is empty.
        std::memset(Result, 'x', sizeof Result);
        GetFilePath(C.Input, Result, C.Separators);
        EXPECT_STREQ(Result, C.Want) << C.Input;
    }
}

TEST(FilePaths, FileExistsOnlyForReadableFiles) {
    harness::TempDir Dir;
    const std::string File = Dir.Path() + "/here.txt";
    ASSERT_TRUE(harness::WriteFile(File, "x"));
    EXPECT_TRUE(FileExists(File.c_str()));
    EXPECT_FALSE(FileExists((Dir.Path() + "/missing.txt").c_str()));
    EXPECT_FALSE(FileExists((File + "/below-a-file").c_str()));
}

TEST(FilePaths, OnlyRegularFilesAreRegularFiles) {
    harness::TempDir Dir;
    const std::string D = Dir.Path() + "/";
    ASSERT_TRUE(harness::WriteFile(D + "pack.dat", "x"));
    // Opening a FIFO for reading waits for a writer, so a check that simply opened the path would
    // hang here.
    ASSERT_EQ(mkfifo((D + "fifo.dat").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((D + "folder").c_str(), 0755), 0);
    // Relative targets are resolved from the link's own folder. Links are judged by what they
    // point to, so the same kind of link gives true for pack.dat and false for the FIFO.
    ASSERT_EQ(symlink("pack.dat", (D + "link.dat").c_str()), 0);
    ASSERT_EQ(symlink("fifo.dat", (D + "link-to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("gone", (D + "dangling").c_str()), 0);
    struct Case {
        std::string Path;
        bool Want;
    };
    const Case Cases[] = {
        {D + "pack.dat", true},      {D + "link.dat", true}, {D + "fifo.dat", false},
        {D + "link-to-fifo", false}, {D + "folder", false},  {D + "dangling", false},
        {D + "missing", false},      {"/dev/null", false},   {D + "pack.dat/below", false},
    };
    for (const Case& C : Cases) EXPECT_EQ(IsRegularFile(C.Path.c_str()), C.Want) << C.Path;
    EXPECT_FALSE(IsRegularFile(nullptr));
}

TEST(Characters, ChrAndOrdCoverAllCodes) {
    EXPECT_EQ(chr(65), 'A');
    // 256 + 97 is 353, whose low 8 bits are 97, the code of a.
    EXPECT_EQ(chr(256 + 97), 'a');  // only the low 8 bits count
    EXPECT_EQ(ord('A'), 65);
    EXPECT_EQ(ord(static_cast<char>(200)), 200);  // never negative, even where char is signed
    for (int Code = 0; Code < 256; Code++) EXPECT_EQ(ord(chr(Code)), Code);
}

}  // namespace

namespace {

TEST(FilePaths, GetProgramFolderRefusesAFolderTooLongForItsBuffer) {
    char StartPath[8];
    std::memset(StartPath, 'x', sizeof StartPath);
    // "/abc/" takes 6 characters with its terminator and fits into 8.
    EXPECT_TRUE(GetProgramFolder("/abc/p", StartPath, sizeof StartPath, PathSeparators::SlashOnly));
    EXPECT_STREQ(StartPath, "/abc/");
    // "/abcdef/" needs 9 characters with its terminator: nothing is copied.
    EXPECT_FALSE(
        GetProgramFolder("/abcdef/p", StartPath, sizeof StartPath, PathSeparators::SlashOnly));
    // The buffer still held "/abc/" from the call before, so this also shows that a refusal
    // empties it.
    EXPECT_STREQ(StartPath, "");
    EXPECT_TRUE(
        GetProgramFolder("a\\b", StartPath, sizeof StartPath, PathSeparators::SlashAndBackslash));
    EXPECT_STREQ(StartPath, "a\\");
    // A null program path is no failure: it gives an empty folder, replacing the one left from the
    // last call.
    EXPECT_TRUE(GetProgramFolder(nullptr, StartPath, sizeof StartPath, PathSeparators::SlashOnly));
    EXPECT_STREQ(StartPath, "");
}

}  // namespace

namespace {

TEST(VolumeKeys, PlusAndMinusAsPlayersPressThem) {
    struct Case {
        SDLKey Key;
        int Direction;
    };
    // SDL names the key and not the character typed. On a US keyboard plus is Shift with the
    // equals key, so that key counts as louder even without Shift.
    const Case Cases[] = {
        {SDLK_PLUS, 1},      {SDLK_EQUALS, 1},     {SDLK_KP_PLUS, 1}, {SDLK_MINUS, -1},
        {SDLK_KP_MINUS, -1}, {SDLK_UNDERSCORE, 0}, {SDLK_l, 0},       {SDLK_RETURN, 0},
    };
    for (const Case& C : Cases) EXPECT_EQ(VolumeKeyDirection(C.Key), C.Direction) << C.Key;
}

TEST(ModifierKeys, OnlyTheModifiersCount) {
    // Lock keys and Compose count as modifiers too, not just Shift, Ctrl and Alt.
    for (SDLKey Key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RALT, SDLK_NUMLOCK, SDLK_CAPSLOCK,
                       SDLK_LSUPER, SDLK_COMPOSE})
        EXPECT_TRUE(IsModifierKey(Key)) << Key;
    for (SDLKey Key : {SDLK_a, SDLK_EQUALS, SDLK_RETURN, SDLK_ESCAPE, SDLK_UP, SDLK_HELP, SDLK_F1})
        EXPECT_FALSE(IsModifierKey(Key)) << Key;
}

}  // namespace
