/*
 * Fires a volley at one ship ball by ball and reports what it did. Flights are traced in the
 * target's frame, so the shooter's motion relative to the target is added to each ball. Fly takes
 * an aim for each group of balls, then launches and traces them one at a time; Land resolves a
 * hit's penetration, and Bite passes it on to the crew, the critical zones and the armour wear.
 * That wear changes the GeoShip at once, so later balls meet the ship as earlier ones left it, and
 * the order of shots matters.
 */
#include "battle/engine/ballistics/gunnery.h"

namespace Korvane::Battle::Gunnery {
namespace {

constexpr double Milli = 0.001;

// How far a ball that pierced is followed through the ship, for the log.
constexpr int MaxPathSteps = 8;
constexpr double SpentSpeed = 20;
constexpr double PathStepSeconds = 0.4;
constexpr double PastPlankM = 0.25;

// How the guns are laid for one group of balls.
struct Aim {
    Vec2d direction;
    double elevation = 0;
    double azimuthBias = 0;
};

class VolleyInFlight {
public:
    VolleyInFlight(GeoShip& target, const Volley& fired, const Rules& inForce)
        : geo(target), volley(fired), rules(inForce) {}

    HitReport Fly() {
        const double range = Length(Vec2d(toTarget));
        if (range < 1e-6) return report;
        Aim aim;
        for (int shot = 0; shot < volley.shots; ++shot) {
            // With ballsPerAim 4, shots 0 to 3 share an aim and shot 4 takes a new one. A value
            // below 1 counts as 1.
            if (shot % Max(1, volley.ballsPerAim) == 0) aim = TakeAim(range);
            const Flight ball = Launch(aim);
            // The time limit is four times the flight at muzzle speed, plus a second: 400 m at 400
            // m/s gives 5 s.
            if (const auto hit = Trace(geo, ball, 4 * range / volley.v0 + 1)) {
                Land(shot, *hit);
            } else if (rules.LogHits && rules.LogMisses) {
                LogMiss(shot, ball);
            }
        }
        // This moves the report out, so an object can fly its volley only once.
        return std::move(report);
    }

private:
    double GaussC() {
        const double draw = Gauss(aimRng);
        return rules.GaussClamp > 0 ? Clamp(draw, -rules.GaussClamp, rules.GaussClamp) : draw;
    }

    Aim TakeAim(double range) {
        const double roll = GaussC() * volley.spread.biasV * Milli;
        const double azimuth = GaussC() * volley.spread.biasH * Milli;
        const double leadShare = 1 + Gauss(aimRng) * volley.leadErr;
        const double flightT = Elevation(volley.v0, volley.dragC, range, toTarget.z).flightT;
        // The ball keeps the drift, so the aim point moves against it: 5 m/s over 2 s with an
        // exact lead lays the guns 10 m to the other side. The flight time is for the target's
        // present place, and the elevation is then taken anew for the shifted distance.
        const Vec2d lead(toTarget - drift * leadShare * flightT);
        const double elevation =
            Elevation(volley.v0, volley.dragC, Length(lead), toTarget.z).elevation;
        return {Normalized(lead), roll + elevation, azimuth};
    }

    Flight Launch(const Aim& aim) {
        const double elevation = aim.elevation + GaussC() * volley.spread.scatV * Milli;
        const double azimuth = aim.azimuthBias + GaussC() * volley.spread.scatH * Milli;
        const double speed = (1 + GaussC() * volley.vSpread) * volley.v0;
        // The angle is added as a sideways step instead of turning the vector, which is close
        // enough while it is small: 0.01 is 1 m aside in 100 m.
        const Vec2d heading = aim.direction + Vec2d(-aim.direction.y, aim.direction.x) * azimuth;
        return {muzzle,
                drift + Vec3d(heading * (speed * std::cos(elevation)), speed * std::sin(elevation)),
                volley.dragC};
    }

    void LogMiss(int shot, const Flight& ball) {
        const auto splash = WaterPoint(ball);
        if (!splash) return;
        // The record holds the splash in the target's frame but the velocity in the world's, so
        // the target's own motion is added back.
        const Vec3d velocity =
            volley.target.TurnToWorld(ball.velocity) + Vec3d(volley.targetVelocity, 0);
        MissRecord miss{shot, splash->point, velocity, volley.dragC};
        const Vec3d start(volley.muzzle.x, volley.muzzle.y, muzzle.z);
        if (const auto inWorld = WaterPoint({start, velocity, volley.dragC}))
            miss.flightT = inWorld->flightT;
        report.hitLog.emplace_back(miss);
    }

    Strike Meet(const TraceHit& hit, Rng& rng) const {
        Strike strike{geo.PartOf(hit.index), hit.point, hit.normal, hit.cosInc};
        if (geo.IsMesh(hit.index)) {
            strike.thickCm =
                geo.armour.HullThickCm(hit.point, hit.normal, rules.damage.ArmorWearOn);
        } else if (volley.thickCm) {
            strike.thickCm = volley.thickCm(strike.part);
        }
        // A least quality of 0.8 and a draw of 0.5 give 1 - 0.2 * 0.5 = 0.9.
        const double quality = 1 - (1 - rules.ShotQualityMin) * rng.F();
        const double speed = Length(hit.velocity);
        if (const auto& ball = volley.ball) {
            const double penCm = quality * PenetrationCm(ball->massKg, ball->diamM, speed);
            strike.impact = ImpactPen(hit.cosInc, penCm, strike.thickCm, rng);
        } else {
            strike.impact = Impact(hit.cosInc, speed, volley.v0, volley.penCm, strike.thickCm, rng);
        }
        return strike;
    }

