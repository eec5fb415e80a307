// CWorldParts: the list of parts and the tilts over it, and the level pack
// half: the 121-byte records in memory, their file, and the current level.
#include "worldparts.h"

#include <cstdio>
#include <cstring>

#include "atomicfile.h"
#include "box.h"
#include "files.h"
#include "movements.h"
#include "platform.h"

// Keeps the parts in an ordered list and, in step with it, a count and a pointer per cell that
// answer most lookups directly. Add, Remove and PartMoved hold the two together through Enter and
// Leave. CanMoveToward tells whether a tilt would shift anything, MoveToward starts it, and
// repeated Move calls carry it on until IsMoving answers false. For packs, LoadLevelPack fills the
// bytes and SetLevel has LoadLevel turn one record into parts; on the way back SaveLevel must put
// the board into its record before SaveLevelPack writes the file.
CWorldParts::CWorldParts() {
    std::memset(LevelPackData, 0, sizeof(LevelPackData));
    for (CWorldPart*& Item : Items) Item = nullptr;
    for (CWorldPart*& Part : CellPart) Part = nullptr;
    std::memset(CellCount, 0, sizeof(CellCount));
}

CWorldParts::~CWorldParts() {
    RemoveAll();
}

bool CWorldParts::Add(CWorldPart* Part) {
    if (Part == nullptr || ItemCount >= MaxParts) return false;
    Part->ParentList = this;
    Items[ItemCount++] = Part;
    Enter(Part, Part->GetPlayFieldX(), Part->GetPlayFieldY());
    return true;
}

void CWorldParts::Enter(CWorldPart* Part, int X, int Y) {
    if (!OnBoard(X, Y)) {
        OffBoardCount++;
        return;
    }
    const int Cell = Y * NrOfCols + X;
    // The pointer counts only while the count is 1. When a second part enters, it stays on the
    // first one and lookups search the list instead.
    if (++CellCount[Cell] == 1) CellPart[Cell] = Part;
}

// Called once the part is gone from the cell (out of the list, or moved).
void CWorldParts::Leave(int X, int Y) {
    if (!OnBoard(X, Y)) {
        OffBoardCount--;
        return;
    }
    const int Cell = Y * NrOfCols + X;
    // Example: A enters B's cell (count 2), then B leaves: the count is 1 and the search finds A,
    // because B already carries its new cell.
    const int Left = --CellCount[Cell];
    // Two parts share a cell only for a moment of a move: finding the one
    // that stays is a search, but a rare one.
    CellPart[Cell] = Left == 1 ? SearchList(X, Y) : nullptr;
}

void CWorldParts::PartMoved(CWorldPart* Part, int FromX, int FromY) {
    Leave(FromX, FromY);
    Enter(Part, Part->GetPlayFieldX(), Part->GetPlayFieldY());
}

CWorldPart* CWorldParts::SearchList(int X, int Y) const {
    for (int Index = 0; Index < ItemCount; Index++)
        if (Items[Index]->GetPlayFieldX() == X && Items[Index]->GetPlayFieldY() == Y)
            return Items[Index];
    return nullptr;
}

void CWorldParts::Remove(int PlayFieldXin, int PlayFieldYin) {
    Remove(PlayFieldXin, PlayFieldYin, -1);
}

// Type -1 removes parts of every type.
void CWorldParts::Remove(int PlayFieldXin, int PlayFieldYin, int Type) {
    int Index = 0;
    while (Index < ItemCount) {
        CWorldPart* Part = Items[Index];
        if (Part->GetPlayFieldX() == PlayFieldXin && Part->GetPlayFieldY() == PlayFieldYin &&
            (Type == -1 || Part->GetType() == Type)) {
            // Closing the gap keeps the list order. Index then stays put, since the next part has
            // slid into this slot; stepping on would skip it.
            for (int Next = Index; Next < ItemCount - 1; Next++) Items[Next] = Items[Next + 1];
            Items[--ItemCount] = nullptr;
            // The part is out of the list by now, so the search in Leave can only find one that
            // remains.
            Leave(PlayFieldXin, PlayFieldYin);
            delete Part;
        } else {
            Index++;
        }
    }
}

