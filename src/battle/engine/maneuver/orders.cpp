/*
 * Settles what a fleet is to do this turn and writes it into the fleet's record. The computer
 * admiral runs first, since his suggestions are read by the steps after him. Tactic and range are
 * then resolved, bent by the doctrine and turned into a working distance. Execution and manoeuvre
 * come last, and reset their running state only when they change.
 */
#include "battle/engine/maneuver/orders.h"

#include "battle/engine/maneuver/computer_admiral.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/ranges.h"

namespace Korvane::Battle {
namespace {

// The tests for an order rely on the sequence of the enumerators: a value outside the two bounds
// counts as no order. A new kind of order must be declared between them.
bool IsOrder(Tactic tactic) {
    return tactic >= Tactic::Line && tactic <= Tactic::Retreat;
}

bool IsOrder(FleetRange range) {
    return range >= FleetRange::Far && range <= FleetRange::Boarding;
}

bool IsOrder(FleetManeuver maneuver) {
    return maneuver >= FleetManeuver::WeatherGage && maneuver <= FleetManeuver::HeaveTo;
}

bool IsOrder(Execution execution) {
    return execution >= Execution::Drift && execution <= Execution::StrictColumn;
}

Tactic DefTac(FleetRole role) {
    switch (role) {
        case FleetRole::Escort: return Tactic::Screen;
        case FleetRole::Merchant: return Tactic::Retreat;
        case FleetRole::Raider: return Tactic::Press;
        default: return Tactic::Line;
    }
}

FleetRange DefRng(FleetRole role, Tactic tactic) {
    if (tactic == Tactic::Press) return FleetRange::Close;
    return tactic == Tactic::Retreat || role == FleetRole::StandOff ? FleetRange::Far
                                                                    : FleetRange::Median;
}

void ResolveTacticAndRange(MV2Fleet& fleet, bool admiralCommands) {
    // The admiral's range goes with his tactic. Once a tactic is ordered both his suggestions are
    // dropped, and the range falls back to the default for that tactic unless one is ordered too.
    const bool suggested = admiralCommands && !IsOrder(fleet.ordTac);
    fleet.tac = IsOrder(fleet.ordTac) ? fleet.ordTac : suggested ? fleet.aiTac : DefTac(fleet.role);
    fleet.rng =
        suggested && fleet.aiRng != FleetRange::None ? fleet.aiRng : DefRng(fleet.role, fleet.tac);
    if (IsOrder(fleet.ordRng)) fleet.rng = fleet.ordRng;
}

void ApplyStance(MV2Fleet& fleet) {
    if (fleet.docStance == DoctrineStance::Aggressive) {
        fleet.tac = Tactic::Press;
        fleet.rng = FleetRange::Close;
    } else if (fleet.docStance == DoctrineStance::Retreat) {
        fleet.tac = Tactic::Retreat;
        fleet.rng = FleetRange::Far;
    } else {
        // Press and Retreat give way here to the default of the role, even when they were ordered.
        // Other tactics stand, but the range is replaced in either case.
        if (fleet.tac == Tactic::Press || fleet.tac == Tactic::Retreat)
            fleet.tac = DefTac(fleet.role);
        fleet.rng =
            fleet.docStance == DoctrineStance::Passive ? FleetRange::Far : FleetRange::Median;
    }
}

Execution ExecutionOf(const MV2Fleet& fleet, bool byDoctrine) {
    if (!byDoctrine) return IsOrder(fleet.ordExe) ? fleet.ordExe : Execution::Together;
    return fleet.docForm == DoctrineForm::LineAhead ? Execution::StrictColumn : Execution::Together;
}

void SetExecution(MV2Fleet& fleet, Execution execution) {
    if (execution == fleet.exe) return;
    fleet.exe = execution;
    fleet.chg = false;
    fleet.reform = false;
    fleet.driftSd = 0;
    // The trails belong to the old execution. The early return above keeps them while it stays the
    // same from turn to turn.
    ResetTrails(fleet);
}

// Ordering the same manoeuvre again does not start it afresh.
void SetManeuver(const ManeuverV2& v2, MV2Fleet& fleet, FleetManeuver maneuver) {
    if (maneuver == fleet.man) return;
    fleet.man = maneuver;
    // The timer of the windward tack, the reversed heading and the gap's course stand until the
    // manoeuvre sets them.
    const ManeuverRun kept = fleet;
    // This overwrites just the ManeuverRun part of the fleet, and members not named here go back
    // to their defaults. The copy is needed because the old values are lost in the assignment.
    static_cast<ManeuverRun&>(fleet) = {.manT0 = v2.planN,
                                        .gageT = kept.gageT,
                                        .gageUp0 = kept.gageUp0,
                                        .gageD0 = kept.gageD0,
                                        .manH = kept.manH,
                                        .brkPoint = kept.brkPoint,
                                        .brkH = kept.brkH};
    for (BMShip* ship : fleet.ships)
        ship->v2.rakePhase = RakePhase::Approach;
}

}  // namespace

void Orders(ManeuverV2& v2, MV2Fleet& fleet) {
    const bool admiralCommands = v2.aiAdmiral[fleet.team] && !IsMerchant(fleet);
    const bool byDoctrine = FollowsDoctrine(v2, fleet) && !IsMerchant(fleet);
    if (admiralCommands) AiAdmiral(v2, fleet);

    ResolveTacticAndRange(fleet, admiralCommands);
    if (byDoctrine) ApplyStance(fleet);
    // The distance must follow the final range, and DocRange must come after it, because it may
    // replace this value or leave it standing.
    fleet.wantM = RangeM(v2, fleet, fleet.rng);
    if (byDoctrine) DocRange(v2, fleet);

    SetExecution(fleet, ExecutionOf(fleet, byDoctrine));
    // The doctrine has no say in the manoeuvre, and an ordered tactic does not cancel the one that
    // the admiral suggests.
    const FleetManeuver suggested = admiralCommands ? fleet.aiMan : FleetManeuver::None;
    SetManeuver(v2, fleet, IsOrder(fleet.ordMan) ? fleet.ordMan : suggested);
}

bool HasOrders(const MV2Fleet& fleet) {
    return IsOrder(fleet.ordRng) || IsOrder(fleet.ordTac) || IsOrder(fleet.ordMan) ||
           IsOrder(fleet.ordExe) || fleet.gotoLive;
}

}  // namespace Korvane::Battle
