// The text form of level packs, the one reader and writer of it: read line by
// line with every error tied to its line, and written back so that reading it
// gives the same records. The level tool, the tests and their fixtures all
// go through it.
#include "leveltext.h"

#include <cstdio>
#include <cstdlib>

#include "board.h"

namespace {

// The position of a character is its cell byte: '.' is 0, '1' to '4' are 1 to 4 and '#' is 5.
// CellByte and CellChar both rely on this order.
constexpr const char* CellChars = ".1234#";
constexpr int MinBudget = 1;
constexpr int MaxBudget = 100;

// Empty lines are kept, so that an index into the result plus one is the line number in the text.
// A newline at the very end adds no further line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& Text) {
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos) End = Text.size();
        std::string Line = Text.substr(Start, End - Start);
        if (!Line.empty() && Line.back() == '\r') Line.pop_back();
        Lines.push_back(Line);
        Start = End + 1;
    }
    return Lines;
}

bool Blank(const std::string& Line) {
    return Line.find_first_not_of(" \t") == std::string::npos;
}

// Characters outside printable ASCII are shown as hex, so a tab in a row is reported as 0x09 and
// cannot garble the message.
std::string Printable(char C) {
    char Buffer[8];
    if (static_cast<unsigned char>(C) >= 32 && static_cast<unsigned char>(C) < 127)
        std::snprintf(Buffer, sizeof(Buffer), "'%c'", C);
    else
        std::snprintf(Buffer, sizeof(Buffer), "0x%02x", static_cast<unsigned char>(C));
    return Buffer;
}

// Returns false so that a caller can record the error and leave in one return statement.
bool Fail(TextError* Error, int Line, const std::string& Message) {
    Error->Line = Line;
    Error->Message = Message;
    return false;
}

// Appends the cell bytes of row Row (0-based) to Record.
bool ReadRow(const std::string& RowText, int Row, LevelRecord* Record, std::string* Problem) {
    // The length is checked before any character is read, so the loop below can index every
    // column.
    if (RowText.size() != static_cast<std::size_t>(NrOfCols)) {
        *Problem = "row " + std::to_string(Row + 1) + " has " + std::to_string(RowText.size()) +
                   " characters, not 10";
        return false;
    }
    for (int Column = 0; Column < NrOfCols; Column++) {
        const int Byte = CellByte(RowText[Column]);
        if (Byte < 0) {
            *Problem = "unknown character " + Printable(RowText[Column]) + " in column " +
                       std::to_string(Column + 1) + " (use . 1 2 3 4 #)";
            return false;
        }
        *Record += static_cast<char>(Byte);
    }
    return true;
}

}  // namespace

// The loop ends at the terminating zero without comparing it, so a zero character in the text
// gives -1 like any other unknown one.
int CellByte(char C) {
    for (int Type = 0; CellChars[Type] != '\0'; Type++)
        if (CellChars[Type] == C) return Type;
    return -1;
}

char CellChar(unsigned char Byte) {
    return Byte <= IDWall ? CellChars[Byte] : '?';
}

