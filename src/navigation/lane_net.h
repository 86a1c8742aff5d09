// The sea lanes: a graph whose nodes are the ports' docks, numbered as in the registry, and whose
// edges are routes over the grid. Once Ready() it never changes, and any thread may read it.
#pragma once

#include "navigation/course.h"
#include "navigation/lane_file.h"
#include "navigation/lane_graph.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Korvane {

class RouteFinder;

class LaneNet {
public:
    using Edge = LaneGraph::Edge;

    explicit LaneNet(std::vector<LaneHub> nodes);

    // Loads the first of the files that was made for this grid and these hubs. Failing that it
    // builds the network in the background and saves it as the last of them. Only the first call
    // does anything. The finder must outlive the network.
    void Begin(const RouteFinder& finder, const std::vector<std::filesystem::path>& files);

    // Changes the lanes as they are loaded, whether from a file or built; the file keeps them as
    // they were. Call before Begin or Load.
    void Amend(std::function<void(LaneFile&)> edit) { amend = std::move(edit); }

    // Blocks until the build that Begin started, if any, has ended.
    void AwaitBuild();

    // Makes the network ready with these lanes, once. Throws when one names an unknown hub.
    void Load(const LaneFile& lanes);

    bool Ready() const { return ready.load(std::memory_order_acquire); }
    std::string Status() const;
    int EdgeCount() const { return Ready() ? edgeCount : 0; }

    // The hubs are known before the network is ready.
    int NodeCount() const { return static_cast<int>(hubs.size()); }
    bool HasNode(int node) const { return node >= 0 && node < NodeCount(); }
    Vec2 NodePos(int node) const { return hubs.at(static_cast<std::size_t>(node)).position; }
    const std::string& NodeName(int node) const {
        return hubs.at(static_cast<std::size_t>(node)).name;
    }

    // The hub nearest in a straight line; -1 when there are no hubs.
    int NearestNode(Vec2 point) const;
    std::vector<int> Nearest(Vec2 point, int count) const;

    // The lanes that leave a hub; none for a bad index or before the network is ready.
    const std::vector<Edge>& EdgesOf(int node) const;

    // Every lane once, in the direction from its lower hub to its higher.
    std::vector<const Edge*> Lanes() const;

    // Needs the network to be ready.
    LaneGraph::Tree Dijkstra(int source) const { return graph.Dijkstra(source); }

private:
    void BuildAndSave(const RouteFinder& finder, const std::filesystem::path& file,
                      const std::stop_token& stop);
    void SetStatus(std::string text);

    std::vector<LaneHub> hubs;
    LaneGraph graph;
    int edgeCount = 0;
    std::function<void(LaneFile&)> amend;
    bool started = false;
    std::atomic<bool> ready = false;
    mutable std::mutex statusLock;
    std::string status = "corridors: not built";
    std::jthread builder;  // last, so that it is stopped before what it writes is destroyed
};

}  // namespace Korvane
