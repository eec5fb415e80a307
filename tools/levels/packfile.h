// Reading a level-pack file for the tool: its whole records and what is
// wrong with the file itself; and reading an open file whole.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "leveltext.h"

struct PackFile {
    std::vector<LevelRecord> Levels;    // the whole records, at most 200
    std::vector<std::string> Problems;  // the file's own problems, one line each
};

// Reads the rest of File into Data and closes it; false on a read error.
bool ReadAndClose(std::FILE* File, std::string* Data);

// False (with Error set) when the file cannot be read at all.
bool ReadPackFile(const std::string& Path, PackFile* Pack, std::string* Error);
