/*
 * Turns a seat's captain, fleet and autopilot into the lines that tell a client about its fleet's
 * motion. One is the status, with the voyage under way nested in it; the other breaks the top
 * speed into its factors. Both are built afresh from the seat, and nothing is kept here between
 * calls.
 */
#include "server/voyage_lines.h"

#include "model/capacities.h"
#include "model/captain.h"
#include "model/game_clock.h"
#include "model/port_data.h"
#include "model/provisions.h"
#include "navigation/seat.h"
#include "simulation/core/human_state.h"

namespace Korvane::Server {
namespace {

Wire::FleetVoyage VoyageOf(const Seat& seat) {
    if (!seat.fleet.Auto()) return {};
    const float km = seat.autopilot.RemainingKm();
    // Top speed is in kilometres a second, and the estimate uses it whatever the throttle: 0.5
    // km/s over a 600-second day is 300 km, so 900 km left gives 3 days. A fleet with no speed is
    // told 0 days.
    const float kmPerDay = seat.fleet.maxSpeedKm * seat.clock.dayLengthSec;
    return {.autopilot = true,
            .destination = seat.Dest ? seat.Dest->id : "",
            .kmLeft = km,
            .daysLeft = kmPerDay > 0 ? km / kmPerDay : 0};
}

}  // namespace

Wire::FleetStatus StatusOf(const Seat& seat) {
    const Captain& captain = *seat.captain;
    const Fleet& fleet = seat.fleet;
    return {.pos = fleet.Position(),
            .heading = fleet.Heading(),
            .speed = captain.inBattle ? 0 : fleet.SpeedKm(),
            .gold = captain.gold,
            .dock = seat.Current ? seat.Current->id : "",
            .supplyDays = Supplies(captain),
            .name = captain.name,
            .helm = {{.topSpeed = fleet.maxSpeedKm,
                      .throttle = seat.Current ? 0 : fleet.TargetSpeedFrac(),
                      .nation = captain.culture}},
            .voyage = VoyageOf(seat),
            .seaDays = captain.seaDays};
}

Wire::SpeedFactors SpeedLine(Seat& seat) {
    const Captain& captain = *seat.captain;
    const Ship* slowest = SlowestShip(captain);
    const SpeedFactors& speed = HumanOf(seat).speed;
    // The load goes in as what it leaves over: a penalty of 0.2 becomes a factor of 0.8.
    return {.topSpeed = seat.fleet.maxSpeedKm,
            .hull = slowest ? HullSpeed(*slowest) : 1,
            .slowestShip = slowest ? slowest->name : "",
            .factors = {GearSpeed(captain) * SeamanshipSpeed(captain), 1 - LoadPenalty(captain),
                        CommandSpeed(captain), speed.crew, speed.food, speed.wind, speed.sea,
                        speed.oars, speed.weather}};
}

}  // namespace Korvane::Server
