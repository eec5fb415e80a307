// Tumbla's pack-folder scan over a levels folder the input describes: files,
// folders, FIFOs, symlinks to each, hidden names and the built-in name. The
// list starts with "levels.dat", holds at most 200 names, each terminated
// within its buffer, each a regular file that is not hidden, not the built-in
// name and listed once; and while fewer than 200 qualify, every one is listed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "functions.h"
#include "fuzz.h"
#include "globals.h"
#include "levelpacklist.h"

namespace fs = std::filesystem;

namespace {

enum Kinds { KFile, KFolder, KFifo, KLinkToFile, KLinkToFolder, KDangling, KManyFiles, NrOfKinds };

// Input: records of a kind byte, a length byte and that many name bytes.
// Names lose '/' and zero bytes; a record with no name left is skipped.
struct Reader {
    const std::uint8_t* Data;
    std::size_t Size, At = 0;
    bool Next(int& Kind, std::string& Name) {
        if (At + 2 > Size) return false;
        Kind = Data[At] % NrOfKinds;
        std::size_t Length = Data[At + 1];
        At += 2;
        if (Length > Size - At) Length = Size - At;
        Name.clear();
        for (std::size_t I = 0; I < Length; I++) {
            const char C = static_cast<char>(Data[At + I]);
            if (C != '/' && C != '\0') Name.push_back(C);
        }
        At += Length;
        return true;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Program = fuzz::ScratchFolder() + "/program/";
    const std::string Levels = Program + "levels/";
    std::error_code Ignored;
    fs::remove_all(Program, Ignored);
    fs::create_directories(Levels + "folder");
    FUZZ_CHECK(fuzz::WriteBytes(Levels + "file", nullptr, 0));

    Reader In{Data, Size};
    int Kind;
    std::string Name;
    int Made = 0;
    while (In.Next(Kind, Name) && Made < 400) {
        if (Name.empty() || Name == "." || Name == ".." || Name.size() > 200) continue;
        const std::string Path = Levels + Name;
        if (fs::symlink_status(Path, Ignored).type() != fs::file_type::not_found) continue;
        Made++;
        switch (Kind) {
            case KFile:
                fuzz::WriteBytes(Path, Data, Size % 300);
                break;
            case KFolder:
                mkdir(Path.c_str(), 0755);
                break;
            case KFifo:
                mkfifo(Path.c_str(), 0644);
                break;
            case KLinkToFile:
                symlink("file", Path.c_str());
                break;
            case KLinkToFolder:
                symlink("folder", Path.c_str());
                break;
            case KDangling:
                symlink("nothing-here", Path.c_str());
                break;
            case KManyFiles:
                for (int I = 0; I < 120; I++)
                    fuzz::WriteBytes(Path + "." + std::to_string(I), nullptr, 0);
                break;
        }
    }

    std::snprintf(StartPath, sizeof StartPath, "%s", Program.c_str());
    SelectedLevelPack = 7;
    SearchForLevelPacks();

    FUZZ_CHECK(InstalledLevelPacksCount >= 1 && InstalledLevelPacksCount <= MaxLevelPacks);
    FUZZ_CHECK(std::strcmp(InstalledLevelPacks[0], "levels.dat") == 0);
    FUZZ_CHECK(SelectedLevelPack == 0);
    std::set<std::string> Listed;
    for (int I = 1; I < InstalledLevelPacksCount; I++) {
        const char* Entry = InstalledLevelPacks[I];
        FUZZ_CHECK(std::memchr(Entry, '\0', PathLength) != nullptr);
        FUZZ_CHECK(Entry[0] != '.' && std::strcmp(Entry, "levels.dat") != 0);
        FUZZ_CHECK(IsRegularFile((Levels + Entry).c_str()));
        FUZZ_CHECK(Listed.insert(Entry).second);
    }
    std::set<std::string> Qualifying;
    for (const auto& Entry : fs::directory_iterator(Levels)) {
        const std::string N = Entry.path().filename().string();
        if (N[0] != '.' && N != "levels.dat" && IsRegularFile(Entry.path().c_str()))
            Qualifying.insert(N);
    }
    if (Qualifying.size() < static_cast<std::size_t>(MaxLevelPacks))
        FUZZ_CHECK(Listed == Qualifying);
    return 0;
}
