// The voyage strategies that get from the open sea onto the lanes, and take their advice from
// there.
#include "core/format.h"
#include "navigation/chart.h"
#include "navigation/lane_routing.h"
#include "navigation/voyage_strategies.h"

#include <algorithm>
#include <ranges>

namespace Korvane::SeaRoutes {
namespace {

constexpr float RiskPenaltyDays = 6.0f;

constexpr int LanesTried = 6;
constexpr float NearLaneKm = 700.0f;
constexpr float FarLaneKm = 3000.0f;
constexpr float ApproachSpeed = 0.8f;    // of the fleet's own
constexpr float ApproachDetour = 1.25f;  // of the straight distance
// An approach may cost this much before we take the lane to lie on the far side of the land.
constexpr float LongestApproachMul = 4.0f;
constexpr float LongestApproachKm = 400.0f;

float Score(const PlanOut& plan) {
    return plan.days + (plan.risky ? RiskPenaltyDays : 0.0f);
}

std::string LaneName(const Chart& chart, const LaneNet::Edge& lane) {
    return PortName(chart, lane.a) + "-" + PortName(chart, lane.b);
}

std::optional<PlanOut> PlanByWay(const Chart& chart, const VoyageRequest& request, Vec2 start,
                                 const Lanes::LanePoint::Way& way) {
    const VoyageTerms& terms = request.terms;
    Course course{start};
    Nav::AppendDistinct(course, way.points);
    const Crossing approach = EvalEM(BuildEM(chart.grid, course, terms.month), terms.profile);
    if (approach.ratio > SafeRatio || approach.days > terms.provisionDays) {
        return std::nullopt;
    }
    PlanOut plan = Advise(chart, way.node, request.destination, terms, approach.days, true);
    if (plan.refuse) {
        return std::nullopt;
    }
    Nav::AppendDistinct(course, plan.route);
    plan.route = std::move(course);
    plan.km = Nav::PolyKm(plan.route);
    plan.days += approach.days;
    plan.maxRatio = Max(plan.maxRatio, approach.ratio);
    plan.via = "line>" + plan.via;
    return plan;
}

struct NearLane {
    Lanes::LanePoint point;
    float km = Unreachable;
};

NearLane NearestPointOf(const LaneNet::Edge& lane, Vec2 start) {
    NearLane nearest;
    for (int segment = 0; segment + 1 < Count(lane.pts); ++segment) {
        const Vec2 point =
            Nav::NearestOnSegment(start, lane.pts[segment], lane.pts[segment + 1]).point;
        if (const float km = Nav::Km(start, point); km < nearest.km) {
            nearest = {{&lane, segment, point}, km};
        }
    }
    return nearest;
}

// Whether a point is about as near by sea as it looks. From Panama, the Caribbean is not.
bool OnOurSide(const Chart& chart, Vec2 start, Vec2 point) {
    const float longestKm = Nav::Km(start, point) * LongestApproachMul + LongestApproachKm;
    return Nav::LineScan(chart.grid, start, point).clear ||
           chart.finder.WithinSail(start, point, longestKm);
}

std::vector<NearLane> FindEntries(const Chart& chart, Vec2 start) {
    std::vector<NearLane> entries;
    for (const LaneNet::Edge* lane : chart.lanes.Lanes()) {
        entries.push_back(NearestPointOf(*lane, start));
    }
    std::ranges::stable_sort(entries, {}, &NearLane::km);
    entries.resize(Min(Count(entries), LanesTried));
    const float radiusKm =
        !entries.empty() && entries.front().km <= NearLaneKm ? NearLaneKm : FarLaneKm;
    std::erase_if(entries, [&](const NearLane& entry) {
        return entry.km > radiusKm || !OnOurSide(chart, start, entry.point.pt);
    });
    return entries;
}

// One way from the open sea to a hub.
struct Approach {
    Lanes::LanePoint::Way way;  // its first point is where the search of the grid ends
    float days = 0.0f;
    float ratio = 0.0f;                   // of the worst waves on its lane
    const LaneNet::Edge* lane = nullptr;  // null when it makes for the hub itself
};

std::vector<Approach> ApproachesFrom(const Chart& chart, Vec2 start, const VoyageTerms& terms) {
    const float perDayKm = Max(terms.profile.speedMul * PerDayKm * ApproachSpeed, 1);
    const auto daysFor = [&](float straightKm) { return straightKm * ApproachDetour / perDayKm; };
    std::vector<Approach> approaches;
    for (const auto& [point, km] : FindEntries(chart, start)) {
        const Crossing whole = chart.laneStatistics.Eval(*point.e, terms.month, terms.profile);
        for (const Lanes::LanePoint::Way& way : point.Ways()) {
            const float days =
                daysFor(km) + whole.days * Nav::PolyKm(way.points) / Max(point.e->km, 1);
            if (whole.ratio <= MaxRatio && days <= terms.provisionDays) {
                approaches.push_back({way, days, whole.ratio, point.e});
            }
        }
    }
    if (const int node = chart.lanes.NearestNode(start); node >= 0) {
        const Vec2 dock = chart.lanes.NodePos(node);
        const float days = daysFor(Nav::Km(start, dock));
        if (days < terms.provisionDays && OnOurSide(chart, start, dock)) {
            approaches.push_back({{node, {dock}}, days});
        }
    }
    return approaches;
}

// The advice from the approach's hub onward, with the days and the waves of the approach added.
// The lanes' own figures would tell of only part of the voyage: a carrack at 30° S 10° E bound
// for Calicut in March joins the Luanda-Sofala lane and rounds the Cape, 13,140 km in all. From
// Sofala on, the lanes take 115 days with waves up to 2.1 m; the whole voyage takes 143 days and
// meets 3.1 m off the Cape. A carrack at 10° S 80° E bound for Malacca joins the Colombo-Aceh
// lane: 14 days from Aceh, 57 from where she lies. A run straight to a lane counts its approach
// in the same way.
PlanOut AdviseAfter(const Chart& chart, const VoyageRequest& request, const Approach& approach,
                    bool brief) {
    PlanOut plan =
        Advise(chart, approach.way.node, request.destination, request.terms, approach.days, brief);
    if (!plan.refuse) {
        plan.days += approach.days;
        plan.maxRatio = Max(plan.maxRatio, approach.ratio);
        WarnOfWaves(plan, request.terms.profile);
        plan.message =
            LaneSummary(chart, request.destination, plan) + WavesNote(plan, request.terms.profile);
    }
    return plan;
}

PlanOut WithApproach(const Chart& chart, Vec2 start, const Approach& approach, PlanOut plan) {
    Course course =
        chart.finder.Passage(start, approach.way.points.front(), Lanes::ApproachBudgetMs)
            .value_or(Course{start});
    Nav::AppendDistinct(course, approach.way.points);
    Nav::AppendDistinct(course, plan.route);
    plan.route = std::move(course);
    plan.km = Nav::PolyKm(plan.route);
    if (approach.lane != nullptr) {
        plan.message += " (joining the lane near " + LaneName(chart, *approach.lane) + ")";
    }
    return plan;
}

}  // namespace

std::optional<PlanOut> PlanByLine(const Chart& chart, const VoyageRequest& request) {
    const auto ends = EndsAtSea(chart, request);
    if (!ends) {
        return std::nullopt;
    }
    const auto [start, dock] = *ends;
    const auto hits = Lanes::ReachableCrossings(chart, start, dock,
                                                Nav::LineScan(chart.grid, start, dock).freeKm);
    if (hits.empty()) {
        return std::nullopt;
    }
    const float limitKm =
        Lanes::CrossingLimitKm(Nav::Km(start, dock), chart.finder.SeaKm(start, dock));
    for (const Lanes::LineHit& hit : hits) {
        std::optional<PlanOut> best;
        for (const Lanes::LanePoint::Way& way : hit.Ways()) {
            auto plan = PlanByWay(chart, request, start, way);
            if (plan && plan->km <= limitKm && (!best || Score(*plan) < Score(*best))) {
                best = std::move(plan);
            }
        }
        if (best) {
            best->message = LaneSummary(chart, request.destination, *best) +
                            Format(", straight to the lane {0} ({1:0} km), then along the lanes",
                                   LaneName(chart, *hit.e), hit.alongKm) +
                            WavesNote(*best, request.terms.profile);
            return best;
        }
    }
    return std::nullopt;
}

std::optional<PlanOut> PlanFromSea(const Chart& chart, const VoyageRequest& request, bool brief) {
    const std::vector<Approach> approaches = ApproachesFrom(chart, request.start, request.terms);
    if (approaches.empty()) {
        return std::nullopt;
    }

    const Approach* chosen = nullptr;
    PlanOut best;
    for (const Approach& approach : approaches) {
        PlanOut plan = AdviseAfter(chart, request, approach, true);
        if (!plan.refuse && (chosen == nullptr || Score(plan) < Score(best))) {
            chosen = &approach;
            best = std::move(plan);
        }
    }
    if (chosen == nullptr) {
        return AdviseAfter(chart, request, approaches.front(), brief);
    }
    return WithApproach(chart, request.start, *chosen, std::move(best));
}

}  // namespace Korvane::SeaRoutes
