/*
 * Chooses which pairs of hubs get a sea lane and searches the course of each. Build measures
 * coarse distances first, since the choices rank hubs by them; then it links near neighbours,
 * joins the groups left apart, adds shortcuts and finally logs suspect pairs. RealLane keeps the
 * result of each costly search for all of these steps. Choose is the one way into the network, and
 * keeps the chosen pairs, the groups, the kept lanes and the graph in step.
 */
#include "navigation/lane_builder.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text.h"
#include "navigation/lane_graph.h"
#include "navigation/port_reach.h"
#include "navigation/route_finder.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <ranges>
#include <set>
#include <stdexcept>

namespace Korvane {
namespace {

constexpr int SeaCandidates = 8;  // hubs nearest by the coarse distance, which get a real search
constexpr int SeaNeighbours = 4;  // of those, the ones that get a lane
constexpr int MapNeighbours = 2;  // hubs nearest on the map, linked unless the way is long
constexpr float LongWayRound = 2.5f;  // times the shorter measure

constexpr float AuditedKm = 3000.0f;
constexpr float SuspectDetour = 3.0f;
constexpr float AcceptedOverDirect = 1.5f;

// Two hubs, the lower index first.
using HubPair = std::pair<int, int>;

HubPair PairOf(int a, int b) {
    // std::minmax gives references to the parameters; the return type copies them before they go.
    return std::minmax(a, b);
}

// Which hubs the lanes chosen so far would join.
class HubGroups {
public:
    explicit HubGroups(std::size_t count) : parent(count) {
        std::iota(parent.begin(), parent.end(), 0);
    }

    bool Joined(int a, int b) { return Root(a) == Root(b); }
    void Join(int a, int b) { parent[Root(a)] = Root(b); }

private:
    int Root(int hub) {
        while (parent[hub] != hub) {
            // Each step links a hub to its grandparent, which shortens later climbs. In the chain
            // 1, 2, 3, 4 with root 4, a climb from 1 links it to 3 and ends after two steps.
            hub = parent[hub] = parent[parent[hub]];
        }
        return hub;
    }

    std::vector<int> parent;
};

class LaneBuilder {
public:
    LaneBuilder(const RouteFinder& routeFinder, const std::vector<LaneHub>& nodes,
                std::stop_token token)
        : finder(routeFinder),
          hubs(nodes),
          count(static_cast<int>(nodes.size())),
          stop(std::move(token)),
          groups(nodes.size()),
          graph(nodes.size()) {}

    LaneFile Build() {
        const Stopwatch stopwatch;
        MeasureCoarsely();
        for (int hub = 0; hub < count; ++hub) {
            ChooseSeaNeighbours(hub);
            ChooseMapNeighbours(hub);
        }
        JoinGroups();
        const std::size_t chosenCount = kept.size();
        AddShortcuts();
        Log::Info(
            "[Corridors] corridors built in {0:0.0} with, {1} lanes ({2} direct), {3} component(s)",
            stopwatch.Seconds(), kept.size(), kept.size() - chosenCount, CountComponents());
        Audit();
        return {LaneStamp(finder.Grid(), hubs), kept};
    }

private:
    void StopIfAsked() const {
        // The throw leaves Build by way of BuildAll, so a stopped build yields no lanes. The
        // question is put before each coarse row and each real search.
        if (stop.stop_requested()) {
            throw std::runtime_error("the build was stopped");
        }
    }

    void MeasureCoarsely() {
        std::vector<Vec2> positions;
        for (const LaneHub& hub : hubs) {
            positions.push_back(hub.position);
        }
        for (const Vec2& position : positions) {
            StopIfAsked();
            coarseKm.push_back(finder.CoarseKmFrom(position, positions));
        }
    }

    float StraightKm(int a, int b) const { return Nav::Km(hubs[a].position, hubs[b].position); }

    float SeaKm(int a, int b) const {
        // The two directions may differ in the coarse measure, so the lesser is taken, but not
        // less than the straight distance: 480 and 510 with 500 straight give 500.
        return std::max(std::min(coarseKm[a][b], coarseKm[b][a]), StraightKm(a, b));
    }

