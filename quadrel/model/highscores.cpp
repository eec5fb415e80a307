// The high-score tables and their file. The file is read and written byte by
// byte (names zero-padded, scores little-endian), so it means the same on any
// machine, and a damaged file can never make a name run past its 24 bytes.
#include "highscores.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomicfile.h"
#include "files.h"

// Converts the score tables between memory and a fixed file layout, and ranks and inserts scores.
// Loading decodes what could be read, or takes the defaults if the file does not open; saving
// encodes both tables and hands them over as one block. RankHighScore gives the position that
// InsertHighScore expects.
static const char DefaultName[] = "wayfarer";

// Clearing first and copying at most 23 bytes leaves a closing zero; a null Name gives an empty
// one.
static void SetName(SHighScore& Entry, const char* Name) {
    std::memset(Entry.Name, 0, sizeof Entry.Name);
    if (Name) std::strncpy(Entry.Name, Name, sizeof Entry.Name - 1);
}

void SetDefaultHighScores(SHighScoreTables Tables) {
    for (int t = 0; t < HighScoreGameTypes; t++) {
        for (int r = 0; r < HighScoreRanks; r++) {
            SetName(Tables[t][r], DefaultName);
            Tables[t][r].Score = 0;
        }
    }
}

void DecodeHighScores(const unsigned char* Data, std::size_t Size, SHighScoreTables Tables) {
    // The size is taken from the type because Tables is a pointer here. Entries the data does not
    // reach stay empty.
    std::memset(Tables, 0, sizeof(SHighScoreTables));
    if (!Data) return;
    // A partial entry at the end is ignored: 100 bytes hold 3 whole entries, and the last 16 are
    // left.
    const std::size_t Whole = Size / HighScoreEntryBytes;
    for (std::size_t e = 0; e < Whole && e < std::size_t(HighScoreGameTypes * HighScoreRanks);
         e++) {
        const unsigned char* In = Data + e * HighScoreEntryBytes;
        // Entry 13 is rank 3 of the second table.
        SHighScore& Entry = Tables[e / HighScoreRanks][e % HighScoreRanks];
        std::memcpy(Entry.Name, In, HighScoreNameSize);
        Entry.Name[HighScoreNameSize - 1] = '\0';
        // Each byte is widened before its shift, so the top one cannot run into an int's sign.
        // Bits of 0xfffffffe then give -1 - 1 = -2.
        const std::uint32_t Bits = std::uint32_t(In[24]) | std::uint32_t(In[25]) << 8 |
                                   std::uint32_t(In[26]) << 16 | std::uint32_t(In[27]) << 24;
        // Two's complement by arithmetic, not by a cast that depends on the compiler.
        Entry.Score = Bits <= 0x7fffffffu ? std::int32_t(Bits) : -std::int32_t(~Bits) - 1;
    }
}

void EncodeHighScores(const SHighScoreTables Tables, unsigned char Out[HighScoreFileBytes]) {
    std::memset(Out, 0, HighScoreFileBytes);
    for (int t = 0; t < HighScoreGameTypes; t++) {
        for (int r = 0; r < HighScoreRanks; r++) {
            const SHighScore& Entry = Tables[t][r];
            unsigned char* Dst = Out + (t * HighScoreRanks + r) * HighScoreEntryBytes;
            // Only the name up to its zero; what follows it has no meaning.
            for (int i = 0; i < HighScoreNameSize - 1 && Entry.Name[i] != '\0'; i++)
                Dst[i] = static_cast<unsigned char>(Entry.Name[i]);
            const std::uint32_t Bits = static_cast<std::uint32_t>(Entry.Score);
            Dst[24] = Bits & 0xff;
            Dst[25] = (Bits >> 8) & 0xff;
            Dst[26] = (Bits >> 16) & 0xff;
            Dst[27] = (Bits >> 24) & 0xff;
        }
    }
}

bool LoadHighScoresFrom(const char* Path, SHighScoreTables Tables) {
    FILE* File = OpenRegularFile(Path);
    if (!File) {
        SetDefaultHighScores(Tables);
        return false;
    }
    unsigned char Data[HighScoreFileBytes];
    // A short file still counts as loaded, with its missing entries empty and not set to the
    // defaults.
    const std::size_t Size = std::fread(Data, 1, sizeof Data, File);
    std::fclose(File);
    DecodeHighScores(Data, Size, Tables);
    return true;
}

bool SaveHighScoresTo(const char* Path, const SHighScoreTables Tables) {
    if (!Path) return false;
    unsigned char Data[HighScoreFileBytes];
    EncodeHighScores(Tables, Data);
    return WriteFileAtomically(Path, Data, sizeof Data, true);
}

bool HighScorePath(char* Path, std::size_t Size) {
    return HomeFilePath(".quadrelhighscore", Path, Size);
}

int RankHighScore(const SHighScoreTable Table, int Score) {
    for (int r = 0; r < HighScoreRanks; r++) {
        // Strictly lower, so an equal score ranks below the older one, and a 0 does not enter the
        // default table.
        if (Table[r].Score < Score) return r;
    }
    return -1;
}

void InsertHighScore(SHighScoreTable Table, int Position, const char* Name, int Score) {
    if (Position < 0 || Position >= HighScoreRanks) return;
    // Copies from the bottom up, so no entry is overwritten before it has moved; at position 9
    // nothing moves.
    for (int r = HighScoreRanks - 2; r >= Position; r--) Table[r + 1] = Table[r];
    SetName(Table[Position], Name);
    Table[Position].Score = Score;
}