// Deletes the parts and resets the cell index in one go rather than part by part. The pack's bytes
// and the level number stay, so LoadLevel can call this first.
void CWorldParts::RemoveAll() {
    for (int Index = 0; Index < ItemCount; Index++) {
        delete Items[Index];
        Items[Index] = nullptr;
    }
    ItemCount = 0;
    for (CWorldPart*& Part : CellPart) Part = nullptr;
    std::memset(CellCount, 0, sizeof(CellCount));
    OffBoardCount = 0;
}

CWorldPart* CWorldParts::GetItemFromPosPlayField(int PlayFieldXin, int PlayFieldYin) const {
    // Cells off the board have no index entry; the list is searched for them only while some part
    // is out there.
    if (!OnBoard(PlayFieldXin, PlayFieldYin))
        return OffBoardCount == 0 ? nullptr : SearchList(PlayFieldXin, PlayFieldYin);
    const int Cell = PlayFieldYin * NrOfCols + PlayFieldXin;
    switch (CellCount[Cell]) {
        case 0:
            return nullptr;
        case 1:
            return CellPart[Cell];
        default:
            return SearchList(PlayFieldXin, PlayFieldYin);  // the first in list order
    }
}

bool CWorldParts::IsMoving() const {
    for (int Index = 0; Index < ItemCount; Index++)
        if (Items[Index]->IsMoving) return true;
    return false;
}

namespace {

// True as soon as one part, in list order, may enter its neighbour (Dx, Dy).
bool AnyCanMove(CWorldPart* const* Items, int Count, int Dx, int Dy) {
    // An empty list answers false.
    for (int Index = 0; Index < Count; Index++) {
        CWorldPart* Part = Items[Index];
        if (Part->CanMoveTo(Part->GetPlayFieldX() + Dx, Part->GetPlayFieldY() + Dy)) return true;
    }
    return false;
}

}  // namespace

bool CWorldParts::CanMoveToUp() const {
    return AnyCanMove(Items, ItemCount, 0, -1);
}
bool CWorldParts::CanMoveToDown() const {
    return AnyCanMove(Items, ItemCount, 0, 1);
}
bool CWorldParts::CanMoveToLeft() const {
    return AnyCanMove(Items, ItemCount, -1, 0);
}
bool CWorldParts::CanMoveToRight() const {
    return AnyCanMove(Items, ItemCount, 1, 0);
}

// MoveTo changes a part's cell at once, so parts later in the list are asked on a board the
// earlier ones have already changed. The list order can thus decide who moves.
void CWorldParts::MoveUp() {
    for (int Index = 0; Index < ItemCount; Index++) Items[Index]->MoveUp();
}

void CWorldParts::MoveDown() {
    for (int Index = 0; Index < ItemCount; Index++) Items[Index]->MoveDown();
}

void CWorldParts::MoveLeft() {
    for (int Index = 0; Index < ItemCount; Index++) Items[Index]->MoveLeft();
}

void CWorldParts::MoveRight() {
    for (int Index = 0; Index < ItemCount; Index++) Items[Index]->MoveRight();
}

bool CWorldParts::CanMoveToward(int Direction) const {
    switch (Direction) {
        case MUp:
            return CanMoveToUp();
        case MRight:
            return CanMoveToRight();
        case MDown:
            return CanMoveToDown();
        case MLeft:
            return CanMoveToLeft();
        default:
            return false;
    }
}

void CWorldParts::MoveToward(int Direction) {
    switch (Direction) {
        case MUp:
            MoveUp();
            break;
        case MRight:
            MoveRight();
            break;
        case MDown:
            MoveDown();
            break;
        case MLeft:
            MoveLeft();
            break;
        default:
            break;
    }
}

void CWorldParts::Move() {
    for (int Index = 0; Index < ItemCount; Index++) Items[Index]->Move();
}

