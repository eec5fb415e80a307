// SearchForLevelPacks: every regular file in StartPath's levels folder is a
// pack; the built-in pack comes first, hidden entries are left out.
#include "levelpacklist.h"

#include <dirent.h>

#include <cstdio>
#include <cstring>

#include "files.h"
#include "globals.h"

namespace {

constexpr const char* BuiltInPack = "levels.dat";

}  // namespace

void SearchForLevelPacks() {
    int Count = 0;
    std::snprintf(InstalledLevelPacks[Count++], PathLength, "%s", BuiltInPack);
    char Folder[PathLength + 16];
    const int Length = std::snprintf(Folder, sizeof(Folder), "%slevels", StartPath);
    DIR* Dir = (Length >= 0 && static_cast<std::size_t>(Length) < sizeof(Folder)) ? opendir(Folder)
                                                                                  : nullptr;
    if (Dir != nullptr) {
        while (const dirent* Entry = readdir(Dir)) {
            if (Count >= MaxLevelPacks) break;
            if (Entry->d_name[0] == '.' || std::strcmp(Entry->d_name, BuiltInPack) == 0) continue;
            if (std::strlen(Entry->d_name) >= static_cast<std::size_t>(PathLength)) continue;
            char FilePath[PathLength * 2];
            const int PathLen =
                std::snprintf(FilePath, sizeof(FilePath), "%slevels/%s", StartPath, Entry->d_name);
            if (PathLen < 0 || static_cast<std::size_t>(PathLen) >= sizeof(FilePath)) continue;
            if (!IsRegularFile(FilePath)) continue;
            std::snprintf(InstalledLevelPacks[Count++], PathLength, "%s", Entry->d_name);
        }
        closedir(Dir);
    }
    InstalledLevelPacksCount = Count;
    SelectedLevelPack = 0;
}