    float MapUnits(int a, int b) const {
        return PortReach::DistUnits(hubs[a].position, hubs[b].position);
    }

    std::optional<LaneFile::EdgeData> SearchLane(HubPair pair) const {
        StopIfAsked();
        const auto [a, b] = pair;
        auto course = finder.Passage(hubs[a].position, hubs[b].position, NoBudget);
        if (!course) {
            return std::nullopt;
        }
        if (course->size() == 1) {  // two docks in one cell
            course->push_back(hubs[b].position);
        }
        return LaneFile::EdgeData{a, b, Nav::PolyKm(*course), *course};
    }

    const std::optional<LaneFile::EdgeData>& RealLane(int a, int b) {
        const HubPair pair = PairOf(a, b);
        // A failed search is kept as well, as an empty entry, so it is not repeated. References
        // into a std::map outlast later insertions, which lets callers hold the result.
        if (!searched.contains(pair)) {
            searched[pair] = SearchLane(pair);
        }
        return searched[pair];
    }

    float RealKm(int a, int b) {
        const auto& lane = RealLane(a, b);
        return lane ? lane->km : Unreachable;
    }

    // A pair that turns out to have no route still counts as joined, so it is not tried again.
    void Choose(int a, int b) {
        if (!chosen.insert(PairOf(a, b)).second) {
            return;
        }
        // Joins the groups whether or not the search finds a route; otherwise JoinGroups would
        // pick a pair without one for ever.
        groups.Join(a, b);
        if (const auto& lane = RealLane(a, b)) {
            kept.push_back(*lane);
            graph.Add(*lane);
        }
    }

    std::vector<int> SeaCandidatesOf(int hub) const {
        return NearestFirst(count, SeaCandidates, [&](int other) {
            return other == hub ? Unreachable : SeaKm(hub, other);
        });
    }

    void ChooseSeaNeighbours(int hub) {
        std::vector<int> candidates = SeaCandidatesOf(hub);
        // The coarse order only picks the candidates; the real distance ranks them, and the cache
        // keeps the sort from searching a pair again at each comparison. Hubs without a route sort
        // last, and the check below keeps them from being counted as joined.
        std::ranges::stable_sort(candidates, {}, [&](int other) { return RealKm(hub, other); });
        for (const int other : candidates | std::views::take(SeaNeighbours)) {
            if (RealLane(hub, other)) {
                Choose(hub, other);
            }
        }
    }

    void ChooseMapNeighbours(int hub) {
        const auto units = [&](int other) {
            return other == hub ? Unreachable : MapUnits(hub, other);
        };
        for (const int other : NearestFirst(count, MapNeighbours, units)) {
            // With 200 km straight, a lane of up to 500 km is accepted. A pair with no route is
            // Unreachable and fails.
            if (RealKm(hub, other) <= LongWayRound * StraightKm(hub, other)) {
                Choose(hub, other);
            }
        }
    }

    std::optional<HubPair> ClosestUnjoined(float (LaneBuilder::*distance)(int, int) const) {
        std::optional<HubPair> closest;
        float least = Unreachable;
        for (int a = 0; a < count; ++a) {
            for (int b = a + 1; b < count; ++b) {
                // Because least starts at Unreachable, a pair at that distance is not returned,
                // and the caller's loop can end.
                if (const float apart = (this->*distance)(a, b);
                    apart < least && !groups.Joined(a, b)) {
                    least = apart;
                    closest = {a, b};
                }
            }
        }
        return closest;
    }

    void JoinGroups() {
        // The sea distance goes first; the map distance then serves for groups it could not link.
        // Each turn merges two groups, so there are at most count - 1 turns in all.
        for (const auto distance : {&LaneBuilder::SeaKm, &LaneBuilder::MapUnits}) {
            while (const auto pair = ClosestUnjoined(distance)) {
                Choose(pair->first, pair->second);
            }
        }
    }

