/*
 * Fills a table with the shortest length and first step between every pair of nodes, using the
 * Floyd-Warshall method. Queries then read the table, and a path is rebuilt by following first
 * steps.
 */
#include "simulation/core/shortest_paths.h"

#include <limits>

namespace Korvane {

namespace {

// Infinity plus any finite length stays infinite, so a missing leg can't win in Offer.
constexpr float NoPath = std::numeric_limits<float>::infinity();

}  // namespace

ShortestPaths::ShortestPaths(int nodeCount, const std::vector<Edge>& edges)
    : size(nodeCount), ways(nodeCount * nodeCount, {NoPath, -1}) {
    for (int node = 0; node < size; ++node) {
        At(node, node) = {0, node};
    }
    for (const Edge& edge : edges) {
        Offer(edge.a, edge.b, {edge.length, edge.b});
        Offer(edge.b, edge.a, {edge.length, edge.a});
    }
    // `via` must be the outermost loop: each round relies on paths through all earlier `via` nodes
    // being final. The first step toward `via` is also the first step toward `to`.
    for (int via = 0; via < size; ++via) {
        for (int from = 0; from < size; ++from) {
            const Way firstLeg = At(from, via);
            for (int to = 0; to < size; ++to) {
                Offer(from, to, {firstLeg.length + At(via, to).length, firstLeg.next});
            }
        }
    }
}

void ShortestPaths::Offer(int from, int to, Way way) {
    if (way.length < At(from, to).length) {
        At(from, to) = way;
    }
}

std::optional<float> ShortestPaths::Length(int from, int to) const {
    if (from < 0 || from >= size || to < 0 || to >= size || At(from, to).length == NoPath) {
        return std::nullopt;
    }
    return At(from, to).length;
}

std::vector<int> ShortestPaths::Path(int from, int to) const {
    if (!Length(from, to)) {
        return {};
    }
    std::vector<int> path{from};
    // A shortest path visits no node twice, so `size` bounds the walk.
    while (path.back() != to && std::ssize(path) < size) {
        path.push_back(At(path.back(), to).next);
    }
    return path;
}

}  // namespace Korvane
