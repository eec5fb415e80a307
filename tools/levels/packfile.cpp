// Reads a pack file whole and lists its problems: a length that is not a
// multiple of 121, more than 200 levels, cell bytes outside 0-5.
#include "packfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board.h"

// fread returns 0 both at the end of the file and on a failed read, so only ferror tells the two
// apart, and it has to be asked before fclose ends the stream. Bytes are appended to Data, which
// is not emptied first and keeps what was read before an error.
bool ReadAndClose(std::FILE* File, std::string* Data) {
    char Buffer[4096];
    std::size_t Read;
    while ((Read = std::fread(Buffer, 1, sizeof(Buffer), File)) > 0) Data->append(Buffer, Read);
    const bool Ok = std::ferror(File) == 0;
    std::fclose(File);
    return Ok;
}

bool ReadPackFile(const std::string& Path, PackFile* Pack, std::string* Error) {
    Pack->Levels.clear();
    Pack->Problems.clear();
    FILE* File = std::fopen(Path.c_str(), "rb");
    if (File == nullptr) {
        *Error = Path + ": " + std::strerror(errno);
        return false;
    }
    std::string Data;
    if (!ReadAndClose(File, &Data)) {
        *Error = Path + ": read error";
        return false;
    }
    if (Data.size() % LevelRecordSize != 0)
        Pack->Problems.push_back("the file is " + std::to_string(Data.size()) +
                                 " bytes long, not a multiple of 121; the last " +
                                 std::to_string(Data.size() % LevelRecordSize) +
                                 " bytes are no level");
    // Whole records only: 250 bytes give 2 levels and 8 bytes left over. An empty file gives no
    // level and no problem.
    std::size_t Count = Data.size() / LevelRecordSize;
    if (Data.size() > static_cast<std::size_t>(MaxPackSize)) {
        Pack->Problems.push_back(
            "the file is longer than 24200 bytes (200 levels); the game "
            "refuses it");
        // 24321 bytes hold 201 records and are cut to 200 here, while 24201 bytes already divide
        // down to 200.
        if (Count > static_cast<std::size_t>(MaxLevels)) Count = MaxLevels;
    }
    for (std::size_t Level = 0; Level < Count; Level++) {
        LevelRecord Record = Data.substr(Level * LevelRecordSize, LevelRecordSize);
        for (int Cell = 0; Cell < MaxParts; Cell++) {
            // Without the cast a byte such as 0xFF could be negative where char is signed, and
            // would pass the test below.
            const unsigned char Byte = static_cast<unsigned char>(Record[1 + Cell]);
            if (Byte > IDWall)
                Pack->Problems.push_back("level " + std::to_string(Level + 1) + ", row " +
                                         std::to_string(Cell / NrOfCols + 1) + ", column " +
                                         std::to_string(Cell % NrOfCols + 1) + ": cell byte " +
                                         std::to_string(Byte) + " is outside 0-5");
        }
        // A level with bad cells is kept too, so its index stays one less than the level number in
        // the messages.
        Pack->Levels.push_back(Record);
    }
    return true;
}
