// The player's own data folder for a game, after the XDG Base Directory
// rules: $XDG_DATA_HOME/<game> when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/<game>. Packs, skins and progress a player adds live
// there; the installed folders stay read-only.
#pragma once

#include <string>

// The folder's path (not created), or "" when neither variable gives one
// (no usable XDG_DATA_HOME and no HOME, or an empty HOME).
std::string PlayerDataFolder(const char* Game);

// Creates Folder and any missing parents (mode 0700 for new ones, as the XDG
// rules ask). True when the folder exists afterwards.
bool MakeFolders(const std::string& Folder);
