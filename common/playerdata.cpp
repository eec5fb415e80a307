// The player's data folder and the creation of nested folders.
#include "playerdata.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

std::string PlayerDataFolder(const char* Game) {
    // A relative XDG_DATA_HOME is to be ignored; so is an empty one.
    const char* Xdg = std::getenv("XDG_DATA_HOME");
    if (Xdg && Xdg[0] == '/') return std::string(Xdg) + "/" + Game;
    const char* Home = std::getenv("HOME");
    if (Home && Home[0] != '\0') return std::string(Home) + "/.local/share/" + Game;
    return "";
}

bool MakeFolders(const std::string& Folder) {
    if (Folder.empty()) return false;
    struct stat Info;
    if (stat(Folder.c_str(), &Info) == 0) return S_ISDIR(Info.st_mode);
    const std::string::size_type Slash = Folder.find_last_of('/');
    if (Slash != std::string::npos && Slash > 0 && !MakeFolders(Folder.substr(0, Slash)))
        return false;
    if (mkdir(Folder.c_str(), 0700) == 0 || errno == EEXIST)
        return stat(Folder.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
    return false;
}