void CWorldParts::Blink() {
    for (int Index = 0; Index < ItemCount; Index++)
        if (OnBoard(Items[Index]->GetPlayFieldX(), Items[Index]->GetPlayFieldY()))
            if (CBox* Box = Items[Index]->AsBox()) Box->Blink();
}

// Stable insertion sorts: a part goes in front of those it must precede and
// stays behind those with an equal key.
void CWorldParts::Sort() {
    if (DisableSorting) return;
    for (int Index = 1; Index < ItemCount; Index++) {
        CWorldPart* Part = Items[Index];
        int Place = Index;
        // Z 0, 2, 1 becomes 0, 1, 2: the last part passes the 2 and stops behind the 0. The cell
        // index needs no update, as it holds pointers and not list places.
        while (Place > 0 && Items[Place - 1]->GetZ() > Part->GetZ()) {
            Items[Place] = Items[Place - 1];
            Place--;
        }
        Items[Place] = Part;
    }
}

// Largest row first: rows 1, 3, 2 become 3, 2, 1, so the lowest parts on the screen lead the list.
void CWorldParts::SortY() {
    if (DisableSorting) return;
    for (int Index = 1; Index < ItemCount; Index++) {
        CWorldPart* Part = Items[Index];
        int Place = Index;
        while (Place > 0 && Items[Place - 1]->GetPlayFieldY() < Part->GetPlayFieldY()) {
            Items[Place] = Items[Place - 1];
            Place--;
        }
        Items[Place] = Part;
    }
}

// Level bytes are unsigned: a budget byte of 150 is 150 tilts. (Read signed,
// it would be a negative budget that no tilt could ever be spent from.)
int CWorldParts::RecordByte(int Level, int Index) const {
    // Levels count from 1: with records of 121 bytes, level 1 starts at offset 0 and level 2 at
    // 121.
    return static_cast<unsigned char>(LevelPackData[(Level - 1) * LevelRecordSize + Index]);
}

namespace {

bool PackPath(char* Buffer, std::size_t Size, const char* FileName, const char* Path) {
    // Nothing is put between Path and levels/, so a Path that is not empty must bring its own
    // closing separator.
    const int Length = std::snprintf(Buffer, Size, "%slevels/%s", Path, FileName);
    // snprintf returns the length the whole text needs, without the end mark. A length equal to
    // Size therefore means a cut path, and a negative one an error.
    return Length >= 0 && static_cast<std::size_t>(Length) < Size;
}

}  // namespace

bool CWorldParts::LoadLevelPack(const char* FileName, const char* Path) {
    // Set first, so that every failure below leaves a pack without levels. The parts on the board
    // and LevelNumber are not touched; the caller picks a level afterwards.
    LevelCount = 0;
    char FilePath[PathLength * 2];
    if (!PackPath(FilePath, sizeof(FilePath), FileName, Path)) return false;
    // A FIFO or a device would be read from for ever; a pack is a file.
    if (!IsRegularFile(FilePath)) return false;
    FILE* File = std::fopen(FilePath, "rb");
    if (File == nullptr) return false;
    long Size = -1;
    if (std::fseek(File, 0, SEEK_END) == 0) Size = std::ftell(File);
    // The upper bound keeps the read inside LevelPackData. An empty file passes and gives a pack
    // of no levels.
    if (Size < 0 || Size > MaxPackSize || std::fseek(File, 0, SEEK_SET) != 0) {
        std::fclose(File);
        return false;
    }
    // A short read counts only the records that arrived whole.
    const std::size_t Read = std::fread(LevelPackData, 1, static_cast<std::size_t>(Size), File);
    std::fclose(File);
    // Whole division drops a partial record at the end: 300 bytes make 2 levels of 121, and the
    // other 58 are ignored.
    LevelCount = static_cast<int>(Read / LevelRecordSize);
    return true;
}

