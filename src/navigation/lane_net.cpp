/*
 * Brings the lane network into being once, from a stored file or from a build on a background
 * thread, and answers questions about it afterwards. Both ways end in Load, which fills the graph
 * and the edge count and only then raises the ready flag, so readers that check the flag need no
 * lock. The hubs are fixed from construction, which lets searches by position work earlier. The
 * status text can change while others read it and has a mutex of its own.
 */
#include "navigation/lane_net.h"

#include "core/format.h"
#include "core/log.h"
#include "navigation/lane_builder.h"
#include "navigation/route_finder.h"

#include <stdexcept>
#include <utility>

namespace Korvane {
namespace {

// Lanes that cannot be saved still serve for this run.
void TrySave(const std::filesystem::path& file, const LaneFile& lanes) {
    try {
        WriteLaneFile(file, lanes);
    } catch (const std::exception& error) {
        Log::Warn("[Corridors] not saved: {0}", error.what());
    }
}

}  // namespace

LaneNet::LaneNet(std::vector<LaneHub> nodes) : hubs(std::move(nodes)) {}

void LaneNet::Begin(const RouteFinder& finder, const std::vector<std::filesystem::path>& files) {
    // The exchange marks the call as made whatever follows. The flag is a plain bool, so two
    // threads must not call this at once.
    if (std::exchange(started, true) || Ready()) {
        return;
    }
    const std::string stamp = LaneStamp(finder.Grid(), hubs);
    for (const std::filesystem::path& file : files) {
        if (const auto lanes = ReadLaneFile(file, NodeCount()); lanes && lanes->stamp == stamp) {
            Load(*lanes);
            return;
        }
    }
    // With two files that are both stale, the build is saved to the second. An empty path means
    // that nothing is saved.
    const std::filesystem::path file = files.empty() ? std::filesystem::path() : files.back();
    builder = std::jthread(
        [this, &finder, file](const std::stop_token& stop) { BuildAndSave(finder, file, stop); });
}

void LaneNet::BuildAndSave(const RouteFinder& finder, const std::filesystem::path& file,
                           const std::stop_token& stop) {
    // An exception that left the thread's function would end the program, so a failed or stopped
    // build ends up in the status, and the network stays unready.
    try {
        const LaneFile lanes = BuildAll(finder, hubs, stop);
        if (!file.empty()) {
            TrySave(file, lanes);
        }
        Load(lanes);
    } catch (const std::exception& error) {
        SetStatus(std::string("corridors: error ") + error.what());
    }
}

void LaneNet::AwaitBuild() {
    if (builder.joinable()) {
        builder.join();
    }
}

void LaneNet::Load(const LaneFile& lanes) {
    // Readers hold pointers and references into the graph without a lock; replacing it would leave
    // them dangling.
    if (Ready()) {
        throw std::logic_error("the lanes are in use and cannot be replaced");
    }
    LaneFile amended = lanes;
    if (amend) amend(amended);
    // Filled apart from the member, so that a lane with an unknown hub throws before anything
    // readers use has changed.
    LaneGraph loaded(hubs.size());
    for (const LaneFile::EdgeData& lane : amended.edges) {
        loaded.Add(lane);
    }
    graph = std::move(loaded);
    edgeCount = static_cast<int>(amended.edges.size());
    // Must follow the writes to graph and edgeCount: this release pairs with the acquire in
    // Ready() and makes them visible to other threads.
    ready.store(true, std::memory_order_release);
    SetStatus(Format("corridors: {0} nodes, {1} lanes", NodeCount(), edgeCount));
}

std::string LaneNet::Status() const {
    const std::scoped_lock guard(statusLock);
    return status;
}

void LaneNet::SetStatus(std::string text) {
    Log::Info("[Corridors] " + text);
    const std::scoped_lock guard(statusLock);
    status = std::move(text);
}

int LaneNet::NearestNode(Vec2 point) const {
    const std::vector<int> nearest = Nearest(point, 1);
    return nearest.empty() ? -1 : nearest.front();
}

std::vector<int> LaneNet::Nearest(Vec2 point, int count) const {
    return NearestFirst(NodeCount(), count,
                        [&](int node) { return Nav::Km(point, NodePos(node)); });
}

const std::vector<LaneNet::Edge>& LaneNet::EdgesOf(int node) const {
    // Static, so that the reference returned for the empty case outlives the call.
    static const std::vector<Edge> none;
    return Ready() && HasNode(node) ? graph.EdgesOf(node) : none;
}

std::vector<const LaneNet::Edge*> LaneNet::Lanes() const {
    std::vector<const Edge*> lanes;
    for (int node = 0; node < NodeCount(); ++node) {
        for (const Edge& edge : EdgesOf(node)) {
            // Both ends list the lane: 2-5 is taken at node 2, and its reverse is skipped at node
            // 5.
            if (edge.b >= edge.a) {
                lanes.push_back(&edge);
            }
        }
    }
    return lanes;
}

}  // namespace Korvane
