/*
 * Plans a fleet's course on a pool thread and puts it to use when it comes back. GoTo and GoToPlan
 * both go through Request, which starts one task and keeps the callback and the least route length
 * for it. Update has to be called regularly after that: it takes a finished plan, starts the fleet
 * on it and calls the callback.
 */
#include "navigation/autopilot.h"

#include "core/log.h"
#include "model/geo_math.h"
#include "navigation/chart.h"
#include "navigation/navigator.h"
#include "navigation/ports.h"
#include "navigation/seat.h"

#include <utility>

namespace Korvane {
namespace {

PlanOut PlanToPoint(const Chart& chart, Vec2 start, Vec2 target) {
    Navigator::Plan course = Navigator::RouteSmart(chart, start, target);
    return {.route = course.route.value_or(Course()),
            .refuse = !course.route,
            .partial = course.partial,
            .message = std::move(course.kind)};
}

}  // namespace

void Autopilot::GoTo(Vec2 target, std::function<void(float km)> onDone) {
    // An empty std::function throws when called, so both paths below report through this check.
    const auto report = [onDone = std::move(onDone)](float km) {
        if (onDone) {
            onDone(km);
        }
    };
    if (seat.remote.On) {
        seat.remote.Send({.kind = HelmOrder::Kind::GoTo, .point = target});
        report(0.0f);
        return;
    }
    // Request would ignore the order anyway, but by then the fleet would have left port for it.
    if (Busy()) {
        return;
    }
    if (seat.Current != nullptr) {
        Ports::Leave(seat);
    }
    // The shared chart, the start and the target are copied in, as the task may outlive this call.
    // The start is read after leaving port.
    Request([chart = seat.chart, start = seat.fleet.Position(),
             target] { return PlanToPoint(*chart, start, target); },
            [this, report](const std::optional<PlanOut>& plan) {
                lastKind = plan ? plan->message : "";
                const bool found = plan && !plan->refuse && !plan->route.empty();
                report(found ? plan->km : NoRoute);
            },
            1);
}

void Autopilot::GoToPlan(Planner planner,
                         std::function<void(const std::optional<PlanOut>&)> onDone) {
    // A plan begins where the fleet lies, so one point of it goes nowhere.
    Request(std::move(planner), std::move(onDone), 2);
}

void Autopilot::Request(Planner planner, std::function<void(const std::optional<PlanOut>&)> onDone,
                        int leastPoints) {
    if (!Busy()) {
        // While a search runs, both fields belong to it, so a request that comes meanwhile must
        // not touch them.
        callback = std::move(onDone);
        leastRoutePoints = leastPoints;
        task = pool->Run(std::move(planner));
    }
}

void Autopilot::Cancel() {
    seat.fleet.CancelRoute();
    // Set with no search under way, the flag would throw away the next plan instead.
    cancelled = Busy();
}

std::optional<PlanOut> Autopilot::TakePlan() {
    try {
        return task.Take();
    } catch (const std::exception& error) {
        Log::Warn("[Autopilot] planning failed: {0}", error.what());
        return std::nullopt;
    }
}

void Autopilot::Update() {
    if (!task.Done()) {
        return;
    }
    std::optional<PlanOut> plan = TakePlan();
    // Emptied before the call, so a callback that asks for another plan does not lose the new
    // one's callback.
    const auto onDone = std::exchange(callback, nullptr);
    if (std::exchange(cancelled, false)) {
        return;
    }
    if (plan && !plan->refuse && Count(plan->route) >= leastRoutePoints) {
        seat.fleet.StartRoute(plan->route);
        plan->km = LengthKm(seat.fleet.Position(), plan->route);
    }
    if (onDone) {
        onDone(plan);
    }
}

float Autopilot::LengthKm(Vec2 start, const Course& route) {
    float km = 0.0f;
    for (const Vec2& point : route) {
        // For a route B, C from A this adds A-B, then B-C: exchange hands over the previous point
        // and moves `start` on.
        km += GeoMath::Km(std::exchange(start, point), point);
    }
    return km;
}

float Autopilot::RemainingKm() const {
    return LengthKm(seat.fleet.Position(), seat.fleet.RouteAhead());
}

Course Autopilot::ShownRoute() const {
    return seat.remote.On && !seat.fleet.Auto() ? seat.remote.RoutePts : seat.fleet.RouteAhead();
}

}  // namespace Korvane
