// Quadrel's high-score file: whatever the bytes, every decoded name ends
// within its 24 bytes, entries past the whole 28-byte records of the file are
// empty with score 0, the file read through LoadHighScoresFrom decodes the
// same, and the decoded tables encode to a 560-byte file that decodes the same
// again (and encodes to the same bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz.h"
#include "highscores.h"

namespace {

bool SameTables(const SHighScoreTables A, const SHighScoreTables B) {
    for (int T = 0; T < HighScoreGameTypes; T++)
        for (int R = 0; R < HighScoreRanks; R++)
            if (std::strcmp(A[T][R].Name, B[T][R].Name) != 0 || A[T][R].Score != B[T][R].Score)
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    SHighScoreTables Tables;
    std::memset(Tables, 0x55, sizeof Tables);  // no zero to be found by chance
    DecodeHighScores(Data, Size, Tables);
    const std::size_t Whole = Size / HighScoreEntryBytes;
    for (int T = 0; T < HighScoreGameTypes; T++)
        for (int R = 0; R < HighScoreRanks; R++) {
            const SHighScore& Entry = Tables[T][R];
            FUZZ_CHECK(std::memchr(Entry.Name, '\0', HighScoreNameSize) != nullptr);
            const std::size_t Index = static_cast<std::size_t>(T * HighScoreRanks + R);
            if (Index >= Whole) {
                FUZZ_CHECK(Entry.Name[0] == '\0');
                FUZZ_CHECK(Entry.Score == 0);
            } else {
                const std::uint8_t* In = Data + Index * HighScoreEntryBytes;
                // Up to the file's zero, and never more than 23 characters.
                std::size_t Want = strnlen(reinterpret_cast<const char*>(In), HighScoreNameSize);
                if (Want > HighScoreNameSize - 1) Want = HighScoreNameSize - 1;
                FUZZ_CHECK(std::strlen(Entry.Name) == Want);
                FUZZ_CHECK(std::memcmp(Entry.Name, In, Want) == 0);
                const std::uint32_t Bits = std::uint32_t(In[24]) | std::uint32_t(In[25]) << 8 |
                                           std::uint32_t(In[26]) << 16 |
                                           std::uint32_t(In[27]) << 24;
                FUZZ_CHECK(static_cast<std::uint32_t>(Entry.Score) == Bits);
            }
        }

    // The same bytes as a file (a longer file is read only so far).
    const std::string Path = fuzz::ScratchFolder() + "/highscore";
    FUZZ_CHECK(fuzz::WriteBytes(Path, Data, Size));
    SHighScoreTables FromFile;
    FUZZ_CHECK(LoadHighScoresFrom(Path.c_str(), FromFile));
    FUZZ_CHECK(SameTables(FromFile, Tables));

    unsigned char Encoded[HighScoreFileBytes];
    EncodeHighScores(Tables, Encoded);
    SHighScoreTables Again;
    DecodeHighScores(Encoded, sizeof Encoded, Again);
    FUZZ_CHECK(SameTables(Again, Tables));
    unsigned char EncodedAgain[HighScoreFileBytes];
    EncodeHighScores(Again, EncodedAgain);
    FUZZ_CHECK(std::memcmp(Encoded, EncodedAgain, sizeof Encoded) == 0);
    return 0;
}
