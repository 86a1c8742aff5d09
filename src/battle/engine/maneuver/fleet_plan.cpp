/*
 * Turns a fleet's orders into its formation, common heading and ship modes for one turn. The
 * tactic names a formation, a running manoeuvre may replace it, and a live move order overrules
 * both. Without an enemy to aim at, the fleet falls back to a plain column and the rest is
 * skipped.
 */
#include "battle/engine/maneuver/fleet_plan.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/engaged_side.h"
#include "battle/engine/maneuver/escape.h"
#include "battle/engine/maneuver/fleet_maneuvers.h"
#include "battle/engine/maneuver/fleet_queries.h"

namespace Korvane::Battle {
namespace {

Formation FormationOfTactic(const MV2Fleet& fleet) {
    // Comes first, so the order to board outweighs everything but a retreat.
    if (fleet.rng == FleetRange::Boarding && fleet.tac != Tactic::Retreat) return Formation::FFree;
    if (Fleeing(fleet)) return Formation::FCommon;
    if (fleet.tac == Tactic::Press) return Formation::FFree;
    return fleet.tac == Tactic::Screen ? Formation::FScreen : Formation::FColumn;
}

// A line turns together, unless it is told to keep a strict column or is breaking through.
void TakeFormation(MV2Fleet& fleet, Formation formation) {
    const bool isLine = formation == Formation::FColumn;
    if (!isLine || !Running(fleet, FleetManeuver::Break)) fleet.brkPhase = BreakPhase::None;
    const bool sync =
        isLine && fleet.exe != Execution::StrictColumn && fleet.brkPhase == BreakPhase::None;
    // On entering the common turn the heading starts from the fleet's own; later plans keep the
    // one already being steered.
    if (sync && !fleet.sync) fleet.comH = fleet.hd;
    fleet.sync = sync;
    fleet.form = sync ? Formation::FCommon : formation;
}

// A move order brings its own formation, whatever the tactic.
void TakeMoveFormation(MV2Fleet& fleet, bool wasInSync, bool wasInRanks) {
    fleet.brkPhase = BreakPhase::None;
    fleet.chg = false;
    fleet.reform = false;
    fleet.sync = fleet.ordForm == DirectForm::TurnTogether;
    if (fleet.sync || fleet.ordForm == DirectForm::TwoColumns) {
        fleet.form = Formation::FCommon;
        // Only a fleet new to this formation takes its present heading, or each plan would undo
        // the turn under way.
        if (!(fleet.sync ? wasInSync : wasInRanks)) fleet.comH = fleet.hd;
    } else {
        fleet.form = Formation::FColumn;
        if (fleet.side == 0) fleet.side = 1;
    }
}

void StandDown(MV2Fleet& fleet) {
    fleet.form = Formation::FColumn;
    fleet.sync = false;
    fleet.manActive = false;
    fleet.manProg = 0;
    fleet.gotoLive = false;
}

}  // namespace

void FleetPlan(ManeuverV2& v2, MV2Fleet& fleet) {
    if (Aim(v2, fleet).empty()) {
        StandDown(fleet);
        return;
    }
    // Read before TakeFormation overwrites both fields.
    const bool wasInSync = fleet.sync;
    const bool wasInRanks = !fleet.sync && fleet.form == Formation::FCommon;

    const Formation wanted = FormationOfTactic(fleet);
    // Comes before the manoeuvre, because a finished reversal flips the side chosen here. The
    // fleet must have ships, as Head is null without any.
    if (wanted == Formation::FColumn) ChooseSide(v2, fleet, *Head(v2, fleet));
    // Also comes first: a reversal in a retreat replaces this heading with its own.
    if (Fleeing(fleet)) fleet.comH = EscapeCourse(v2, fleet);
    TakeFormation(fleet, PlanManeuver(v2, fleet, wanted));

    fleet.gotoLive = v2.DirectOrderV3 && fleet.gotoOn;
    if (fleet.gotoLive) {
        TakeMoveFormation(fleet, wasInSync, wasInRanks);
    } else {
        fleet.gotoTack = 0;
        fleet.gotoBeat = false;
    }

    for (BMShip* ship : fleet.ships) {
        // Follows the formation, which decides the mode. Ships on a task of their own keep theirs.
        if (WithFleet(*ship)) ship->v2.mode = RestingMode(v2, fleet);
    }
    ManFlags(v2, fleet);
}

}  // namespace Korvane::Battle
