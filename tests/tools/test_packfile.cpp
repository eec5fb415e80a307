// The tool's bounded reads: a file is read whole up to its bound and no
// further, so an input without an end (a device, a pipe that goes on) is
// refused after one byte past the bound; the largest pack is read and one
// byte more is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board.h"
#include "harness.h"
#include "packfile.h"

namespace {

// A bound that is no multiple of the reader's buffer.
constexpr std::size_t Bound = 9000;

std::string Bytes(std::size_t Size) {
    std::string Data(Size, '\0');
    for (std::size_t I = 0; I < Size; I++) Data[I] = static_cast<char>('a' + I % 26);
    return Data;
}

TEST(BoundedRead, ReadsUpToTheBoundAndStopsOneBytePastIt) {
    struct Case {
        std::size_t Size;
        ReadResult Expected;
    };
    const Case Cases[] = {
        {0, ReadResult::Read},
        {Bound - 1, ReadResult::Read},
        {Bound, ReadResult::Read},  // the largest accepted
        {Bound + 1, ReadResult::TooLarge},
        {Bound + 5000, ReadResult::TooLarge},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Size);
        std::FILE* File = std::tmpfile();
        ASSERT_NE(File, nullptr);
        const std::string Data = Bytes(C.Size);
        ASSERT_EQ(std::fwrite(Data.data(), 1, Data.size(), File), Data.size());
        std::rewind(File);
        std::string Read;
        EXPECT_EQ(ReadAtMost(File, Bound, &Read), C.Expected);
        if (C.Expected == ReadResult::Read) {
            EXPECT_EQ(Read, Data);
        } else {
            // Not a byte more than tells that there is more.
            EXPECT_EQ(Read, Data.substr(0, Bound + 1));
            EXPECT_EQ(std::ftell(File), static_cast<long>(Bound + 1));
        }
        std::fclose(File);
    }
}

// A pipe whose writer goes on far past any bound here (64 MB, so that a
// reader that does not stop fails without filling the machine; the level
// tool's own test reads /dev/zero under a memory limit).
std::FILE* EndlessPipe() {
    return popen("yes | head -c 67108864", "r");
}

TEST(BoundedRead, APipeThatGoesOnIsReadOnlyToOneBytePastTheBound) {
    std::FILE* Endless = EndlessPipe();
    ASSERT_NE(Endless, nullptr);
    std::string Read;
    EXPECT_EQ(ReadAtMost(Endless, Bound, &Read), ReadResult::TooLarge);
    EXPECT_EQ(Read.size(), Bound + 1);
    EXPECT_EQ(Read.substr(0, 4), "y\ny\n");
    pclose(Endless);
}

TEST(BoundedRead, ReadsTheLargestPackAndRefusesOneByteMore) {
    harness::TempDir Dir;
    LevelRecord Level(LevelRecordSize, '\0');
    Level[0] = 7;
    Level[1 + 5] = IDWall;
    std::string Largest;
    for (int I = 0; I < MaxLevels; I++) Largest += Level;
    ASSERT_EQ(Largest.size(), 24200u);

    const std::string Path = Dir.Path() + "/pack.dat";
    ASSERT_TRUE(harness::WriteFile(Path, Largest));
    PackFile Pack;
    std::string Error;
    ASSERT_TRUE(ReadPackFile(Path, &Pack, &Error)) << Error;
    EXPECT_EQ(Pack.Levels.size(), 200u);
    EXPECT_EQ(Pack.Levels.back(), Level);
    EXPECT_TRUE(Pack.Problems.empty());

    ASSERT_TRUE(harness::WriteFile(Path, Largest + '\0'));
    Error.clear();
    EXPECT_FALSE(ReadPackFile(Path, &Pack, &Error));
    EXPECT_EQ(Error, Path + ": larger than 24200 bytes, the most a pack holds (200 levels)");
    EXPECT_TRUE(Pack.Levels.empty());

    std::FILE* Endless = EndlessPipe();
    ASSERT_NE(Endless, nullptr);
    const std::string PipePath = "/dev/fd/" + std::to_string(fileno(Endless));
    EXPECT_FALSE(ReadPackFile(PipePath, &Pack, &Error));
    EXPECT_EQ(Error, PipePath + ": larger than 24200 bytes, the most a pack holds (200 levels)");
    pclose(Endless);
}

TEST(BoundedRead, AFileThatCannotBeOpenedIsNamedWithItsReason) {
    std::string Data, Error;
    EXPECT_FALSE(ReadFileAtMost("/nonexistent/levels.txt", Bound, &Data, &Error));
    EXPECT_EQ(Error, "/nonexistent/levels.txt: No such file or directory");
}

}  // namespace
