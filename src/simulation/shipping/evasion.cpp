/*
 * Turns a sailing trader away from a pirate and later brings him back to his route. BotTick
 * notices the threat, Flee replaces the route with one straight leg, and the unsailed rest waits
 * in savedRoute. When a leg ends, OnRouteEnd either flees on or calls HeadBack, which rejoins at
 * once over open water or starts a search that CollectWayBack finishes. Both ways end in
 * FinishBack, which sets evadeStage to NotEvading again.
 */
#include "simulation/shipping/evasion.h"

#include "model/geo_math.h"
#include "navigation/chart.h"
#include "simulation/core/world_sim.h"
#include "simulation/shipping/routing.h"
#include "simulation/shipping/shipping_state.h"

namespace Korvane::Vision {

namespace {

// Degrees off straight away from the pirate, in the order in which they are tried.
constexpr std::array<float, 12> Offs = {0, 25, -25, 50, -50, 75, -75, 100, -100, 130, -130, 180};
constexpr float ProbeStep = 8;
constexpr float ShortestRun = 20;
constexpr float GoodRunShare = 0.6f;
constexpr float CorneredPauseSeconds = 5;
constexpr int MostExtraLegs = 3;
constexpr float StillChasedWithin = 1.5f;  // times EvadeKm
constexpr int WayBackBudgetMs = 20;

// How far there is open water along a direction, up to `longest`.
float ClearRun(const WorldMap& grid, Vec2 from, Vec2 direction, float longest) {
    // Probes lie 8 apart, so a block at 24 gives 16 and a block at the first probe gives 0.
    for (float probe = ProbeStep; probe <= longest; probe += ProbeStep) {
        if (grid.IsBlocked(from + direction * probe)) return probe - ProbeStep;
    }
    return longest;
}

bool Flee(WorldSim& sim, Captain& trader, const Captain& pirate) {
    const Vec2 apart = GeoMath::Delta(pirate.pos, trader.pos);
    // Two fleets on the same spot give no direction to run in, so the x axis serves.
    const Vec2 away = Length(apart) < 0.01f ? Vec2(1, 0) : Normalized(apart);
    Vec2 direction = away;
    float run = 0;
    for (const float turn : Offs) {
        const Vec2 tried = Rotated(away, turn);
        const float clear = ClearRun(sim.chart->grid, trader.pos, tried, EvadeRunKm);
        // Only a longer run replaces the best so far, so a tie goes to the direction tried
        // earlier.
        if (clear > run) {
            run = clear;
            direction = tried;
        }
        if (run >= GoodRunShare * EvadeRunKm) break;
    }
    // Nothing of the trader has changed yet, so a failed flight leaves his route as it was.
    if (run < ShortestRun) {
        ++sim.shipping->vision.EvadeFail;
        return false;
    }
    const Vec2 end = trader.pos + direction * (0.95f * run);
    trader.route = {trader.pos, {GeoMath::WrapX(end.x), end.y}};
    trader.routeIdx = 1;
    trader.evadeStage = Fleeing;
    // Extra legs pass through here too, so one evasion may count several starts but a single end.
    ++sim.shipping->vision.EvadesStarted;
    return true;
}

// `wayBack` holds the points between here and the saved route, if any.
void FinishBack(WorldSim& sim, Captain& trader, const Course& wayBack) {
    trader.route = Nav::StartingAt(trader.pos, wayBack);
    trader.route.insert(trader.route.end(), trader.savedRoute.begin(), trader.savedRoute.end());
    trader.routeIdx = 1;
    trader.savedRoute.clear();
    trader.evadeStage = NotEvading;
    trader.fleeLegs = 0;
    trader.state = CaptainState::Sailing;
    ++sim.shipping->vision.EvadesDone;
}

bool FleesOn(WorldSim& sim, Captain& trader) {
    const Sighting seen = Look(sim, trader);
    // The limit is wider than the one that starts a flight: were EvadeKm 10, he would bolt at 10
    // and run on up to 15. The first leg is not counted in fleeLegs, so he sails four at most.
    if (!seen.pirate || seen.distance > StillChasedWithin * EvadeKm ||
        trader.fleeLegs >= MostExtraLegs) {
        return false;
    }
    ++trader.fleeLegs;
    ++sim.shipping->vision.LegsMore;
    return Flee(sim, trader, *seen.pirate);
}

void HeadBack(WorldSim& sim, Captain& trader) {
    const Vec2 rejoin = trader.savedRoute.front();
    const Vec2 way = GeoMath::Delta(trader.pos, rejoin);
    const float length = Length(way);
    // The length is tested first, which also keeps the division from a zero length. A blocked
    // probe gives at most length - 8, so it cannot pass: at length 30, a block at 24 gives 16,
    // short of 29.
    if (length < 1 || ClearRun(sim.chart->grid, trader.pos, way / length, length) >= length - 1) {
        FinishBack(sim, trader, {});
        return;
    }
    // Start and goal are captured by value, so the search does not depend on what happens to the
    // trader meanwhile.
    NotesOn(sim, trader).routeTask =
        sim.shipping->tasks->Run([chart = sim.chart, start = trader.pos, rejoin] {
            return RouteAnswer{chart->finder.RouteWorld(start, rejoin, WayBackBudgetMs).route};
        });
    trader.state = CaptainState::WaitBack;
    trader.evadeStage = AwaitingWayBack;
}

}  // namespace

void BotTick(WorldSim& sim, Captain& bot, float dt) {
    if (!Led(bot) || !IsPlayerBot(bot)) return;
    bot.visT += dt;
    if (bot.visT < PeriodS) return;
    bot.visT = 0;
    const Sighting seen = Look(sim, bot);
    if (!Evade || bot.evadeStage != NotEvading || !seen.pirate || seen.distance > EvadeKm ||
        !HasIndex(bot.route, bot.routeIdx)) {
        return;
    }
    // Copied before Flee, which overwrites route and routeIdx. With five points and routeIdx 2,
    // the last three are kept.
    Course rest(bot.route.begin() + bot.routeIdx, bot.route.end());
    if (Flee(sim, bot, *seen.pirate)) {
        bot.savedRoute = std::move(rest);
        bot.fleeLegs = 0;
    } else {
        // A negative timer puts the next look off by five seconds beyond the usual period.
        bot.visT = -CorneredPauseSeconds;
    }
}

bool OnRouteEnd(WorldSim& sim, Captain& bot) {
    if (bot.evadeStage != Fleeing) return false;
    if (bot.savedRoute.empty()) {
        bot.evadeStage = NotEvading;
        return false;
    }
    if (!FleesOn(sim, bot)) HeadBack(sim, bot);
    return true;
}

void CollectWayBack(WorldSim& sim, Captain& trader) {
    // Until there is an answer he stays in WaitBack. An answer without a route counts as an empty
    // way back, and he makes straight for the first saved point.
    if (const auto answer = TakeRouteAnswer(sim, trader)) {
        FinishBack(sim, trader, answer->route.value_or(Course{}));
    }
}

}  // namespace Korvane::Vision
