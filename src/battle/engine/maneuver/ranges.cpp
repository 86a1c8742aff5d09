/*
 * Turns a range order into metres from the fleet's own gun ranges, which must have been measured
 * first. A passive or defensive doctrine may then replace the result.
 */
#include "battle/engine/maneuver/ranges.h"

#include "battle/engine/ballistics/impact.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/ship_queries.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

// At which the fleet's median gun still pierces the thickest enemy side; 0 when it does nowhere.
double DefensiveRangeM(const ManeuverV2& v2, MV2Fleet& fleet) {
    double thickestCm = 0;
    for (const BMShip* enemy : Enemies(v2, fleet, true))
        thickestCm = Max(thickestCm, enemy->geo.armour.SideThickCm());
    if (thickestCm <= 0 || fleet.ships.empty()) return 0;

    ShipList byRange = fleet.ships;
    std::ranges::stable_sort(
        byRange, {}, [](const BMShip* ship) { return std::pair(EffRangeOf(*ship), ship->id); });
    // With an even number this takes the upper of the two middle ships, the third of four. The
    // margin scales the thickness that her shot must pierce.
    return Gunnery::PenRangeM(byRange[byRange.size() / 2]->ball, thickestCm * v2.DefPenMargin);
}

}  // namespace

double RangeM(const ManeuverV2& v2, const MV2Fleet& fleet, FleetRange range) {
    switch (range) {
        case FleetRange::Far: return 1.05 * fleet.rMax;
        case FleetRange::Close: return 0.45 * fleet.rMin;
        case FleetRange::Boarding: return v2.BoardM;
        default: return 0.75 * fleet.rMed;
    }
}

void DocRange(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (fleet.docStance == DoctrineStance::Passive) fleet.wantM = v2.PassiveK * fleet.rMax;
    if (fleet.docStance != DoctrineStance::Defensive) return;
    const double piercingM = DefensiveRangeM(v2, fleet);
    // A result of 0 leaves the distance that was set before. Otherwise the bounds hold it: if they
    // come to 200 and 600, a piercing range of 150 gives 200.
    if (piercingM > 0)
        fleet.wantM = Clamp(piercingM, v2.DefMinK * fleet.rMin, v2.DefMaxK * fleet.rMax);
}

}  // namespace Korvane::Battle
