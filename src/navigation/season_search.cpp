// SeaRoutes::Plan: Dijkstra's search over the states (port, whole days since the last call).
#include "navigation/chart.h"
#include "navigation/sea_routes.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace Korvane::SeaRoutes {
namespace {

// Bounds the state table: a node has at most this many ages, from 0 to 399 days.
constexpr int MostAges = 400;

// One search for one fleet, month and wave limit. Age is part of the state because a slower
// arrival with fresh provisions may still go on where a quicker one cannot. It keeps references to
// the chart and the terms, which must outlive it.
class LaneSearch {
public:
    LaneSearch(const Chart& waters, int goalNode, const VoyageTerms& voyage, float waveLimit)
        : chart(waters),
          goal(goalNode),
          terms(voyage),
          maxRatio(waveLimit),
          ages(Clamp(CeilToInt(voyage.provisionDays), 1, MostAges - 1) + 1),
          states(static_cast<std::size_t>(waters.lanes.NodeCount() * ages)) {}

    RoutePlan From(int start, float daysAtSea) {
        Relax(StateOf(start, daysAtSea), {.days = 0.0f});
        while (!open.empty()) {
            const auto [days, state] = open.top();
            open.pop();
            // Relax leaves outdated entries in the queue, and they are dropped here.
            if (states[state].days < days) {
                continue;
            }
            // No step takes negative time, so the first goal state to come out is the quickest.
            if (state / ages == goal) {
                return PlanTo(state, start);
            }
            for (const LaneNet::Edge& edge : chart.lanes.EdgesOf(state / ages)) {
                Sail(state, edge);
            }
        }
        return {};
    }

private:
    struct Arrival {
        float days = Unreachable;
        int from = -1;
        const LaneNet::Edge* edge = nullptr;
        bool byCall = false;
    };

    // With 31 ages, node 3 after 4.2 days is state 3 * 31 + 5 = 98; dividing by `ages` gives back
    // the node, and the remainder the age. Rounding up means that time at sea is not understated:
    // two legs of 4.2 days count as 5 + 4.2.
    int StateOf(int node, float daysAtSea) const {
        return node * ages + Clamp(CeilToInt(daysAtSea), 0, ages - 1);
    }

    // Kept for this search, so that an edge met at many ages is evaluated once.
    const Crossing& CrossingOf(const LaneNet::Edge& edge) {
        const auto [entry, isNew] = crossings.try_emplace(&edge);
        if (isNew) {
            entry->second = chart.laneStatistics.Eval(edge, terms.month, terms.profile);
        }
        return entry->second;
    }

    void Sail(int state, const LaneNet::Edge& edge) {
        const Crossing& crossing = CrossingOf(edge);
        const float daysAtSea = static_cast<float>(state % ages) + crossing.days;
        if (crossing.ratio > maxRatio || daysAtSea > terms.provisionDays) {
            return;
        }
        const float days = states[state].days + crossing.days;
        // Each port is reached in two ways: sailing on with the age kept, or calling, which costs
        // PortStopDays and sets the age back to 0.
        Relax(StateOf(edge.b, daysAtSea), {days, state, &edge, false});
        if (edge.b == goal || !terms.canCall || terms.canCall(edge.b)) {
            Relax(StateOf(edge.b, 0.0f), {days + PortStopDays, state, &edge, true});
        }
    }

    void Relax(int state, const Arrival& arrival) {
        // Of two equally quick arrivals, the one found first stays.
        if (arrival.days < states[state].days) {
            states[state] = arrival;
            open.emplace(arrival.days, state);
        }
    }

    RoutePlan PlanTo(int end, int start) {
        RoutePlan plan{.ok = true, .days = states[end].days, .nodes = {start}};
        // Only the start has no predecessor, so the walk back ends there.
        for (int state = end; states[state].from >= 0; state = states[state].from) {
            plan.edges.push_back(states[state].edge);
            plan.calls += states[state].byCall ? 1 : 0;
        }
        std::ranges::reverse(plan.edges);
        for (const LaneNet::Edge* edge : plan.edges) {
            plan.nodes.push_back(edge->b);
            plan.km += edge->km;
            plan.maxRatio = Max(plan.maxRatio, CrossingOf(*edge).ratio);
        }
        return plan;
    }

    using Entry = std::pair<float, int>;  // days, then the state to settle ties

    const Chart& chart;
    const int goal;
    const VoyageTerms& terms;
    const float maxRatio;
    // Must stay declared before `states`, whose size is worked out from it.
    const int ages;
    std::vector<Arrival> states;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_map<const LaneNet::Edge*, Crossing> crossings;
};

}  // namespace

RoutePlan Plan(const Chart& chart, int from, int to, const VoyageTerms& terms, float maxRatio,
               float daysAtSea) {
    // Node numbers index the state table, so unknown ones must be turned away first.
    if (!chart.lanes.HasNode(from) || !chart.lanes.HasNode(to)) {
        return {};
    }
    return LaneSearch(chart, to, terms, maxRatio).From(from, daysAtSea);
}

}  // namespace Korvane::SeaRoutes
