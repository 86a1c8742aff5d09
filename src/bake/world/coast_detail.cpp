// The coast to the map unit, in the cells of the navigation grid that it crosses.
#include "navigation/coast_detail.h"

#include "bake/world/land.h"
#include "bake/world/nav_grid.h"
#include "bake/world/recipes.h"

namespace Korvane::Bake {
namespace {

constexpr int Side = CoastDetail::Side;

// None when every square of the cell agrees with the grid's verdict for it.
std::optional<CoastDetail::Squares> Disagreement(const LandMask& mask, const WorldMap& grid,
                                                 GridCell cell) {
    const CellClass kind = grid.ClassOf(cell);
    // Impassable cells get no detail, whatever their squares hold.
    if (kind == CellClass::Impassable) {
        return std::nullopt;
    }
    CoastDetail::Squares rows{};
    bool differs = false;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const bool land = mask.IsLand(cell.x * Side + x, cell.y * Side + y);
            // Bit x of rows[y] is set for land, so land at x = 0 and x = 2 alone gives 1 + 4 = 5.
            rows[y] |= static_cast<std::uint16_t>(land) << x;
            // One square that differs is enough to keep the cell, and then the squares that agree
            // are stored with it.
            differs |= land != grid.Land(cell);
        }
    }
    return differs ? std::optional(rows) : std::nullopt;
}

void MakeCoastDetail(const Job& job) {
    const LandMask mask = LoadLand(job);
    const WorldMap grid = LoadNavGrid(job);
    // One list for each grid row: a call fills its own row's list and no other, so the calls share
    // nothing that needs a lock. The loop below then adds the cells by row and column, whatever
    // order the calls ran in.
    std::vector<std::vector<std::pair<int, CoastDetail::Squares>>> rows(WorldMap::GridH);
    job.ForEach(WorldMap::GridH, [&](int row) {
        for (int column = 0; column < WorldMap::GridW; ++column) {
            if (const auto squares = Disagreement(mask, grid, {column, row})) {
                rows[row].emplace_back(column, *squares);
            }
        }
    });
    CoastDetail detail;
    for (int row = 0; row < WorldMap::GridH; ++row) {
        for (const auto& [column, squares] : rows[row]) {
            detail.Add({column, row}, squares);
        }
    }
    job.Write(CoastDetailFile, detail.Pack());
}

}  // namespace

Recipe CoastDetailRecipe() {
    return {.name = "coast_detail",
            .version = 1,
            .needs = {"land", "nav_grid"},
            .make = MakeCoastDetail};
}

}  // namespace Korvane::Bake
