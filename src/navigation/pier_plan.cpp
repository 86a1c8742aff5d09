/*
 * Keeps one voyage search going on a worker and pairs its result with the facts it was made from.
 * Plan starts a search or, while the task is active, parks the request. Take collects a finished
 * task and then starts the parked one, so a parked request does not run until Take is called.
 */
#include "navigation/pier_plan.h"

#include "core/log.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/ship.h"
#include "navigation/chart.h"
#include "navigation/port_voyage.h"
#include "navigation/seat.h"
#include "navigation/voyage_planner.h"

#include <algorithm>

namespace Korvane {

PlanBasis PlanBasisOf(const Seat& seat) {
    PlanBasis basis{.month = seat.clock.Now().month};
    if (seat.captain) {
        for (const ShipPtr& ship : seat.captain->ships) {
            basis.ships.push_back(ship->cls + "/" + ship->name + (ship->wrecked ? "/wrecked" : ""));
        }
        std::ranges::sort(basis.ships);
    }
    for (const PortView& view : seat.portViews) {
        basis.calls.push_back(view.open);
    }
    // Without a captain there are no terms to copy, and TermsOf dereferences him.
    if (seat.Current && seat.captain) {
        const VoyageTerms terms = TermsOf(seat);
        basis.fitting = {.profile = terms.profile, .provisionDays = terms.provisionDays};
    }
    return basis;
}

void PierPlanner::Plan(const Seat& seat, const PortData& port) {
    Asked asked{.about = {.port = &port, .dock = seat.Current, .basis = PlanBasisOf(seat)},
                .pool = seat.autopilot.pool,
                .search = [chart = seat.chart, request = VoyageFrom(seat, port)] {
                    return SeaRoutes::PlanAny(*chart, request).plan;
                }};
    if (task.Active()) {
        running.reset();
        waiting = std::move(asked);
    } else {
        Start(std::move(asked));
    }
}

void PierPlanner::Drop() {
    running.reset();
    waiting.reset();
}

void PierPlanner::Start(Asked asked) {
    running = std::move(asked.about);
    task = asked.pool->Run(std::move(asked.search));
}

std::optional<PierPlan> PierPlanner::Take() {
    if (!task.Done()) return std::nullopt;
    std::optional<PlanOut> plan;
    try {
        plan = task.Take();
    } catch (const std::exception& error) {
        // The error ends here, so the plan stays empty and a waiting request still gets its turn.
        Log::Warn("[Autopilot] planning failed: {0}", error.what());
    }
    // Running must be emptied before Start fills it again. After a Drop or a newer request it is
    // already empty, and the finished result is thrown away.
    std::optional<PierPlan> made = std::exchange(running, std::nullopt);
    if (made) made->plan = std::move(plan);
    if (waiting) Start(*std::exchange(waiting, std::nullopt));
    return made;
}

}  // namespace Korvane
