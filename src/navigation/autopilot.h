// Turns a destination into a route for one seat's fleet. The search runs in the background, one
// at a time; Update hands its result to the fleet and then tells whoever asked.
#pragma once

#include "core/tasks.h"
#include "navigation/course.h"
#include "navigation/sea_routes.h"

#include <functional>
#include <optional>
#include <string>

namespace Korvane {

struct Seat;

class Autopilot {
public:
    // Runs on another thread, so it must own all that it uses.
    using Planner = std::function<std::optional<PlanOut>()>;

    static constexpr float NoRoute = -1.0f;

    explicit Autopilot(Seat& owner) : seat(owner) {}

    // A search is under way. Further requests are ignored, and their callbacks never called.
    bool Busy() const { return task.Active(); }

    // Sails to a point, leaving port first. `onDone` gets the route's km, or NoRoute. Online the
    // server is asked instead, and it gets 0 at once.
    void GoTo(Vec2 target, std::function<void(float km)> onDone = {});

    // Sails by the planner's route, which begins at the fleet, unless that is a refusal or goes
    // nowhere. `onDone` gets none if it threw.
    void GoToPlan(Planner planner, std::function<void(const std::optional<PlanOut>&)> onDone);

    // Drops the fleet's route. A search under way runs to its end, which keeps a player from
    // piling them up, but its result is thrown away and its callback never called.
    void Cancel();

    void Update();

    // How the navigator found the course of the last GoTo, or why it found none.
    const std::string& LastKind() const { return lastKind; }

    // The km from `start` through every point of `route`.
    static float LengthKm(Vec2 start, const Course& route);
    float RemainingKm() const;

    // What to draw: the rest of the fleet's own route or else, online, the server's.
    Course ShownRoute() const;

    TaskPool* pool = &TaskPool::Shared();

private:
    void Request(Planner planner, std::function<void(const std::optional<PlanOut>&)> onDone,
                 int leastPoints);
    std::optional<PlanOut> TakePlan();

    Seat& seat;
    Task<std::optional<PlanOut>> task;
    std::function<void(const std::optional<PlanOut>&)> callback;
    bool cancelled = false;
    int leastRoutePoints = 1;  // of a route worth following
    std::string lastKind;
};

}  // namespace Korvane
