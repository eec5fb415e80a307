// The list of level-pack files in the program's levels folder.
#pragma once

// Fills InstalledLevelPacks (entry 0 the built-in "levels.dat"), sets
// InstalledLevelPacksCount and selects entry 0.
void SearchForLevelPacks();
