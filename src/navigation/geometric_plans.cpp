// The voyage strategies that take a course from geometry and then judge it for the season.
#include "core/format.h"
#include "navigation/chart.h"
#include "navigation/navigator.h"
#include "navigation/sea.h"
#include "navigation/voyage_strategies.h"

namespace Korvane::SeaRoutes {
namespace {

Crossing CrossingOf(const Chart& chart, const Course& course, const VoyageTerms& terms) {
    return EvalEM(BuildEM(chart.grid, course, terms.month), terms.profile);
}

// Days, wave ratio and length are all read before the course is moved into the plan; moving it
// sooner would leave nothing to measure.
PlanOut Measured(const Chart& chart, const VoyageRequest& request, Course course) {
    const Crossing crossing = CrossingOf(chart, course, request.terms);
    const float km = Nav::PolyKm(course);
    return {.route = std::move(course),
            .km = km,
            .days = crossing.days,
            .maxRatio = crossing.ratio,
            .via = "geo"};
}

std::string Summary(const Chart& chart, const VoyageRequest& request, const PlanOut& plan,
                    std::string_view how) {
    return Format("{0}: ~{1:0} days, ", PortName(chart, request.destination), plan.days) +
           std::string(how) + WavesNote(plan, request.terms.profile);
}

// Waves over SafeRatio or a voyage longer than the provisions gives no plan at all, not a plan
// with a warning, so the caller can tell that this course will not do. Values exactly at either
// limit pass.
std::optional<PlanOut> IfSafe(const Chart& chart, const VoyageRequest& request, Course course,
                              std::string_view how) {
    PlanOut plan = Measured(chart, request, std::move(course));
    if (plan.maxRatio > SafeRatio || plan.days > request.terms.provisionDays) {
        return std::nullopt;
    }
    plan.message = Summary(chart, request, plan, how);
    return plan;
}

// Only the route is emptied. The length, days and ratio stay in the plan, and the message still
// needs the ratio.
void RefuseForWaves(PlanOut& plan, const VoyageTerms& terms) {
    plan.refuse = true;
    plan.reason = "waves";
    plan.route.clear();
    plan.message = Format(
        "No safe route in {0}: waves on the way reach {1}, this ship ({2:0.0} m) cannot take them.",
        MonthName(terms.month), Meters(plan.maxRatio, terms.profile),
        Sea::Capacity(terms.profile.rating));
}

// Adds to a warning already in the plan, with a space between the two, and leaves the route
// usable. A voyage of 12 days on stores for 10 is flagged here, where IfSafe would have dropped
// it.
void WarnOfProvisions(PlanOut& plan, const VoyageTerms& terms) {
    if (plan.days > terms.provisionDays) {
        plan.warning += plan.warning.empty() ? "" : " ";
        plan.warning += SeaRoutes::ProvisionsWarning(plan.days, terms.provisionDays);
        plan.shortOfStores = true;
    }
}

}  // namespace

// Both ends must snap to a place in the water grid; if either fails there is no pair, and the
// strategies that call this give up.
std::optional<VoyageEnds> EndsAtSea(const Chart& chart, const VoyageRequest& request) {
    const auto start = chart.finder.SnapWorld(request.start);
    const auto dock = chart.finder.SnapWorld(chart.lanes.NodePos(request.destination));
    if (!start || !dock) {
        return std::nullopt;
    }
    return VoyageEnds{*start, *dock};
}

std::optional<PlanOut> PlanDirect(const Chart& chart, const VoyageRequest& request) {
    const auto ends = EndsAtSea(chart, request);
    // The ends are tested first because the scan reads them.
    if (!ends || !Nav::LineScan(chart.grid, ends->start, ends->dock).clear) {
        return std::nullopt;
    }
    return IfSafe(chart, request, {ends->start, ends->dock}, "direct course");
}

std::optional<PlanOut> PlanByRing(const Chart& chart, const VoyageRequest& request) {
    // With rings switched off the ends stay empty, so neither the snapping nor the ring search is
    // run.
    const auto ends = Navigator::UseRings ? EndsAtSea(chart, request) : std::nullopt;
    // This test given to the ring search looks at waves only. Provisions are weighed afterwards by
    // IfSafe, which measures the finished course again.
    const auto calmEnough = [&](const Course& arc) {
        return CrossingOf(chart, arc, request.terms).ratio <= SafeRatio;
    };
    const auto ring =
        ends ? chart.rings.TryRoute(chart.grid, ends->start, ends->dock, calmEnough) : std::nullopt;
    if (!ring) {
        return std::nullopt;
    }
    return IfSafe(chart, request, Nav::StartingAt(ends->start, ring->route),
                  "course round the island (ring corridor)");
}

// The lenient strategy: unlike the two above, it keeps a course between SafeRatio and MaxRatio, or
// one that outlasts the stores, and attaches warnings. Only a missing route gives no plan; waves
// above MaxRatio give a refusal that carries its reason.
std::optional<PlanOut> PlanByGeometry(const Chart& chart, const VoyageRequest& request) {
    Navigator::Plan course =
        Navigator::RouteSmart(chart, request.start, chart.lanes.NodePos(request.destination));
    if (!course.route) {
        return std::nullopt;
    }
    PlanOut plan = Measured(chart, request, std::move(*course.route));
    plan.partial = course.partial;
    if (plan.maxRatio > MaxRatio) {
        RefuseForWaves(plan, request.terms);
        return plan;
    }
    // The waves come first, since the provisions warning is appended to whatever text is there.
    WarnOfWaves(plan, request.terms.profile);
    WarnOfProvisions(plan, request.terms);
    // A partial course stops short of the port, so its message leaves out the days, which cover
    // only the part planned.
    plan.message = plan.partial ? PortName(chart, request.destination) +
                                      ": land ahead, sailing toward it first; the course will be "
                                      "planned again at the obstacle."
                                : Summary(chart, request, plan, "course around the land");
    return plan;
}

}  // namespace Korvane::SeaRoutes
