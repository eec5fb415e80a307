// Where the progress file lives and when the game reads and writes it.
#include "playerprogress.h"

#include "globals.h"
#include "playerdata.h"

CProgress Progress;

namespace {

// What the file holds as far as this run knows: a save that would write the
// same again writes nothing.
std::string OnDisk;

}  // namespace

std::string ProgressPath() {
    const std::string Folder = PlayerDataFolder("tumbla");
    return Folder.empty() ? std::string() : Folder + "/progress";
}

const char* SelectedPackName() {
    if (SelectedLevelPack < 0 || SelectedLevelPack >= InstalledLevelPacksCount) return "";
    return InstalledLevelPacks[SelectedLevelPack];
}

void LoadProgress() {
    Progress.Load(ProgressPath());
    OnDisk = Progress.Text();
    const std::string& Last = Progress.LastPack();
    for (int i = 0; i < InstalledLevelPacksCount; i++)
        if (Last == InstalledLevelPacks[i]) {
            SelectedLevelPack = i;
            break;
        }
}

void SaveProgress() {
    // The first pack is the choice of a player who never chose: it needs
    // keeping only in place of another.
    const bool Chosen = SelectedLevelPack != 0 || !Progress.LastPack().empty();
    Progress.SetLastPack(Chosen ? SelectedPackName() : "");
    const std::string Path = ProgressPath();
    if (Path.empty() || Progress.Text() == OnDisk) return;
    if (!MakeFolders(PlayerDataFolder("tumbla"))) return;
    if (Progress.Save(Path, HandheldBuild)) OnDisk = Progress.Text();
}
