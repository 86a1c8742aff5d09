/*
 * Turns a list of staged edits into changes to the edges of a lane file and counts those that took
 * effect. Drops go first, then changed lanes are put in and the ids of new nodes noted, and last
 * the new tunnels are chained into lanes. The steps share the lane file, the noted ids and the
 * count. A lane is found by its two port indexes, the lower one first.
 */
#include "server/lane_amendment.h"

#include "navigation/course.h"

#include <map>
#include <set>

namespace Korvane::Server {
namespace {

using Kind = Wire::LaneEdit::Kind;
using Ends = std::pair<int, int>;

class Amendment {
public:
    Amendment(LaneFile& file, const PortRegistry& registry) : lanes(file), ports(registry) {}

    int Apply(const std::vector<Wire::LaneEdit>& edits) {
        // Drops come first wherever they stand in the list, so a lane that is dropped and drawn
        // again by the same list is there at the end.
        for (const Wire::LaneEdit& edit : edits) {
            if (edit.kind == Kind::DropNode) DropPort(edit.id);
            if (edit.kind == Kind::DropTunnel) DropLane(edit.a, edit.b);
        }
        for (const Wire::LaneEdit& edit : edits) {
            if (edit.kind == Kind::Change) Put(edit.a, edit.b, edit.points);
            if (edit.kind == Kind::Node) newNodes.insert(edit.id);
        }
        JoinTunnels(edits);
        return applied;
    }

private:
    int Hub(std::string_view id) const {
        const PortData* port = ports.Find(id);
        return port ? port->index : -1;
    }

    void DropPort(std::string_view id) {
        const int hub = Hub(id);
        if (hub < 0) return;
        // The comparison adds one for the edit, whether it took away one lane or five, and nothing
        // if there was none.
        applied += std::erase_if(lanes.edges, [hub](const LaneFile::EdgeData& lane) {
                       return lane.a == hub || lane.b == hub;
                   }) > 0;
    }

    void DropLane(std::string_view a, std::string_view b) {
        // Sorted as Put stores them, so either port may be named first. Ends copies the numbers;
        // with auto the pair would refer to temporaries that are gone after this line.
        const Ends ends = std::minmax(Hub(a), Hub(b));
        applied += std::erase_if(lanes.edges, [&](const LaneFile::EdgeData& lane) {
                       return lane.a == ends.first && lane.b == ends.second;
                   }) > 0;
    }

    // In place of a lane between the two, or as a new one.
    void Put(std::string_view a, std::string_view b, Course points) {
        int from = Hub(a);
        int to = Hub(b);
        if (from < 0 || to < 0 || from == to || points.size() < 2) return;
        // The points must run from a to b, so they turn round with the ends: 7 to 3 is stored as 3
        // to 7, last point first.
        if (from > to) {
            std::swap(from, to);
            std::ranges::reverse(points);
        }
        // The members are initialised in order, so the length is measured before the points are
        // moved away.
        LaneFile::EdgeData lane{
            .a = from, .b = to, .km = Nav::PolyKm(points), .points = std::move(points)};
        const auto same = std::ranges::find_if(lanes.edges, [&](const LaneFile::EdgeData& kept) {
            return kept.a == from && kept.b == to;
        });
        if (same == lanes.edges.end()) {
            lanes.edges.push_back(std::move(lane));
        } else {
            *same = std::move(lane);
        }
        ++applied;
    }

    // A chain of new tunnels from a port, through new nodes that have two tunnels each, to a port.
    void JoinTunnels(const std::vector<Wire::LaneEdit>& edits) {
        std::vector<const Wire::LaneEdit*> tunnels;
        std::map<std::string, std::vector<int>, std::less<>> byNode;
        for (const Wire::LaneEdit& edit : edits) {
            if (edit.kind != Kind::Tunnel) continue;
            const int index = static_cast<int>(tunnels.size());
            tunnels.push_back(&edit);
            byNode[edit.a].push_back(index);
            byNode[edit.b].push_back(index);
        }
        // Tunnels already made part of a lane; without this a chain would be found again from its
        // far end.
        std::set<int> used;
        for (int start = 0; start < static_cast<int>(tunnels.size()); ++start) {
            for (const bool fromA : {true, false}) {
                const Wire::LaneEdit& first = *tunnels[start];
                const std::string& origin = fromA ? first.a : first.b;
                if (used.contains(start) || Hub(origin) < 0) continue;
                std::vector<int> chain;
                Course points;
                std::string at = origin;
                int next = start;
                // Say that tunnel 0 runs from new node N to port P, and tunnel 1 from N to port Q.
                // The walk starts at P, takes 0 backwards to N, then 1 forwards to Q. The search
                // in the chain ends a walk that comes round to a tunnel it already holds.
                while (next >= 0 && !used.contains(next) &&
                       std::ranges::find(chain, next) == chain.end()) {
                    const Wire::LaneEdit& tunnel = *tunnels[next];
                    const bool forward = tunnel.a == at;
                    Course piece = tunnel.points;
                    if (!forward) std::ranges::reverse(piece);
                    // A further piece is taken to begin where the last one ended, so its first
                    // point is left out.
                    points.insert(points.end(), piece.begin() + (points.empty() ? 0 : 1),
                                  piece.end());
                    chain.push_back(next);
                    at = forward ? tunnel.b : tunnel.a;
                    next = Onward(byNode, at, next);
                }
                // A chain that stops short of a port, or returns to its own, makes no lane.
                if (Hub(at) < 0 || at == origin) continue;
                used.insert(chain.begin(), chain.end());
                Put(origin, at, std::move(points));
            }
        }
    }

    // The other tunnel of a new node that has two; none at a port or anywhere else.
    int Onward(const std::map<std::string, std::vector<int>, std::less<>>& byNode,
               std::string_view node, int came) const {
        if (!newNodes.contains(std::string(node))) return -1;
        const auto found = byNode.find(node);
        if (found == byNode.end() || found->second.size() != 2) return -1;
        return found->second[0] == came ? found->second[1] : found->second[0];
    }

    LaneFile& lanes;
    const PortRegistry& ports;
    std::set<std::string> newNodes;
    int applied = 0;
};

}  // namespace

int AmendLanes(LaneFile& lanes, const PortRegistry& ports,
               const std::vector<Wire::LaneEdit>& edits) {
    return Amendment(lanes, ports).Apply(edits);
}

}  // namespace Korvane::Server
