// Reads a pack file whole, at most one byte past the largest pack, and lists
// its problems: a length that is not a multiple of 121, cell bytes outside
// 0-5.
#include "packfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Appends to Data without clearing it, so the caller must empty it first. With a limit of 24200,
// Left starts at 24201: a file of exactly 24200 bytes ends in a short read with Left at 1 and is
// accepted, while one byte more brings Left to 0 and gives TooLarge.
ReadResult ReadAtMost(std::FILE* File, std::size_t Limit, std::string* Data) {
    char Buffer[4096];
    std::size_t Left = Limit + 1;  // one byte past the bound tells that there is more
    while (Left > 0) {
        const std::size_t Want = Left < sizeof(Buffer) ? Left : sizeof(Buffer);
        const std::size_t Read = std::fread(Buffer, 1, Want, File);
        Data->append(Buffer, Read);
        Left -= Read;
        if (Read < Want) break;
    }
    // A short read means either the end of the file or an error, and only the stream's error flag
    // tells them apart.
    if (std::ferror(File) != 0) return ReadResult::Failed;
    return Left == 0 ? ReadResult::TooLarge : ReadResult::Read;
}

bool ReadFileAtMost(const std::string& Path, std::size_t Limit, std::string* Data,
                    std::string* Error) {
    // Cleared before the file is opened, because callers judge by the size of Data whether the
    // file was too large.
    Data->clear();
    std::FILE* File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr) {
        *Error = Path + ": " + std::strerror(errno);
        return false;
    }
    errno = 0;
    const ReadResult Result = ReadAtMost(File, Limit, Data);
    // Saved before fclose, which may change errno.
    const int ReadError = errno;
    std::fclose(File);
    if (Result == ReadResult::Failed)
        *Error = Path + ": " + (ReadError != 0 ? std::strerror(ReadError) : "read error");
    else if (Result == ReadResult::TooLarge)
        *Error = Path + ": larger than " + std::to_string(Limit) + " bytes";
    return Result == ReadResult::Read;
}

bool ReadPackFile(const std::string& Path, PackFile* Pack, std::string* Error) {
    Pack->Levels.clear();
    Pack->Problems.clear();
    std::string Data;
    if (!ReadFileAtMost(Path, MaxPackSize, &Data, Error)) {
        if (Data.size() > static_cast<std::size_t>(MaxPackSize))
            *Error += ", the most a pack holds (200 levels)";
        return false;
    }
    // Leftover bytes are a problem but not a failure: 250 bytes give two levels, 8 stray bytes and
    // a result of true.
    if (Data.size() % LevelRecordSize != 0)
        Pack->Problems.push_back("the file is " + std::to_string(Data.size()) +
                                 " bytes long, not a multiple of 121; the last " +
                                 std::to_string(Data.size() % LevelRecordSize) +
                                 " bytes are no level");
    const std::size_t Count = Data.size() / LevelRecordSize;
    for (std::size_t Level = 0; Level < Count; Level++) {
        // Count was rounded down, so every record has its full 121 bytes and the cell index below
        // stays inside it.
        LevelRecord Record = Data.substr(Level * LevelRecordSize, LevelRecordSize);
        for (int Cell = 0; Cell < MaxParts; Cell++) {
            const unsigned char Byte = static_cast<unsigned char>(Record[1 + Cell]);
            if (Byte > IDWall)
                Pack->Problems.push_back("level " + std::to_string(Level + 1) + ", row " +
                                         std::to_string(Cell / NrOfCols + 1) + ", column " +
                                         std::to_string(Cell % NrOfCols + 1) + ": cell byte " +
                                         std::to_string(Byte) + " is outside 0-5");
        }
        // A level with foreign bytes is kept, so that level numbers still match places in the
        // file.
        Pack->Levels.push_back(Record);
    }
    return true;
}
