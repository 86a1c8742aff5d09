/*
 * Gives each fighting ship a decision of her own inside her fleet's plan. Decide branches on the
 * ship's mode, and withdrawing is weighed before covering a friend or singling out an enemy. The
 * outcome is left in her v2 record as a mode, a target, an opponent, a sideways offset and a
 * broadside side. Cover is assigned once the whole pass is over.
 */
#include "battle/engine/maneuver/captains.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/cover.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/engaged_side.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/orders.h"
#include "battle/engine/maneuver/stance.h"
#include "battle/engine/maneuver/wind.h"
#include "battle/engine/maneuver/withdrawal.h"
#include "core/best.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double BlindArcDeg = 30;  // Off her bow or stern, where no broadside bears.

bool Exposed(const ManeuverV2& v2, const BMShip& enemy, const BMShip& to) {
    // How far `to` lies off the enemy's bow, from 0 to 180 degrees. If she heads 0 and `to` bears
    // 160 from her, it is within 30 degrees of her stern and she counts as exposed.
    const double offBow = Diff180(Bearing(enemy.st, to.st), enemy.st.headingDeg);
    return enemy.RigRatio() < 0.3 || enemy.st.speed < 1 || Grappled(enemy) || InIrons(v2, enemy) ||
           offBow < BlindArcDeg || offBow > 180 - BlindArcDeg;
}

const BMShip* NearestExposed(const ManeuverV2& v2, const BMShip& ship, MV2Fleet& fleet) {
    // Never below 325 m, however close the fleet wants to fight; a wantM of 400 gives 520.
    const double reachM = 1.3 * Max(fleet.wantM, 250);
    Best<const BMShip*> nearest;
    for (const BMShip* enemy : Enemies(v2, fleet, false)) {
        const double distance = Dist(ship, *enemy);
        if (distance <= reachM && Exposed(v2, *enemy, ship)) nearest.OfferLow(enemy, distance);
    }
    return nearest.choice;
}

// Under orders a captain keeps his target and his side, where left alone he would change them.
bool HeldToOrders(const ManeuverV2& v2, const MV2Fleet& fleet) {
    return v2.TackFixV2 && HasOrders(fleet);
}

// True means an opponent was found and latOff is set, and Decide then skips SidestepCrossfire,
// which would overwrite it.
bool SingleOutOpponent(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const StanceLimits limits = LimitsOf(v2, fleet);
    // The mean of two skills: 0.8 and 0.4 give 0.6, and so an offset of 0.6 of the corridor.
    const double skill = (SkillNorm(ship.Sea()) + SkillNorm(ship.Gun())) / 2;
    if (HullOf(ship) <= limits.rakeHull || skill < limits.rakeSkill) return false;
    const BMShip* opponent = NearestExposed(v2, ship, fleet);
    if (!opponent) return false;

    ship.v2.oppId = opponent->id;
    ship.v2.latOff = skill * v2.CorridorM;
    // The opponent always goes into oppId, but she becomes the target only for a free ship without
    // a fleet focus or binding orders.
    if (ship.v2.mode == ShipMode::MFree && !FocusOf(v2, fleet) && !HeldToOrders(v2, fleet))
        ship.v2.tgtId = opponent->id;
    return true;
}

void SidestepCrossfire(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const auto threats = std::ranges::count_if(
        Enemies(v2, fleet, false), [&](const BMShip* enemy) { return Engages(*enemy, ship.id); });
    // One enemy is no crossfire. The sign is opposite to that of SingleOutOpponent, and a better
    // lookout moves her further: 0.4 of the corridor at a SkillNorm of 0, 0.7 at 0.5.
    if (threats > 1) ship.v2.latOff = -v2.CorridorM * (0.4 + 0.6 * SkillNorm(ship.Look()));
}

void ReviewFreeSide(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    MV2Ship& record = ship.v2;
    const BMShip* target = v2.ShipOf(record.tgtId);
    // A freeSide of 0 means that no side has been chosen, and this review does not make the first
    // choice.
    if (record.mode != ShipMode::MFree || record.freeSide == 0 || !target || !Fights(*target))
        return;
    const double course = LineCourse(v2, ship, *target, record.freeSide, fleet.wantM);
    // Orders hold her to her side only as long as its course can be sailed; after that she chooses
    // afresh.
    if (HeldToOrders(v2, fleet) && CanSail(v2, ship, course)) return;
    record.freeSide = FreeSide(v2, ship, *target, fleet.wantM);
}

void Decide(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    // Offset and opponent hold for one decision. Cleared first, they cannot linger in a branch
    // that does not set them.
    ship.v2.latOff = 0;
    ship.v2.oppId = NoShip;
    if (ship.v2.mode == ShipMode::MWithdraw) {
        ConsiderRejoining(v2, ship, fleet);
    } else if (ship.v2.mode == ShipMode::MCover) {
        // A fleet in flight covers nobody: she falls in with it.
        if (Fleeing(fleet)) {
            ship.v2.mode = ShipMode::MStation;
        } else if (!ConsiderWithdrawing(v2, ship, fleet)) {
            // Reached only if she does not withdraw, so a ship that has just left the fight does
            // not go on to review her cover.
            ReviewCover(v2, ship, fleet);
        }
    } else if (WithFleet(ship) && !Fleeing(fleet) && !ConsiderWithdrawing(v2, ship, fleet)) {
        if (!SingleOutOpponent(v2, ship, fleet)) SidestepCrossfire(v2, ship, fleet);
        ReviewFreeSide(v2, ship, fleet);
    }
}

}  // namespace

void Captains(ManeuverV2& v2) {
    for (BMShip& ship : v2.Run().ships) {
        if (Fights(ship)) Decide(v2, ship, v2.FleetOf(ship));
    }
    // Comes after the loop so that it sees the modes of all ships as this pass has left them,
    // whatever their order in run.ships.
    AssignCover(v2);
}

}  // namespace Korvane::Battle
