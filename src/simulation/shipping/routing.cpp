/*
 * Gets a docked fleet onto a route. DepartByAdvice and DepartDirectly differ in the key they build
 * and the search they prepare; both hand these to Depart. A route already filed under the key
 * starts at once, otherwise the search goes to the task pool and the captain stays in WaitRoute
 * until CollectRoute finds the answer ready. FileAnswer writes routes and refusals into the tables
 * of `sim.shipping`, so one fleet's answer serves all that build the same key. AskAdvisor fills
 * those tables too, without a task.
 */
#include "simulation/shipping/routing.h"

#include "core/log.h"
#include "core/parse.h"
#include "core/text.h"
#include "model/provisions.h"
#include "navigation/chart.h"
#include "navigation/navigator.h"
#include "simulation/core/distance.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/bot_cargo.h"
#include "simulation/shipping/escorts.h"
#include "simulation/shipping/inbound.h"
#include "simulation/shipping/shipping_state.h"
#include "simulation/shipping/trade_reach.h"

namespace Korvane {

namespace {

constexpr float ReplanSeconds = 1;

// Works because a plain key is just two port ids around ">", so no port id may contain "@".
bool IsAdviceKey(std::string_view key) {
    return Contains(key, "@");
}

RouteAnswer Advise(const Chart& chart, int from, int to, const VoyageTerms& terms) {
    RouteAnswer answer{.route = {}, .advice = SeaRoutes::Advise(chart, from, to, terms)};
    // StartRoute needs two points, so a shorter course counts as no route. The course is moved out
    // of the advice: read it from `routes`, not from the plan that is filed in `planInfo`.
    if (!answer.advice->refuse && answer.advice->route.size() >= 2) {
        answer.route = std::move(answer.advice->route);
    }
    return answer;
}

RouteAnswer Search(const Chart& chart, Vec2 start, Vec2 goal) {
    const Navigator::Plan plan = Navigator::Route(chart, start, goal);
    // A partial plan is no use for reaching the port, so it counts as no way at all.
    if (!plan.route || plan.partial) return {};
    // A search leaves out its start, and gives no point at all within one cell.
    Course route = Nav::StartingAt(start, *plan.route);
    // Without the goal, a leg within one cell would hold a single point, and `routeIdx` 1 would
    // point past its end.
    if (route.size() < 2) route.push_back(goal);
    return {.route = std::move(route)};
}

// Returns whether the answer had a route.
bool FileAnswer(WorldSim& sim, const Captain& captain, const std::string& key, RouteAnswer answer) {
    ShippingState& shipping = *sim.shipping;
    // Filed before the refusal is noted, since NoteRefusal looks the reason up in `planInfo`.
    if (answer.advice) shipping.planInfo[key] = std::move(*answer.advice);
    if (answer.route) {
        shipping.routes[key] = std::move(*answer.route);
        return true;
    }
    // A refusal holds only for its month and kind of fleet, so it stays out of `unreachable`,
    // which IsUnreachable asks by plain key.
    if (IsAdviceKey(key)) {
        shipping.seaNo.insert(key);
        NoteRefusal(sim, captain, key);
    } else {
        shipping.unreachable.insert(key);
    }
    return false;
}

// A route found by a search is noted in the sea's statistics; one taken from the cache is noted
// only when it was advised for the month and the fleet.
bool StartKnownRoute(WorldSim& sim, Captain& captain, bool note) {
    const Course* route = Find(sim.shipping->routes, captain.routeKey);
    if (!route) return false;
    if (note) NotePlan(sim, captain, captain.routeKey);
    // StartRoute takes the course by value, so the fleet gets its own copy and the shared one
    // stays whole.
    StartRoute(sim, captain, *route);
    return true;
}

// Sets the destination and key first, because StartKnownRoute reads the key now and CollectRoute
// needs it again later. It looks at `routes` alone, not at `unreachable` or `seaNo`, so ruling out
// closed legs is up to the caller. Two fleets that want the same new route both search, and the
// later answer replaces the earlier.
template <class Work>
void Depart(WorldSim& sim, Captain& captain, const PortData& from, const PortData& to,
            std::string key, Work search) {
    captain.destPort = to.id;
    captain.voyDist = DockDist(from, to);
    captain.routeKey = std::move(key);
    if (StartKnownRoute(sim, captain, IsAdviceKey(captain.routeKey))) return;
    NotesOn(sim, captain).routeTask = sim.shipping->tasks->Run(std::move(search));
    captain.state = CaptainState::WaitRoute;
}

// `dockedPort` needs no setting here: it is cleared only in StartRoute, which a waiting fleet has
// not reached.
void StayInPort(Captain& captain) {
    captain.state = CaptainState::Docked;
    captain.dwell = ReplanSeconds;
}

}  // namespace

// Direction counts: "a>b" and "b>a" are separate legs with separate answers.
std::string PlainKey(const PortData& from, const PortData& to) {
    return from.id + ">" + to.id;
}

bool IsUnreachable(const WorldSim& sim, const PortData& from, const PortData& to) {
    const TextSet& unreachable = sim.shipping->unreachable;
    return !unreachable.empty() && unreachable.contains(PlainKey(from, to));
}

int MonthOfKey(std::string_view key) {
    constexpr int March = 3;
    const std::size_t at = key.find('@');
    const std::size_t bar = key.find('|');
    // Also catches a key without "@": `at` is then npos, which is never below `bar`. For
    // "lisboa>ceuta@3|0.75s1.0d40" the text between the marks is "3", so the month is 3.
    if (bar == std::string_view::npos || at >= bar) return March;
    return TryParseInt(key.substr(at + 1, bar - at - 1)).value_or(March);
}

// `terms` must stay declared before `keySuffix`, which is built from it. MonthOfKey reads the
// month back out of this format, so the two must change together.
AdviceTerms::AdviceTerms(const WorldSim& sim, const Captain& captain)
    : terms{.month = sim.clock.Now().month,
            .profile = SeaRoutes::ProfileOf(captain),
            .provisionDays = SupplyReach(captain)},
      keySuffix(Format("@{0}|{1}", terms.month,
                       SeaRoutes::ProfileKey(terms.profile, terms.provisionDays))) {}

std::string AdviceTerms::KeyOf(const PortData& from, const PortData& to) const {
    return PlainKey(from, to) + keySuffix;
}

bool AskAdvisor(WorldSim& sim, const Captain& captain, const AdviceTerms& advice,
                const PortData& from, const PortData& to) {
    return FileAnswer(sim, captain, advice.KeyOf(from, to),
                      Advise(*sim.chart, from.index, to.index, advice.terms));
}

void DepartByAdvice(WorldSim& sim, Captain& captain, const PortData& from, const PortData& to) {
    if (!SeaRoutes::Usable(*sim.chart)) {
        DepartDirectly(sim, captain, from, to);
        return;
    }
    const AdviceTerms advice(sim, captain);
    // The search takes copies of the chart handle, the indexes and the terms, and touches neither
    // `sim` nor the captain, which may change while it runs.
    Depart(sim, captain, from, to, advice.KeyOf(from, to),
           [chart = sim.chart, start = from.index, goal = to.index, terms = advice.terms] {
               return Advise(*chart, start, goal, terms);
           });
}

void DepartDirectly(WorldSim& sim, Captain& captain, const PortData& from, const PortData& to) {
    Depart(sim, captain, from, to, PlainKey(from, to),
           [chart = sim.chart, start = from.Dock(), goal = to.Dock()] {
               return Search(*chart, start, goal);
           });
}

// No value means that the search is still running; an answer without a route means that it ended
// without one, failed, or was never there.
std::optional<RouteAnswer> TakeRouteAnswer(WorldSim& sim, const Captain& captain) {
    Task<RouteAnswer>& task = NotesOn(sim, captain).routeTask;
    if (!task.Active()) return RouteAnswer{};
    if (!task.Done()) return std::nullopt;
    try {
        return task.Take();
    } catch (const std::exception& error) {
        Log::Warn("[Bots] route search for {0} failed: {1}", captain.id, error.what());
        return RouteAnswer{};
    }
}

void CollectRoute(WorldSim& sim, Captain& captain) {
    // Must come before TakeRouteAnswer, whose empty answer for a missing task would be filed as a
    // closed leg and shut it for other fleets.
    if (!NotesOn(sim, captain).routeTask.Active()) {
        StayInPort(captain);  // the search was lost, which says nothing about the leg
        return;
    }
    std::optional<RouteAnswer> answer = TakeRouteAnswer(sim, captain);
    // The state stays WaitRoute, so the next tick asks again.
    if (!answer) return;
    if (FileAnswer(sim, captain, captain.routeKey, std::move(*answer))) {
        StartKnownRoute(sim, captain, true);
        return;
    }
    // The advisor's refusal makes a trader give up the cargo meant for this leg; on a plain key
    // the fleet keeps what it carries.
    if (IsAdviceKey(captain.routeKey) && !captain.cargoGood.empty()) {
        ClearMainCargo(sim, captain);
        SellAll(sim, captain);
    }
    StayInPort(captain);
}

void StartRoute(WorldSim& sim, Captain& captain, Course route) {
    // Called while the captain's state, port and position are still those of a docked fleet.
    ConsiderEscort(sim, captain);
    ++sim.shipping->stats.voyages;
    captain.state = CaptainState::Sailing;
    captain.dockedPort.clear();
    // Read before the next line moves the course away. The fleet stands on point 0, so it steers
    // for point 1.
    captain.pos = route.front();
    captain.route = std::move(route);
    captain.routeIdx = 1;
    captain.evadeStage = Vision::NotEvading;
    captain.savedRoute.clear();
    captain.voyIdeal = 0;
    captain.voyDays = 0;
    // The starting level from which the voyage statistics later work out what was eaten.
    captain.voySup0 = Supplies(captain);
}

void DockBot(Captain& captain, const PortData& port, float dwell) {
    captain.state = CaptainState::Docked;
    captain.dockedPort = port.id;
    captain.pos = port.Dock();
    captain.dwell = dwell;
}

}  // namespace Korvane
