/*
 * Turns a fleet's tactic, formation and ship modes into the settings of its single ships: move
 * order, oars, ammunition and gun target. Dress first gives the ships their plain settings, which
 * also lifts an earlier change of ammunition. Then it lays either the retreat loading or the
 * direct fire order on top. That order matters, since the restoring would otherwise wipe out the
 * new choice. The captain's own ammunition policy waits in `ammo0` meanwhile.
 */
#include "battle/engine/maneuver/dress.h"

#include "battle/engine/battle_time.h"
#include "battle/engine/maneuver/enemies.h"
#include "battle/engine/maneuver/fleet_queries.h"
#include "battle/engine/maneuver/motion.h"
#include "core/best.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

bool FightsInLine(const BMShip& ship, const MV2Fleet& fleet) {
    const bool holdsAPlace =
        ColLike(fleet) || fleet.form == Formation::FScreen || fleet.form == Formation::FHeave;
    return InStation(ship) && !Fleeing(fleet) && holdsAPlace;
}

// A side of 0 counts as starboard.
MoveOrder Parallel(int side) {
    return side < 0 ? MoveOrder::ParallelPort : MoveOrder::ParallelStarboard;
}

// The first match wins: a boarding ship closes even when her fleet is fleeing, and flight comes
// before free action and formation.
MoveOrder MoveOrderOf(const BMShip& ship, const MV2Fleet& fleet) {
    if (ship.v2.mode == ShipMode::MBoard) return MoveOrder::Close;
    if (Fleeing(fleet)) return MoveOrder::Open;
    if (ship.v2.mode == ShipMode::MFree)
        return Running(fleet, FleetManeuver::Break) ? MoveOrder::Rake : MoveOrder::Close;
    if (!InStation(ship)) return Parallel(ship.v2.freeSide);
    if (fleet.form == Formation::FScreen) return MoveOrder::Point;
    if (fleet.form == Formation::FHeave) return MoveOrder::KeepCourse;
    return Parallel(ColLike(fleet) ? fleet.side : ship.v2.freeSide);
}

void OverrideAmmo(BMShip& ship, bool chain) {
    // Saved by the first override only. A second would otherwise store the overriding policy as if
    // it were the ship's own.
    if (!ship.v2.ammo0) ship.v2.ammo0 = ship.ammoPolicy;
    ship.ammoPolicy = chain ? AmmoPolicy::ChainInRange : AmmoPolicy::RoundOnly;
}

void RestoreAmmo(BMShip& ship) {
    // With nothing saved, the present policy stays.
    ship.ammoPolicy = ship.v2.ammo0.value_or(ship.ammoPolicy);
    ship.v2.ammo0.reset();
}

// Chain shot, until the pursuer has no rigging left to lose.
void LoadForRetreat(const ManeuverV2& v2, BMShip& ship) {
    const BMShip* target = v2.ShipOf(ship.gunTarget != NoShip ? ship.gunTarget : ship.target);
    // With no target at all she loads chain too.
    OverrideAmmo(ship, !target || target->RigRatio() >= BattleTime::ChainMinRig);
}

// The ordered focus; else the nearest of those who fire on the fleet; else the nearest.
const BMShip* FireFocus(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (const BMShip* focus = FocusOf(v2, fleet)) return focus;
    const ShipList& enemies = Enemies(v2, fleet, false);
    // A copy, because the filtering must leave the fleet's own list of enemies whole.
    ShipList attackers = enemies;
    std::erase_if(attackers, [&](const BMShip* enemy) {
        return std::ranges::none_of(fleet.ships,
                                    [&](const BMShip* ship) { return Engages(*enemy, ship->id); });
    });
    return NearestEnemy(fleet.centre, attackers.empty() ? enemies : attackers);
}

bool Dismasted(const ManeuverV2& v2, const BMShip& ship) {
    return ship.RigRatio() <= v2.DemastRigStop;
}

// Picks the nearest enemy who still has rigging to lose, lies within chain range and has guns
// bearing on her. If there is none, the gun target stays as it was and the ship goes over to round
// shot.
void DemastShip(const ManeuverV2& v2, BMShip& ship, const ShipList& enemies) {
    Best<const BMShip*> nearest;
    for (const BMShip* enemy : enemies) {
        const double distance = Dist(ship, *enemy);
        if (Dismasted(v2, *enemy) || distance > ship.gunRangeM * BattleTime::ChainRangeMul)
            continue;
        if (ship.GunsInArc(RelativeBearing(ship.st, enemy->st)) == 0) continue;
        // The present target counts at half her distance, so that ships do not keep switching: at
        // 300 she is given up only for one nearer than 150.
        nearest.OfferLow(enemy, enemy->id == ship.gunTarget ? distance / 2 : distance);
    }
    if (nearest.choice) ship.gunTarget = nearest.choice->id;
    OverrideAmmo(ship, nearest.choice != nullptr);
}

void ObeyFireOrder(const ManeuverV2& v2, MV2Fleet& fleet) {
    if (fleet.ordFire == DirectFire::Focus) {
        const BMShip* focus = FireFocus(v2, fleet);
        // With nobody to focus on, the ships keep the targets they have.
        if (!focus) return;
        for (BMShip* ship : fleet.ships)
            ship->gunTarget = focus->id;
    } else if (fleet.ordFire == DirectFire::Dismast) {
        for (BMShip* ship : fleet.ships)
            DemastShip(v2, *ship, Aim(v2, fleet));
    }
}

void EndFinishedDismasting(const ManeuverV2& v2, MV2Fleet& fleet) {
    const ShipList& enemies = Aim(v2, fleet);
    // The check for an empty list is needed, because `all_of` is true for one and would end the
    // order with no enemy in sight.
    if (fleet.ordFire != DirectFire::Dismast || enemies.empty()) return;
    if (std::ranges::all_of(enemies, [&](const BMShip* enemy) { return Dismasted(v2, *enemy); }))
        fleet.ordFire = DirectFire::None;
}

void DressShip(BMShip& ship, const MV2Fleet& fleet) {
    ship.battleMode = FightsInLine(ship, fleet);
    ship.wantAnchor = false;
    ship.tackH2 = NotSet;
    ship.order = MoveOrderOf(ship, fleet);
    if (ship.spec->oared) ship.oarPace = 1;
    SetOarDash(ship, ship.v2.mode == ShipMode::MBoard);
    // Has to come before LoadForRetreat and ObeyFireOrder, which may override the policy again.
    RestoreAmmo(ship);
}

}  // namespace

void Dress(ManeuverV2& v2, MV2Fleet& fleet) {
    for (BMShip* ship : fleet.ships)
        DressShip(*ship, fleet);
    // Runs before ObeyFireOrder, so a completed order no longer changes targets or ammunition this
    // time.
    if (v2.DirectOrderV3) EndFinishedDismasting(v2, fleet);
    if (IsMerchant(fleet)) return;
    // Only a computer admiral's retreat loads chain by itself. A player's retreating fleet still
    // follows its direct fire order.
    if (fleet.tac == Tactic::Retreat && v2.aiAdmiral[fleet.team]) {
        for (BMShip* ship : fleet.ships)
            LoadForRetreat(v2, *ship);
    } else if (v2.DirectOrderV3) {
        ObeyFireOrder(v2, fleet);
    }
}

}  // namespace Korvane::Battle
