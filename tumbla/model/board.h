// The tilt board's geometry and the part types. The type numbers are also the
// cell bytes of a level record.
#pragma once

constexpr int NrOfCols = 10;
constexpr int NrOfRows = 12;
constexpr int TileWidth = 40;
constexpr int TileHeight = 40;
constexpr int Xoffset = 350;  // the field's top-left corner on the screen
constexpr int Yoffset = 0;

constexpr int MaxParts = NrOfCols * NrOfRows;  // one part per cell
constexpr int LevelRecordSize = 1 + MaxParts;  // budget byte, then the cells
constexpr int MaxLevels = 200;                 // levels a pack file may hold
constexpr int MaxPackSize = MaxLevels * LevelRecordSize;

constexpr int IDBox1 = 1;  // the three clearable colours
constexpr int IDBox2 = 2;
constexpr int IDBox3 = 3;
constexpr int IDBox4 = 4;  // slides, never vanishes
constexpr int IDWall = 5;  // never moves

// One of the three colours that vanish when two of a kind touch.
inline bool IsColour(int Type) {
    return Type >= IDBox1 && Type <= IDBox3;
}
inline bool OnBoard(int Column, int Row) {
    return Column >= 0 && Column < NrOfCols && Row >= 0 && Row < NrOfRows;
}
inline int CellX(int Column) {
    return Xoffset + Column * TileWidth;
}
inline int CellY(int Row) {
    return Yoffset + Row * TileHeight;
}