bool CWorldParts::SaveLevelPack(const char* FileName, const char* Path) {
    char FilePath[PathLength * 2];
    if (!PackPath(FilePath, sizeof(FilePath), FileName, Path)) return false;
    return WriteFileAtomically(FilePath, LevelPackData,
                               static_cast<std::size_t>(LevelCount) * LevelRecordSize,
                               HandheldBuild);
}

void CWorldParts::NewLevelPack() {
    RemoveAll();
    std::memset(LevelPackData, 0, sizeof(LevelPackData));
    LevelCount = 0;
    LevelNumber = 0;
    LevelMoves = 0;
}

// A number outside the pack, such as 0, empties the board and leaves no level current.
void CWorldParts::SetLevel(int Level) {
    if (Level >= 1 && Level <= LevelCount) {
        LevelNumber = Level;
        LoadLevel();
    } else {
        RemoveAll();
        LevelNumber = 0;
        LevelMoves = 0;
    }
}

// Does nothing on the last level. From level 0 it goes to level 1, if the pack has one.
void CWorldParts::IncLevel() {
    if (LevelNumber < LevelCount) {
        LevelNumber++;
        LoadLevel();
    }
}

void CWorldParts::DecLevel() {
    if (LevelNumber > 1) {
        LevelNumber--;
        LoadLevel();
    }
}

// Rebuilds the board from the record, so changes not stored by SaveLevel are lost. The list starts
// out row by row from the top, each row from left to right.
bool CWorldParts::LoadLevel() {
    if (LevelNumber <= 0 || LevelNumber > LevelCount) return false;
    RemoveAll();
    DisableSorting = true;
    LevelMoves = RecordByte(LevelNumber, 0);
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            // Byte 0 holds the tilts, so cells start at byte 1: column 3 of row 0 is byte 4. A
            // zero is an empty cell, any other value the type given to the block.
            const int Value = RecordByte(LevelNumber, 1 + Row * NrOfCols + Column);
            if (Value != 0) Add(new CBox(Column, Row, Value));
        }
    DisableSorting = false;
    return true;
}

void CWorldParts::SaveLevel() {
    if (LevelNumber <= 0 || LevelNumber > MaxLevels) return;
    char* Data = Record(LevelNumber);
    // One byte holds the budget, so it must lie in 0 to 255: 150 comes back as 150, but 300 would
    // come back as 44.
    Data[0] = static_cast<char>(LevelMoves);
    for (int Row = 0; Row < NrOfRows; Row++)
        for (int Column = 0; Column < NrOfCols; Column++) {
            // A record has room for one part per cell; where two share it, the first in the list
            // is stored. Parts off the board are not stored.
            const CWorldPart* Part = GetItemFromPosPlayField(Column, Row);
            Data[1 + Row * NrOfCols + Column] = static_cast<char>(Part ? Part->GetType() : 0);
        }
}

void CWorldParts::AddLevel() {
    // By adding, a pack grows to 199 levels at most.
    if (LevelCount + 1 > MaxLevels - 1) return;
    // Must come before SetLevel, which turns away numbers above the count.
    LevelCount++;
    char* Data = Record(LevelCount);
    // The bytes past the count may still hold levels of a pack loaded earlier.
    std::memset(Data, 0, LevelRecordSize);
    Data[0] = 1;
    SetLevel(LevelCount);
}

void CWorldParts::DelLevel() {
    if (LevelCount == 0) return;
    // Deleting level 2 of 4 copies record 3 over 2 and 4 over 3; the spare last record is then
    // cleared. Level 2 stays current and shows the former level 3.
    if (LevelNumber >= 1)
        for (int Level = LevelNumber; Level < LevelCount; Level++)
            std::memcpy(Record(Level), Record(Level + 1), LevelRecordSize);
    std::memset(Record(LevelCount), 0, LevelRecordSize);
    LevelCount--;
    if (LevelCount == 0) {
        RemoveAll();
        LevelNumber = 0;
        LevelMoves = 0;
        return;
    }
    // After deleting the last level, say 4 of 4, level 3 becomes the current one.
    if (LevelNumber > LevelCount) LevelNumber = LevelCount;
    LoadLevel();
}
