/*
 * Runs a fleet's ordered manoeuvre from plan to plan and tells the planner which formation it
 * needs meanwhile. The plan in which it began, `manT0`, gives its age, and `manDone` ends it for
 * good, after which the formation that the tactic wants comes back. ManFlags reads the state that
 * the plan has left, so it must follow PlanManeuver.
 */
#include "battle/engine/maneuver/fleet_maneuvers.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/line_break.h"
#include "battle/engine/maneuver/weather_gage.h"
#include "battle/engine/maneuver/wind.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double ReversedWithinDeg = 25;
constexpr double LeastReversalDeg = 30;
constexpr int ShipsToBreakALine = 3;

// Merchants run none, and a retreat can only be reversed.
bool MayManeuver(const MV2Fleet& fleet) {
    if (fleet.man == FleetManeuver::None || fleet.manDone || IsMerchant(fleet)) return false;
    return fleet.tac != Tactic::Retreat || fleet.man == FleetManeuver::Reverse;
}

// How far the ships in station are off the reversed heading, on average.
std::optional<double> ReversalLeftDeg(const MV2Fleet& fleet) {
    const ShipList line = Stationed(fleet);
    if (line.empty()) return std::nullopt;
    double sum = 0;
    for (const BMShip* ship : line)
        sum += Diff180(ship->st.headingDeg, fleet.manH);
    return sum / Count(line);
}

Formation PlanReverse(const ManeuverV2& v2, MV2Fleet& fleet, Formation wanted) {
    const int plansRun = v2.planN - fleet.manT0;
    if (plansRun == 0) {
        // The heading is fixed once, in the first plan, together with the turning that is left
        // then; progress is measured against both.
        fleet.manH = NearestSailable(v2, fleet, fleet.hd + 180);
        fleet.revA0 = ReversalLeftDeg(fleet).value_or(180);
    }
    const bool allRound = std::ranges::all_of(Stationed(fleet), [&](const BMShip* ship) {
        return Diff180(ship->st.headingDeg, fleet.manH) <= ReversedWithinDeg;
    });
    // The turn takes at least one plan. It ends early when every ship in station is within 25
    // degrees of the new heading, and after RevTurns in any case.
    if (plansRun < (allRound ? 1 : v2.RevTurns)) {
        fleet.comH = fleet.manH;
        return Formation::FCommon;
    }
    fleet.manDone = true;
    // The rear ship now leads, and an enemy who lay to starboard lies to port. The old wakes run
    // the wrong way, so nobody may follow them.
    std::ranges::reverse(fleet.column);
    fleet.side = -fleet.side;
    ResetTrails(fleet);
    return wanted;
}

double ReverseProgress(const MV2Fleet& fleet) {
    const auto leftDeg = ReversalLeftDeg(fleet);
    // From 180 degrees at the start, 45 left gives 0.75. The floor of 30 keeps a small turn from
    // making the share jump about.
    return leftDeg ? 1 - *leftDeg / Max(fleet.revA0, LeastReversalDeg) : 0;
}

// A line of some length breaks through in column; any other fleet rakes, ship by ship.
Formation PlanBreak(const ManeuverV2& v2, MV2Fleet& fleet, Formation wanted) {
    const int plansRun = v2.planN - fleet.manT0;
    if (plansRun >= v2.BreakTurns) {
        fleet.manDone = true;
        return wanted;
    }
    if (wanted == Formation::FColumn && fleet.nSail >= ShipsToBreakALine &&
        Enemies(v2, fleet, true).size() > 1) {
        if (fleet.brkPhase == BreakPhase::None) fleet.brkPhase = BreakPhase::ToGap;
        return Formation::FColumn;
    }
    // The first plan cannot end it, as the ships have yet to act on the order. Ships no longer
    // with the fleet are not waited for.
    fleet.manDone = plansRun > 0 && std::ranges::all_of(fleet.ships, [](const BMShip* ship) {
                        return ship->v2.rakePhase == RakePhase::Done || !WithFleet(*ship);
                    });
    return Formation::FFree;
}

double RakeProgress(const MV2Fleet& fleet) {
    double phases = 0;
    for (const BMShip* ship : fleet.ships)
        phases += static_cast<int>(ship->v2.rakePhase);
    // Counts on the phases being numbered in the order in which they are run, up to Done. ManFlags
    // asks only for fleets that have ships, so the count is not zero.
    return phases / static_cast<int>(RakePhase::Done) / Count(fleet.ships);
}

double Progress(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (fleet.man == FleetManeuver::WeatherGage) return GageProgress(v2, fleet);
    if (fleet.man == FleetManeuver::Reverse) return ReverseProgress(fleet);
    return fleet.brkPhase == BreakPhase::None ? RakeProgress(fleet) : BreakProgress(v2, fleet);
}

}  // namespace

Formation PlanManeuver(const ManeuverV2& v2, MV2Fleet& fleet, Formation wanted) {
    if (!MayManeuver(fleet)) return wanted;
    switch (fleet.man) {
        case FleetManeuver::WeatherGage:
            PlanGage(v2, fleet);
            return fleet.manDone ? wanted : Formation::FCommon;
        case FleetManeuver::Reverse: return PlanReverse(v2, fleet, wanted);
        case FleetManeuver::Break: return PlanBreak(v2, fleet, wanted);
        // HeaveTo comes here; None has been turned away above.
        default: return Formation::FHeave;
    }
}

void ManFlags(const ManeuverV2& v2, MV2Fleet& fleet) {
    fleet.manActive = MayManeuver(fleet) && !fleet.ships.empty();
    if (!fleet.manActive) {
        fleet.manProg = 0;
    } else if (fleet.man == FleetManeuver::HeaveTo) {
        // Heaving to has no end to measure, and -1 marks that.
        fleet.manProg = -1;
    } else {
        // Progress never falls back: if ships swing off and 0.6 drops to 0.4, it stays at 0.6.
        fleet.manBest = Max(fleet.manBest, Clamp01(Progress(v2, fleet)));
        fleet.manProg = fleet.manBest;
    }
}

}  // namespace Korvane::Battle
