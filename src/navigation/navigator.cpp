/*
 * Turns two points of the sea into a course, or into a text that says why there is none.
 * RouteSmart snaps both ends to the sea and hands them to PlanAtSea, which takes the straight line
 * if it is clear, then a ring, and otherwise builds a Detour from the line scan. Detour tries its
 * ways in a fixed order, and the first that yields a route wins. Route is a separate, simpler
 * path: a short grid search, the lanes, then a search without a time limit.
 */
#include "navigation/navigator.h"

#include "core/format.h"
#include "core/log.h"
#include "navigation/chart.h"
#include "navigation/lane_routing.h"

#include <array>
#include <cmath>
#include <string_view>

namespace Korvane::Navigator {
namespace {

constexpr int DirectBudgetMs = 50;
constexpr int FinalBudgetMs = 800;
constexpr double SlowLogMs = 100.0;

constexpr float LookKm = 150.0f;  // short of the obstacle, where a straight run hands over
constexpr float ShortestRunKm = 75.0f;
constexpr float SmallDetour = 1.35f;
constexpr float LittleLandKm = 120.0f;
constexpr float SmallDetourOverLittleLand = 2.0f;
constexpr float BigDetour = 3.0f;

constexpr float LeastPartialFreeKm = 40.0f;
constexpr float LeastPartialGainKm = 20.0f;
constexpr float PartialShare = 0.97f;
constexpr float PartialStandOffKm = 5.0f;

struct Barrier {
    std::string_view name;
    Vec2 point;
};

const std::array<Barrier, 2> Barriers = {
    {{"Suez", {23600.0f, 12833.0f}}, {"Panama", {11144.0f, 10456.0f}}}};
constexpr float BarrierRadiusKm = 300.0f;
constexpr int BarrierSteps = 16;

// Looks at 17 points on the line, both ends included, and names the first barrier that has one of
// them within 300 km. The name goes into a plan's text and does not steer the choice of a route.
std::optional<std::string_view> BarrierNear(Vec2 a, Vec2 b) {
    for (const Barrier& barrier : Barriers) {
        for (int step = 0; step <= BarrierSteps; ++step) {
            const Vec2 point = Nav::PointBetween(a, b, static_cast<float>(step) / BarrierSteps);
            if (Nav::Km(point, barrier.point) <= BarrierRadiusKm) {
                return barrier.name;
            }
        }
    }
    return std::nullopt;
}

std::string WholeKm(float km) {
    return std::to_string(static_cast<int>(km));
}

// The ways round whatever blocks the straight line between two points at sea. Each gives a plan
// without a route when it does not apply or does not succeed.
class Detour {
public:
    // The members are initialised in the order of their declaration, so factor can use straightKm
    // and seaKm. The floor of 1 km avoids a division by zero when both points coincide, and a goal
    // out of reach by sea makes the factor infinite, which counts as a huge detour below.
    Detour(const Chart& waters, Vec2 from, Vec2 to, Nav::LineScanResult line)
        : chart(waters),
          start(from),
          goal(to),
          scan(line),
          straightKm(Nav::Km(from, to)),
          seaKm(waters.finder.SeaKm(from, to)),
          factor(seaKm < Unreachable ? seaKm / std::max(1.0f, straightKm) : Infinity) {}

    Plan Find() const {
        // The order is the preference: a way that succeeds is not compared with the later ones.
        // UpToObstacle must stay last, as it gives up the goal and would otherwise hide a full
        // course.
        for (const auto way : {&Detour::ViaLaneCrossing, &Detour::QuickWay, &Detour::ByLanes,
                               &Detour::ByFullSearch, &Detour::UpToObstacle}) {
            if (Plan plan = (this->*way)(); plan.route) {
                return plan;
            }
        }
        return {std::nullopt, "no path " + Blockage()};
    }

private:
    std::string Blockage() const {
        std::string text = Format(
            "line blocked after {0:0} km, land on the line {1:0} km, detour x{2}", scan.freeKm,
            scan.landKm, std::isinf(factor) ? "inf" : Format("{0:0.0}", factor));
        if (const auto barrier = factor > BigDetour ? BarrierNear(start, goal) : std::nullopt) {
            text += ", barrier " + std::string(*barrier);
        }
        return "(" + text + ")";
    }

