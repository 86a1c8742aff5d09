/*
 * Sends sound ships to shield damaged friends. AssignCover matches a ward in need with the nearest
 * ship that can be spared, and records this in the helper's `mode`, `coverId` and `coverT0`.
 * CoverCourse steers her by that record, and ReviewCover ends the duty when its reasons lapse. The
 * ward holds no link back, so whether she is covered is found by searching the ships.
 */
#include "battle/engine/maneuver/cover.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/line_geometry.h"
#include "battle/engine/maneuver/motion.h"
#include "battle/engine/maneuver/stance.h"
#include "core/best.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// Cover given in plan 10 lasts through plan 13 and is dropped at the review in plan 14.
constexpr int CoverPlans = 3;
constexpr double OutgunnedShare = 0.45;  // A side that is weaker than this spares nobody.
// Further out she makes for her station. Within this she turns broadside and keeps pace with the
// ward.
constexpr double OnStationM = 45;

void EndCover(const ManeuverV2& v2, BMShip& ship, const MV2Fleet& fleet) {
    ship.v2.coverId = NoShip;
    ship.v2.mode = RestingMode(v2, fleet);
}

// The limits are those of the fleet passed in: the ward's when cover is assigned, the covering
// ship's own when it is reviewed.
bool NeedsCover(const ManeuverV2& v2, const BMShip& ward, const MV2Fleet& fleet) {
    return Fights(ward) && (v2.Withdrawn(ward) || HullOf(ward) < LimitsOf(v2, fleet).withdrawHull);
}

bool KeepsCovering(const ManeuverV2& v2, const BMShip& ship, MV2Fleet& fleet) {
    const BMShip* ward = v2.ShipOf(ship.v2.coverId);
    if (!ward || !NeedsCover(v2, *ward, fleet)) return false;
    // A helper who is herself down to the withdrawal limit is released as well.
    if (v2.planN - ship.v2.coverT0 > CoverPlans || HullOf(ship) < LimitsOf(v2, fleet).withdrawHull)
        return false;
    const BMShip* enemy = NearestEnemy(ward->st.Position(), Enemies(v2, fleet, false));
    // With `wantM` 400, the helper 300 from the enemy and WithdrawM 200, the cover goes on until
    // the ward is more than 540 from him.
    return enemy &&
           Dist(*ward, *enemy) <= Max(fleet.wantM, Dist(ship, *enemy)) + 0.7 * v2.WithdrawM;
}

bool IsCovered(const ManeuverV2& v2, const BMShip& ward) {
    return std::ranges::any_of(v2.Run().ships, [&](const BMShip& ship) {
        return Fights(ship) && ship.v2.mode == ShipMode::MCover && ship.v2.coverId == ward.id;
    });
}

// Judged by distance, not by shots: an enemy with an effective range of 400 counts up to 520.
bool UnderFire(const ManeuverV2& v2, const BMShip& ward, MV2Fleet& fleet) {
    const BMShip* enemy = NearestEnemy(ward.st.Position(), Enemies(v2, fleet, false));
    return enemy && Dist(ward, *enemy) <= 1.3 * EffRangeOf(*enemy);
}

bool CanBeSpared(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet) {
    if (!Fights(ship) || !WithFleet(ship) || Fleeing(fleet) || fleet.form == Formation::FHeave)
        return false;
    // The others in a line steer by its head, so she stays unless the fleet has two ships or
    // fewer.
    const bool leadsALine = ColLike(fleet) && fleet.ships.size() > 2 && Head(v2, fleet) == &ship;
    return !leadsALine && HullOf(ship) > LimitsOf(v2, fleet).coverHull &&
           ship.CrewFrac() > v2.CoverCrew;
}

// Searches the whole team, and judges a ship by her own fleet's limits. Leadership widens the
// reach: with CoverNearM 500 it runs from 300 for the least skilled to 500 for the best.
BMShip* FindCover(ManeuverV2& v2, const BMShip& ward) {
    Best<BMShip*> nearest;
    for (BMShip& ship : v2.Run().ships) {
        if (&ship == &ward || ship.team != ward.team || !CanBeSpared(v2, ship, v2.FleetOf(ship)))
            continue;
        const double reachM = v2.CoverNearM * (0.6 + 0.4 * SkillNorm(ship.skLead));
        if (Dist(ship, ward) <= reachM) nearest.OfferLow(&ship, Dist(ship, ward));
    }
    return nearest.choice;
}

}  // namespace

void ReviewCover(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    if (!KeepsCovering(v2, ship, fleet)) EndCover(v2, ship, fleet);
}

// The firepower of both sides must be summed before the first ward is judged. `1 - team` relies on
// the teams being 0 and 1. A side with 40 against 100 covers nobody, while one with 50 does.
void AssignCover(ManeuverV2& v2) {
    ByTeam<double> firepower{};
    for (const MV2Fleet& fleet : v2.fleets)
        firepower[fleet.team] += fleet.pow;

    for (const BMShip& ward : v2.Run().ships) {
        MV2Fleet& fleet = v2.FleetOf(ward);
        if (Fleeing(fleet) || firepower[ward.team] < OutgunnedShare * firepower[1 - ward.team])
            continue;
        if (!NeedsCover(v2, ward, fleet) || IsCovered(v2, ward) || !UnderFire(v2, ward, fleet))
            continue;
        if (BMShip* ship = FindCover(v2, ward)) {
            // Written at once, so that IsCovered already sees this helper for the wards that
            // follow.
            ship->v2.mode = ShipMode::MCover;
            ship->v2.coverId = ward.id;
            ship->v2.coverT0 = v2.planN;
        }
    }
}

void CoverCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const BMShip* ward = v2.ShipOf(ship.v2.coverId);
    const BMShip* enemy = ward && Fights(*ward)
                              ? NearestEnemy(ward->st.Position(), Enemies(v2, fleet, false))
                              : nullptr;
    // The ward may stop fighting between two reviews, so the duty can also end here, and the ship
    // needs a course for this step.
    if (!enemy) {
        EndCover(v2, ship, fleet);
        StandOn(v2, ship);
        return;
    }
    const double threat = Bearing(ward->st, enemy->st);
    // Never more than halfway to the enemy: with CoverOutM 120 and the enemy 160 away, the station
    // is 80 out.
    const Vec2d station =
        ward->st.Position() + Ahead(threat) * Min(v2.CoverOutM, Dist(*ward, *enemy) / 2);
    if (Distance(ship.st.Position(), station) > OnStationM) {
        MakeFor(ship, station);
        return;
    }
    const double course = BroadsideOn(threat, ward->st.headingDeg);
    // If she can make no way on that course, matching the ward's speed is out of reach, so she
    // sets half sail.
    const bool noWay = VCap(v2, ship, course) < NoWayV;
    SetCourse(ship, course, noWay ? 0.5 : SailFor(v2, ship, course, ward->st.speed, 0.15));
}

}  // namespace Korvane::Battle
