/*
 * Keeps a fleet's figures from one call to the next, with copies of the inputs that they came
 * from. Of is the way in: when Holds finds a difference, it works the figures out and has Keep
 * copy the new inputs; otherwise it redoes only the daily rations. Any further input of a kept
 * figure needs a place both in what Keep copies and in what Holds compares, or the figure goes
 * stale.
 */
#include "simulation/core/fleet_figures.h"

#include "core/maths.h"
#include "model/capacities.h"
#include "model/captain.h"
#include "model/provisions.h"
#include "navigation/sea.h"
#include "simulation/player/insurance.h"

#include <algorithm>

namespace Korvane {

// Without stations, 60% of the full crew gives full speed and an empty ship half. With room for
// 100 and 30 aboard, needed is 60 and the factor 0.5 + 0.5 * 30 / 60 = 0.75.
float CrewFactor(const Captain& captain) {
    if (CrewAllocOn) return CrewSpeedF(captain);
    const float needed = 0.6f * static_cast<float>(CrewMax(captain));
    return needed > 0 ? 0.5f + 0.5f * Min(static_cast<float>(Crew(captain)) / needed, 1) : 1;
}

const FleetFigures& FleetFiguresMemo::Of(const Captain& captain) {
    if (!ProvModel || !Holds(captain)) {
        // The first look at a ship's guns gives her the class's; each is armed before any figure
        // is read, so that all of them, and what is kept, count the same guns.
        for (const ShipPtr& ship : captain.ships) {
            (void)ship->Arm();
        }
        shipsRations = ShipsRations(captain);
        figures.crew = CrewFactor(captain);
        figures.oared = AllOared(captain);
        figures.lateen = AllLateen(captain);
        figures.seaRating = Sea::FleetRating(captain);
        figures.speed = SpeedMul(captain);
        figures.insurancePerDay = InsurancePerDay(captain);
        Keep(captain);
    }
    figures.dailyRations = DailyRations(captain, shipsRations);
    return figures;
}

FleetFiguresMemo::CaptainInputs FleetFiguresMemo::CaptainOf(const Captain& captain) {
    return {.cunning = captain.Sk(Skill::Cunning),
            .seamanship = captain.Sk(Skill::Seamanship),
            .leadership = captain.Sk(Skill::Leadership),
            .navy = captain.isNavy,
            .pirate = captain.isPirate,
            .cargo = captain.CargoUsed(),
            .provMeasure = ProvMeasure,
            .crewStations = CrewAllocOn};
}

bool FleetFiguresMemo::Holds(const Captain& captain) const {
    // The sizes are compared first, so that the loop below can use one index for both lists.
    if (captain.ships.size() != ships.size() || !(CaptainOf(captain) == inputs) ||
        !std::ranges::equal(captain.gear, gear)) {
        return false;
    }
    for (std::size_t index = 0; index < ships.size(); ++index) {
        const Ship& ship = *captain.ships[index];
        const ShipInputs& kept = ships[index];
        // Guns are compared by their contents, and only once both sides are known to have some.
        if (ship.hull != kept.hull || ship.crew != kept.crew || ship.crewCap != kept.crewCap ||
            ship.provDaysCap != kept.provDaysCap || ship.ins != kept.ins || ship.cls != kept.cls ||
            ship.crewPrio != kept.priorities || kept.arm.has_value() != (ship.arm != nullptr) ||
            (ship.arm && *ship.arm != *kept.arm)) {
            return false;
        }
    }
    return true;
}

// Copies the guns themselves rather than the pointer to them, so that a change made in place on
// the ship still shows as a difference.
void FleetFiguresMemo::Keep(const Captain& captain) {
    inputs = CaptainOf(captain);
    gear.assign(captain.gear.begin(), captain.gear.end());
    ships.clear();
    for (const ShipPtr& ship : captain.ships) {
        ships.push_back({.cls = ship->cls,
                         .hull = ship->hull,
                         .crew = ship->crew,
                         .crewCap = ship->crewCap,
                         .provDaysCap = ship->provDaysCap,
                         .ins = ship->ins,
                         .priorities = ship->crewPrio,
                         .arm = ship->arm ? std::optional<Loadout>(*ship->arm) : std::nullopt});
    }
}

}  // namespace Korvane
