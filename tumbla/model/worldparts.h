// CWorldParts: the tilt board's parts in one ordered list, the tilts over all
// of them, and the level pack in memory with the current level. Beside the
// list it keeps an index of the board's cells, so that finding the part on a
// cell does not search the list.
#pragma once

#include "board.h"
#include "worldpart.h"

class CWorldParts {
public:
    CWorldParts();
    ~CWorldParts();
    CWorldParts(const CWorldParts&) = delete;
    CWorldParts& operator=(const CWorldParts&) = delete;

    // Takes the part over, unless the list is full: then it answers false and
    // the part stays the caller's to delete.
    bool Add(CWorldPart* Part);
    void Remove(int PlayFieldXin, int PlayFieldYin);
    void Remove(int PlayFieldXin, int PlayFieldYin, int Type);
    void RemoveAll();
    // The part on the cell, the first in list order when a move has two parts
    // on it for a moment; null when there is none.
    CWorldPart* GetItemFromPosPlayField(int PlayFieldXin, int PlayFieldYin) const;
    // Called by a part of this list whose cell changed from (FromX, FromY).
    void PartMoved(CWorldPart* Part, int FromX, int FromY);
    bool IsMoving() const;
    bool CanMoveToUp() const;
    bool CanMoveToDown() const;
    bool CanMoveToLeft() const;
    bool CanMoveToRight() const;
    void MoveUp();
    void MoveDown();
    void MoveLeft();
    void MoveRight();
    // The two above by a Movements value (MUp..MLeft); for any other value
    // nothing can move and nothing is moved.
    bool CanMoveToward(int Direction) const;
    void MoveToward(int Direction);
    void Move();
    // One frame of the blink of every vanishing block on the board (CBox::
    // Blink), in list order: the parts the board view draws.
    void Blink();
    void Sort();
    void SortY();

    // The level pack; files live in the folder levels/ below Path.
    bool LoadLevelPack(const char* FileName, const char* Path);
    // Replaces the file whole; false when it could not be written (the old
    // file is then left as it was).
    bool SaveLevelPack(const char* FileName, const char* Path);
    void NewLevelPack();
    int GetLevel() const { return LevelNumber; }
    void SetLevel(int Level);
    void IncLevel();
    void DecLevel();
    bool LoadLevel();
    void SaveLevel();
    void AddLevel();
    void DelLevel();

private:
    // Byte Index of level Level's record, read as the build reads level bytes.
    int RecordByte(int Level, int Index) const;
    char* Record(int Level) { return &LevelPackData[(Level - 1) * LevelRecordSize]; }

    // The cell index: how many parts stand on each cell and, when it is one,
    // which; parts off the board are only counted.
    void Enter(CWorldPart* Part, int X, int Y);
    void Leave(int X, int Y);
    CWorldPart* SearchList(int X, int Y) const;
    CWorldPart* CellPart[MaxParts];
    unsigned char CellCount[MaxParts];
    int OffBoardCount = 0;

    bool DisableSorting = false;
    int LevelNumber = 0;
    char LevelPackData[MaxPackSize];

public:
    CWorldPart* Items[MaxParts];
    int ItemCount = 0;
    int LevelCount = 0;
    int LevelMoves = 1;
};
