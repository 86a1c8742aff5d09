/*
 * Turns a fleet's order into a change of range and facing. The odds combine the speed that the
 * simulation reports with handling, seamanship and rigging; one roll decides, and a success
 * rewrites the Pair that both fleets share. Fleet-wide traits are worked out from the ships still
 * alive, so they can change as ships drop out. The pace under oars or sail and the fatigue of
 * rowers are computed here too, and fatigue in turn slows the rowing pace.
 */
#include "battle/resolver/maneuvers.h"

#include "core/maths.h"

#include <algorithm>

namespace Korvane::Battle {

namespace {

// Chased by oars, a sailing fleet is forced this close to the wind.
constexpr float FleeingWindAngle = 40;

// No ships means no trait: all_of alone would be true for an empty fleet.
bool EveryAliveShip(const BFleet& fleet, bool ShipSpec::*trait) {
    auto ships = fleet.AliveShips();
    return !ships.empty() &&
           std::ranges::all_of(ships, [trait](const BShip& ship) { return ship.spec->*trait; });
}

// Lost rigging costs at most 70%: a mean of 0 leaves 0.3, and a mean of 0.5 gives 0.65.
float RigFactor(const BFleet& fleet) {
    return MeanRig(fleet) * 0.7f + 0.3f;
}

float RowingPace(const BFleet& fleet, float windStrength) {
    // Wind strengths from 0.7 to 1.0 are mapped to 0..1 before smoothing; full roughness takes
    // away 60% of the pace.
    const float roughWater = Smooth01((windStrength - 0.7f) / 0.3f);
    return (0.3f * fleet.rowing + 0.7f) * Tables::OaredSpeedMul * (1 - 0.6f * roughWater) *
           (1 - Tables::FatigueSpeedLoss * fleet.fatigue);
}

// Wind above 0.6 adds nothing more, and a calm still leaves a fifth of what the angle allows. At
// strength 0.3 the factor is 0.5 * 0.8 + 0.2 = 0.6.
float SailingPace(const BFleet& fleet, float windStrength) {
    return PolarMul(fleet.windAngle, AllLateen(fleet)) *
           (std::min(1.0f, windStrength / 0.6f) * 0.8f + 0.2f);
}

float SpeedWhileManeuvering(const BattleSim& sim, const BFleet& fleet, const BFleet& target,
                            Maneuver maneuver) {
    const float speed = sim.Speed(fleet);
    const bool fleesOars = maneuver == Maneuver::Open && !sim.HasGauge(fleet, target) &&
                           !Rows(fleet) && Rows(target) && fleet.windAngle > FleeingWindAngle;
    // Dividing by the factor of the present angle and multiplying by that of the fleeing angle
    // carries the speed over to the closer course. The 0.01 guard keeps a factor near zero from
    // blowing up the quotient.
    const float polar = PolarMul(fleet.windAngle, false);
    return fleesOars && polar > 0.01f ? speed * PolarMul(FleeingWindAngle, false) / polar : speed;
}

// The facings are references into the pair, so assigning them changes the shared state directly.
// The angle is squared first, and only Close overrides that.
void CarryOut(Pair& pair, const BFleet& fleet, const BFleet& target, Sector broadside) {
    Sector& own = pair.FacingOf(fleet);
    Sector& other = pair.FacingOf(target);
    pair.angle = AngleState::Square;
    switch (fleet.order.man) {
        case Maneuver::Close:
            pair.range = std::max(PointBlank, pair.range - 1);
            own = IsEndOn(own) ? broadside : own;
            pair.angle = AngleState::Oblique;
            break;
        case Maneuver::Open:
            pair.range = std::min(OutOfReach, pair.range + 1);
            own = Sector::Stern;
            // While still within reach the other fleet follows bow on; once out of reach its
            // facing is left alone.
            other = pair.range == OutOfReach ? other : Sector::Bow;
            break;
        case Maneuver::Broadside: own = broadside; break;
        case Maneuver::GoAstern:
            other = Sector::Stern;
            // Nearer than medium range the fleet brings a side to bear on the stern; from medium
            // range outwards it only points its bow at it.
            own = pair.range < MediumRange ? broadside : Sector::Bow;
            break;
        case Maneuver::Hold: break;
    }
}

}  // namespace

// The fleet's own flag is enough; without it, a single living ship that lacks oars makes the whole
// fleet sail.
bool Rows(const BFleet& fleet) {
    return fleet.oared || EveryAliveShip(fleet, &ShipSpec::oared);
}

bool AllLateen(const BFleet& fleet) {
    return EveryAliveShip(fleet, &ShipSpec::lateen);
}

// Interpolates linearly between neighbouring entries, so an angle halfway between two gets the
// mean of their factors; beyond either end the end value holds. The angles must be in ascending
// order, because the first entry not below the angle closes the interval.
float PolarMul(float angle, bool lateen) {
    const auto& angles = Tables::PolarAngle;
    const auto& factors = lateen ? Tables::PolarMulLateen : Tables::PolarMul;
    if (angle <= angles.front()) {
        return factors.front();
    }
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (angle <= angles[i]) {
            const float along = (angle - angles[i - 1]) / (angles[i] - angles[i - 1]);
            return factors[i - 1] + (factors[i] - factors[i - 1]) * along;
        }
    }
    return factors.back();
}

