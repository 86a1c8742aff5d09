/*
 * Lays a coarse grid of wet and dry cells over the two ends and a margin round them, then runs an
 * A* search across it. The grid tells which steps can be sailed, the heap hands out the cell with
 * the least estimate, and the search leaves a chain of parents that is walked back from the goal.
 * That chain of cell centres is then thinned to the points where a straight line no longer serves.
 */
#include "map/harbour/channel_search.h"

#include "map/harbour/shore.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Korvane::HarborPilot {
namespace {

constexpr float CellSize = 2;
constexpr float Margin = 30;  // searched round the two ends
// Bounds the memory and time of one search. Ends 400 units apart on both axes give 230 by 230
// cells, or 52,900, and pass; at 440 units the 250 by 250 cells are too many.
constexpr float MostCells = 60'000;
constexpr int WaterReach = 7;  // cells within which an end that is dry looks for water
constexpr float DiagonalCost = 1.414f;
constexpr float DiagonalEstimate = 0.414f;  // what a diagonal step adds to a straight one
constexpr int MostPops = 400'000;
constexpr std::size_t MostTurns = 24;
constexpr int NoCell = -1;

class WaterGrid {
public:
    WaterGrid(Vec2 origin, Vec2i size) : origin_(origin), size_(size) {
        for (int index = 0; index < size.x * size.y; ++index)
            water_.push_back(Water(CentreOf(CellOf(index))));
    }

    int CellCount() const { return Count(water_); }
    int IndexOf(Vec2i cell) const { return cell.x + cell.y * size_.x; }
    Vec2i CellOf(int index) const { return {index % size_.x, index / size_.x}; }
    Vec2 CentreOf(Vec2i cell) const { return origin_ + (Vec2(cell) + 0.5f) * CellSize; }

    bool Wet(Vec2i cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < size_.x && cell.y < size_.y &&
               water_[IndexOf(cell)];
    }

    // A step may cut no corner of land.
    bool Passable(Vec2i from, Vec2i to) const {
        return Wet(to) && Wet({to.x, from.y}) && Wet({from.x, to.y});
    }

    // Each pass widens the square by one cell, so the first hit lies on the smallest square that
    // holds water, at most 7 cells or 14 units from the middle on either axis.
    std::optional<Vec2i> NearestWater(Vec2 point) const {
        const Vec2i middle = glm::clamp(Vec2i((point - origin_) / CellSize), Vec2i(0), size_ - 1);
        for (int reach = 0; reach <= WaterReach; ++reach) {
            for (int y = -reach; y <= reach; ++y) {
                for (int x = -reach; x <= reach; ++x) {
                    if (Wet(middle + Vec2i(x, y))) return middle + Vec2i(x, y);
                }
            }
        }
        return std::nullopt;
    }

private:
    Vec2 origin_;
    Vec2i size_;
    std::vector<bool> water_;
};

float StepCost(Vec2i from, Vec2i to) {
    return from.x != to.x && from.y != to.y ? DiagonalCost : 1;
}

// The cost over open water.
float Estimate(Vec2i from, Vec2i to) {
    // Exact where no land intervenes: a gap of 5 by 3 costs 0.414 * 3 + 5 = 6.242, the same as
    // three diagonal steps and two straight ones. An estimate above the true cost could make the
    // search settle on a longer way.
    const Vec2 gap(glm::abs(to - from));
    return DiagonalEstimate * Min(gap.x, gap.y) + Max(gap.x, gap.y);
}

// A binary heap in a list, each parent no larger than its children, ordered by the estimate
// alone. A cell may be in it more than once.
class OpenCells {
public:
    bool Empty() const { return heap_.empty(); }

    void Push(float estimate, int cell) {
        heap_.push_back({estimate, cell});
        for (std::size_t child = heap_.size() - 1; child > 0;) {
            const std::size_t parent = (child - 1) / 2;
            if (heap_[parent].estimate <= heap_[child].estimate) break;
            std::swap(heap_[parent], heap_[child]);
            child = parent;
        }
    }

