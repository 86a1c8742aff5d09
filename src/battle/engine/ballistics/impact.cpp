/*
 * Decides what a plank does to a ball. PenetrationCm turns mass, size and speed into a depth of
 * timber, and ImpactPen weighs that depth against the plank and the angle to choose between a
 * ricochet and a share of energy passed on. Impact reaches the same decision from a known muzzle
 * penetration.
 */
#include "battle/engine/ballistics/impact.h"

#include "battle/engine/frame.h"

namespace Korvane::Battle::Gunnery {
namespace {

constexpr double PenA = 3.6e7;  // The static and the dynamic resistance of timber.
constexpr double PenB = 100;
constexpr double RicochetMaxCritDeg = 70;
constexpr double SureRicochetDeg = 15;  // Beyond the critical angle.

// A ball that overmatches the plank bites at shallower angles.
double CriticalAngle(double penCm, double thickCm) {
    // A ball that can pierce just the plank's thickness has a ratio of 1 and a critical angle of
    // 20 + 0.5 * 70 = 55 degrees. Ratios up to 0.5 give 20.
    const double overmatch = penCm / Max(thickCm, 0.1);
    return Min(20 + Clamp01(overmatch - 0.5) * 70, RicochetMaxCritDeg);
}

}  // namespace

Outcome ImpactOut::Result() const {
    // Tested first, because a ricochet has a leak of 0 and would otherwise pass for a stuck ball.
    if (ricochet) return Outcome::Ricochet;
    return leak > MinLeak + 1e-9 ? Outcome::Pierced : Outcome::Stuck;
}

double PenetrationCm(double massKg, double diamM, double speed) {
    const double section = PiDouble * diamM * diamM / 4;
    if (speed <= 0 || section <= 0) return 0;
    // The factor 100 turns metres into centimetres.
    return 100 * massKg / (2 * PenB * section) * std::log(1 + PenB * speed * speed / PenA);
}

double PenRangeM(const GunBall& ball, double thickCm) {
    const auto piercesAt = [&](double rangeM) {
        // Under drag by the square of the speed alone, speed falls exponentially with distance;
        // gravity is left out.
        return PenetrationCm(ball.massKg, ball.diamM, ball.v0 * std::exp(-ball.dragC * rangeM)) >=
               thickCm;
    };
    if (thickCm <= 0 || !piercesAt(0)) return 0;
    constexpr int bisections = 40;
    double low = 0;
    double high = 3000;
    for (int i = 0; i < bisections; ++i) {
        const double middle = (low + high) / 2;
        (piercesAt(middle) ? low : high) = middle;
    }
    // The lower end always pierces; the answer cannot exceed 3000 m.
    return low;
}

double ObliqueCm(double thickCm, double cosInc) {
    // The floor on the cosine limits the timber to about 2.9 times its thickness.
    return thickCm / Max(cosInc, 0.35);
}

ImpactOut ImpactPen(double cosInc, double penNowCm, double effThickCm, Rng& rng) {
    const double cosine = Clamp01(cosInc);
    ImpactOut impact{.angleDeg = Degrees(std::acos(cosine)), .leak = 1, .penCm = penNowCm};
    if (effThickCm <= 0) return impact;

    const double tooShallow = impact.angleDeg - CriticalAngle(penNowCm, effThickCm);
    // The chance rises evenly past the critical angle: 6 degrees beyond gives 6 / 15 = 0.4.
    impact.ricochet = tooShallow > 0 && Min(1.0, tooShallow / SureRicochetDeg) > rng.F();
    if (impact.ricochet) {
        impact.leak = 0;
    } else if (penNowCm <= 0) {
        impact.leak = MinLeak;
    } else {
        // With 50 cm of penetration, 20 cm of plank at a cosine of 0.5 counts as 40 and leaves
        // 0.2.
        impact.leak = Clamp((penNowCm - ObliqueCm(effThickCm, cosine)) / penNowCm, MinLeak, 1);
    }
    return impact;
}

ImpactOut Impact(double cosInc, double speed, double muzzleSpeed, double penCm, double effThickCm,
                 Rng& rng) {
    const double speedLeft = muzzleSpeed > 1e-6 ? speed / muzzleSpeed : 0;
    return ImpactPen(cosInc, penCm * Square(speedLeft), effThickCm, rng);
}

}  // namespace Korvane::Battle::Gunnery
