// The grid in which the server sends cloud, rain and temperature, and how its cells are packed.
#pragma once

#include <string>
#include <string_view>

namespace Korvane::WeatherGrid {

constexpr int Columns = 400;
constexpr int Rows = 189;
constexpr float CellWidth = 100;  // map units
constexpr float CellHeight = 99.947f;
constexpr int CellBytes = 3;

// The world is sent in square tiles of cells, row by row.
constexpr int TileCells = 10;
constexpr int TileColumns = 40;
constexpr int TileRows = 19;
constexpr int TileBytes = TileCells * TileCells * CellBytes;

// The most cells along either side of a block.
constexpr int MaxBlockSide = 64;

// Six fields of four bits, in this order from the high half of the first byte.
struct Cell {
    static constexpr int SnowFlag = 1;

    float low = 0;  // cloud at three heights, 0..1
    float mid = 0;
    float high = 0;
    float precipitation = 0;
    float tempC = 0;
    int flags = 0;

    // `bytes` must hold at least `CellBytes`.
    static Cell Decode(std::string_view bytes);
    std::string Encode() const;
    // The three layers as one cover, 0..1.
    float Cloud() const;
    bool Snow() const { return (flags & SnowFlag) != 0; }
};

// A column wraps round the world; a row may lie outside the grid.
int ColumnOf(float x);
int RowOf(float y);

}  // namespace Korvane::WeatherGrid
