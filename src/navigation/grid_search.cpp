/*
 * Finds a course between two grid cells by A*, with each step's km weighted by the kind of water
 * entered. Run takes the lowest estimate from the heap, Expand tries the neighbours, and Improve
 * records better costs and queues them. Once the goal is taken, PathToGoal follows the recorded
 * directions back to the start. The large arrays live in the caller's SearchContext and are
 * reused, so one context must serve one search at a time.
 */
#include "navigation/grid_search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Korvane::Nav {
namespace {

constexpr float KmNS = 1.0008f;  // for each map unit
constexpr float CellKm = 10.008f;
// CellKm squared, kept in step with it by hand; the diagonal step in Expand relies on both.
constexpr float CellKmSquared = 100.16007f;
constexpr float DiagonalExtra = 0.4142f;
constexpr float StaleSlackKm = 0.01f;
constexpr int ExpansionsPerClockReading = 2048;

// Land's multiplier is 0, so cost does not keep a search off land; that is left to MayEnter.
constexpr std::uint8_t LandCode = 0;
// Land, deep, shallow, deep beside land, shallow beside land.
constexpr std::array<float, 5> CostMultipliers = {0.0f, 1.0f, 1.4f, 1.8f, 2.2f};

std::uint8_t CostCode(const WorldMap& grid, GridCell cell) {
    if (grid.Land(cell)) {
        return LandCode;
    }
    const bool shallow = grid.ClassOf(cell) == CellClass::Shallow;
    // Shallow water beside land gives 1 + 1 + 2 = 4, the last multiplier, 2.2. The order of the
    // table must match this sum.
    return static_cast<std::uint8_t>(1 + (shallow ? 1 : 0) + (grid.NearLand(cell) ? 2 : 0));
}

class AStar {
public:
    AStar(const WorldMap& map, const Waters& mapWaters, SearchContext& memory,
          const SearchQuery& wanted)
        : grid(map), waters(mapWaters), context(memory), query(wanted) {
        // Resizing fills only new elements, so after the first search this changes nothing and
        // relies on the destructor having put every cost back to Unreachable.
        context.cost.resize(WorldMap::CellCount, Unreachable);
        context.arrival.resize(WorldMap::CellCount);
        context.heap.Clear();
    }

    // Resets just the cells that were reached, which spares a short search from clearing the whole
    // map.
    ~AStar() {
        for (const int index : context.touched) {
            context.cost[index] = Unreachable;
        }
        context.touched.clear();
    }

    SearchResult Run() {
        SearchResult result;
        // The direction given for the start is a filler, because PathToGoal stops there before
        // reading it.
        Improve(query.start, 0.0f, 0);
        while (!context.heap.Empty()) {
            const auto [estimate, index] = context.heap.Pop();
            const GridCell cell = WorldMap::CellOfIndex(index);
            if (cell == query.goal) {
                result.path = PathToGoal();
                break;
            }
            // Improve queues a cell again instead of changing its old entry. If a cell 30 km from
            // the goal was queued at cost 50 and then at 40, the entry of 80 comes up after the
            // one of 70 and is skipped here, uncounted.
            if (context.cost[index] + KmToGoal(cell) + StaleSlackKm < estimate) {
                continue;
            }
            // Either cap ends the search with an empty path and timedOut unset. The goal is tested
            // earlier, so reaching it counts even above the cost cap.
            if (++result.expanded > query.expansionCap || estimate > query.costCap) {
                break;
            }
            if (query.outOfTime && result.expanded % ExpansionsPerClockReading == 0 &&
                query.outOfTime()) {
                result.timedOut = true;
                break;
            }
            Expand(cell, context.cost[index]);
        }
        return result;
    }

private:
    float KmToGoal(GridCell cell) const {
        const int across = std::abs(cell.x - query.goal.x);
        // Takes the shorter way round the world: columns at opposite edges of the map are 1 apart.
        const auto columns = static_cast<float>(std::min(across, WorldMap::GridW - across));
        const auto rows = static_cast<float>(std::abs(cell.y - query.goal.y));
        const float cosine = std::min(waters.RowCosine(cell.y), waters.RowCosine(query.goal.y));
        const float east = columns * WorldMap::Cell * KmNS * cosine;
        const float north = rows * WorldMap::Cell * KmNS;
        // Diagonal steps cover the shorter side, straight ones the rest: 100 km east and 40 north
        // give 100 + 0.4142 * 40, about 116.6.
        return std::max(east, north) + DiagonalExtra * std::min(east, north);
    }

