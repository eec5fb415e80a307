// A program folder of its own for the pack tests, with a levels folder in it,
// and small one-level boards told apart by a marker.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "boardtext.h"
#include "harness.h"

struct ProgramFolder {
    harness::TempDir Dir{"tumbla-packs"};
    ProgramFolder() { std::filesystem::create_directory(Dir.Path() + "/levels"); }
    std::string Start() const { return Dir.Folder(); }
    std::string Pack(const std::string& Name) const { return Dir.Path() + "/levels/" + Name; }
    void Write(const std::string& Name, const std::string& Data) const {
        ASSERT_TRUE(harness::WriteFile(Pack(Name), Data));
    }
};

// A wall along the top and a pair of colour 1 in column Marker % 10.
inline Rows Level(int Marker) {
    Rows Board(12, "..........");
    Board[0] = "#########.";
    Board[5][Marker % 10] = '1';
    Board[6][Marker % 10] = '1';
    return Board;
}
