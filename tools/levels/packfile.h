// Reading a level-pack file for the tool: its whole records and what is
// wrong with the file itself.
#pragma once

#include <string>
#include <vector>

#include "leveltext.h"

struct PackFile {
    std::vector<LevelRecord> Levels;    // the whole records, at most 200
    std::vector<std::string> Problems;  // the file's own problems, one line each
};

// False (with Error set) when the file cannot be read at all.
bool ReadPackFile(const std::string& Path, PackFile* Pack, std::string* Error);
