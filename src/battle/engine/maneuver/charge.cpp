/*
 * Runs a fleet's charge in line abreast and its return to column. ChargeState switches the fleet
 * between charging, re-forming and neither, by its distance from the enemy, and tells the caller
 * whether it is charging. AbreastCourse gives one ship her heading and sail towards her place in
 * the line. The state lives in the fleet's chg, reform and reformT0.
 */
#include "battle/engine/maneuver/charge.h"

#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/helm.h"
#include "battle/engine/maneuver/wind.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

bool ReformDone(const ManeuverV2& v2, const MV2Fleet& fleet) {
    // The time limit ends re-forming even if the column never straightens.
    if (v2.Now() - fleet.reformT0 > v2.ReformMaxS) return true;
    const auto outOfLine = [&](const BMShip* ahead, const BMShip* astern) {
        const Vec2d offset = astern->st.Position() - ahead->st.Position();
        // Only the sideways offset from the ship ahead counts, so a long gap between two ships
        // does not keep the fleet re-forming.
        return std::abs(Dot(offset, Abeam(ahead->st.headingDeg))) > v2.ReformLatM;
    };
    const ShipList column = StationedColumn(v2, fleet);
    return std::ranges::adjacent_find(column, outOfLine) == column.end();
}

// The ships keep the order, from port to starboard, in which they now lie.
double PlaceAbreastM(const ManeuverV2& v2, const BMShip& ship, const MV2Fleet& fleet,
                     const Vec2d& starboard) {
    const ShipList line = Stationed(fleet);
    const auto toPort = std::ranges::count_if(line, [&](const BMShip* other) {
        const double offsetM = Dot(other->st.Position() - ship.st.Position(), starboard);
        // Ships level with each other are ordered by id, so that two of them do not claim the same
        // place.
        return std::abs(offsetM) <= 1e-6 ? other->id < ship.id : offsetM < 0;
    });
    return FromMiddle(static_cast<int>(toPort), Count(line)) * v2.AbreastGapM;
}

}  // namespace

bool ChargeState(const ManeuverV2& v2, MV2Fleet& fleet, double distance) {
    // Between the two limits the state stays as it is, so a fleet hovering near one distance does
    // not flicker in and out of a charge. A new charge cancels any re-forming.
    if (distance > v2.ChargeOnK * fleet.wantM) {
        fleet.chg = true;
        fleet.reform = false;
    } else if (fleet.chg && distance <= v2.ChargeOffK * fleet.wantM) {
        fleet.chg = false;
        fleet.reform = true;
        fleet.reformT0 = v2.Now();
    } else if (fleet.reform && ReformDone(v2, fleet)) {
        fleet.reform = false;
    }
    return fleet.chg;
}

void AbreastCourse(const ManeuverV2& v2, BMShip& ship, MV2Fleet& fleet) {
    const ShipList& enemies = Aim(v2, fleet);
    if (enemies.empty()) {
        SetCourse(ship, fleet.comH, 1);
        return;
    }
    const Vec2d enemyCentre = CentreOf(enemies);
    // Taken from the fleet's centre, not from the ship, so that the whole line shares one
    // direction and one order of places.
    const double bearing = BearingOf(enemyCentre - fleet.centre);
    const Vec2d goal =
        enemyCentre + Abeam(bearing) * PlaceAbreastM(v2, ship, fleet, Abeam(bearing));
    // Positive when she is ahead of the line's centre, and she then shortens sail: a product of
    // 0.2 with AbreastTrimK leaves 0.8. Ships astern are held at full sail, and none goes below
    // 0.3.
    const double aheadM = Dot(ship.st.Position() - LineCentre(fleet), Ahead(bearing));
    SetCourse(ship, NearestSailable(v2, fleet, BearingOf(goal - ship.st.Position())),
              Clamp(1 - v2.AbreastTrimK * aheadM, 0.3, 1));
}

}  // namespace Korvane::Battle
