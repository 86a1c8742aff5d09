/*
 * Rebuilds the fleets' lists and figures from the ships still fighting, then passes them down the
 * chain of command. The stages share the fleet records, so their order matters: roles come before
 * orders, and orders before the fleet's plan and its captains. Boarding has a switch of its own
 * and is planned even when the manoeuvre model is off.
 */
#include "battle/engine/maneuver/plan.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/boarding.h"
#include "battle/engine/maneuver/captains.h"
#include "battle/engine/maneuver/dress.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_plan.h"
#include "battle/engine/maneuver/orders.h"
#include "battle/engine/maneuver/roles.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/ship_condition.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// The fleets hold pointers to the battle's own ships, so those must not move in memory before the
// next muster. Clearing first keeps a ship from being listed twice.
void Muster(ManeuverV2& v2) {
    for (MV2Fleet& fleet : v2.fleets) {
        fleet.ships.clear();
        fleet.enTime.reset();
    }
    for (BMShip& ship : v2.Run().ships) {
        MV2Fleet& fleet = v2.FleetOf(ship);
        if (Fights(ship)) fleet.ships.push_back(&ship);
    }
}

// Galleys count only in a fleet that has no sailing ships.
void MeasureRanges(MV2Fleet& fleet) {
    std::vector<double> ranges;
    for (const BMShip* ship : fleet.ships) {
        if (!ship->spec->oared || fleet.nSail == 0) ranges.push_back(EffRangeOf(*ship));
    }
    std::ranges::sort(ranges);
    fleet.rMin = ranges.front();
    // With four ranges this averages the second and third; with three both indexes name the middle
    // one. Stats turns back empty fleets and counts nSail first, so the list has at least one
    // entry.
    fleet.rMed = (ranges[(ranges.size() - 1) / 2] + ranges[ranges.size() / 2]) / 2;
    fleet.rMax = ranges.back();
}

// The lost drop out, and newcomers join at the tail, the foremost of them first.
void KeepColumn(MV2Fleet& fleet) {
    std::erase_if(fleet.column,
                  [&](int id) { return std::ranges::count(fleet.ships, id, &BMShip::id) == 0; });
    ShipList newcomers = fleet.ships;
    std::erase_if(newcomers, [&](const BMShip* ship) {
        return std::ranges::count(fleet.column, ship->id) > 0;
    });
    std::ranges::stable_sort(newcomers, {}, [&](const BMShip* ship) {
        // The distance along the heading is negated to put the foremost first, and the id settles
        // ties. The heading must therefore be fresh when this runs.
        return std::pair(-Dot(ship->st.Position(), Ahead(fleet.hd)), ship->id);
    });
    for (const BMShip* ship : newcomers)
        fleet.column.push_back(ship->id);
}

// A fleet with no ships left keeps its last heading and ranges.
void Stats(MV2Fleet& fleet) {
    static_cast<FleetStats&>(fleet) = {
        .hd = fleet.hd, .rMin = fleet.rMin, .rMed = fleet.rMed, .rMax = fleet.rMax};
    if (fleet.ships.empty()) return;
    for (const BMShip* ship : fleet.ships) {
        fleet.pow += Firepower(*ship);
        fleet.hp += HpOf(*ship);
        fleet.crew += ship->crew;
        fleet.noGo = Max(fleet.noGo, NoGo(*ship));
        ++(ship->spec->oared ? fleet.nOared : fleet.nSail);
    }
    // The hull figure becomes a mean, while firepower and crew remain totals.
    fleet.hp /= Count(fleet.ships);
    fleet.centre = CentreOf(fleet.ships);
    fleet.hd = MeanHeading(fleet.ships);
    MeasureRanges(fleet);
    KeepColumn(fleet);
}

// One step is finished for the whole list before the next begins, so FleetPlan finds the other
// fighting fleets already under orders.
void ForEachFightingFleet(ManeuverV2& v2, void (*step)(ManeuverV2&, MV2Fleet&)) {
    for (MV2Fleet& fleet : v2.fleets) {
        if (!fleet.ships.empty()) step(v2, fleet);
    }
}

void Command(ManeuverV2& v2, MV2Fleet& fleet) {
    Orders(v2, fleet);
    PickEnemy(v2, fleet);
}

}  // namespace

void Plan(ManeuverV2& v2, int forTurn) {
    v2.plannedTurn = forTurn;
    // Counted up before the orders are read, because a new manoeuvre is stamped with this number.
    ++v2.planN;
    Muster(v2);
    for (MV2Fleet& fleet : v2.fleets)
        Stats(fleet);
    if (v2.maneuver) {
        Roles(v2);
        ForEachFightingFleet(v2, Command);
        ForEachFightingFleet(v2, FleetPlan);
        Captains(v2);
    }
    if (v2.board) BoardPlan(v2);
    if (v2.maneuver) ForEachFightingFleet(v2, Dress);
}

}  // namespace Korvane::Battle
