/*
 * Plans courses that use the lanes for the long middle part, and finds where a straight line meets
 * a lane. Cheap estimates come first: hubs near both ends are paired and ranked by lane length
 * plus straight distances, and only the best pairs are given searches of the grid. The same split
 * lets a caller compare exits with CostFromNode before RouteFromNode searches for the last part.
 * Nothing here changes the network.
 */
#include "navigation/lane_routing.h"

#include "core/format.h"
#include "model/geo_math.h"
#include "navigation/chart.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace Korvane::Lanes {
namespace {

constexpr int NearHubs = 4;  // tried at each end
// Four hubs at each end can make sixteen pairs; this bounds how many of them are searched on the
// grid.
constexpr int CandidatesTried = 4;
constexpr int MaxLineTries = 6;  // crossings examined
constexpr float LineGuardMul = 1.3f;
constexpr float LineGuardKm = 150.0f;
constexpr float SameCrossingKm = 2.0f;
constexpr float ShortestLineKm = 0.01f;
constexpr float Parallel = 1e-9f;

// One way onto the lanes and off again. Its length serves for ranking only, since both ends are
// measured straight, even over land.
struct Candidate {
    float km = 0.0f;
    int entry = 0;
    int exit = 0;
};

// A point at a dock is on the lanes already. Any other hub would cost a search of the grid, and
// might lie across an isthmus.
std::vector<int> HubsToTry(const LaneNet& lanes, Vec2 point) {
    std::vector<int> hubs = lanes.Nearest(point, NearHubs);
    if (!hubs.empty() && WorldMap::CellAt(lanes.NodePos(hubs.front())) == WorldMap::CellAt(point)) {
        hubs.resize(1);
    }
    return hubs;
}

std::vector<Candidate> CandidatesFor(const LaneNet& lanes, Vec2 start, Vec2 goal) {
    std::vector<Candidate> candidates;
    const std::vector<int> exits = HubsToTry(lanes, goal);
    for (const int entry : HubsToTry(lanes, start)) {
        // One search from the entry serves all the exits. With 40 km to the entry, 600 by lane and
        // 25 to the goal, the pair ranks at 665. Entry and exit may be the same hub, with a lane
        // part of 0.
        const std::vector<float> byLane = lanes.Dijkstra(entry).km;
        for (const int exit : exits) {
            if (byLane[exit] < Unreachable) {
                const float km = Nav::Km(start, lanes.NodePos(entry)) + byLane[exit] +
                                 Nav::Km(lanes.NodePos(exit), goal);
                candidates.push_back({km, entry, exit});
            }
        }
    }
    std::ranges::stable_sort(candidates, {}, &Candidate::km);
    return candidates;
}

Course Joined(Course head, const std::vector<const LaneNet::Edge*>& way, const Course& tail) {
    for (const LaneNet::Edge* edge : way) {
        Nav::AppendDistinct(head, edge->pts);
    }
    Nav::AppendDistinct(head, tail);
    return head;
}

void AddCrossings(const LaneNet::Edge& lane, Vec2 a, Vec2 b, std::vector<LineHit>& hits) {
    const Vec2 line = GeoMath::Delta(a, b);
    for (int segment = 0; segment + 1 < std::ssize(lane.pts); ++segment) {
        const Vec2 offset = GeoMath::Delta(a, lane.pts[segment]);
        const Vec2 leg = GeoMath::Delta(lane.pts[segment], lane.pts[segment + 1]);
        const float skew = Cross(line, leg);
        // Nearly parallel lines have no single crossing, and the divisions below would be by
        // almost nothing.
        if (std::abs(skew) <= Parallel) {
            continue;
        }
        // Solves a + line * t = pts[segment] + leg * u, where crossing both sides with leg removes
        // u, and with line removes t. For line (10, 0), leg (0, 4) and offset (5, -2), skew is 40
        // and both shares are 20 / 40 = 0.5.
        const float alongLine = Cross(offset, leg) / skew;
        const float alongLeg = Cross(offset, line) / skew;
        // Both ends of a leg count, so a line through a waypoint can hit the two legs that meet
        // there; Crossings drops the repeat.
        if (alongLine >= 0.0f && alongLine <= 1.0f && alongLeg >= 0.0f && alongLeg <= 1.0f) {
            hits.push_back(
                {{&lane, segment, Nav::PointBetween(a, b, alongLine)}, Nav::Km(a, b) * alongLine});
        }
    }
}

}  // namespace

