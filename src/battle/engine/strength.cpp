/*
 * Rates ships by fire and endurance for the choices made in battle. A ship's strength is the
 * geometric mean of the two; a fleet sums each over its ships before multiplying, so two equal
 * ships have four times the power of one but twice the strength. A captain's estimate bends the
 * true ratio by an error that shrinks with his skill.
 */
#include "battle/engine/strength.h"

#include "battle/engine/battle_time.h"
#include "battle/engine/bm_ship.h"
#include "battle/engine/formulas.h"

namespace Korvane::Battle {
namespace {

constexpr double StrLbPow = 0.9;
constexpr double StrRefReloadS = 12;
constexpr double StrRigW = 0.15;
constexpr double StrNoiseMax = 0.35;
constexpr double StrWindowS = 20;
constexpr double Overwhelming = 99;

double EstNoise(const BMShip& observer, const BMShip& other, double timeS) {
    const double blindness = 1 - SkillNorm(0.6 * observer.Cun() + 0.4 * observer.Look());
    // Stretches 0 to 1 into -1 to 1. With a blindness of 1 the factor then runs from exp(-0.35),
    // about 0.70, to exp(0.35), about 1.42.
    const double noise = 2 * WindowHash(observer.id, other.id, timeS, StrWindowS) - 1;
    return std::exp(StrNoiseMax * blindness * noise);
}

}  // namespace

// Reads the gun unchecked, so ShipOff turns unarmed ships away first.
double BaseReloadS(const BMShip& ship) {
    return ship.gun->reloadS / BattleTime::ReloadMul;
}

double ShipOff(const BMShip& ship) {
    if (!ship.gun) return 0;
    return Count(ship.mounts) * 0.5 * std::pow(Max(ship.gun->shotLb, 1), StrLbPow) *
           (StrRefReloadS / Max(BaseReloadS(ship), 1)) * (0.5 + 0.5 * ship.CrewFrac()) *
           (0.8 + 0.4 * SkillNorm(ship.Gun()));
}

double ShipDur(const BMShip& ship) {
    return (Max(ship.structure, 0) + StrRigW * Max(ship.rigging, 0)) *
           (0.6 + 0.4 * ship.CrewFrac());
}

double ShipStrength(const BMShip& ship) {
    return std::sqrt(ShipOff(ship) * ShipDur(ship));
}

double FleetPower(std::span<const BMShip* const> ships) {
    double offence = 0;
    double durability = 0;
    for (const BMShip* ship : ships) {
        if (!ship->InBattle()) continue;
        offence += ShipOff(*ship);
        durability += ShipDur(*ship);
    }
    return offence * durability;
}

double FleetStrength(std::span<const BMShip* const> ships) {
    return std::sqrt(FleetPower(ships));
}

double EstStrengthRatio(const BMShip& observer, const BMShip& other, double timeS) {
    const double own = ShipStrength(observer);
    // An unarmed observer has no strength to divide by.
    if (own < 1e-9) return Overwhelming;
    return ShipStrength(other) * EstNoise(observer, other, timeS) / own;
}

}  // namespace Korvane::Battle
