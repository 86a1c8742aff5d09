/*
 * Takes a seat from a chosen port to a course and tells the captain about it. PlotVoyage picks
 * between the season planner, which gets a copied request and answers through a callback, and a
 * plain course to the dock. Both callbacks set the sails, then set or clear seat.Dest and report.
 * SailBy instead sets out on a route that is already made.
 */
#include "navigation/port_voyage.h"

#include "core/format.h"
#include "core/log.h"
#include "model/game_clock.h"
#include "model/provisions.h"
#include "navigation/chart.h"
#include "navigation/fleet.h"
#include "navigation/ports.h"
#include "navigation/seat.h"
#include "navigation/voyage_planner.h"

namespace Korvane {
namespace {

constexpr std::string_view NoPath = "No path.";
constexpr float LeastCredibleProvisionDays = 5.0f;
constexpr float SecondsPerMinute = 60.0f;

void SetFullSailOnCastingOff(Seat& seat, bool castOff) {
    if (castOff && seat.fleet.Auto()) seat.fleet.AutoMode = Fleet::FullSail;
}

std::string PlanReport(const Seat& seat, const PlanOut& plan) {
    std::string warning = plan.warning;
    if (const std::string stores = StoresShortfall(seat, plan); !stores.empty()) {
        warning += (warning.empty() ? "" : " ") + stores;
    }
    return warning.empty() ? plan.message : plan.message + "\n" + warning;
}

void ReportPlan(Seat& seat, const PortData& port, const std::optional<PlanOut>& plan) {
    // Dest is settled before the report, and a refused plan clears it like a missing one. The risk
    // hook then hears just of plans that were not refused.
    seat.Dest = plan && !plan->refuse ? &port : nullptr;
    TellOfPlan(seat, plan);
    if (seat.Dest != nullptr && plan->risky && seat.hooks.riskyVoyage) {
        seat.hooks.riskyVoyage(*plan);
    }
}

void TryPlan(Seat& seat, const PortData& port, bool castOff) {
    // The search captures copies, as it runs apart from the seat. The report captures seat and
    // port by reference, so both must live until it is called.
    seat.autopilot.GoToPlan(
        [chart = seat.chart, request = VoyageFrom(seat, port)] {
            return SeaRoutes::PlanAny(*chart, request).plan;
        },
        [&seat, &port, castOff](const std::optional<PlanOut>& plan) {
            SetFullSailOnCastingOff(seat, castOff);
            ReportPlan(seat, port, plan);
        });
}

void ReportCourse(Seat& seat, const PortData& port, float km) {
    // A negative distance stands for no course.
    seat.Dest = km >= 0.0f ? &port : nullptr;
    if (seat.Dest == nullptr) {
        seat.Say(NoPath);
        return;
    }
    // Speed is in km per second: 600 km at 2 km per second is 300 seconds, shown as 5.0 min.
    seat.Say(Format("{0}: {1:0} km, en route ~{2:0.0} min of game time.", port.name, km,
                    km / seat.fleet.maxSpeedKm / SecondsPerMinute));
}

}  // namespace

bool PlansForTheSeason(const Seat& seat) {
    return seat.captain && SeaRoutes::Usable(*seat.chart);
}

// The planner runs on another thread, so the terms hold a copy of which ports are open.
VoyageTerms TermsOf(const Seat& seat) {
    VoyageTerms terms{.month = seat.clock.Now().month,
                      .profile = SeaRoutes::ProfileOf(*seat.captain)};
    const float reach = seat.hooks.supplyReach ? seat.hooks.supplyReach() : 0.0f;
    // A reach under 5 days is not believed, and the terms keep their default.
    if (reach >= LeastCredibleProvisionDays) {
        terms.provisionDays = reach;
    }
    terms.canCall = [views = seat.portViews](int node) { return views[node].open; };
    return terms;
}

SeaRoutes::VoyageRequest VoyageFrom(const Seat& seat, const PortData& port) {
    return {seat.fleet.Position(), port.index, TermsOf(seat)};
}

void TellOfPlan(const Seat& seat, const std::optional<PlanOut>& plan) {
    if (!plan) {
        seat.Say(NoPath);
        return;
    }
    const std::string report = PlanReport(seat, *plan);
    seat.Say(report);
    Log::Info("[SeaRoutes] {0}", report);
}

void SailBy(Seat& seat, const PortData& port, Course route) {
    // Read before Ports::Leave, so that it tells how the fleet lay when the order came.
    const bool castOff = seat.Current != nullptr;
    if (castOff) Ports::Leave(seat);
    seat.fleet.StartRoute(std::move(route));
    SetFullSailOnCastingOff(seat, castOff);
    seat.Dest = &port;
}

// The planner weighs the stores that the fleet can carry. The captain also hears when those aboard
// run out before a leg without a port call ends.
std::string StoresShortfall(const Seat& seat, const PlanOut& plan) {
    if (!seat.captain || plan.refuse || plan.calls > 0) return "";
    const float aboard = Supplies(*seat.captain);
    // With 30 days to sail and 20 aboard the captain is warned; with 20 and 20 he is not. A plan
    // already marked short of stores gets no second warning.
    if (plan.days <= aboard || plan.shortOfStores) return "";
    return SeaRoutes::ProvisionsWarning(plan.days, aboard);
}

void PlotVoyage(Seat& seat, const PortData& port, bool castOff) {
    if (PlansForTheSeason(seat)) {
        TryPlan(seat, port, castOff);
        return;
    }
    // The stopwatch is made with the callback, so it times the whole wait for the course.
    seat.autopilot.GoTo(port.Dock(), [&seat, &port, castOff, stopwatch = Stopwatch()](float km) {
        SetFullSailOnCastingOff(seat, castOff);
        Log::Info("[Autopilot] {0}: {1:0} km, computed in {2:0} ms, {3}", port.name, km,
                  stopwatch.Milliseconds(), seat.autopilot.LastKind());
        ReportCourse(seat, port, km);
    });
}

}  // namespace Korvane
