// Level packs as text and as bytes: parsing the text form (a budget line,
// then 12 rows of 10 characters: '.' empty, '1' '2' '3' the colours, '4' the
// sliding stone, '#' a wall) into 121-byte records, and back.
#pragma once

#include <string>
#include <vector>

#include "solver.h"

// One level record: byte 0 the tilt budget, then the cells row by row.
using LevelRecord = std::string;

struct TextError {
    int Line = 0;  // 1-based; 0 when the error is not on one line
    std::string Message;
};

// Parses the text form. Blank lines between levels are skipped, and so are
// lines starting with ';' (comments). On an error, Error is filled and the
// result is false.
bool ParseLevelText(const std::string& Text, std::vector<LevelRecord>* Levels, TextError* Error);

// The text form of records: a comment naming the level, the budget, the rows.
// Cells with a byte outside 0-5 are written '?'.
std::string LevelsToText(const std::vector<LevelRecord>& Levels);

// One level from its 12 rows alone, with Budget as its budget byte (any
// value: the 1-100 of the text form is not asked for). On an error Error is
// filled, its Line the row (1-12; 0 when the count of rows is wrong).
bool ParseLevelRows(const std::vector<std::string>& Rows, int Budget, LevelRecord* Record,
                    TextError* Error);

// The 12 rows of a record ('?' for a byte outside 0-5; a short record leaves
// the rest empty).
std::vector<std::string> RecordRows(const LevelRecord& Record);

// The character of a cell byte, '?' for a byte outside 0-5; and the byte of a
// character, -1 for one that is no cell.
char CellChar(unsigned char Byte);
int CellByte(char C);

// The solver's cells of a record (a short record leaves the rest empty).
CellBytes CellBytesOf(const LevelRecord& Record);
