// Small level packs for the screen tests, written as text: a level is its
// tilt budget and up to 12 rows of the level text form ('.' empty, '1'-'4'
// blocks, '#' a wall); missing rows are empty, short rows end in empty cells.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "globals.h"
#include "harness.h"
#include "worldparts.h"

namespace tumbla_test {

// The record of one level: its budget byte (any value) and its rows, read by
// the level text reader after missing rows are made empty and short ones
// filled with '.'.
std::string LevelRecord(int Moves, std::initializer_list<const char*> Rows);

// Writes a pack file into Program's levels folder.
inline void InstallPack(const std::string& Program, const std::string& Name,
                        const std::string& Data) {
    std::filesystem::create_directories(Program + "levels");
    ASSERT_TRUE(harness::WriteFile(Program + "levels/" + Name, Data));
}

// Loads a pack from the program folder and opens its level Level.
inline void OpenPack(const std::string& Name, int Level = 1) {
    WorldParts->LoadLevelPack(Name.c_str(), StartPath);
    WorldParts->SetLevel(Level);
}

}  // namespace tumbla_test
