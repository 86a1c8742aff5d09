/*
 * Moves a damaged ship out of the fight and back, and steers her while she is out.
 * ConsiderWithdrawing and ConsiderRejoining switch her mode and share the wd fields of her record:
 * the plan of the last switch, her best condition since, and the floor she must sink below before
 * she may leave again. WithdrawCourse only reads the fleet and her position, not those fields.
 */
#include "battle/engine/maneuver/withdrawal.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/column.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/stance.h"
#include "battle/engine/ship_condition.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// In plans.
constexpr int LeastStay = 2;
constexpr int RepairPatience = 3;

constexpr double ShelteredM = 70;

// One figure for comparing her with herself over time: a hull of 0.5, rigging of 0.6 and rudder
// damage of 0.2 make 0.9.
double Condition(const BMShip& ship) {
    return HullOf(ship) + ship.RigRatio() - ship.rudderDmg;
}

bool Damaged(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet) {
    const StanceLimits limits = LimitsOf(v2, fleet);
    const bool pressing = fleet.tac == Tactic::Press;
    return HullOf(ship) < (pressing ? limits.pressHull : limits.withdrawHull) ||
           ship.RigRatio() < (pressing ? limits.pressRig : limits.withdrawRig) ||
           ship.rudderDmg > (pressing ? 2 : 1) * v2.WdRudder;
}

bool FriendFightsOn(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet) {
    return std::ranges::any_of(v2.Run().ships, [&](const BMShip& other) {
        return &other != &ship && other.team == ship.team && Fights(other) &&
               !v2.Withdrawn(other) && HullOf(other) >= LimitsOf(v2, fleet).withdrawHull;
    });
}

// Her rigging need be no better than her standing masts allow.
bool Repaired(const ManeuverV2& v2, const BMShip& ship) {
    // The 0.02 is slack below what the masts allow. If they cap her rigging at 30 of 100, she
    // needs 0.28, where RejoinRig alone might be out of reach for good.
    const double bestRig = RigCapMasts(ship) / Max(ship.rigMax, 1) - 0.02;
    return HullOf(ship) >= v2.RejoinHull && ship.RigRatio() >= Min(v2.RejoinRig, bestRig) &&
           ship.rudderDmg <= 0.1;
}

bool RepairsStalled(const ManeuverV2& v2, const BMShip& ship) {
    return v2.planN - ship.v2.wdBestT >= RepairPatience && HullOf(ship) >= 0.35 &&
           ship.RigRatio() >= 0.25 && v2.planN - ship.v2.wdT0 >= RepairPatience;
}

void NoteBestCondition(const ManeuverV2& v2, BMShip& ship) {
    ship.v2.wdBest = Condition(ship);
    ship.v2.wdBestT = v2.planN;
}

}  // namespace

bool ConsiderWithdrawing(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    MV2Ship& record = ship.v2;
    // Both switches write wdT0, so LeastStay also holds her in the fight for a time after she
    // rejoins.
    const bool mayLeave = v2.planN - record.wdT0 >= LeastStay && Condition(ship) < record.wdFloor;
    if (!mayLeave || !Damaged(v2, ship, fleet) || !FriendFightsOn(v2, ship, fleet)) return false;
    record.mode = ShipMode::MWithdraw;
    record.wdT0 = v2.planN;
    record.coverId = NoShip;
    NoteBestCondition(v2, ship);
    return true;
}

void ConsiderRejoining(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    MV2Ship& record = ship.v2;
    // Gains of 0.01 or less do not count, or a trickle of repair would put off RepairsStalled
    // without end.
    if (Condition(ship) > record.wdBest + 0.01) NoteBestCondition(v2, ship);
    const bool repaired = Repaired(v2, ship);
    if (!repaired && !RepairsStalled(v2, ship) && !Fleeing(fleet)) return;
    record.mode = RestingMode(v2, fleet);
    record.wdT0 = v2.planN;
    // Fully repaired, she may leave again as soon as she is damaged. Sent back unrepaired at 0.9,
    // she must first drop below 0.8, or the same old damage would take her straight out again.
    record.wdFloor = repaired ? Infinity : Condition(ship) - 0.1;
}

void WithdrawCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const BMShip* enemy = NearestEnemy(ship.st.Position(), Enemies(v2, fleet, false));
    if (!enemy) {
        StandOn(v2, ship);
        return;
    }
    // In a line she keeps her place, but out on the disengaged side.
    const auto leader = LeaderOf(v2, fleet, ship);
    if (leader && ColLike(fleet) && fleet.side != 0) {
        WakeFollow(v2, ship, *leader, -fleet.side * v2.WithdrawM);
        return;
    }
    const Vec2d shelter =
        fleet.centre + Normalized(fleet.centre - enemy->st.Position()) * v2.WithdrawM;
    if (Distance(ship.st.Position(), shelter) > ShelteredM) {
        MakeFor(ship, shelter);
    } else {
        SetCourse(ship, fleet.hd, 0.5);
    }
}

}  // namespace Korvane::Battle