    Vec2 PointAlong(float km) const {
        // Clamping keeps the point between start and goal; on a line of 1 km or less it is the
        // start.
        return Nav::PointBetween(start, goal, straightKm > 1.0f ? Clamp01(km / straightKm) : 0.0f);
    }

    Course Smoothed(const Course& fromStart) const {
        return Nav::StartingAt(start, Nav::Smooth(chart.grid, fromStart, Nav::ShortLookAhead));
    }

    std::optional<Course> Search(Vec2 from, int budgetMs) const {
        const RouteSearch search = chart.finder.RouteWorld(from, goal, budgetMs);
        if (!search.route) {
            return std::nullopt;
        }
        return chart.finder.FromStart(from, *search.route);
    }

    Plan ViaLaneCrossing() const {
        if (LineLanes) {
            for (const auto& hit : Lanes::ReachableCrossings(chart, start, goal, scan.freeKm)) {
                if (Plan plan = AlongLaneFrom(hit); plan.route) {
                    return plan;
                }
            }
        }
        return {};
    }

    // Weighs the ways from the crossing to a lane node by the whole trip: the run to the crossing,
    // the way to the node and the lanes from there to the goal. With 200, 50 and 900 km the total
    // is 1150 km, and the lanes are followed if that is within the limit.
    Plan AlongLaneFrom(const Lanes::LineHit& hit) const {
        const float limitKm = Lanes::CrossingLimitKm(straightKm, seaKm);
        Lanes::LanePoint::Way best;
        Lanes::LaneExit cheapest{.km = Unreachable};
        for (const Lanes::LanePoint::Way& way : hit.Ways()) {
            const auto exit = Lanes::CostFromNode(chart.lanes, way.node, goal);
            const float km = exit ? hit.alongKm + Nav::PolyKm(way.points) + exit->km : Unreachable;
            // A way without an exit counts as Unreachable, which is not below the starting value,
            // so exit is set wherever it is dereferenced here.
            if (km < cheapest.km) {
                best = way;
                cheapest = {exit->node, km};
            }
        }
        const auto onward = cheapest.km <= limitKm
                                ? Lanes::RouteFromNode(chart, best.node, cheapest.node, goal)
                                : std::nullopt;
        if (!onward) {
            return {};
        }
        Course path{start};
        Nav::AppendDistinct(path, best.points);
        Nav::AppendDistinct(path, *onward);
        const std::string info = Format(
            "lane {0}-{1} entered after {2:0} km, towards {3}, ~{4:0} km planned (limit {5:0})",
            chart.lanes.NodeName(hit.e->a), chart.lanes.NodeName(hit.e->b), hit.alongKm,
            chart.lanes.NodeName(best.node), cheapest.km, limitKm);
        return {Smoothed(path), "1b straight to a corridor, then along it (" + info + ")"};
    }

    Plan QuickWay() const {
        // A factor of 1.3 goes straight first and then searches; 1.8 does so too with 100 km of
        // land on the line, but with 200 km it goes to the grid search from the start. At 3.5 the
        // lanes are asked before that search.
        if (factor <= SmallDetour ||
            (factor <= SmallDetourOverLittleLand && scan.landKm <= LittleLandKm)) {
            return StraightThenSearch();
        }
        if (factor > BigDetour) {
            if (Plan plan = LanePlan("2b corridors, huge detour "); plan.route) {
                return plan;
            }
        }
        return {Search(start, DirectBudgetMs), "2c grid search " + Blockage()};
    }

    Plan StraightThenSearch() const {
        // With 400 km free the run is 250 km and the search begins there; with 200 km it would be
        // 50 km, below the shortest run, so the search begins at the start.
        const float runKm = scan.freeKm - LookKm;
        const bool runsFirst = runKm > ShortestRunKm;
        const auto rest = Search(runsFirst ? PointAlong(runKm) : start, DirectBudgetMs);
        if (!rest) {
            return {};
        }
        const std::string how =
            runsFirst ? "straight " + WholeKm(runKm) + " km then grid search" : "grid search";
        return {Smoothed(runsFirst ? Nav::StartingAt(start, *rest) : *rest),
                "2a " + how + " " + Blockage()};
    }

    Plan LanePlan(const std::string& kind) const {
        const auto lanes = Lanes::Route(chart, start, goal);
        if (!lanes) {
            return {};
        }
        return {Nav::StartingAt(start, lanes->route), kind + Blockage() + ": " + lanes->info};
    }

    Plan ByLanes() const { return LanePlan("3 corridors "); }

