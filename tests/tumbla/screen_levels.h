// Small level packs for the screen tests, written as text: a level is its
// tilt budget and up to 12 rows of 10 characters ('.' empty, '1'-'4' blocks,
// '#' a wall); missing rows are empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "globals.h"
#include "harness.h"
#include "worldparts.h"

namespace tumbla_test {

inline std::string LevelRecord(int Moves, std::initializer_list<const char*> Rows) {
    std::string Record(121, '\0');
    Record[0] = static_cast<char>(Moves);
    int Row = 0;
    for (const char* Text : Rows) {
        for (int Column = 0; Column < 10 && Text[Column] != '\0'; Column++) {
            const char C = Text[Column];
            const char Cell = C == '#' ? 5 : (C >= '1' && C <= '4') ? C - '0' : 0;
            Record[1 + Row * 10 + Column] = Cell;
        }
        Row++;
    }
    return Record;
}

// Writes a pack file into Program's levels folder.
inline void InstallPack(const std::string& Program, const std::string& Name,
                        const std::string& Data) {
    std::filesystem::create_directories(Program + "levels");
    ASSERT_TRUE(harness::WriteFile(Program + "levels/" + Name, Data));
}

// Empties Program's levels folder but for the files named in Keep. The build
// ships more than one pack, and the folder lists them in no fixed order: a
// test that counts or steps through the pack list makes that list itself.
inline void KeepOnlyPacks(const std::string& Program, std::initializer_list<std::string> Keep = {}) {
    const std::set<std::string> Kept(Keep);
    std::filesystem::create_directories(Program + "levels");
    for (const auto& Entry : std::filesystem::directory_iterator(Program + "levels"))
        if (Kept.count(Entry.path().filename().string()) == 0)
            std::filesystem::remove_all(Entry.path());
}

// Loads a pack from the program folder and opens its level Level.
inline void OpenPack(const std::string& Name, int Level = 1) {
    WorldParts->LoadLevelPack(Name.c_str(), StartPath);
    WorldParts->SetLevel(Level);
}

}  // namespace tumbla_test
