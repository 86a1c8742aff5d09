// Hubs joined by lanes that can be sailed either way, and the shortest ways between them.
#pragma once

#include "navigation/course.h"
#include "navigation/lane_file.h"

#include <functional>
#include <vector>

namespace Korvane {

class LaneGraph {
public:
    // One direction of a lane.
    struct Edge {
        int a = 0;  // the hub it leaves
        int b = 0;  // the hub it reaches
        float km = 0.0f;
        Course pts;
    };

    // The shortest ways from one hub to all others. Adding a lane spoils its pointers.
    struct Tree {
        std::vector<float> km;             // Unreachable where no lanes lead
        std::vector<const Edge*> arrival;  // null for the source and for hubs not reached

        // The lanes from the source to a hub that can be reached, in order.
        std::vector<const Edge*> WayTo(int hub) const;
    };

    explicit LaneGraph(std::size_t hubCount = 0) : leaving(hubCount) {}

    // Throws when the lane names a hub that does not exist.
    void Add(const LaneFile::EdgeData& lane);

    const std::vector<Edge>& EdgesOf(int hub) const { return leaving.at(hub); }
    Tree Dijkstra(int source) const;

private:
    std::vector<std::vector<Edge>> leaving;
};

// The `count` hubs with the least distance, in order, leaving out those that are Unreachable.
std::vector<int> NearestFirst(int hubCount, int count, const std::function<float(int)>& distance);

}  // namespace Korvane