    // A direct lane where the lanes go far round although the sea does not.
    void AddShortcuts() {
        for (int a = 0; a < count; ++a) {
            std::vector<float> byLane = graph.Dijkstra(a).km;
            for (int b = a + 1; b < count; ++b) {
                // With 1,000 km by lane, a direct way must be under 400 km. The coarse distance is
                // tried first to spare a real search.
                const float worthwhileKm = byLane[b] / LongWayRound;
                if (!chosen.contains({a, b}) && SeaKm(a, b) < worthwhileKm &&
                    RealKm(a, b) < worthwhileKm) {
                    Choose(a, b);
                    // The new lane may also shorten the way to the hubs still to come.
                    byLane = graph.Dijkstra(a).km;
                }
            }
        }
    }

    // Each component is counted at its lowest hub, which reaches none below itself.
    int CountComponents() const {
        int components = 0;
        for (int hub = 0; hub < count; ++hub) {
            const std::vector<float> byLane = graph.Dijkstra(hub).km;
            // With one lane 0-2 among four hubs, hubs 0, 1 and 3 reach nothing lower and count,
            // while hub 2 reaches 0 and does not: three components. This asks the graph, as groups
            // also join pairs without a route.
            components += std::count(byLane.begin(), byLane.begin() + hub, Unreachable) == hub;
        }
        return components;
    }

    // Logs the close pairs between which the lanes go far round although the sea does not.
    void Audit() {
        std::vector<std::string> anomalies;
        int skipped = 0;
        for (int a = 0; a < count; ++a) {
            const std::vector<float> byLane = graph.Dijkstra(a).km;
            for (int b = a + 1; b < count; ++b) {
                const float straight = StraightKm(a, b);
                if (straight >= AuditedKm || byLane[b] <= SuspectDetour * straight) {
                    continue;
                }
                if (IsPhysicalDetour(a, b, byLane[b])) {
                    ++skipped;
                } else {
                    anomalies.push_back(AnomalyText(a, b, byLane[b]));
                }
            }
        }
        if (anomalies.empty()) {
            Log::Info(
                "[Corridors] no anomalies (straight < 3000 km, lanes > 3x), skipped as "
                "physical/geography: {0}",
                skipped);
        } else {
            Log::Warn(
                "[Corridors] ALARM: {0} close pairs with lane path > 3x straight "
                "and > 1.5x direct A*: {1}",
                anomalies.size(), Join(anomalies, "; "));
        }
    }

    bool IsPhysicalDetour(int a, int b, float laneKm) {
        const float directKm = RealKm(a, b);
        // A pair 400 km apart with 1,500 km by lane is excused if the direct way is 1,100 km, as
        // the limit is then 1,650, but not if it is 900 km, where the limit is 1,350. A pair
        // without a direct route is excused as well.
        return directKm > SuspectDetour * StraightKm(a, b) ||
               laneKm <= AcceptedOverDirect * directKm;
    }

    std::string AnomalyText(int a, int b, float laneKm) {
        return Format("{0}-{1} straight {2:0} lanes {3} direct {4:0}", hubs[a].name, hubs[b].name,
                      StraightKm(a, b), laneKm == Unreachable ? "none" : Format("{0:0}", laneKm),
                      RealKm(a, b));
    }

    // The finder and the hubs are held by reference, so both must outlive the builder.
    const RouteFinder& finder;
    const std::vector<LaneHub>& hubs;
    const int count;
    const std::stop_token stop;

    std::vector<std::vector<float>> coarseKm;
    std::map<HubPair, std::optional<LaneFile::EdgeData>> searched;
    std::set<HubPair> chosen;
    HubGroups groups;
    std::vector<LaneFile::EdgeData> kept;
    LaneGraph graph;
};

}  // namespace

LaneFile BuildAll(const RouteFinder& finder, const std::vector<LaneHub>& hubs,
                  const std::stop_token& stop) {
    return LaneBuilder(finder, hubs, stop).Build();
}

}  // namespace Korvane
