/*
 * Drives one step of the world, either by copying a server's state or by running the simulation
 * itself. In the second case seats move first, then markets, bots and encounters, and slower
 * affairs join in whenever their own accumulator in WorldSim has filled up. Several steps take
 * their time in days, which is the step in seconds divided by the length of a day. From the
 * markets to the zones, a mark after each group charges the time spent to its section.
 */
#include "simulation/core/tick.h"

#include "navigation/seat.h"
#include "simulation/core/dev_log.h"
#include "simulation/core/human_tick.h"
#include "simulation/core/needs.h"
#include "simulation/core/restock.h"
#include "simulation/core/startup.h"
#include "simulation/core/world_sim.h"
#include "simulation/core/zone_notices.h"
#include "simulation/player/caravan.h"
#include "simulation/player/crown_tick.h"
#include "simulation/player/nobility.h"
#include "simulation/shipping/bot_tick.h"
#include "simulation/shipping/capital_waves.h"
#include "simulation/shipping/escorts.h"
#include "simulation/shipping/shipping.h"
#include "simulation/shipping/shipping_state.h"

#include <algorithm>

namespace Korvane {

namespace {

constexpr double ZoneTickDays = 0.02;
constexpr double DevLogSeconds = 20;

// The time since a periodic step last ran, once that is `period` or more; until then, none. The
// next period starts afresh. Steps are floats, so a sum may fall a hair short of what it means.
std::optional<double> Due(double& elapsed, double step, double period) {
    // Relative, so it suits any period: at 0.02 days a sum of 0.01999999 counts as full.
    constexpr double Tolerance = 1e-6;
    elapsed += step;
    if (elapsed < period * (1 - Tolerance)) {
        return std::nullopt;
    }
    // The whole sum goes to the caller, overshoot included, so no time is lost by starting again
    // at 0.
    return std::exchange(elapsed, 0);
}

void RemoveQueued(WorldSim& sim) {
    for (const CaptainPtr& captain : sim.removeQ) {
        ForgetBot(sim, *captain);
        std::erase(sim.Captains, captain);
    }
    sim.removeQ.clear();
}

void TickSeats(WorldSim& sim, float dt, float dayDt) {
    for (const auto& seat : sim.seats) {
        // A captain in battle is not steered here, but his seat still gets its human tick.
        if (!seat->captain->inBattle) {
            Navigate(*seat, dt, seat->helm);
        }
        TickHuman(sim, *seat, dt, dayDt);
    }
}

void TickZones(WorldSim& sim, float days) {
    sim.zones.Tick(Now(sim), days);
    CarSweepAll(sim);
    ManageNavy(sim);
    ProcessEscorts(sim);
    WatchPlayerRegion(sim);
}

void TickAuthority(WorldSim& sim, float dt) {
    const float dayDt = dt / sim.clock.dayLengthSec;
    TickSeats(sim, dt, dayDt);

    TickTimings& timings = sim.timings;
    // Reset after TickSeats, so the seats' time is charged to no section.
    timings.SecReset();
    RegressPorts(sim, dayDt);
    sim.econNow += dayDt;
    timings.SecMark(TickSection::Markets);

    TickCapSpawn(sim, dayDt);
    timings.SecMark(TickSection::Spawning);

    if (Vision::On) Vision::Tick(sim, dt);
    timings.SecMark(TickSection::Vision);

    TickBots(sim, dt);
    timings.SecMark(TickSection::Bots);

    if (Due(sim.titleAcc, dayDt, 1)) {
        CheckTitles(sim);
    }
    timings.SecMark(TickSection::Titles);

    TickMarks(sim);
    timings.SecMark(TickSection::Marks);

    if (Due(sim.needAcc, dayDt, 1)) {
        TickNeeds(sim);
    }
    timings.SecMark(TickSection::Needs);

    if (Due(sim.pulseAcc, dayDt, RestockDays)) {
        RestockPulse(sim);
    }
    timings.SecMark(TickSection::Restock);

    for (const auto& seat : sim.seats) {
        TickCrown(sim, *seat, dt);
    }
    timings.SecMark(TickSection::Crown);

    TickEncounters(sim, dt);
    timings.SecMark(TickSection::Encounters);

    // TickZones gets the days that really passed, which may exceed ZoneTickDays after a long step.
    if (const auto days = Due(sim.zonesAcc, dayDt, ZoneTickDays)) {
        TickZones(sim, static_cast<float>(*days));
    }
    timings.SecMark(TickSection::Zones);

    // Counted in seconds, not days, and only while a log folder is set.
    if (sim.devLogFolder && Due(sim.logT, dt, DevLogSeconds)) {
        WriteDevLog(sim);
    }
}

}  // namespace

void Update(WorldSim& sim, float dt) {
    sim.seconds += dt;
    sim.clock.Advance(dt);
    // Runs online too, and before the bots take their turns, so a captain queued in the last step
    // has left Captains by then.
    RemoveQueued(sim);
    if (sim.initPending) {
        Init(sim);
    }
    if (!sim.inited) {
        return;
    }
    if (sim.online) {
        sim.applyMirror(sim);
    } else {
        TickAuthority(sim, dt);
    }
}

}  // namespace Korvane
