/*
 * Turns route plans into advice for a captain. Advise plans first with the looser wave limit and,
 * where that route is too rough, again with the safe one; it then words the result, or explains a
 * refusal by planning again on changed terms. Each such trial works on its own copy of the terms,
 * so the caller's stay as they were. The small wording functions at the end take capacities from
 * Sea, so that messages and limits agree.
 */
#include "navigation/sea_routes.h"

#include "core/format.h"
#include "core/text.h"
#include "navigation/chart.h"
#include "navigation/sea.h"

#include <array>

namespace Korvane::SeaRoutes {
namespace {

constexpr std::array<std::string_view, 12> MonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// In ascending order, so that the first step that works is the smallest of them that does.
constexpr std::array<float, 4> ProvisionSteps = {40.0f, 60.0f, 100.0f, 180.0f};
// Waves stop at 11 m and a rating of 0 still takes 1.5 m, so ratios stay below 8 and this limit
// shuts out no lane.
constexpr float AnyWaves = 99.0f;
constexpr float WorthMentioning = 0.9f;  // a rougher route must take less than this share

// A voyage between two nodes, to be planned on varying terms.
struct Voyage {
    const Chart& chart;
    int from;
    int to;
    float daysAtSea;

    RoutePlan On(const VoyageTerms& terms, float maxRatio) const {
        return Plan(chart, from, to, terms, maxRatio, daysAtSea);
    }
};

std::string LaterMonthHint(const Voyage& voyage, VoyageTerms terms) {
    for (int later = 1; later < Count(MonthNames); ++later) {
        // Month 12 is followed by 1. Eleven steps try every other month once, the nearest first.
        terms.month = terms.month % Count(MonthNames) + 1;
        if (const RoutePlan plan = voyage.On(terms, SafeRatio); plan.ok) {
            return Format(" Possible in {0} ({1:0} d).", MonthName(terms.month), plan.days);
        }
    }
    return "";
}

std::string ProvisionsHint(const Voyage& voyage, VoyageTerms terms) {
    for (const float days : ProvisionSteps) {
        // Steps that the fleet already has are passed over: with 60 days, only 100 and 180 are
        // tried.
        if (days <= terms.provisionDays) {
            continue;
        }
        terms.provisionDays = days;
        if (const RoutePlan plan = voyage.On(terms, SafeRatio); plan.ok) {
            return Format(" With provisions for {0:0} days: {1:0} d.", days, plan.days);
        }
    }
    return "";
}

// Lifts one limit after the other and names the one whose lifting lets a plan through. Provisions
// and the days already spent at sea go first, with waves still held to the safe ratio; then the
// wave limit goes too. If even that fails, no lane will do.
std::string RefusalReason(Voyage voyage, VoyageTerms terms) {
    voyage.daysAtSea = 0.0f;
    terms.provisionDays = EndlessProvisionDays;
    if (voyage.On(terms, SafeRatio).ok) {
        return "provisions";
    }
    return voyage.On(terms, AnyWaves).ok ? "waves" : "no-lane";
}

PlanOut ExplainedRefusal(const Voyage& voyage, const VoyageTerms& terms) {
    const std::string verdict = Format(
        "No safe route in {0}: waves exceed what this ship ({1:0.0} m) can take or the legs "
        "between ports are too long.",
        MonthName(terms.month), Sea::Capacity(terms.profile.rating));
    // The hints and the reason can take up to 17 further searches, which a brief refusal avoids.
    return {.refuse = true,
            .message = verdict + LaterMonthHint(voyage, terms) + ProvisionsHint(voyage, terms),
            .reason = RefusalReason(voyage, terms)};
}

// The edges come in sailing order, so their points can be strung together as they are. A plan from
// a node to itself has no edges and leaves the route empty.
PlanOut Following(const LaneNet& lanes, const RoutePlan& plan) {
    PlanOut advice{
        .km = plan.km, .days = plan.days, .calls = plan.calls, .maxRatio = plan.maxRatio};
    advice.via = Join(plan.nodes, ">", [&](int node) { return lanes.NodeName(node); });
    for (const LaneNet::Edge* edge : plan.edges) {
        Nav::AppendDistinct(advice.route, edge->pts);
    }
    return advice;
}

}  // namespace

bool Usable(const Chart& chart) {
    return chart.lanes.Ready();
}

PlanOut Advise(const Chart& chart, int from, int to, const VoyageTerms& terms, float daysAtSea,
               bool brief) {
    const Voyage voyage{chart, from, to, daysAtSea};
    const RoutePlan bold = voyage.On(terms, MaxRatio);
    if (!bold.ok) {
        return brief ? PlanOut{.refuse = true, .reason = "brief"} : ExplainedRefusal(voyage, terms);
    }
    // If the quickest route within the looser limit also keeps to the safe one, it is the quickest
    // safe route as well, and a second search is spared.
    const RoutePlan safe = bold.maxRatio <= SafeRatio ? bold : voyage.On(terms, SafeRatio);
    PlanOut advice = Following(chart.lanes, safe.ok ? safe : bold);
    WarnOfWaves(advice, terms.profile);
    // Against a safe route of 20 days, a rougher one is mentioned only below 18. This cannot
    // overwrite the danger warning, which is set only when no safe route was found.
    if (safe.ok && bold.days < safe.days * WorthMentioning) {
        advice.warning = Format(
            "A faster route exists ({0:0} d instead of {1:0}) but waves reach {2} (the ship takes "
            "~{3:0.0} m): not taken.",
            bold.days, safe.days, Meters(bold.maxRatio, terms.profile),
            Sea::Capacity(terms.profile.rating));
    }
    // WavesNote reads `risky`, so WarnOfWaves must have run before this.
    advice.message = LaneSummary(chart, to, advice) + WavesNote(advice, terms.profile);
    return advice;
}

std::string ProvisionsWarning(float days, float provisionDays) {
    return Format(
        "The leg takes ~{0:0} days without a port call, provisions last ~{1:0}: stock up or "
        "stop on the way.",
        days, provisionDays);
}

const std::string& PortName(const Chart& chart, int node) {
    return chart.ports.At(node).name;
}

std::string_view MonthName(int month) {
    // Months out of range wrap round: 0 gives "Dec" and 13 gives "Jan".
    return MonthNames[FloorMod(month - 1, Count(MonthNames))];
}

std::string Meters(float ratio, const ShipProfile& profile) {
    // For a rating of 0.6, which takes 5.7 m, a ratio of 0.85 reads "4.8 m".
    return Format("{0:0.0} m", Sea::Capacity(profile.rating) * ratio);
}

void WarnOfWaves(PlanOut& plan, const ShipProfile& profile) {
    if (plan.maxRatio > SafeRatio) {
        plan.risky = true;
        plan.warning = Format(
            "DANGEROUS route: waves up to {0}, the ship takes ~{1:0.0} m. Hull damage is possible.",
            Meters(plan.maxRatio, profile), Sea::Capacity(profile.rating));
    }
}

std::string LaneSummary(const Chart& chart, int destination, const PlanOut& plan) {
    return Format("{0}: ~{1:0} days, {2} port call(s)", PortName(chart, destination), plan.days,
                  plan.calls);
}

std::string WavesNote(const PlanOut& plan, const ShipProfile& profile) {
    return plan.risky ? "" : ", waves up to " + Meters(plan.maxRatio, profile);
}

}  // namespace Korvane::SeaRoutes