// The fleet moves as one: the slowest hull and the heaviest load both count, even when they belong
// to different ships.
float SpeedInWind(const BFleet& fleet, float windStrength) {
    auto ships = fleet.AliveShips();
    if (ships.empty()) {
        return 0;
    }
    float slowest = ships.front().spec->baseSpeed;
    float heaviest = 0;
    for (const BShip& ship : ships) {
        slowest = std::min(slowest, ship.spec->baseSpeed);
        heaviest = std::max(heaviest, ship.load);
    }
    const float pace =
        Rows(fleet) ? RowingPace(fleet, windStrength) : SailingPace(fleet, windStrength);
    // The load is squared, so half a load costs 0.3 * 0.25 = 7.5% and a full one 30%. Seamanship
    // of 1 or more cuts the full-load cost to 9%.
    const float burden = 0.3f * heaviest * heaviest * (1 - 0.7f * std::min(1.0f, fleet.seamanship));
    return RigFactor(fleet) * slowest * pace * (1 - burden);
}

// The clumsiest ship decides. Starting from 1 caps the result there, and it is also the answer for
// a fleet without living ships.
float Maneuverability(const BFleet& fleet) {
    float least = 1;
    for (const BShip& ship : fleet.AliveShips()) {
        least = std::min(least, ship.spec->maneuver * (1 - 0.3f * ship.load));
    }
    return least;
}

Sector DrawBroadside(Rng& rng) {
    return rng.Coin() ? Sector::Starboard : Sector::Port;
}

bool StandsAlone(const BattleSim& sim, const BFleet& fleet) {
    // Fleets are told apart by address, so `fleet` must be the object that the simulation holds; a
    // copy would find its original and take it for a friend.
    return std::ranges::none_of(sim.fleets, [&fleet](const std::shared_ptr<BFleet>& other) {
        return other.get() != &fleet && other->team == fleet.team && other->Active();
    });
}

bool CanDo(const BattleSim& sim, const BFleet& fleet, const BFleet& target, Maneuver maneuver) {
    const Pair& pair = sim.GetPair(fleet.id, target.id);
    switch (maneuver) {
        case Maneuver::GoAstern: return pair.range < FarRange;
        case Maneuver::Open:
            // Being grappled rules out opening at any range, even for a fleet that stands alone.
            return !pair.grappled && (pair.range < OutOfReach || StandsAlone(sim, fleet));
        case Maneuver::Close: return pair.range > PointBlank;
        default: return true;
    }
}

float ManeuverChance(const BattleSim& sim, const BFleet& fleet, const BFleet& target,
                     Maneuver maneuver) {
    const float speed = SpeedWhileManeuvering(sim, fleet, target, maneuver);
    const float targetSpeed = sim.Speed(target);
    // A target almost at rest counts as a full lead, which also avoids a division by zero.
    // Otherwise twice the target's speed already reaches the cap of 1.
    const float lead = targetSpeed <= 0.01f ? 1 : std::clamp(speed / targetSpeed - 1, -1.0f, 1.0f);
    // Evenly matched fleets get 0.5; being half as fast again as the target adds 0.5 * 0.35, for
    // 0.675.
    const float handling = lead * 0.35f + 0.5f +
                           (Maneuverability(fleet) - Maneuverability(target)) * 0.25f +
                           (fleet.seamanship - target.seamanship) * 0.3f;
    float chance = handling * RigFactor(fleet);
    if (sim.HasGauge(fleet, target)) {
        chance += 0.1f;
    }
    // Applied after the gauge bonus, so it shrinks that too: 0.5 + 0.1 becomes 0.36.
    if (maneuver == Maneuver::GoAstern && sim.Range(fleet, target) == MediumRange) {
        chance *= 0.6f;
    }
    return std::clamp(chance, 0.1f, 0.95f);
}

void DoManeuver(BattleSim& sim, const BFleet& fleet) {
    const BFleet* target = sim.Fleet(fleet.order.target);
    const Maneuver maneuver = fleet.order.man;
    if (!target || maneuver == Maneuver::Hold) {
        return;
    }
    const bool succeeds = sim.rng.F() < ManeuverChance(sim, fleet, *target, maneuver);
    sim.Emit({.kind = EvKind::Maneuver,
              .a = fleet.id,
              .b = target->id,
              .man = maneuver,
              .ok = succeeds});

    // Drawn even if the manoeuvre failed or needs no side, so the generator advances equally
    // whatever the outcome. Moving this into a branch would change every later roll of a battle
    // replayed from its seed.
    const Sector broadside = DrawBroadside(sim.rng);
    Pair& pair = sim.GetPair(fleet.id, target->id);
    const int rangeBefore = pair.range;
    if (succeeds) {
        CarryOut(pair, fleet, *target, broadside);
    } else if (maneuver == Maneuver::GoAstern) {
        // A failed attempt to go astern still alters the angle; other failures leave the pair as
        // it was.
        pair.angle = AngleState::Glancing;
    }
    // A success need not change the range, for instance when closing at point blank, and then no
    // range event is sent.
    if (pair.range != rangeBefore) {
        sim.Emit({.kind = EvKind::Range, .a = pair.a, .b = pair.b, .range = pair.range});
    }
}

void UpdateFatigue(BFleet& fleet) {
    if (!Rows(fleet)) {
        return;
    }
    // Rowing skill of 1 halves the tiring per turn, while skill of 0 pays it in full.
    const float change = fleet.order.man == Maneuver::Hold
                             ? -Tables::FatigueRest
                             : (1 - 0.5f * fleet.rowing) * Tables::FatiguePerTurn;
    fleet.fatigue = std::clamp(fleet.fatigue + change, 0.0f, 1.0f);
}

}  // namespace Korvane::Battle
