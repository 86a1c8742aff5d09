// The A* search from cell to cell, which prefers deep water and keeps off the coast.
#pragma once

#include "navigation/course.h"
#include "navigation/search_heap.h"
#include "navigation/waters.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Korvane::Nav {

// The working memory of one search at a time. The two large arrays are made on first use, and
// after each search only the cells that it touched are reset.
struct SearchContext {
    std::vector<float> cost;            // the best km so far to each cell
    std::vector<std::uint8_t> arrival;  // the step by which that was reached
    std::vector<int> touched;
    Heap heap;

    // Gives back the memory of the queue and the touched list, which a long search swells.
    void Trim();
};

// What entering each cell costs, as an index into the table of multipliers; 0 is land.
using CostCodes = std::vector<std::uint8_t>;

CostCodes BuildCostCodes(const WorldMap& grid);

struct SearchQuery {
    GridCell start;
    GridCell goal;
    const Corridor* corridor = nullptr;
    const CostCodes* costCodes = nullptr;  // worked out at each step when null
    int expansionCap = 0;
    float costCap = Unreachable;
    std::function<bool()> outOfTime{};  // asked now and then
};

struct SearchResult {
    std::optional<Course> path;  // the centres of the cells, start and goal included
    int expanded = 0;
    bool timedOut = false;
};

SearchResult Search(const WorldMap& grid, const Waters& waters, SearchContext& context,
                    const SearchQuery& query);

}  // namespace Korvane::Nav
