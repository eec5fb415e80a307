// The text form of level packs: what it accepts, the errors it reports with
// their lines, the rows of one level alone (as the tests' fixtures give
// them), and the round trip through bytes.
#include <gtest/gtest.h>

#include "leveltext.h"

namespace {

// Twelve equal rows, by default empty ones. A row of 10 cells takes 11 characters with its line
// end, so the cases below cut whole rows with multiples of 11: substr(0, 22) is two rows.
std::string Rows12(const char* Row = "..........") {
    std::string Text;
    for (int I = 0; I < 12; I++) Text += std::string(Row) + "\n";
    return Text;
}

TEST(LevelText, ReadsLevelsWithCommentsBlankLinesAndCarriageReturns) {
    const std::string Text =
        "; a pack\n\n7\r\n" + Rows12("1.2.3.4.#.") + "\n\n  12 \n" + Rows12("##########");
    std::vector<LevelRecord> Levels;
    TextError Error;
    ASSERT_TRUE(ParseLevelText(Text, &Levels, &Error)) << Error.Line << ": " << Error.Message;
    ASSERT_EQ(Levels.size(), 2u);
    EXPECT_EQ(Levels[0].size(), 121u);
    EXPECT_EQ(Levels[0][0], 7);
    // The digits stand for their own values, '.' for 0 and '#' for 5. The last row is compared,
    // which starts at byte 1 + 11 * 10 = 111, so a slip in any earlier row would show here.
    const char Expected[] = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    for (int I = 0; I < 10; I++) EXPECT_EQ(Levels[0][1 + 110 + I], Expected[I]);
    EXPECT_EQ(Levels[1][0], 12);
    EXPECT_EQ(Levels[1][120], 5);
}

TEST(LevelText, ErrorsNameTheirLine) {
    struct Case {
        const char* Name;
        std::string Text;
        int Line;
        const char* Says;
    } Cases[] = {
        {"short row", "3\n" + Rows12().substr(0, 22) + ".........\n" + Rows12().substr(0, 99), 4,
         "has 9 characters"},
        {"long row", "3\n" + Rows12().substr(0, 11) + "...........\n" + Rows12().substr(0, 110), 3,
         "has 11 characters"},
        {"unknown character",
         "3\n" + Rows12().substr(0, 55) + "....x.....\n" + Rows12().substr(0, 66), 7,
         "unknown character 'x'"},
        {"budget 0", Rows12().substr(0, 0) + "\n0\n" + Rows12(), 2, "outside 1-100"},
        {"budget 101", "101\n" + Rows12(), 1, "outside 1-100"},
        {"no budget", "..........\n" + Rows12(), 1, "tilt budget"},
        {"missing rows", "3\n" + Rows12().substr(0, 55), 7, "after 5 of 12 rows"},
    };
    for (const Case& C : Cases) {
        std::vector<LevelRecord> Levels;
        TextError Error;
        EXPECT_FALSE(ParseLevelText(C.Text, &Levels, &Error)) << C.Name;
        EXPECT_EQ(Error.Line, C.Line) << C.Name;
        EXPECT_NE(Error.Message.find(C.Says), std::string::npos) << C.Name << ": " << Error.Message;
    }
    // The budgets at the edges of 1-100 themselves are read.
    for (int Budget : {1, 100}) {
        // Both ends are tried so that a limit drawn one too tight fails here, as the 0 and 101
        // above catch one drawn too wide.
        std::vector<LevelRecord> Levels;
        TextError Error;
        ASSERT_TRUE(ParseLevelText(std::to_string(Budget) + "\n" + Rows12(), &Levels, &Error))
            << "budget " << Budget << ": " << Error.Message;
        ASSERT_EQ(Levels.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(Levels[0][0]), Budget);
    }
}

TEST(LevelText, TwoHundredLevelsAreFineAndOneMoreIsNot) {
    std::string Text;
    for (int I = 0; I < 200; I++) Text += "5\n" + Rows12();
    std::vector<LevelRecord> Levels;
    TextError Error;
    EXPECT_TRUE(ParseLevelText(Text, &Levels, &Error));
    EXPECT_EQ(Levels.size(), 200u);
    Text += "5\n" + Rows12();
    EXPECT_FALSE(ParseLevelText(Text, &Levels, &Error));
    EXPECT_EQ(Error.Line, 200 * 13 + 1);
    EXPECT_NE(Error.Message.find("more than 200"), std::string::npos);
}

TEST(LevelText, WritingAndReadingGiveTheSameRecords) {
    std::vector<LevelRecord> Levels;
    for (int L = 0; L < 3; L++) {
        LevelRecord Record(121, '\0');
        // The budgets are 1, 41 and 81, within the 1-100 that the parser takes. The cells run
        // through all six values, 0 to 5, and start one further on in each level, so no two
        // records are alike.
        Record[0] = static_cast<char>(1 + L * 40);
        for (int Cell = 0; Cell < 120; Cell++)
            Record[1 + Cell] = static_cast<char>((Cell * 7 + L) % 6);
        Levels.push_back(Record);
    }
    std::vector<LevelRecord> Again;
    TextError Error;
    ASSERT_TRUE(ParseLevelText(LevelsToText(Levels), &Again, &Error)) << Error.Message;
    EXPECT_EQ(Again, Levels);
    EXPECT_EQ(CellChar(9), '?');
}

TEST(LevelRows, OneLevelFromItsRowsWithAnyBudgetByte) {
    const std::vector<std::string> Rows = {"1.2.3.4.#.", "..........", "..........", "..........",
                                           "..........", "..........", "..........", "..........",
                                           "..........", "..........", "..........", ".........1"};
    LevelRecord Record;
    TextError Error;
    // A budget of 150 is refused in a pack's text but taken here, since it comes as an argument
    // and only has to fit the byte. It is above 127, so it must be read back as unsigned.
    ASSERT_TRUE(ParseLevelRows(Rows, 150, &Record, &Error)) << Error.Message;
    ASSERT_EQ(Record.size(), 121u);
    EXPECT_EQ(static_cast<unsigned char>(Record[0]), 150);
    // The length is given because the expected bytes hold zeros; without it the string would end
    // at the first one.
    EXPECT_EQ(Record.substr(1, 10), std::string("\1\0\2\0\3\0\4\0\5\0", 10));
    EXPECT_EQ(Record[120], '\1');
    EXPECT_EQ(RecordRows(Record), Rows);

    struct Case {
        const char* Name;
        std::vector<std::string> Rows;
        int Line;
        const char* Says;
    } Cases[] = {
        {"eleven rows", std::vector<std::string>(11, ".........."), 0, "11 of 12 rows"},
        {"thirteen rows", std::vector<std::string>(13, ".........."), 0, "13 of 12 rows"},
        {"short row",
         [&] {
             auto R = Rows;
             R[4] = "....";
             return R;
         }(),
         5, "has 4 characters"},
        {"unknown character",
         [&] {
             auto R = Rows;
             R[11] = ".........5";
             return R;
         }(),
         12, "unknown character '5' in column 10"},
    };
    for (const Case& C : Cases) {
        // The record starts with a text that no level could give, to show that a failed parse
        // leaves it as it was.
        LevelRecord Untouched = "kept";
        EXPECT_FALSE(ParseLevelRows(C.Rows, 3, &Untouched, &Error)) << C.Name;
        EXPECT_EQ(Error.Line, C.Line) << C.Name;
        EXPECT_NE(Error.Message.find(C.Says), std::string::npos) << C.Name << ": " << Error.Message;
        EXPECT_EQ(Untouched, "kept") << C.Name;
    }
}

}  // namespace
