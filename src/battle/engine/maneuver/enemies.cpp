/*
 * Settles whom a fleet fights and hands out the ships that it steers and aims by. PickEnemy stores
 * the chosen enemy fleet in `eFleet`; the lists are then built from it on first use and kept in
 * the fleet until the second or the plan changes. A focus ship that still fights overrides both
 * the choice of fleet and the list to steer by.
 */
#include "battle/engine/maneuver/enemies.h"

#include "battle/engine/battle_run.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "core/best.h"

namespace Korvane::Battle {
namespace {

// In metres of distance.
constexpr double EngagedBonusM = 150;
constexpr double TakenPenaltyM = 120;

void RefreshEnemies(const ManeuverV2& v2, MV2Fleet& fleet) {
    // The lists hold for one second of one plan. They keep pointers into the run's own ships, so
    // they must not outlive a change to that container.
    if (fleet.enTime == v2.Now() && fleet.enPlan == v2.planN) return;
    fleet.enTime = v2.Now();
    fleet.enPlan = v2.planN;
    fleet.enAll.clear();
    fleet.enEng.clear();
    for (BMShip& ship : v2.Run().ships) {
        if (ship.team == fleet.team || !Fights(ship)) continue;
        fleet.enAll.push_back(&ship);
        if (ship.v2.fleet == fleet.eFleet) fleet.enEng.push_back(&ship);
    }
}

// An escort looks out from the convoys that it guards.
Vec2d LookoutPoint(const ManeuverV2& v2, const MV2Fleet& fleet) {
    if (fleet.role != FleetRole::Escort) return fleet.centre;
    Vec2d sum;
    double convoys = 0;
    for (const MV2Fleet& other : v2.fleets) {
        if (other.team != fleet.team || other.ships.empty() || !IsMerchant(other)) continue;
        sum += other.centre;
        ++convoys;
    }
    return convoys > 0 ? sum / convoys : fleet.centre;
}

// The cheapest fleet is engaged. A merchant fleet 400 m away costs a raider 200, and only 50 if
// she is engaged with it already. Only allies with a lower `fi` add the penalty, so two fleets do
// not drive each other off the same enemy.
double CostOfEngaging(const ManeuverV2& v2, const MV2Fleet& fleet, const MV2Fleet& enemy) {
    double cost = Distance(LookoutPoint(v2, fleet), enemy.centre);
    if (fleet.role == FleetRole::Raider && IsMerchant(enemy)) cost /= 2;
    if (enemy.fi == fleet.eFleet) cost -= EngagedBonusM;
    for (const MV2Fleet& ally : v2.fleets) {
        const bool senior = ally.team == fleet.team && ally.fi < fleet.fi && !ally.ships.empty();
        if (senior && ally.eFleet == enemy.fi) cost += TakenPenaltyM;
    }
    return cost;
}

}  // namespace

const ShipList& Enemies(const ManeuverV2& v2, MV2Fleet& fleet, bool engagedOnly) {
    RefreshEnemies(v2, fleet);
    return engagedOnly && !fleet.enEng.empty() ? fleet.enEng : fleet.enAll;
}

BMShip* FocusOf(const ManeuverV2& v2, const MV2Fleet& fleet) {
    BMShip* focus = v2.ShipOf(fleet.focusId);
    return focus && focus->team != fleet.team && Fights(*focus) ? focus : nullptr;
}

const ShipList& Aim(const ManeuverV2& v2, MV2Fleet& fleet) {
    BMShip* focus = FocusOf(v2, fleet);
    if (!focus) return Enemies(v2, fleet, true);
    fleet.enFoc.assign(1, focus);
    return fleet.enFoc;
}

BMShip* NearestEnemy(const Vec2d& point, const ShipList& enemies) {
    Best<BMShip*> nearest;
    for (BMShip* enemy : enemies)
        nearest.OfferLow(enemy, LengthSquared(enemy->st.Position() - point));
    return nearest.choice;
}

void PickEnemy(ManeuverV2& v2, MV2Fleet& fleet) {
    // Makes the next query rebuild the lists, since `enEng` was sorted out by the old `eFleet`.
    fleet.enPlan = -1;
    if (const BMShip* focus = FocusOf(v2, fleet)) {
        fleet.eFleet = focus->v2.fleet;
        return;
    }
    const MV2Fleet* locked = v2.Find(1 - fleet.team, fleet.lockFleet);
    if (locked && !locked->ships.empty()) {
        fleet.eFleet = fleet.lockFleet;
        return;
    }
    // The choice stays -1 when no enemy fleet has ships.
    Best<int> cheapest{-1};
    for (const MV2Fleet& enemy : v2.fleets) {
        if (enemy.team == fleet.team || enemy.ships.empty()) continue;
        cheapest.OfferLow(enemy.fi, CostOfEngaging(v2, fleet, enemy));
    }
    fleet.eFleet = cheapest.choice;
}

}  // namespace Korvane::Battle
