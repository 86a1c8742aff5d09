/*
 * Chooses one order for one fleet from the state of the battle. Auto picks a target, gathers
 * range, odds, speeds and the sector shown into a Situation, and hands it to Decide. Decide takes
 * the first answer whose test holds, in the order ransom, surrender, boarding, harassing and
 * gunnery, so moving a test changes the behaviour of the ones after it. Auto then checks that the
 * maneuver is possible and fills in the target.
 */
#include "battle/resolver/battle_ai.h"

#include "battle/resolver/aftermath.h"
#include "battle/resolver/maneuvers.h"

#include <algorithm>
#include <numeric>

namespace Korvane::Battle::BattleAI {

namespace {

// The battle as one admiral sees it.
struct Situation {
    // These are borrowed references, so a Situation must not outlive the call that built it.
    const BattleSim& sim;
    const BFleet& fleet;
    const BFleet& target;
    int range;
    float odds;  // above 1 the fleet is the stronger
    float speed;
    float targetSpeed;
    Sector shown;  // the sector that the target shows
};

// Pounds of shot a second, from the heavier broadside.
float Firepower(const BFleet& fleet) {
    float heavier = 0;
    for (const Sector side : {Sector::Port, Sector::Starboard}) {
        float pounds = 0;
        for (const BShip& ship : fleet.AliveShips()) {
            if (const GunSpec* gun = ship.gun[side]) {
                // A reload below 4 seconds counts as 4, which bounds the rate and avoids division
                // by zero. Ten 12-pounders that reload in 40 seconds give 3 pounds a second.
                pounds += gun->shotLb * static_cast<float>(ship.guns[side]) /
                          std::max(4.0f, gun->reloadS);
            }
        }
        heavier = std::max(heavier, pounds);
    }
    return heavier;
}

// Rigging is passed as 0, so torn sails do not lower the odds. Structure 100, armor 50 and crew 40
// give 100 + 15 + 20 = 135.
float Durability(const BFleet& fleet) {
    float sum = 0;
    for (const BShip& ship : fleet.AliveShips()) {
        const float armor = std::accumulate(ship.armor.begin(), ship.armor.end(), 0.0f);
        sum += Aftermath::DamageValue(ship.structure, armor, 0, ship.crew);
    }
    return sum;
}

float SmallestHit(const BFleet& fleet) {
    // Also the result for a fleet with no ship afloat, and the upper limit for any other.
    float smallest = 9;
    for (const BShip& ship : fleet.AliveShips()) {
        smallest = std::min(smallest, ship.spec->hitSize);
    }
    return smallest;
}

float SectorArmorRatio(const BFleet& fleet, Sector sector) {
    float armor = 0;
    float full = 0;
    for (const BShip& ship : fleet.AliveShips()) {
        armor += ship.armor[sector];
        full += ship.armorMax[sector];
    }
    return full > 0 ? armor / full : 0;
}

// Lost ships count too, with their full structure in the divisor. Two ships of 100, one at -10 and
// one at 60, give 60 / 200 = 0.3; without the floor at 0 the overkill would eat into the sound
// ship.
float StructFrac(const BFleet& fleet) {
    float structure = 0;
    float full = 0;
    for (const BShip& ship : fleet.ships) {
        structure += std::max(0.0f, ship.structure);
        full += ship.structMax;
    }
    return full > 0 ? structure / full : 0;
}

// The enemy that has shown it carries something worth a ransom, else the nearest.
const BFleet* ChooseTarget(const BattleSim& sim, const BFleet& fleet) {
    const BFleet* nearest = nullptr;
    for (const BFleet* enemy : sim.EnemiesOf(fleet)) {
        if (enemy->offer > 0) {
            return enemy;
        }
        // The strict comparison keeps the earlier enemy when two are equally near.
        if (!nearest || sim.Range(fleet, *enemy) < sim.Range(fleet, *nearest)) {
            nearest = enemy;
        }
    }
    return nearest;
}

bool ShouldOfferRansom(const Situation& s) {
    return s.fleet.role == Role::Merchant && !s.fleet.offered && s.range <= MediumRange &&
           s.odds < 1;
}

// The odds alone make only a merchant yield; other roles must also have lost most of their crew or
// structure.
bool ShouldSurrender(const Situation& s) {
    return (s.fleet.role == Role::Merchant && s.odds < 0.25f) || CrewFrac(s.fleet) < 0.3f ||
           (StructFrac(s.fleet) < 0.2f && s.odds < 0.2f);
}

bool ShouldBoard(const Situation& s) {
    return (s.fleet.role == Role::Pirate && s.target.role != Role::Warship && s.odds > 0.5f) ||
           (s.odds > 2 && StructFrac(s.target) > 0.3f);
}

bool RowsAgainstSails(const Situation& s) {
    return Rows(s.fleet) && !Rows(s.target);
}

bool ShouldHarass(const Situation& s) {
    return RowsAgainstSails(s) && s.speed > 1.4f * s.targetSpeed && s.odds > 0.12f;
}

// Allies enter out of reach, so only a fleet with nobody left to help runs on from there.
bool ShouldRun(const Situation& s) {
    return s.odds < 0.5f && s.speed >= 0.95f * s.targetSpeed &&
           (s.range < OutOfReach || StandsAlone(s.sim, s.fleet));
}

Order CloseAndBoard(const Situation& s) {
    if (s.range == PointBlank) {
        return {.act = BAction::Board, .ammo = AmmoKind::Grape};
    }
    // The shot changes on the way in: round from afar, chain at medium range, grape when close.
    const AmmoKind shot = s.range == CloseRange    ? AmmoKind::Grape
                          : s.range == MediumRange ? AmmoKind::Chain
                                                   : AmmoKind::Round;
    return {.man = Maneuver::Close, .ammo = shot};
}

// Galleys keep to a sailing ship's ends, out of its broadsides, and sweep its decks.
Order Harass(const Situation& s) {
    if (s.range > CloseRange) {
        return {.man = Maneuver::Close};
    }
    const bool enoughMen = CrewNow(s.fleet) > 0.8f * CrewNow(s.target);
    Order order{.ammo = AmmoKind::Grape};
    // Getting out of the broadside comes before closing in. Once end-on, the fleet takes the last
    // step to point blank only with more than 0.8 of the target's crew.
    if (!IsEndOn(s.shown)) {
        order.man = Maneuver::GoAstern;
    } else if (s.range == CloseRange && enoughMen) {
        order.man = Maneuver::Close;
    }
    if (s.range == PointBlank && enoughMen) {
        order.act = BAction::Board;
    }
    return order;
}

Maneuver GunneryManeuver(const Situation& s) {
    // Running is tested first, so a weak but fast fleet does not get drawn into the closing moves
    // below.
    if (ShouldRun(s)) {
        return Maneuver::Open;
    }
    if (RowsAgainstSails(s) && s.sim.HasGauge(s.fleet, s.target) && s.odds > 0.8f &&
        s.range > CloseRange) {
        return Maneuver::Close;
    }
    const bool smallAndQuick = s.speed > 1.1f * s.targetSpeed &&
                               SmallestHit(s.fleet) < 0.8f * SmallestHit(s.target) && s.odds < 1.3f;
    if (smallAndQuick && s.range < FarRange) {
        // Once the stern is in view there is nothing better to reach, so the fleet keeps its
        // place.
        return s.shown == Sector::Stern ? Maneuver::Hold : Maneuver::GoAstern;
    }
    // From medium range only a clearly stronger fleet closes: odds of 1.3 do, odds of 1 stay and
    // use the guns.
    if (s.range > MediumRange || (s.range == MediumRange && s.odds > 1.2f)) {
        return Maneuver::Close;
    }
    return IsEndOn(s.shown) ? Maneuver::Hold : Maneuver::Broadside;
}

AmmoKind GunneryShot(const Situation& s) {
    if (s.range <= CloseRange) {
        const bool crewExposed =
            s.shown == Sector::Stern || SectorArmorRatio(s.target, s.shown) < 0.45f;
        return crewExposed ? AmmoKind::Grape : AmmoKind::Round;
    }
    // Chain is for a target that could keep up or get away, is the stronger, and still has rigging
    // worth shooting at.
    const bool mustSlowThem =
        s.targetSpeed >= 0.9f * s.speed && s.odds < 1 && MeanRig(s.target) > 0.4f;
    return s.range == MediumRange && mustSlowThem ? AmmoKind::Chain : AmmoKind::Round;
}

Order Decide(const Situation& s) {
    // Ransom comes before surrender: a merchant at odds 0.2 within medium range offers payment
    // first, and yields on a later decision once its offer has been made.
    if (ShouldOfferRansom(s)) {
        return {.act = BAction::OfferRansom,
                .ransom = Aftermath::RansomOffer(s.fleet.diplomacy, BFleet::UsualSkill)};
    }
    if (ShouldSurrender(s)) {
        return {.act = BAction::Surrender};
    }
    if (ShouldBoard(s)) {
        return CloseAndBoard(s);
    }
    if (ShouldHarass(s)) {
        return Harass(s);
    }
    return {.man = GunneryManeuver(s), .ammo = GunneryShot(s)};
}

}  // namespace

Order Auto(const BattleSim& sim, const BFleet& fleet) {
    const BFleet* target = ChooseTarget(sim, fleet);
    if (!target) {
        // The order is still marked as set, although there is nobody left to aim at.
        return {.target = NoTarget, .set = true};
    }
    // The odds multiply firepower by durability on both sides: 3 * 135 against 2 * 100 gives about
    // 2. The floor of 1 keeps the division defined when the target has no guns.
    Order order = Decide({
        .sim = sim,
        .fleet = fleet,
        .target = *target,
        .range = sim.Range(fleet, *target),
        .odds = Firepower(fleet) * Durability(fleet) /
                std::max(1.0f, Firepower(*target) * Durability(*target)),
        .speed = sim.Speed(fleet),
        .targetSpeed = sim.Speed(*target),
        .shown = sim.FacingOf(*target, fleet),
    });
    // Only the maneuver is replaced; the action and the shot chosen with it stand.
    if (!CanDo(sim, fleet, *target, order.man)) {
        order.man = Maneuver::Hold;
    }
    order.target = target->id;
    order.set = true;
    return order;
}

}  // namespace Korvane::Battle::BattleAI
