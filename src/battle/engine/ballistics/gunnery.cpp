/*
 * Sets how far shots stray and finds what they strike. Trace flies a ball step by step and casts
 * each step as a short ray against the ship, while Fire sends straight scattered rays from the
 * muzzle and tallies the hits by part and box. Both leave the ship unchanged.
 */
#include "battle/engine/ballistics/gunnery.h"

namespace Korvane::Battle::Gunnery {
namespace {

constexpr double LostDepthM = 3;

}  // namespace

SpreadOut Spread(double gunnery, double windStrength, double shipRoll, double gunScatterMul,
                 double relSpeed) {
    const double skill = Clamp01(gunnery);
    const double passing = Clamp(relSpeed / 12, 0, 1.5);
    const double scatter = (5 - 2.1 * skill) * gunScatterMul;
    // Sideways error grows with passing speed, but less for a skilled crew: at 12 m/s and skill
    // 0.5 the factor is 0.5 + 2 * 1 * 0.5 = 1.5, and at full skill it stays 0.5.
    const double motion = 0.5 + 2 * passing * (1 - skill);
    const double laying = 8 * (1 - 0.7 * skill);
    const double rolling = 12 * Square(Clamp01(windStrength)) * shipRoll * (1 - 0.5 * skill);
    return {.scatV = scatter * SpreadGameMul,
            .scatH = scatter * motion * SpreadGameMul,
            .biasV = SpreadGameMul * std::sqrt(Square(laying) + Square(rolling)),
            .biasH = SpreadGameMul * laying * motion};
}

double Gauss(Rng& rng) {
    const double radius = rng.F();
    const double turn = rng.F();
    // The Box-Muller method, which spends two draws each time. The floor of 1e-9 keeps the
    // logarithm finite and bounds the result at about 6.4.
    return std::sqrt(-2 * std::log(Max(1e-9, 1 - radius))) * std::cos(TwoPiDouble * turn);
}

std::optional<TraceHit> Trace(const GeoShip& geo, Flight ball, double maxT) {
    for (double t = 0; t < maxT; t += StepSeconds) {
        const Flight next = ball.Stepped();
        const double length = Distance(ball.position, next.position);
        const Ray ray{ball.position, (next.position - ball.position) / length};
        // A ball that hardly moves has no usable direction, so no ray is cast for it.
        if (const auto hit = length > 1e-9 ? geo.CastN(ray, length) : std::nullopt) {
            const double speed = Length(ball.velocity);
            return TraceHit{
                .index = hit->index,
                .t = t + hit->distance * StepSeconds / length,
                .point = ray.At(hit->distance),
                .normal = hit->normal,
                .velocity = ball.velocity,
                .cosInc = speed > 1e-9 ? std::abs(Dot(ball.velocity, hit->normal)) / speed : 1};
        }
        if (next.position.z < -LostDepthM) break;
        ball = next;
    }
    return std::nullopt;
}

HitReport Fire(const GeoShip& geo, const Pose& target, const Vec3d& muzzle, const Vec3d& aim,
               double sigmaMrad, int shots, std::uint64_t seed) {
    HitReport report{.shots = shots};
    const double range = Distance(muzzle, aim);
    if (range < 1e-6) return report;

    const Vec3d line = (aim - muzzle) / range;
    // A nearly vertical line needs another helper axis, or the cross product would shrink towards
    // zero.
    const Vec3d right =
        Normalized(Cross(line, std::abs(line.z) < 0.9 ? Vec3d(0, 0, 1) : Vec3d(1, 0, 0)));
    const Vec3d up = Cross(line, right);
    const double sigma = sigmaMrad * 0.001;
    Rng rng(seed);
    for (int shot = 0; shot < shots; ++shot) {
        // Both draws are made for each shot, hit or miss, so a seed gives the same pattern against
        // any target.
        const double wide = sigma * Gauss(rng);
        const double high = sigma * Gauss(rng);
        const Ray ray{target.ToLocal(muzzle),
                      target.TurnToLocal(Normalized(line + right * wide + up * high))};
        // The reach goes past the aim, so a shot that clears it can still strike something behind.
        if (const auto hit = geo.CastN(ray, 3 * range)) {
            ++report.hits;
            ++report.byPart[geo.PartOf(hit->index)].hits;
            ++report.byBox[geo.BoxName(hit->index)];
        }
    }
    return report;
}

}  // namespace Korvane::Battle::Gunnery
