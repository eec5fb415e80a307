// The content folder of a game and the player's folder.
#include "contentfolder.h"

#include <limits.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "playerdata.h"
#include "startup.h"

#ifndef GAMES_DATADIR
#define GAMES_DATADIR "/usr/local/share/games"
#endif
#ifndef GAMES_DATADIR_FROM_BINDIR
#define GAMES_DATADIR_FROM_BINDIR "../share/games"
#endif

namespace {

bool IsFolder(const std::string& Path) {
    struct stat Status;
    return stat(Path.c_str(), &Status) == 0 && S_ISDIR(Status.st_mode);
}

bool Store(const std::string& Text, char* Buffer, std::size_t Size) {
    if (Size == 0) return false;
    if (Text.size() >= Size) {
        Buffer[0] = '\0';
        return false;
    }
    std::memcpy(Buffer, Text.c_str(), Text.size() + 1);
    return true;
}

}  // namespace

std::string InstalledContentFolder(const char* Game) {
    return std::string(GAMES_DATADIR) + "/" + Game + "/";
}

bool FindContentFolder(const char* ProgramFile, const char* Game, char* StartPath, std::size_t Size,
                       PathSeparators Separators) {
    // A program folder too long to keep leaves StartPath empty: the working
    // folder, as ever.
    if (!GetProgramFolder(ProgramFile, StartPath, Size, Separators)) return false;
    // An empty program folder is the working folder.
    if (IsFolder(std::string(StartPath) + "graphics")) return true;
    // An installed program whose whole tree was moved finds its content the
    // same way up from its own folder.
    if (StartPath[0] != '\0') {
        const std::string Moved =
            std::string(StartPath) + GAMES_DATADIR_FROM_BINDIR + "/" + Game + "/";
        if (IsFolder(Moved + "graphics")) {
            char* Real = realpath(Moved.c_str(), nullptr);  // without the "games/.."
            const std::string Folder = Real != nullptr ? std::string(Real) + "/" : Moved;
            std::free(Real);
            return Store(Folder, StartPath, Size);
        }
    }
    const std::string Installed = InstalledContentFolder(Game);
    if (IsFolder(Installed + "graphics")) return Store(Installed, StartPath, Size);
    return true;
}

bool GetPlayerFolder(const char* Game, char* Path, std::size_t Size) {
    const std::string Folder = PlayerDataFolder(Game);
    if (Folder.empty()) {
        if (Size > 0) Path[0] = '\0';
        return false;
    }
    return Store(Folder + "/", Path, Size);
}
