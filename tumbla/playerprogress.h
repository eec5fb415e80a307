// The player's progress as the game keeps it: read at start-up (which also
// selects the pack chosen last, when it is still installed), written after
// each cleared level and at the end of the program.
#pragma once

#include <string>

#include "progress.h"

extern CProgress Progress;

// The progress file in the player's data folder ("" when there is none).
std::string ProgressPath();
// Reads the file (none, or a damaged one, is no progress) and selects its
// last pack in InstalledLevelPacks when it is there.
void LoadProgress();
// Notes the selected pack as the last one (the first pack only when another
// was noted before) and writes the file when that changes what it holds,
// creating the data folder when needed. A write that fails changes nothing
// on disk.
void SaveProgress();
// The selected pack's file name.
const char* SelectedPackName();
