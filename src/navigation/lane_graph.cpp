/*
 * Finds the shortest ways over the lanes by Dijkstra's algorithm, and ranks hubs by a distance
 * that the caller supplies. Each lane is held twice, once at either end with its points in the
 * matching order, so a search need only look at what leaves a hub. The resulting tree points into
 * those lists, and a way is rebuilt from it backwards.
 */
#include "navigation/lane_graph.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <utility>

namespace Korvane {
namespace {

// With a hundred hubs, a scan is as quick as a queue.
std::optional<int> NearestUnvisited(const std::vector<float>& km,
                                    const std::vector<bool>& visited) {
    // Unreachable is the bar to beat at first, so hubs without a way yet are passed over and the
    // search ends when only they remain.
    std::optional<int> nearest;
    for (int hub = 0; hub < std::ssize(km); ++hub) {
        if (!visited[hub] && km[hub] < (nearest ? km[*nearest] : Unreachable)) {
            nearest = hub;
        }
    }
    return nearest;
}

}  // namespace

std::vector<const LaneGraph::Edge*> LaneGraph::Tree::WayTo(int hub) const {
    std::vector<const Edge*> way;
    // Follows the arrivals back to the null at the source: for 0-3-5 it collects 3-5, then 0-3.
    // The source and a hub not reached both give an empty way; only km tells them apart.
    for (const Edge* edge = arrival.at(hub); edge != nullptr; edge = arrival[edge->a]) {
        way.push_back(edge);
    }
    std::ranges::reverse(way);
    return way;
}

void LaneGraph::Add(const LaneFile::EdgeData& lane) {
    const Course backwards(lane.points.rbegin(), lane.points.rend());
    leaving.at(lane.a).push_back({lane.a, lane.b, lane.km, lane.points});
    leaving.at(lane.b).push_back({lane.b, lane.a, lane.km, backwards});
}

LaneGraph::Tree LaneGraph::Dijkstra(int source) const {
    Tree tree{std::vector<float>(leaving.size(), Unreachable),
              std::vector<const Edge*>(leaving.size())};
    std::vector<bool> visited(leaving.size());
    tree.km.at(source) = 0.0f;
    while (const auto hub = NearestUnvisited(tree.km, visited)) {
        visited[*hub] = true;
        for (const Edge& edge : leaving[*hub]) {
            if (const float km = tree.km[*hub] + edge.km; km < tree.km[edge.b]) {
                tree.km[edge.b] = km;
                tree.arrival[edge.b] = &edge;
            }
        }
    }
    return tree;
}

std::vector<int> NearestFirst(int hubCount, int count, const std::function<float(int)>& distance) {
    std::vector<std::pair<float, int>> ranked;
    for (int hub = 0; hub < hubCount; ++hub) {
        if (const float found = distance(hub); found < Unreachable) {
            ranked.emplace_back(found, hub);
        }
    }
    // Pairs sort by distance, then by index, so of two hubs equally far the lower comes first.
    std::ranges::sort(ranked);
    std::vector<int> nearest;
    for (const auto& entry : ranked | std::views::take(count)) {
        nearest.push_back(entry.second);
    }
    return nearest;
}

}  // namespace Korvane