    // The heap must not be empty. The last entry takes the root's place and sinks while a child is
    // smaller.
    int Pop() {
        const int cell = heap_.front().cell;
        heap_.front() = heap_.back();
        heap_.pop_back();
        for (std::size_t parent = 0;;) {
            std::size_t least = parent;
            for (const std::size_t child : {2 * parent + 1, 2 * parent + 2}) {
                if (child < heap_.size() && heap_[child].estimate < heap_[least].estimate) {
                    least = child;
                }
            }
            if (least == parent) break;
            std::swap(heap_[parent], heap_[least]);
            parent = least;
        }
        return cell;
    }

private:
    struct Entry {
        float estimate;
        int cell;
    };
    std::vector<Entry> heap_;
};

// For each cell that was reached, the one before it.
std::vector<int> Search(const WaterGrid& grid, Vec2i start, Vec2i goal) {
    std::vector<float> cost(grid.CellCount(), std::numeric_limits<float>::max());
    std::vector<int> parent(grid.CellCount(), NoCell);
    std::vector<bool> closed(grid.CellCount());
    OpenCells open;

    cost[grid.IndexOf(start)] = 0;
    open.Push(Estimate(start, goal), grid.IndexOf(start));
    for (int pops = 0; !open.Empty() && pops < MostPops; ++pops) {
        const int index = open.Pop();
        if (index == grid.IndexOf(goal)) break;
        // A cell is pushed again whenever a cheaper way to it turns up, and its older entries stay
        // in the heap. The cheapest comes out first, so later ones are skipped here.
        if (closed[index]) continue;
        closed[index] = true;
        const Vec2i cell = grid.CellOf(index);
        for (int row = -1; row <= 1; ++row) {
            for (int column = -1; column <= 1; ++column) {
                const Vec2i next = cell + Vec2i(column, row);
                if (next == cell || !grid.Passable(cell, next)) continue;
                const float reached = cost[index] + StepCost(cell, next);
                if (reached >= cost[grid.IndexOf(next)]) continue;
                cost[grid.IndexOf(next)] = reached;
                parent[grid.IndexOf(next)] = index;
                open.Push(reached + Estimate(next, goal), grid.IndexOf(next));
            }
        }
    }
    return parent;
}

std::vector<Vec2> TurningPoints(Vec2 anchor, const std::vector<Vec2>& way) {
    std::vector<Vec2> turns;
    // The anchor stays put while it has a clear line to the next cell. If cells 1 to 5 are clear
    // and cell 6 is not, cell 5 becomes a turn and the new anchor.
    for (std::size_t i = 1; i < way.size() && turns.size() < MostTurns; ++i) {
        if (!Clear(anchor, way[i])) anchor = turns.emplace_back(way[i - 1]);
    }
    return turns;
}

}  // namespace

std::optional<std::vector<Vec2>> AStar(Vec2 from, Vec2 to) {
    const Vec2 origin = glm::min(from, to) - Margin;
    const Vec2 size = glm::ceil((glm::max(from, to) + Margin - origin) / CellSize);
    // Written with a negation so that a NaN size is refused as well, before it is turned into
    // integers.
    if (size.x <= 2 || size.y <= 2 || !(size.x * size.y <= MostCells)) return std::nullopt;
    const WaterGrid grid(origin, Vec2i(size));
    const std::optional<Vec2i> start = grid.NearestWater(from);
    const std::optional<Vec2i> goal = grid.NearestWater(to);
    if (!start || !goal) return std::nullopt;

    const std::vector<int> parent = Search(grid, *start, *goal);
    // The start never gets a parent, so an equal start and goal must not be taken for a failed
    // search. For the same reason the walk back below ends at the start.
    if (*start != *goal && parent[grid.IndexOf(*goal)] == NoCell) return std::nullopt;
    std::vector<Vec2> way;
    for (int index = grid.IndexOf(*goal); index != NoCell; index = parent[index])
        way.push_back(grid.CentreOf(grid.CellOf(index)));
    std::ranges::reverse(way);
    return TurningPoints(from, way);
}

}  // namespace Korvane::HarborPilot