    Plan ByFullSearch() const {
        return {Search(start, FinalBudgetMs), "4 full grid search " + Blockage()};
    }

    Plan UpToObstacle() const {
        // Stops short of the land by 3% of the free run and 5 km more: 100 km free gives a stop at
        // 92 km. A short free run, or a stop that brings the fleet hardly nearer to the goal,
        // gives no plan.
        const Vec2 stop = PointAlong(scan.freeKm * PartialShare - PartialStandOffKm);
        if (scan.freeKm <= LeastPartialFreeKm ||
            straightKm - Nav::Km(stop, goal) <= LeastPartialGainKm) {
            return {};
        }
        return {Course{start, stop},
                "5 partial course, " + WholeKm(scan.freeKm) + " km " + Blockage(), true};
    }

    const Chart& chart;
    const Vec2 start;
    const Vec2 goal;
    const Nav::LineScanResult scan;
    const float straightKm;
    const float seaKm;
    const float factor;  // the way by sea over the straight line
};

Plan PlanAtSea(const Chart& chart, Vec2 start, Vec2 goal) {
    const float straightKm = Nav::Km(start, goal);
    const Nav::LineScanResult scan = Nav::LineScan(chart.grid, start, goal);
    if (scan.clear) {
        return {Course{start, goal}, "1 direct line, " + WholeKm(straightKm) + " km"};
    }
    const auto ring = UseRings ? chart.rings.TryRoute(chart.grid, start, goal) : std::nullopt;
    if (!ring) {
        return Detour(chart, start, goal, scan).Find();
    }
    const Course round = Nav::StartingAt(start, ring->route);
    // A ring close to the straight line is taken without a rival, which saves the detour searches:
    // over 1000 km, a ring of 1008 km is kept at once and one of 1200 km is compared.
    if (const float ringKm = Nav::PolyKm(round); ringKm > straightKm * RingKeepMul) {
        Plan rival = Detour(chart, start, goal, scan).Find();
        // A partial course is short because it ends early, so it must not beat a ring that reaches
        // the goal.
        const float rivalKm =
            rival.route && !rival.partial ? Nav::PolyKm(*rival.route) : Unreachable;
        if (rivalKm < ringKm) {
            rival.kind +=
                " [shorter than the ring: " + WholeKm(rivalKm) + " < " + WholeKm(ringKm) + " km]";
            return rival;
        }
    }
    return {round, "1r straight, round the island by its ring corridor (" + ring->info + ")"};
}

Course AfterStart(const Chart& chart, Vec2 start, const Course& searched) {
    const Course whole = chart.finder.FromStart(start, searched);
    return {whole.begin() + 1, whole.end()};
}

}  // namespace

Plan Route(const Chart& chart, Vec2 start, Vec2 goal) {
    const RouteSearch quick = chart.finder.RouteWorld(start, goal, DirectBudgetMs);
    if (quick.route) {
        return {AfterStart(chart, start, *quick.route), "direct: " + quick.Info};
    }
    // A search that ended within its time without a route has settled the matter, so neither the
    // lanes nor a longer search is tried.
    if (!quick.timedOut) {
        return {std::nullopt, "no path"};
    }
    if (auto lanes = Lanes::Route(chart, start, goal)) {
        return {std::move(lanes->route), std::move(lanes->info)};
    }
    Plan plan{std::nullopt, "corridors not ready / did not fit, full search"};
    if (const RouteSearch full = chart.finder.RouteWorld(start, goal, NoBudget); full.route) {
        plan.route = AfterStart(chart, start, *full.route);
    }
    return plan;
}

Plan RouteSmart(const Chart& chart, Vec2 start, Vec2 goal) {
    const Stopwatch stopwatch = chart.finder.StartStopwatch();
    const auto from = chart.finder.SnapWorld(start);
    const auto to = chart.finder.SnapWorld(goal);
    if (!from || !to) {
        return {std::nullopt, from ? "goal is not at sea" : "start is not at sea"};
    }
    Plan plan = PlanAtSea(chart, *from, *to);
    if (const double tookMs = stopwatch.Milliseconds(); tookMs > SlowLogMs) {
        Log::Info("[Navigator] slow plan: {0:0} ms, {1} km straight, result: {2}", tookMs,
                  WholeKm(Nav::Km(start, goal)), plan.kind);
    }
    return plan;
}

}  // namespace Korvane::Navigator
