// Small level packs for the screen tests, written as text: a level is its
// tilt budget and up to 12 rows of the level text form ('.' empty, '1'-'4'
// blocks, '#' a wall); missing rows are empty, short rows end in empty cells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "globals.h"
#include "harness.h"
#include "levelpacklist.h"
#include "worldparts.h"

namespace tumbla_test {

// The record of one level: its budget byte (any value) and its rows, read by
// the level text reader after missing rows are made empty and short ones
// filled with '.'.
std::string LevelRecord(int Moves, std::initializer_list<const char*> Rows);

// Writes a pack file into the levels folder below Program (a program folder,
// or a player's data folder).
inline void InstallPack(const std::string& Program, const std::string& Name,
                        const std::string& Data) {
    std::filesystem::create_directories(Program + "levels");
    ASSERT_TRUE(harness::WriteFile(Program + "levels/" + Name, Data));
}

// Empties Program's levels folder but for the files named in Keep. The build
// ships more than one pack, and the folder lists them in no fixed order: a
// test that counts or steps through the pack list makes that list itself.
inline void KeepOnlyPacks(const std::string& Program,
                          std::initializer_list<std::string> Keep = {}) {
    const std::set<std::string> Kept(Keep);
    std::filesystem::create_directories(Program + "levels");
    for (const auto& Entry : std::filesystem::directory_iterator(Program + "levels"))
        if (Kept.count(Entry.path().filename().string()) == 0)
            std::filesystem::remove_all(Entry.path());
}

// Chooses the listed pack Name as the title's pack line does.
inline void SelectPack(const std::string& Name) {
    SelectedLevelPack = -1;
    for (int I = 0; I < InstalledLevelPacksCount; I++)
        if (Name == InstalledLevelPacks[I]) SelectedLevelPack = I;
    ASSERT_GE(SelectedLevelPack, 0) << Name << " is not listed";
}

// A level no tilt ever wins: a wall between its two blocks.
inline std::string NeverWonLevel() {
    return LevelRecord(2, {"1....#...1", ".....#", ".....#", ".....#", ".....#", ".....#", ".....#",
                           ".....#", ".....#", ".....#", ".....#", ".....#"});
}

// Loads a pack from where the pack list says it lies (the program folder
// when it is not listed) and opens its level Level.
inline void OpenPack(const std::string& Name, int Level = 1) {
    const char* Folder = StartPath;
    for (int I = 0; I < InstalledLevelPacksCount; I++)
        if (Name == InstalledLevelPacks[I]) Folder = LevelPackFolder(I);
    WorldParts->LoadLevelPack(Name.c_str(), Folder);
    WorldParts->SetLevel(Level);
}

}  // namespace tumbla_test
