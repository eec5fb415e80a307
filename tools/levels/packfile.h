// Reading a level-pack file for the tool: its whole records and what is
// wrong with the file itself; and reading an open file up to a bound.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "board.h"
#include "leveltext.h"

// The longest level text the tool reads: a level's budget line and 12 rows
// take under 160 bytes even with CRLF line ends, and the rest of a kilobyte
// a level is room for its comments and blank lines.
constexpr std::size_t LevelTextBytesPerLevel = 1024;
constexpr std::size_t MaxLevelTextSize = MaxLevels * LevelTextBytesPerLevel;

struct PackFile {
    std::vector<LevelRecord> Levels;    // the whole records, at most 200
    std::vector<std::string> Problems;  // the file's own problems, one line each
};

enum class ReadResult {
    Read,      // the file ended within the bound
    TooLarge,  // more than the bound is there (Limit + 1 bytes were read)
    Failed     // a read error
};

// Reads File from where it stands into Data, at most Limit + 1 bytes, so an
// input without an end (a device, a pipe that is never closed) stops there.
// File stays open.
ReadResult ReadAtMost(std::FILE* File, std::size_t Limit, std::string* Data);

// Opens Path and reads it whole when it holds at most Limit bytes; else
// false with Error set to one line ("PATH: ...", no program name).
bool ReadFileAtMost(const std::string& Path, std::size_t Limit, std::string* Data,
                    std::string* Error);

// False (with Error set) when the file cannot be read at all or is larger
// than a pack may be (24200 bytes, 200 levels).
bool ReadPackFile(const std::string& Path, PackFile* Pack, std::string* Error);
