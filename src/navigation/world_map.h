// The navigation grid: one byte for each cell of the world, saying whether a ship can be there.
// It never changes after loading, so any thread may read it.
#pragma once

#include "core/vector.h"
#include "model/geo_math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Korvane {

class CoastDetail;

enum class CellClass : std::uint8_t { Deep = 0, Shallow = 1, Land = 2, Impassable = 3 };

// A column and a row of the grid. Column 0 is at 180 W, row 0 at 85 S.
struct GridCell {
    int x = 0;
    int y = 0;

    bool operator==(const GridCell&) const = default;
};

class WorldMap {
public:
    static constexpr float WorldW = GeoMath::WorldWidth;  // x wraps east-west at this value
    static constexpr float WorldH = GeoMath::WorldHeight;
    static constexpr int GridW = 4000;
    static constexpr int GridH = 1889;
    static constexpr int CellCount = GridW * GridH;
    static constexpr float Cell = 10.0f;  // map units along a cell's side

    // Takes the cells row by row from the south. A grid of the wrong size is logged and refused,
    // not kept: every lookup indexes it as GridW by GridH cells, so a short one would be read past
    // its end, and one of any other length was not made for this world frame.
    static std::optional<WorldMap> FromBytes(std::vector<std::uint8_t> bytes);

    // Brings x into [0, WorldW).
    static float WrapX(float x) { return x >= 0.0f && x < WorldW ? x : GeoMath::WrapX(x); }

    static constexpr int WrapColumn(int column) { return (column % GridW + GridW) % GridW; }
    static constexpr bool HasRow(int row) { return row >= 0 && row < GridH; }
    static constexpr int IndexOf(GridCell cell) { return cell.x + cell.y * GridW; }
    static constexpr GridCell CellOfIndex(int index) { return {index % GridW, index / GridW}; }

    // The cell under a point. Beyond the poles, or for NaN, it is a cell of the first or last row.
    static GridCell CellAt(Vec2 point) {
        return {Clamped(WrapX(point.x) / Cell, GridW), Clamped(point.y / Cell, GridH)};
    }

    static Vec2 CentreOf(GridCell cell) {
        return {static_cast<float>(cell.x) * Cell + Cell / 2,
                static_cast<float>(cell.y) * Cell + Cell / 2};
    }

    const std::vector<std::uint8_t>& Data() const { return data; }

    // Points north or south of the map are impassable.
    CellClass ClassAt(float x, float y) const {
        const bool onMap = y >= 0.0f && y < WorldH && std::isfinite(x);
        return onMap ? ClassOf(CellAt({x, y})) : CellClass::Impassable;
    }

    bool IsBlocked(float x, float y) const { return ClassAt(x, y) > CellClass::Shallow; }
    bool IsBlocked(Vec2 point) const { return IsBlocked(point.x, point.y); }

    // The coast as the map draws it, for the cells that it crosses. Without it, IsLandAt is
    // IsBlocked.
    void SetCoast(CoastDetail detail);
    bool HasCoast() const { return coast != nullptr; }

    // Whether a point lies on the land that is drawn: to the map unit where a coast crosses its
    // cell, else as the grid says. The pack ice and the map's ends count as land.
    bool IsLandAt(Vec2 point) const;

    // These take a cell that lies on the grid.
    CellClass ClassOf(GridCell cell) const {
        return static_cast<CellClass>(data[static_cast<std::size_t>(IndexOf(cell))]);
    }
    bool Land(GridCell cell) const { return ClassOf(cell) > CellClass::Shallow; }
    bool NearLand(GridCell cell) const;  // land lies due north, south, east or west

    // A step to a neighbouring cell must end on water, and cut no corner of land.
    bool Passable(GridCell from, GridCell to) const {
        return !Land(to) && !Land({to.x, from.y}) && !Land({from.x, to.y});
    }

private:
    explicit WorldMap(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}

    static int Clamped(float position, int count) {
        return position > 0.0f ? static_cast<int>(std::min(position, static_cast<float>(count - 1)))
                               : 0;
    }

    std::vector<std::uint8_t> data;
    std::shared_ptr<const CoastDetail> coast;
};

}  // namespace Korvane
