// File and folder helpers both games share that need no SDL: file tests, the
// folder of the program file, folder scans and the player's files in the
// home folder. The level tool uses them too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

// True when FileName can be opened for binary reading.
bool FileExists(const char* FileName);

// True when Path names a regular file (through symlinks). Folder scans take
// only these, and a skin's file is looked for only when it is one: opening a
// FIFO or a device to read it could wait for ever.
bool IsRegularFile(const char* Path);

// Opens Path for reading ("rb") when it is a regular file (through
// symlinks), else answers null at once: a FIFO, a device, a folder or
// nothing at all. The open itself never waits (a FIFO without a writer would
// hold it for ever) and the test is made on what was opened, so a file
// swapped for a FIFO after a look at its name is still refused. Every file a
// game reads from the home folder or the player's data folder comes through
// here.
FILE* OpenRegularFile(const char* Path);

enum class PathSeparators {
    SlashOnly,         // Quadrel
    SlashAndBackslash  // Tumbla
};

// Copies the leading part of InputFile up to and including its last separator
// into result (empty when there is none). result must hold all of InputFile.
void GetFilePath(const char* InputFile, char* result, PathSeparators Separators);

// What a folder scan takes: regular files (through symlinks) or folders.
enum class FolderEntries { RegularFiles, Folders };

// Calls Take(Name, Path) for every entry of Folder of the given kind, in the
// order the directory gives them; Path is Folder + "/" + Name. Hidden entries
// (a name starting with '.', so also "." and "..") are never taken, and a
// folder that cannot be opened gives nothing. Take applies every further
// rule (counts, names) itself.
void ScanFolder(const std::string& Folder, FolderEntries Kind,
                const std::function<void(const char* Name, const std::string& Path)>& Take);

// The path of the player's file Name in the home folder: "$HOME/" + Name,
// into Path (Size characters). False, with nothing to read or write, when
// HOME is not set or empty (an empty HOME names no folder, and the root
// folder is nobody's home) or when the path does not fit.
bool HomeFilePath(const char* Name, char* Path, std::size_t Size);
