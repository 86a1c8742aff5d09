#include "map/harbour/channel_search.h"

#include "map/harbour/shore.h"

#include <algorithm>
#include <queue>

namespace Korvane::HarborPilot {
namespace {

constexpr float CellSize = 2;
constexpr float Margin = 30;  // searched round the two ends
constexpr float MostCells = 60'000;
constexpr int WaterReach = 7;  // cells within which an end that is dry looks for water
constexpr float DiagonalCost = 1.414f;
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

    std::optional<Vec2i> NearestWater(Vec2 point) const {
        const Vec2i middle((point - origin_) / CellSize);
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

// The cost over open water.
float Octile(Vec2i from, Vec2i to) {
    const Vec2 gap(glm::abs(to - from));
    return Max(gap.x, gap.y) + (DiagonalCost - 1) * Min(gap.x, gap.y);
}

// For each cell that was reached, the one before it.
std::vector<int> Search(const WaterGrid& grid, Vec2i start, Vec2i goal) {
    std::vector<float> cost(grid.CellCount(), Infinity);
    std::vector<int> parent(grid.CellCount(), NoCell);
    std::vector<bool> closed(grid.CellCount());
    using Open = std::pair<float, int>;  // the estimate and the cell
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;

    cost[grid.IndexOf(start)] = 0;
    open.emplace(0, grid.IndexOf(start));
    while (!open.empty() && open.top().second != grid.IndexOf(goal)) {
        const int index = open.top().second;
        open.pop();
        if (closed[index]) continue;
        closed[index] = true;
        const Vec2i cell = grid.CellOf(index);
        for (int around = 0; around < 9; ++around) {
            const Vec2i next = cell + Vec2i(around % 3 - 1, around / 3 - 1);
            const float reached = cost[index] + Octile(cell, next);
            if (!grid.Passable(cell, next) || reached >= cost[grid.IndexOf(next)]) continue;
            cost[grid.IndexOf(next)] = reached;
            parent[grid.IndexOf(next)] = index;
            open.emplace(reached + Octile(next, goal), grid.IndexOf(next));
        }
    }
    return parent;
}

std::vector<Vec2> TurningPoints(Vec2 anchor, const std::vector<Vec2>& way) {
    std::vector<Vec2> turns;
    for (std::size_t i = 1; i < way.size() && turns.size() < MostTurns; ++i) {
        if (!Clear(anchor, way[i])) anchor = turns.emplace_back(way[i - 1]);
    }
    return turns;
}

}  // namespace

std::optional<std::vector<Vec2>> AStar(Vec2 from, Vec2 to) {
    const Vec2 size = glm::ceil((glm::abs(to - from) + 2 * Margin) / CellSize);
    if (!(size.x * size.y <= MostCells)) return std::nullopt;
    const WaterGrid grid(glm::min(from, to) - Margin, Vec2i(size));
    const std::optional<Vec2i> start = grid.NearestWater(from);
    const std::optional<Vec2i> goal = grid.NearestWater(to);
    if (!start || !goal) return std::nullopt;

    const std::vector<int> parent = Search(grid, *start, *goal);
    if (*start != *goal && parent[grid.IndexOf(*goal)] == NoCell) return std::nullopt;
    std::vector<Vec2> way;
    for (int index = grid.IndexOf(*goal); index != NoCell; index = parent[index])
        way.push_back(grid.CentreOf(grid.CellOf(index)));
    std::ranges::reverse(way);
    return TurningPoints(from, way);
}

}  // namespace Korvane::HarborPilot
