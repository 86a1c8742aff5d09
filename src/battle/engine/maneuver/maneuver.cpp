/*
 * Joins the manoeuvre model to the battle run: it keeps the fleets' records, starts planning, and
 * answers questions about ships, time and wind. The run is reached through a pointer that Begin
 * sets, so the calls that use it must come later. Asking for a ship's fleet makes the record if
 * there is none, while Find only looks.
 */
#include "battle/engine/maneuver/maneuver.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/fleet_maneuvers.h"
#include "battle/engine/maneuver/plan.h"
#include "battle/engine/maneuver/ship_queries.h"

namespace Korvane::Battle {

// Unsigned arithmetic wraps round, so a large seed is no error, and the odd multiplier keeps
// different seeds different.
ManeuverV2::ManeuverV2(std::uint64_t seed) : rng{seed * 0x27BB2EE687B0B0FDULL + 0xB504F32DULL} {}

void ManeuverV2::Assign(BMShip& ship, int fleet, bool active) {
    ship.v2.fleet = Max(fleet, 0);
    ship.v2.active = active;
}

MV2Fleet* ManeuverV2::Find(int team, int fi) {
    for (MV2Fleet& fleet : fleets) {
        if (fleet.team == team && fleet.fi == fi) return &fleet;
    }
    return nullptr;
}

MV2Fleet& ManeuverV2::Fleet(int team, int fi) {
    if (MV2Fleet* known = Find(team, fi)) return *known;
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay good; a vector would break them.
    MV2Fleet& fleet = fleets.emplace_back();
    fleet.team = team;
    fleet.fi = fi;
    return fleet;
}

MV2Fleet& ManeuverV2::FleetOf(const BMShip& ship) {
    return Fleet(ship.team, ship.v2.fleet);
}

void ManeuverV2::PlanTurn() {
    Plan(*this, R->turn + 1);
}

void ManeuverV2::RefreshMan() {
    for (MV2Fleet& fleet : fleets) {
        if (!fleet.ships.empty()) ManFlags(*this, fleet);
    }
}

bool ManeuverV2::Drives(const BMShip& ship) const {
    // Lashed ships are moved by the boarding step, even when the model does not steer the rest.
    return maneuver || Grappled(ship);
}

bool ManeuverV2::Withdrawn(const BMShip& ship) const {
    return maneuver && ship.v2.mode == ShipMode::MWithdraw;
}

std::string_view ManeuverV2::OrderName(const BMShip& ship) {
    constexpr EnumArray<MoveOrder, std::string_view, 8> Names{
        "KeepCourse",        "Close", "Open", "ParallelPort",
        "ParallelStarboard", "Rake",  "Tack", "Point"};
    return ship.v2.boardPhase == BoardPhase::None ? Names[ship.order] : "board";
}

BMShip* ManeuverV2::ShipOf(int id) const {
    return id < 0 ? nullptr : R->Ship(id);
}

double ManeuverV2::Now() const {
    return R->time;
}

double ManeuverV2::WindFrom() const {
    return R->geo.windFromDeg;
}

double ManeuverV2::WindStrength() const {
    return R->geo.windStrength;
}

}  // namespace Korvane::Battle
