// Quadrel's high-score tables: one of ten entries per game type, their
// 560-byte file in the home folder, and how a new score ranks and goes in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "timer.h"

constexpr int HighScoreGameTypes = 2;  // a table for each TimerKind, in its order
constexpr int HighScoreRanks = 10;
constexpr int HighScoreNameSize = 24;  // bytes of a name in the file, zero included
constexpr int HighScoreMaxName = 20;   // longest name the name entry makes
constexpr std::size_t HighScoreEntryBytes = 28;
constexpr std::size_t HighScoreTableBytes = HighScoreEntryBytes * HighScoreRanks;
constexpr std::size_t HighScoreFileBytes = HighScoreTableBytes * HighScoreGameTypes;

struct SHighScore {
    char Name[HighScoreNameSize];
    std::int32_t Score;
};

using SHighScoreTable = SHighScore[HighScoreRanks];
using SHighScoreTables = SHighScoreTable[HighScoreGameTypes];

// The table of the games played with Kind's timer.
inline SHighScore* HighScoreTable(SHighScoreTables Tables, TimerKind Kind) {
    return Tables[static_cast<int>(Kind)];
}

// Every entry "wayfarer" with score 0.
void SetDefaultHighScores(SHighScoreTables Tables);

// Turns file bytes into the tables. Every entry starts empty with score 0;
// then as many whole 28-byte entries as Data holds are filled, fixed-timer
// table first. A name without a zero within its 24 bytes is cut to 23.
void DecodeHighScores(const unsigned char* Data, std::size_t Size, SHighScoreTables Tables);

// The 560 bytes of the file: names zero-padded, scores little-endian.
void EncodeHighScores(const SHighScoreTables Tables, unsigned char Out[HighScoreFileBytes]);

// Reads the file at Path into Tables; the default tables when it cannot be
// opened. False when the defaults were taken.
bool LoadHighScoresFrom(const char* Path, SHighScoreTables Tables);

// Replaces the file at Path with the tables (atomically, then sync). False
// when it could not be written; the old file is then left as it was.
bool SaveHighScoresTo(const char* Path, const SHighScoreTables Tables);

// "$HOME/.quadrelhighscore" into Path (HomeFilePath); false without a HOME
// (unset or empty) or when it does not fit.
bool HighScorePath(char* Path, std::size_t Size);

// The rank (0-9) a new score takes: the first from the top whose score is
// lower. -1 when it does not rank.
int RankHighScore(const SHighScoreTable Table, int Score);

// Moves ranks Position..8 one down (rank 9 drops out) and puts Name (cut to
// 23 characters) and Score at Position. Does nothing for a position outside 0-9.
void InsertHighScore(SHighScoreTable Table, int Position, const char* Name, int Score);