std::optional<LaneRoute> Route(const Chart& chart, Vec2 start, Vec2 goal, int budgetMs) {
    const LaneNet& lanes = chart.lanes;
    if (!lanes.Ready()) {
        return std::nullopt;
    }
    const std::vector<Candidate> candidates = CandidatesFor(lanes, start, goal);
    // The budget holds for each search, not for the call: four candidates with two searches each
    // can use it eight times. The tail is not searched when the head has failed.
    for (const Candidate& candidate : candidates | std::views::take(CandidatesTried)) {
        const auto head = chart.finder.Passage(start, lanes.NodePos(candidate.entry), budgetMs);
        const auto tail = head ? chart.finder.Passage(lanes.NodePos(candidate.exit), goal, budgetMs)
                               : std::nullopt;
        if (!tail) {
            continue;
        }
        // The tree is gone after this statement, but the edges it pointed to belong to the network
        // and remain valid.
        const auto way = lanes.Dijkstra(candidate.entry).WayTo(candidate.exit);
        // Both passes begin at the fleet itself. Smoothing leaves out the point it begins at and
        // tests no leg to it, so begun at the search's first waypoint the first leg went untested:
        // from 404 starts 150 units off the docks, 207 routes then ran their first leg over land,
        // one from off Seville bound for Palermo 1,575 km straight across Spain.
        const Course once = Nav::Smooth(chart.grid, Joined(*head, way, *tail), Nav::ShortLookAhead);
        Course route = Nav::Smooth(chart.grid, Nav::StartingAt(start, once), Nav::ShortLookAhead);
        std::string info =
            Format("{0:0} km, corridor: entry {1}, exit {2}, lanes {3}",
                   Nav::PolyKm(Nav::StartingAt(start, route)), lanes.NodeName(candidate.entry),
                   lanes.NodeName(candidate.exit), way.size());
        return LaneRoute{std::move(route), std::move(info)};
    }
    return std::nullopt;
}

std::vector<LanePoint::Way> LanePoint::Ways() const {
    // The first waypoint past the point, pts[seg + 1]. A reverse iterator refers to the element
    // before its base, so the way back begins at pts[seg]: with four points and seg 1, forward
    // takes 2, 3 and backward 1, 0.
    const auto ahead = e->pts.begin() + seg + 1;
    const Course forward(ahead, e->pts.end());
    const Course backward(std::make_reverse_iterator(ahead), e->pts.rend());
    return {{e->b, Nav::StartingAt(pt, forward)}, {e->a, Nav::StartingAt(pt, backward)}};
}

std::vector<LineHit> Crossings(const LaneNet& lanes, Vec2 a, Vec2 b, float maxKm, int maxCount) {
    if (Nav::Km(a, b) < ShortestLineKm) {
        return {};
    }
    std::vector<LineHit> all;
    for (const LaneNet::Edge* lane : lanes.Lanes()) {
        AddCrossings(*lane, a, b, all);
    }
    std::ranges::stable_sort(all, {}, &LineHit::alongKm);
    std::vector<LineHit> hits;
    for (std::size_t i = 0; i < all.size() && std::ssize(hits) < maxCount; ++i) {
        // Each hit is compared with the one before it in the sorted list, even if that one was
        // dropped: hits of one lane at 10, 11.5 and 13 km leave only the first. A hit of another
        // lane in between keeps both.
        const bool repeat = i > 0 && all[i].e == all[i - 1].e &&
                            all[i].alongKm - all[i - 1].alongKm < SameCrossingKm;
        if (!repeat && all[i].alongKm <= maxKm) {
            hits.push_back(all[i]);
        }
    }
    return hits;
}

std::vector<LineHit> ReachableCrossings(const Chart& chart, Vec2 start, Vec2 goal, float freeKm) {
    // The count is cut before the scan for land, so blocked crossings use up tries too, and fewer
    // than MaxLineTries may come back.
    std::vector<LineHit> hits = Crossings(chart.lanes, start, goal, freeKm, MaxLineTries);
    std::erase_if(
        hits, [&](const LineHit& hit) { return !Nav::LineScan(chart.grid, start, hit.pt).clear; });
    return hits;
}

// With 1,000 km straight and 1,400 by sea the limit is 1,400 * 1.3 + 150 = 1,970 km. Without a sea
// course the straight distance stands in, which gives 1,450.
float CrossingLimitKm(float straightKm, float seaKm) {
    const float shortest = seaKm < Unreachable ? std::max(straightKm, seaKm) : straightKm;
    return shortest * LineGuardMul + LineGuardKm;
}

std::optional<LaneExit> CostFromNode(const LaneNet& lanes, int node, Vec2 goal) {
    if (!lanes.Ready() || !lanes.HasNode(node)) {
        return std::nullopt;
    }
    const std::vector<float> byLane = lanes.Dijkstra(node).km;
    std::optional<LaneExit> best;
    // At a dock HubsToTry gives that hub alone, so there is no result if the lanes do not reach
    // it, however near another hub may be.
    for (const int exit : HubsToTry(lanes, goal)) {
        const float km = byLane[exit] + Nav::Km(lanes.NodePos(exit), goal);
        if (byLane[exit] < Unreachable && (!best || km < best->km)) {
            best = {exit, km};
        }
    }
    return best;
}

std::optional<Course> RouteFromNode(const Chart& chart, int node, int exit, Vec2 goal,
                                    int budgetMs) {
    const LaneNet& lanes = chart.lanes;
    if (!lanes.Ready() || !lanes.HasNode(node) || !lanes.HasNode(exit)) {
        return std::nullopt;
    }
    const LaneGraph::Tree tree = lanes.Dijkstra(node);
    // Must come before WayTo, whose empty way for a hub not reached would join the node straight
    // to the tail.
    if (tree.km[exit] == Unreachable) {
        return std::nullopt;
    }
    const auto tail = chart.finder.Passage(lanes.NodePos(exit), goal, budgetMs);
    if (!tail) {
        return std::nullopt;
    }
    return Joined({lanes.NodePos(node)}, tree.WayTo(exit), *tail);
}

}  // namespace Korvane::Lanes
