/*
 * Loads the grid after checking its size, and answers whether land is at a point or beside a cell.
 */
#include "navigation/world_map.h"

#include "core/format.h"
#include "core/log.h"
#include "navigation/coast_detail.h"

namespace Korvane {

std::optional<WorldMap> WorldMap::FromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.size() != CellCount) {
        Log::Error("nav_grid: expected {0} bytes, got {1}", CellCount, bytes.size());
        return std::nullopt;
    }
    return WorldMap(std::move(bytes));
}

void WorldMap::SetCoast(CoastDetail detail) {
    coast = std::make_shared<const CoastDetail>(std::move(detail));
}

bool WorldMap::IsLandAt(Vec2 point) const {
    const CellClass kind = ClassAt(point.x, point.y);
    if (kind == CellClass::Impassable || !coast) {
        return kind > CellClass::Shallow;
    }
    // Where the coast gives no value for the point, the class of its cell decides.
    return coast->LandAt(point).value_or(kind > CellClass::Shallow);
}

bool WorldMap::NearLand(GridCell cell) const {
    const auto [x, y] = cell;
    // Columns wrap round the world but rows end, so HasRow must come before Land, which would read
    // outside the grid.
    return Land({WrapColumn(x - 1), y}) || Land({WrapColumn(x + 1), y}) ||
           (HasRow(y + 1) && Land({x, y + 1})) || (HasRow(y - 1) && Land({x, y - 1}));
}

}  // namespace Korvane
