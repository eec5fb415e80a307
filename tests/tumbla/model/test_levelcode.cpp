// A generated level's code: formatted and read back for every difficulty and
// the ends of the seed, and a table of malformed codes, each near a good one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "levelcode.h"

namespace {

TEST(LevelCode, ReadsBackWhatItWritesForEveryDifficultyAndSeed) {
    struct {
        Difficulty Kind;
        std::uint32_t Seed;
        const char* Text;
    } const Cases[] = {
        {Difficulty::Easy, 0, "E-0000-000"},
        {Difficulty::Medium, 1, "M-0000-001"},
        {Difficulty::Hard, 31, "H-0000-00Z"},
        {Difficulty::Hard, 32, "H-0000-010"},
        {Difficulty::Expert, 0xFFFFFFFFu, "X-3ZZZ-ZZZ"},
        {Difficulty::Medium, 4821u * 1000u + 93u, "M-004K-435"},
    };
    for (const auto& C : Cases) {
        const std::string Text = FormatLevelCode({C.Kind, C.Seed});
        EXPECT_EQ(Text, C.Text) << C.Seed;
        LevelCode Back;
        std::string Error;
        ASSERT_TRUE(ParseLevelCode(Text, &Back, &Error)) << Text << ": " << Error;
        EXPECT_EQ(Back.Kind, C.Kind) << Text;
        EXPECT_EQ(Back.Seed, C.Seed) << Text;
    }
}

TEST(LevelCode, TakesEitherCaseAndRefusesEveryMalformedCodeWithAReason) {
    LevelCode Code;
    std::string Error;
    ASSERT_TRUE(ParseLevelCode("x-3zzz-zzy", &Code, &Error)) << Error;
    EXPECT_EQ(Code.Kind, Difficulty::Expert);
    EXPECT_EQ(Code.Seed, 0xFFFFFFFEu);

    struct {
        const char* Text;
        const char* Error;
    } const Cases[] = {
        {"", "A code reads like H-04K9-T2Q"},
        {"H-04K9-T2", "A code reads like H-04K9-T2Q"},    // a digit short
        {"H-04K9-T2QQ", "A code reads like H-04K9-T2Q"},  // one too many
        {"H04K9-T2Q-", "A code reads like H-04K9-T2Q"},   // dashes moved
        {"H-04K9T-2Q", "A code reads like H-04K9-T2Q"},
        {"A-04K9-T2Q", "A code starts with E, M, H or X"},  // no difficulty
        {"-H04K9-T2Q", "A code reads like H-04K9-T2Q"},
        {"H-04K9-T2O", "No code holds 'O'"},  // O, I, L, U are no digits
        {"H-I4K9-T2Q", "No code holds 'I'"},
        {"H-04L9-T2Q", "No code holds 'L'"},
        {"H-04K9-U2Q", "No code holds 'U'"},
        {"H-04K9-T 2", "No code holds ' '"},
        {"H-4000-000", "No code starts its number past 3"},  // 2^32
    };
    for (const auto& C : Cases) {
        Error.clear();
        Code = {Difficulty::Medium, 77};
        EXPECT_FALSE(ParseLevelCode(C.Text, &Code, &Error)) << C.Text;
        EXPECT_EQ(Error, C.Error) << C.Text;
        EXPECT_EQ(Code.Seed, 77u) << C.Text;  // left as it was
    }
}

}  // namespace