    // It has a generator of its own, so that logging changes nothing else.
    std::vector<Strike> FollowInside(TraceHit hit, ImpactOut impact) {
        std::vector<Strike> path;
        while (impact.Result() == Outcome::Pierced && Count(path) < MaxPathSteps) {
            // The leak is a share of the energy, so speed goes with its square root: a leak of
            // 0.25 turns 100 m/s into 50.
            const double speed = std::sqrt(impact.leak) * Length(hit.velocity);
            if (speed <= SpentSpeed) break;
            const Vec3d onward = Normalized(hit.velocity);
            const auto next =
                Trace(geo, {hit.point + onward * PastPlankM, onward * speed, volley.dragC},
                      PathStepSeconds);
            if (!next) break;
            hit = *next;
            impact = path.emplace_back(Meet(hit, pathRng)).impact;
        }
        return path;
    }

    // A ball goes no deeper than the plank is along its path, nor deeper than it can penetrate: 60
    // cm of slanting timber against 40 cm of penetration makes 40.
    static double DepthCm(const Strike& strike) {
        return Min(ObliqueCm(strike.thickCm, strike.cosInc), strike.impact.penCm);
    }

    void ReachCrew(const TraceHit& hit, const Strike& strike, double wear) {
        const bool pierced = strike.impact.Result() == Outcome::Pierced;
        const double leak = strike.impact.leak;
        const double speed = Length(hit.velocity);
        if (speed <= 1e-9) return;
        // The reach of a ball that pierced grows with its leak. One that stuck still hurts men,
        // but by fixed values.
        const InnerShot shot{
            {hit.point, hit.velocity / speed},
            pierced ? leak : DamageModel::CrewStuckE,
            pierced ? leak * DamageModel::CrewReachM : DamageModel::CrewStuckReachM};
        if (rules.damage.CriticalOn) {
            const CriticalDose dose = CritDose(geo.Data().critical_zones, shot);
            report.critMagazine += dose.magazine;
            report.critSteering += dose.steering;
        }
        CrewZones& zones = geo.crewZones;
        if (rules.damage.CrewZonesOn && zones.ZoneCount() > 0) {
            report.zoneKills.resize(zones.ZoneCount());
            report.crewKills +=
                zones.ZoneSplinters(shot.ray, DepthCm(strike), wear, report.zoneKills);
            report.crewKills += zones.ZoneKills(shot, report.zoneKills, report.internalM);
        }
    }

    void Bite(const TraceHit& hit, const Strike& strike, PartTally& tally) {
        const bool pierced = strike.impact.Result() == Outcome::Pierced;
        const bool onHull = geo.IsMesh(hit.index);
        // Read before WearPanel below, so that a ball does not count its own wear.
        const double wear =
            onHull && rules.damage.ArmorWearOn ? geo.armour.PanelWear(hit.point, hit.normal) : 0;
        if (volley.crewZones && geo.Hit(hit.index).carriesCrew) ReachCrew(hit, strike, wear);
        tally.pierced += pierced;
        if (onHull && pierced) {
            tally.depthCm += DepthCm(strike);
            tally.wear += wear;
        }
        if (onHull && rules.damage.ArmorWearOn) {
            geo.armour.WearPanel(
                hit.point, hit.normal,
                pierced ? DamageModel::ArmorWearPierce : DamageModel::ArmorWearStuck);
        }
    }

    void Land(int shot, const TraceHit& hit) {
        PartTally& tally = report.byPart[geo.PartOf(hit.index)];
        ++tally.hits;
        ++report.hits;
        ++report.byBox[geo.BoxName(hit.index)];
        // With neither a thickness function nor a mesh there is nothing to test penetration
        // against, and the hit is only counted.
        if (!volley.thickCm && !geo.HasMesh()) return;

        const Strike strike = Meet(hit, penetrationRng);
        tally.angleSum += strike.impact.angleDeg;
        tally.leakSum += strike.impact.leak;
        // This comes before Bite, so the path inside meets the armour as it was before this ball
        // wore it.
        if (rules.LogHits)
            report.hitLog.emplace_back(HitRecord{shot, strike, FollowInside(hit, strike.impact)});
        if (strike.impact.ricochet) {
            ++tally.ricochets;
            ++report.ricochets;
        } else {
            Bite(hit, strike, tally);
        }
    }

    GeoShip& geo;
    const Volley& volley;
    const Rules& rules;
    HitReport report{.shots = volley.shots};
    // Aim, penetration and the logged path draw from separate generators of one seed, so more
    // draws in one do not shift the others.
    Rng aimRng{volley.seed};
    Rng penetrationRng{volley.seed ^ 0x5DEECE66D};
    Rng pathRng{volley.seed ^ 0x2545F4914F6CDD1D};

    // In the target's frame.
    const Vec3d muzzle = volley.target.ToLocal(volley.muzzle);
    // Members are initialised in the order of their declaration, so muzzle must stay above this.
    const Vec3d toTarget = volley.target.ToLocal(volley.aim) - muzzle;
    const Vec3d drift =
        volley.target.TurnToLocal(Vec3d(volley.shooterVelocity - volley.targetVelocity, 0));
};

}  // namespace

HitReport FireBallistic(GeoShip& geo, const Volley& volley, const Rules& rules) {
    return VolleyInFlight(geo, volley, rules).Fly();
}

}  // namespace Korvane::Battle::Gunnery
