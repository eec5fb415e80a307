// The settings line reader and the volume step both games use.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "settings.h"

namespace {

// Runs the reader over a real file holding Content and returns the lines it handed to its
// callback, in order. A failed open gives an empty vector, which matches none of the expectations
// below, since even an empty file is expected to give one empty line.
std::vector<std::string> LinesOf(const std::string& Content, std::size_t MaxLength) {
    harness::TempDir Dir;
    const std::string Path = Dir.Path() + "/settings";
    EXPECT_TRUE(harness::WriteFile(Path, Content));
    std::vector<std::string> Lines;
    FILE* File = std::fopen(Path.c_str(), "r");
    if (File == nullptr) return Lines;
    // The reader has to leave the file open, because it is closed here straight after.
    ReadSettingLines(File, MaxLength, [&](const std::string& Line) { Lines.push_back(Line); });
    std::fclose(File);
    return Lines;
}

TEST(SettingLines, EveryLineCutToItsLengthTheLastOneWithoutItsNewlineToo) {
    // A newline at the very end opens one more, empty line: two written lines give three calls
    // here, while the same text without its last newline gives two.
    EXPECT_EQ(LinesOf("Volume=8\nSkin=a\n", 16),
              (std::vector<std::string>{"Volume=8", "Skin=a", ""}));
    EXPECT_EQ(LinesOf("Volume=8\nSkin=a", 16), (std::vector<std::string>{"Volume=8", "Skin=a"}));
    // The rest of a long line is skipped, not read as a line of its own.
    EXPECT_EQ(LinesOf("Skin=abcdefgh\nVolume=1\n", 8),
              (std::vector<std::string>{"Skin=abc", "Volume=1", ""}));
    EXPECT_EQ(LinesOf("", 8), (std::vector<std::string>{""}));
}

TEST(SettingLines, ANumberAfterItsKeyKeptWithinItsRange) {
    struct Case {
        const char* Line;
        bool Read;
        int Want;
    };
    // Reading stops at the first character that is no digit, so "-3 and more" gives -3, and a
    // number past the range becomes its nearer end, 99999 giving 1000. The key has to match
    // exactly from the first character, case included.
    const Case Cases[] = {
        {"Volume=40", true, 40},      {"Volume=-3 and more", true, -3},
        {"Volume= 12", true, 12},  // strtol skips leading blanks
        {"Volume=99999", true, 1000}, {"Volume=-99999", true, -1000},
        {"Volume=", false, 7},        {"Volume=x1", false, 7},
        {"volume=40", false, 7},      {"Skin=40", false, 7},
        {" Volume=40", false, 7},
    };
    for (const Case& C : Cases) {
        // 7 stands in no line of the table, so finding it afterwards shows that a refused line
        // left Out alone.
        int Out = 7;
        EXPECT_EQ(ReadIntSetting(C.Line, "Volume=", -1000, 1000, Out), C.Read) << C.Line;
        EXPECT_EQ(Out, C.Want) << C.Line;
    }
    int Out = 0;
    // The number is too big for a 32-bit int and has to be limited before it is narrowed; cutting
    // off its high bits would give some unrelated value.
    EXPECT_TRUE(ReadIntSetting("Volume=99999999999999", "Volume=", INT_MIN, INT_MAX, Out));
    EXPECT_EQ(Out, INT_MAX);
}

// What a file gives for the volume stays on the mixer's scale, also a number
// no integer holds; within it the value is kept, not moved onto a step of 8.
TEST(SettingLines, AVolumeIsKeptOnTheMixersScale) {
    const struct {
        const char* Line;
        int Want;
    } Cases[] = {
        {"Volume=40", 40},
        {"Volume=125", 125},
        {"Volume=128", 128},
        {"Volume=129", 128},
        {"Volume=0", 0},
        {"Volume=-1", 0},
        {"Volume=99999999999", 128},
        {"Volume=-99999999999", 0},
        {"Volume=99999999999999999999999999", 128},
        {"Volume=-99999999999999999999999999", 0},
    };
    for (const auto& C : Cases) {
        int Volume = 7;
        EXPECT_TRUE(ReadVolumeSetting(C.Line, Volume)) << C.Line;
        EXPECT_EQ(Volume, C.Want) << C.Line;
    }
    // One variable serves both refused lines, so the single check at the end covers them together.
    int Volume = 7;
    EXPECT_FALSE(ReadVolumeSetting("Volume=loud", Volume));
    EXPECT_FALSE(ReadVolumeSetting("Skin=40", Volume));
    EXPECT_EQ(Volume, 7);
}

TEST(SettingLines, AWordAfterItsKeyEndsAtWhiteSpaceAndIsCutToFit) {
    struct Case {
        const char* Line;
        bool Read;
        const char* Want;
    };
    // The carriage return row is what a file with CRLF line ends leaves behind. Blanks alone count
    // as no word, so the old value stays.
    const Case Cases[] = {
        {"Skin=candy", true, "candy"},
        {"Skin=  \tcandy neon", true, "candy"},
        {"Skin=my\vskin", true, "my"},
        {"Skin=night\r", true, "night"},
        {"Skin=abcdefghij", true, "abcdefg"},  // 8 characters hold 7 and the end
        {"Skin=", false, "old"},
        {"Skin= \t", false, "old"},
        {"Skins=candy", false, "old"},
    };
    for (const Case& C : Cases) {
        char Out[8] = "old";
        EXPECT_EQ(ReadWordSetting(C.Line, "Skin=", Out, sizeof Out), C.Read) << C.Line;
        EXPECT_STREQ(Out, C.Want) << C.Line;
    }
}

TEST(VolumeSteps, EightAtATimeTestedBeforeTheStep) {
    struct Case {
        int From, Direction;
        bool Changed;
        int To;
    };
    // Only the value before the step is compared with the limit. 127 is below 128, so it still
    // moves, to 135; 133 is not, so it stays. Downwards 3 goes to -5 and stops there.
    const Case Cases[] = {
        {120, 1, true, 128}, {128, 1, false, 128}, {127, 1, true, 135},
        {125, 1, true, 133}, {133, 1, false, 133}, {8, -1, true, 0},
        {0, -1, false, 0},   {3, -1, true, -5},    {-5, -1, false, -5},
    };
    for (const Case& C : Cases) {
        int Volume = C.From;
        EXPECT_EQ(StepVolume(Volume, C.Direction), C.Changed) << C.From << " " << C.Direction;
        EXPECT_EQ(Volume, C.To) << C.From << " " << C.Direction;
    }
    // From the default every level on the way down and back up.
    int Volume = 128;
    // Starts at 1 to count 128 itself; sixteen steps of 8 then lead to 0, which makes 17.
    int Levels = 1;
    while (StepVolume(Volume, -1)) Levels++;
    EXPECT_EQ(Volume, 0);
    EXPECT_EQ(Levels, 17);
}

}  // namespace
