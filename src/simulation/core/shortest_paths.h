// The shortest paths between all pairs of nodes of a small undirected graph, worked out once.
#pragma once

#include <optional>
#include <vector>

namespace Korvane {

class ShortestPaths {
public:
    struct Edge {
        int a = 0;
        int b = 0;
        float length = 0;
    };

    ShortestPaths() = default;
    // Takes time in the cube of `nodeCount`.
    ShortestPaths(int nodeCount, const std::vector<Edge>& edges);

    // None when no path joins the two, or either is not a node.
    std::optional<float> Length(int from, int to) const;
    // The nodes along the path, both ends included; empty when there is none.
    std::vector<int> Path(int from, int to) const;

private:
    struct Way {
        float length;
        int next;  // the first node after the start
    };

    Way& At(int from, int to) { return ways[from * size + to]; }
    const Way& At(int from, int to) const { return ways[from * size + to]; }
    void Offer(int from, int to, Way way);

    int size = 0;
    std::vector<Way> ways;
};

}  // namespace Korvane
