// The list of level packs: the installed levels folder and the player's.
#pragma once

// Fills InstalledLevelPacks with the built-in "levels.dat" first, then the
// shipped "tricky.dat" and "masters.dat" (the easier first), then every other
// pack of the installed levels folder and of the player's, sorted by name; a name found in both is
// listed once, as the player's. Records where each lies in PlayersLevelPack, sets
// InstalledLevelPacksCount and selects entry 0.
void SearchForLevelPacks();

// The folder that holds the levels/ folder of listed pack Index: PlayerPath
// for the player's packs, StartPath for the installed ones. Pass it to
// LoadLevelPack and SaveLevelPack with the pack's name.
const char* LevelPackFolder(int Index);

// Why the pack in memory (WorldParts) may be neither played nor written
// back: its file was not read whole. "This pack cannot be read: N bytes"
// with the file's size; null when the pack is whole.
const char* UnreadPackReason();
