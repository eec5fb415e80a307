// Where a game reads its content (beside the program in the build tree, the
// installed folder otherwise) and the player's own folder, whose packs and
// skins are read after the installed ones.
#pragma once

#include <cstddef>
#include <string>

#include "files.h"

// The folder the install puts Game's content in (<datadir>/games/<Game>/,
// fixed when the game is built), ending in '/'.
std::string InstalledContentFolder(const char* Game);

// Fills StartPath (Size characters) with the folder Game's content is read
// from, ending in its separator: the program's own folder when graphics/ lies
// beside the program (the build tree, a copy of it), else the installed
// folder as seen from the program's folder (an install moved or staged below
// another root), else the installed folder where it was built to be, else the
// program's folder all the same (so a game without content fails to start
// with the usual lines). A program folder too long for StartPath leaves it
// empty (the working folder) and answers false, as does an installed folder
// that does not fit.
bool FindContentFolder(const char* ProgramFile, const char* Game, char* StartPath, std::size_t Size,
                       PathSeparators Separators);

// Fills Path (Size characters) with the player's data folder of Game ending
// in '/' (see PlayerDataFolder). False, with Path empty, when there is none
// or it does not fit: then nothing of the player's is read or written.
bool GetPlayerFolder(const char* Game, char* Path, std::size_t Size);
