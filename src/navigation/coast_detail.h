// The land square unit by square unit, in those cells of the navigation grid where the grid's
// one verdict for the cell is not true of all of it. That is the coast as the map draws it, which
// a cell of the grid may miss by most of its width: a cell is land once a quarter of it is.
#pragma once

#include "navigation/world_map.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {

inline constexpr std::string_view CoastDetailFile = "coast_detail.bin";

class CoastDetail {
public:
    static constexpr int Side = static_cast<int>(WorldMap::Cell);  // squares along a cell's side

    // A bit for each square of a cell, row by row from the south, bit 0 at the west.
    using Squares = std::array<std::uint16_t, Side>;

    // The file is raw deflate of a count, then for each cell its index on the grid and its rows,
    // all little-endian, with the indices rising. Throws ParseError for a damaged one.
    static CoastDetail Unpack(std::string_view file);
    std::string Pack() const;

    // Cells are added with rising indices; the bake does this.
    void Add(GridCell cell, const Squares& land);

    // None in a cell that has no detail, where the grid's verdict holds for all of it.
    std::optional<bool> LandAt(Vec2 point) const;

    int CellCount() const { return static_cast<int>(indices.size()); }

private:
    std::vector<std::int32_t> indices;
    std::vector<Squares> squares;
};

}  // namespace Korvane
