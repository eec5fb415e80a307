// Tumbla's level-pack loader and the board a level makes: a pack file is
// taken whole when it holds at most 24200 bytes (then LevelCount is size /
// 121, at most 200) and refused with no levels otherwise, and it is whole
// (may be written back) only when no byte was left out; every level put on
// the board has one part per non-empty cell, on the board and of that cell's
// type, with the level's budget; and writing the boards back and saving the
// pack gives the very records that were loaded.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "board.h"
#include "fuzz.h"
#include "worldpart.h"
#include "worldparts.h"

namespace {

const std::string& Program() {
    static const std::string Folder = [] {
        const std::string F = fuzz::ScratchFolder() + "/program/";
        std::filesystem::create_directories(F + "levels");
        return F;
    }();
    return Folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FUZZ_CHECK(fuzz::WriteBytes(Program() + "levels/in.dat", Data, Size));
    CWorldParts World;
    const bool Loaded = World.LoadLevelPack("in.dat", Program().c_str());
    FUZZ_CHECK(Loaded == (Size <= static_cast<std::size_t>(MaxPackSize)));
    const bool Whole = Loaded && Size % LevelRecordSize == 0;
    FUZZ_CHECK(World.PackWhole() == Whole);
    FUZZ_CHECK(World.PackFileSize() == static_cast<long>(Size));
    if (!Loaded) {
        FUZZ_CHECK(World.LevelCount == 0);
        return 0;
    }
    FUZZ_CHECK(World.LevelCount == static_cast<int>(Size / LevelRecordSize));
    FUZZ_CHECK(World.LevelCount <= MaxLevels);

    for (int Level = 1; Level <= World.LevelCount; Level++) {
        World.SetLevel(Level);
        FUZZ_CHECK(World.GetLevel() == Level);
        const std::uint8_t* Record = Data + (Level - 1) * LevelRecordSize;
        FUZZ_CHECK(World.LevelMoves == Record[0]);
        int Cells = 0;
        for (int Cell = 0; Cell < MaxParts; Cell++)
            if (Record[1 + Cell] != 0) Cells++;
        FUZZ_CHECK(World.ItemCount == Cells);
        for (int I = 0; I < World.ItemCount; I++) {
            const CWorldPart* Part = World.Items[I];
            const int X = Part->GetPlayFieldX(), Y = Part->GetPlayFieldY();
            FUZZ_CHECK(OnBoard(X, Y));
            FUZZ_CHECK(Part->GetType() == Record[1 + Y * NrOfCols + X]);
            FUZZ_CHECK(World.GetItemFromPosPlayField(X, Y) == Part);
        }
        World.SaveLevel();
    }
    // SetLevel past the last level leaves no level and an empty board.
    World.SetLevel(World.LevelCount + 1);
    FUZZ_CHECK(World.GetLevel() == 0 && World.ItemCount == 0);

    FUZZ_CHECK(World.SaveLevelPack("out.dat", Program().c_str()));
    const std::string Saved = fuzz::ReadBytes(Program() + "levels/out.dat");
    FUZZ_CHECK(Saved.size() == static_cast<std::size_t>(World.LevelCount) * LevelRecordSize);
    FUZZ_CHECK(Saved.compare(0, Saved.size(), reinterpret_cast<const char*>(Data), Saved.size()) ==
               0);
    // A whole pack is written back byte for byte.
    if (Whole) FUZZ_CHECK(Saved.size() == Size);
    return 0;
}
