// A made-up world for tests: one small sea on the equator, with whatever land a test puts in it.
#pragma once

#include "navigation/chart.h"
#include "navigation/coast_detail.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvane {

// Cells are counted from the sea's south-west corner. The sea straddles the east-west seam.
class SmallSea {
public:
    static constexpr int Width = 300;
    static constexpr int Height = 200;
    static constexpr int SeamColumn = 250;

    SmallSea();

    static Vec2 At(int column, int row);

    // Both corners are included.
    SmallSea& Fill(GridCell from, GridCell to, CellClass with = CellClass::Land);
    SmallSea& Port(const std::string& id, int column, int row,
                   const std::string& culture = "spanish");
    SmallSea& Ring(const std::vector<GridCell>& corners);
    // The land as drawn in a cell, where it differs from the cell's class.
    SmallSea& Coast(GridCell cell, const CoastDetail::Squares& land);

    // Budgets run on the work clock unless the options say otherwise.
    std::shared_ptr<Chart> Build() const;
    std::shared_ptr<Chart> Build(const RouteFinderOptions& options) const;
    std::shared_ptr<Chart> BuildWithLanes() const;

    std::vector<std::uint8_t> cells;
    std::vector<PortData> ports;
    std::string ringTable;
    std::map<int, CoastDetail::Squares> coast;  // by the index on the grid
};

// Whether a fleet sailing from point to point stays on water, probed every half unit.
bool StaysAtSea(const WorldMap& grid, const Course& course);

}  // namespace Korvane
