// Firing at a ship. Every ball is flown in the target's own frame, where her motion appears as a
// velocity of the ball.
#pragma once

#include "battle/engine/ballistics/damage_model.h"
#include "battle/engine/ballistics/geo_ship.h"
#include "battle/engine/ballistics/hit_report.h"
#include "battle/engine/frame.h"

#include <functional>

namespace Korvane::Battle::Gunnery {

constexpr double SpreadGameMul = 1.5;  // Widens every scatter and bias.

// In milliradians. Each ball scatters by itself; the bias is shared by the balls of one aim.
struct SpreadOut {
    double scatV = 0;
    double scatH = 0;
    double biasV = 0;
    double biasH = 0;
};

SpreadOut Spread(double gunnery, double windStrength, double shipRoll, double gunScatterMul,
                 double relSpeed);

// A standard normal draw.
double Gauss(Rng& rng);

struct TraceHit {
    int index = 0;  // Into the target's parts.
    double t = 0;
    Vec3d point;
    Vec3d normal;
    Vec3d velocity;
    double cosInc = 1;
};

// The first part that the ball meets within `maxT` seconds, before it is deep under water.
std::optional<TraceHit> Trace(const GeoShip& geo, Flight ball, double maxT);

// The switches of one run.
struct Rules {
    DamageModel damage;
    bool LogHits = false;
    bool LogMisses = true;      // Only with LogHits.
    double ShotQualityMin = 1;  // A ball's penetration is scaled by a draw from this to 1.
    double GaussClamp = 2.2;    // Bounds the scatter's draws; 0 for no bound.
};

struct Volley {
    Pose target;
    Vec3d muzzle;  // This, the aim and the velocities are in the battle frame.
    Vec3d aim;
    Vec2d shooterVelocity;
    Vec2d targetVelocity;
    double v0 = 0;
    double dragC = 0;
    SpreadOut spread;
    double vSpread = 0.02;  // Of the muzzle speed, as a share.
    double leadErr = 0;     // Of the lead, as a share.
    int shots = 0;
    int ballsPerAim = 1;
    std::uint64_t seed = 0;

    // The thickness of a part that is a hit box; without this, boxes offer no resistance.
    std::function<double(const std::string& part)> thickCm;
    std::optional<GunBall> ball;
    double penCm = 0;  // At the muzzle, when there is no ball.
    bool crewZones = true;
};

// Its arguments and the state of `geo` decide the result. It kills men in the target's zones and
// wears her planking; all other damage is the caller's to apply.
HitReport FireBallistic(GeoShip& geo, const Volley& volley, const Rules& rules);

// Straight rays, with no drop and no penetration: a quick measure of what a ship shows to a gun.
HitReport Fire(const GeoShip& geo, const Pose& target, const Vec3d& muzzle, const Vec3d& aim,
               double sigmaMrad, int shots, std::uint64_t seed);

}  // namespace Korvane::Battle::Gunnery
