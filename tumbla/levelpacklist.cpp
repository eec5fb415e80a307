// SearchForLevelPacks: every regular file in the installed levels folder and
// in the player's is a pack; the built-in pack comes first, then the shipped
// ones by difficulty, the rest by name; hidden entries are left out. And the
// reason a pack in memory that was not read whole may not be used.
#include "levelpacklist.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files.h"
#include "globals.h"
#include "worldparts.h"

namespace {

constexpr const char* BuiltInPack = "levels.dat";

// The packs that ship after the built-in one, from the easier to the harder;
// every other pack comes after them.
const char* const ShippedPacks[] = {"tricky.dat", "masters.dat"};

int ShippedRank(const std::string& Name) {
    int Rank = 0;
    for (const char* Shipped : ShippedPacks) {
        if (Name == Shipped) return Rank;
        Rank++;
    }
    return Rank;
}

struct ListedPack {
    std::string Name;
    bool Players;
};

// Adds the packs of Base's levels folder; a name already listed is taken
// over by the later folder.
void AddPacks(std::vector<ListedPack>& Packs, const char* Base, bool Players) {
    ScanFolder(std::string(Base) + "levels", FolderEntries::RegularFiles,
               [&](const char* Name, const std::string&) {
                   // The built-in pack is the installed one; a name the list
                   // cannot hold is no pack.
                   const std::string Text = Name;
                   if (Text == BuiltInPack || Text.size() >= static_cast<std::size_t>(PathLength))
                       return;
                   auto Same = std::find_if(Packs.begin(), Packs.end(),
                                            [&](const ListedPack& P) { return P.Name == Text; });
                   if (Same != Packs.end())
                       Same->Players = Players;
                   else
                       Packs.push_back({Text, Players});
               });
}

}  // namespace

void SearchForLevelPacks() {
    std::vector<ListedPack> Packs;
    AddPacks(Packs, StartPath, false);
    if (PlayerPath[0] != '\0') AddPacks(Packs, PlayerPath, true);
    std::sort(Packs.begin(), Packs.end(), [](const ListedPack& A, const ListedPack& B) {
        const int RankA = ShippedRank(A.Name), RankB = ShippedRank(B.Name);
        return RankA != RankB ? RankA < RankB : A.Name < B.Name;
    });

    int Count = 0;
    std::snprintf(InstalledLevelPacks[Count], PathLength, "%s", BuiltInPack);
    PlayersLevelPack[Count++] = false;
    for (const ListedPack& Pack : Packs) {
        if (Count >= MaxLevelPacks) break;
        std::snprintf(InstalledLevelPacks[Count], PathLength, "%s", Pack.Name.c_str());
        PlayersLevelPack[Count++] = Pack.Players;
    }
    InstalledLevelPacksCount = Count;
    SelectedLevelPack = 0;
}

const char* LevelPackFolder(int Index) {
    const bool Players = Index >= 0 && Index < InstalledLevelPacksCount && PlayersLevelPack[Index];
    return Players ? PlayerPath : StartPath;
}

const char* UnreadPackReason() {
    static char Reason[64];
    if (WorldParts == nullptr || WorldParts->PackWhole()) return nullptr;
    if (WorldParts->PackFileSize() < 0)
        std::snprintf(Reason, sizeof(Reason), "This pack cannot be read");
    else
        std::snprintf(Reason, sizeof(Reason), "This pack cannot be read: %ld bytes",
                      WorldParts->PackFileSize());
    return Reason;
}
