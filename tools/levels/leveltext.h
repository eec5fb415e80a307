// Level packs as text and as bytes: parsing the text form (a budget line,
// then 12 rows of 10 characters) into 121-byte records, and back.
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

// The character of a cell byte, '?' for a byte outside 0-5.
char CellChar(unsigned char Byte);

// The solver's cells of a record (a short record leaves the rest empty).
Cells CellsOf(const LevelRecord& Record);