// Levels is cleared at the start and grows level by level, so after an error it holds the levels
// read before the bad one. A text with only blank lines and comments succeeds with no levels.
bool ParseLevelText(const std::string& Text, std::vector<LevelRecord>* Levels, TextError* Error) {
    Levels->clear();
    const std::vector<std::string> Lines = SplitLines(Text);
    std::size_t Index = 0;
    while (Index < Lines.size()) {
        const std::string& Line = Lines[Index];
        const int LineNumber = static_cast<int>(Index) + 1;
        // Blank comes first because it is true for an empty line, so Line[0] is read only where
        // there is a character. Lines are skipped only here, between levels; a blank or comment
        // line among the rows is read as a row.
        if (Blank(Line) || Line[0] == ';') {
            Index++;
            continue;
        }
        // The budget line: a whole number, spaces around it allowed.
        const char* Begin = Line.c_str();
        char* End = nullptr;
        const long Budget = std::strtol(Begin, &End, 10);
        // End == Begin means that no digits were found; the second test refuses anything but
        // spaces and tabs after the number, so "12 " passes and "12x" does not. A number too large
        // for a long comes back as the largest long and fails the range check below.
        if (End == Begin || !Blank(End))
            return Fail(Error, LineNumber,
                        "expected the tilt budget of a level, found \"" + Line + "\"");
        if (Budget < MinBudget || Budget > MaxBudget)
            return Fail(Error, LineNumber,
                        "tilt budget " + std::to_string(Budget) + " is outside 1-100");
        if (Levels->size() == static_cast<std::size_t>(MaxLevels))
            return Fail(Error, LineNumber, "more than 200 levels");
        // The record opens with the budget as one byte, which the range check has made sure fits;
        // ReadRow then appends the cells row by row.
        LevelRecord Record(1, static_cast<char>(Budget));
        for (int Row = 0; Row < NrOfRows; Row++) {
            const std::size_t RowIndex = Index + 1 + Row;
            const int RowLine = static_cast<int>(RowIndex) + 1;
            if (RowIndex >= Lines.size())
                return Fail(Error, RowLine,
                            "the level ends after " + std::to_string(Row) + " of 12 rows");
            std::string Problem;
            if (!ReadRow(Lines[RowIndex], Row, &Record, &Problem))
                return Fail(Error, RowLine, Problem);
        }
        Levels->push_back(Record);
        // Steps over the budget line and its rows together, to where the next level may begin.
        Index += 1 + NrOfRows;
    }
    return true;
}

// Here the error's line is the row's number counted from 1, or 0 when the number of rows is wrong.
// The rows are gathered in a local record, so Record is untouched on failure.
bool ParseLevelRows(const std::vector<std::string>& Rows, int Budget, LevelRecord* Record,
                    TextError* Error) {
    if (Rows.size() != static_cast<std::size_t>(NrOfRows))
        return Fail(Error, 0, "the level has " + std::to_string(Rows.size()) + " of 12 rows");
    LevelRecord Read(1, static_cast<char>(Budget));
    for (int Row = 0; Row < NrOfRows; Row++) {
        std::string Problem;
        if (!ReadRow(Rows[Row], Row, &Read, &Problem)) return Fail(Error, Row + 1, Problem);
    }
    *Record = Read;
    return true;
}

// Byte 0 of a record is the budget, so cell N is at byte N + 1: cell 23 comes from byte 24 and
// lands in row 2, column 3. Cells that a short record lacks stay '.'.
std::vector<std::string> RecordRows(const LevelRecord& Record) {
    std::vector<std::string> Rows(NrOfRows, std::string(NrOfCols, CellChar(0)));
    for (int Cell = 0; Cell < MaxParts && Cell + 1 < static_cast<int>(Record.size()); Cell++)
        Rows[Cell / NrOfCols][Cell % NrOfCols] =
            CellChar(static_cast<unsigned char>(Record[1 + Cell]));
    return Rows;
}

// The "; level" lines and the blank lines between levels are ones ParseLevelText skips, so they do
// not become part of the records.
std::string LevelsToText(const std::vector<LevelRecord>& Levels) {
    std::string Text;
    for (std::size_t Level = 0; Level < Levels.size(); Level++) {
        const LevelRecord& Record = Levels[Level];
        if (Level > 0) Text += "\n";
        Text += "; level " + std::to_string(Level + 1) + "\n";
        Text += std::to_string(static_cast<unsigned char>(Record[0])) + "\n";
        for (const std::string& Row : RecordRows(Record)) Text += Row + "\n";
    }
    return Text;
}

// Drops the budget byte; cells past the end of a short record stay 0, and bytes past the last cell
// are ignored.
CellBytes CellBytesOf(const LevelRecord& Record) {
    CellBytes Board{};
    for (int Cell = 0; Cell < MaxParts && Cell + 1 < static_cast<int>(Record.size()); Cell++)
        Board[Cell] = static_cast<unsigned char>(Record[1 + Cell]);
    return Board;
}
