// A ball meeting timber: it glances off, sticks, or gets through with some of its energy.
#pragma once

#include "battle/engine/ballistics/flight.h"
#include "battle/resolver/rng.h"

namespace Korvane::Battle::Gunnery {

// What even a ball that sticks passes on.
constexpr double MinLeak = 0.05;

// Recordings carry these numbers.
enum class Outcome { Stuck = 0, Pierced = 1, Ricochet = 2 };

struct ImpactOut {
    bool ricochet = false;
    double angleDeg = 0;  // From the normal.
    double leak = 0;      // The share of its energy that gets through.
    double penCm = 0;

    Outcome Result() const;
};

// Poncelet's formula: the depth of timber that a ball pierces.
double PenetrationCm(double massKg, double diamM, double speed);

// The greatest range at which the ball still pierces `thickCm`.
double PenRangeM(const GunBall& ball, double thickCm);

// Draws only when the angle is shallow enough for a ricochet.
ImpactOut ImpactPen(double cosInc, double penNowCm, double effThickCm, Rng& rng);

// For a ball known only by `penCm`, its penetration at the muzzle.
ImpactOut Impact(double cosInc, double speed, double muzzleSpeed, double penCm, double effThickCm,
                 Rng& rng);

// The timber in the way of a ball that strikes it aslant.
double ObliqueCm(double thickCm, double cosInc);

}  // namespace Korvane::Battle::Gunnery