    bool MayEnter(GridCell from, GridCell next) const {
        return grid.Passable(from, next) &&
               (query.corridor == nullptr || (*query.corridor)[BlockOf(next)]);
    }

    void Expand(GridCell cell, float costSoFar) {
        // East-west steps shrink with the cosine of the row being left. At 0.5 a step east is
        // 5.004 km and a diagonal about 11.19.
        const float eastKm = waters.RowCosine(cell.y) * CellKm;
        const float diagonalKm = std::sqrt(eastKm * eastKm + CellKmSquared);
        for (std::size_t direction = 0; direction < Steps.size(); ++direction) {
            const GridCell step = Steps[direction];
            // Columns wrap but rows do not, so the row must be checked before the cell is used as
            // an index.
            const GridCell next{WorldMap::WrapColumn(cell.x + step.x), cell.y + step.y};
            const float stepKm = step.x == 0 ? CellKm : step.y == 0 ? eastKm : diagonalKm;
            // No multiplier is below 1, so most neighbours need no closer look than this.
            if (!WorldMap::HasRow(next.y) ||
                costSoFar + stepKm >= context.cost[WorldMap::IndexOf(next)] ||
                !MayEnter(cell, next)) {
                continue;
            }
            Improve(next, costSoFar + MultiplierOf(next) * stepKm, direction);
        }
    }

    // A ready-made table gives the same result as working out the code here, provided it was built
    // from the same grid and the grid has not changed since.
    float MultiplierOf(GridCell cell) const {
        return CostMultipliers[query.costCodes != nullptr
                                   ? (*query.costCodes)[WorldMap::IndexOf(cell)]
                                   : CostCode(grid, cell)];
    }

    void Improve(GridCell cell, float cost, std::size_t direction) {
        const int index = WorldMap::IndexOf(cell);
        if (cost >= context.cost[index]) {
            return;
        }
        // Must precede the write of the new cost, which is what shows a first visit. A cell left
        // off this list would keep its cost into the next search.
        if (context.cost[index] == Unreachable) {
            context.touched.push_back(index);
        }
        context.cost[index] = cost;
        context.arrival[index] = static_cast<std::uint8_t>(direction);
        context.heap.Push({cost + KmToGoal(cell), index});
    }

    // Valid only once the goal has been reached. Where start and goal are the same cell the course
    // is a single point.
    Course PathToGoal() const {
        GridCell cell = query.goal;
        Course path{WorldMap::CentreOf(cell)};
        while (cell != query.start) {
            const GridCell step = Steps[context.arrival[WorldMap::IndexOf(cell)]];
            cell = {WorldMap::WrapColumn(cell.x - step.x), cell.y - step.y};
            path.push_back(WorldMap::CentreOf(cell));
        }
        std::ranges::reverse(path);
        return path;
    }

    const WorldMap& grid;
    const Waters& waters;
    SearchContext& context;
    const SearchQuery& query;
};

}  // namespace

void SearchContext::Trim() {
    // Assigning a new vector gives up the memory that clear() would keep. Do this only between
    // searches, as the destructor needs the list; cost and arrival keep their size.
    touched = std::vector<int>();
    heap = Heap();
}

CostCodes BuildCostCodes(const WorldMap& grid) {
    CostCodes codes(WorldMap::CellCount);
    for (int index = 0; index < WorldMap::CellCount; ++index) {
        codes[index] = CostCode(grid, WorldMap::CellOfIndex(index));
    }
    return codes;
}

SearchResult Search(const WorldMap& grid, const Waters& waters, SearchContext& context,
                    const SearchQuery& query) {
    return AStar(grid, waters, context, query).Run();
}

}  // namespace Korvane::Nav
