/*
 * Steers each ship by her own move order, then turns or slows her for whatever she would soon run
 * into. Desired turns the order into a course and keeps it out of the no-go zone. AvoidSteer runs
 * after it, once the wanted headings are filled in, and overwrites the heading or lowers the sail
 * cap of a ship with a threat. Neither moves a ship, so all of them judge the same positions.
 */
#include "battle/engine/order_steering.h"

#include "battle/engine/fire/line_of_fire.h"
#include "battle/engine/formulas.h"
#include "battle/engine/hull_collisions.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double ParMinAngle = 25;
constexpr double PointRun = 150;  // Nearer her point than this, she turns on to her final heading.
constexpr double RakeAsternM = 70;
constexpr double RakeArrivedM = 120;
constexpr double CollT = 25;  // How far ahead a helmsman looks, in seconds,
constexpr double CollM = 15;  // and the water that he wants between hulls.
constexpr double WatchM = 120;

double OpeningCourse(const BattleRun& run, const BMShip& ship, const BMShip& target) {
    const double away = Norm360(Bearing(ship.st, target.st) + 180);
    const double leeway = run.tuning.OpenWindDeg;
    if (!run.tuning.OrdersV2 || ship.spec->oared) return away;
    double best = away;
    double bestScore = -Infinity;
    // Tries courses every 5 degrees either side of straight away and keeps the fastest for the
    // wind. The small charge for straying, 0.02 at 20 degrees, settles near ties in favour of the
    // straighter course.
    for (double aside = -leeway; aside <= leeway + 1e-9; aside += 5) {
        const double score =
            PolarMul(Diff180(away + aside, run.geo.windFromDeg), ship.spec->lateen) -
            0.001 * std::abs(aside);
        if (score <= bestScore) continue;
        bestScore = score;
        best = Norm360(away + aside);
    }
    return best;
}

// Between the target's bearing and her heading: 90 at the wanted range, less beyond it.
double ParallelAngle(const BMShip& ship, double distance) {
    const BattleTime& tuning = *ship.tuning;
    const double range = Max(ship.wantRange, 30);
    const double beyond = distance - range;
    const bool damped = tuning.ParRateK > 0;
    // She may close at a twentieth of the excess distance each second: 100 m too far out allows 5
    // m/s. Closing faster widens the angle and slower narrows it, which damps the swing about the
    // wanted range.
    const double tooFast = ship.wholeShip.closing.closeRate - Max(beyond / 20, 0);
    // With a range of 100 m and no damping, 200 m gives 90 - 32.5 = 57.5 degrees, and 300 m or
    // more gives the least angle of 25.
    const double angle =
        Clamp(90 - 65 * beyond / (2 * range) + (damped ? tuning.ParRateK * tooFast : 0),
              ParMinAngle, damped ? 130 : 115);

    // Within gun range the angle may be bent so that the target stays in the broadside's arc. For
    // closeSector it is set 2 degrees inside the forward edge: an arc of 40 gives 52.
    const double arc = PerceptK(ship) * ship.BroadHalf();
    if (distance > ship.gunRangeM || arc <= 0) return angle;
    if (ship.closeSector) return Max(ParMinAngle, 92 - arc);
    return tuning.PerceptOn ? Clamp(angle, 90 - arc, 90 + arc) : angle;
}

double RakingCourse(const BMShip& ship, const BMShip& target) {
    const Vec2d astern = target.st.Position() - Ahead(target.st.headingDeg) * RakeAsternM;
    const Vec2d toGo = astern - ship.st.Position();
    return Length(toGo) > RakeArrivedM ? BearingOf(toGo) : target.st.headingDeg;
}

double TackingCourse(const BMShip& ship) {
    // The second heading holds from step tackK1 up to but not including tackK2, and NaN means that
    // none was given. The caller must set stepK first.
    const bool inWindow = ship.tackK1 <= ship.stepK && ship.stepK < ship.tackK2;
    return inWindow && !std::isnan(ship.tackH2) ? ship.tackH2 : ship.tackHeading;
}

double PointCourse(const BMShip& ship) {
    const Vec2d toGo = Vec2d(ship.ptX, ship.ptY) - ship.st.Position();
    // Beyond 150 m she steers straight for the point. Nearer, the course blends towards
    // tackHeading: at 75 m it lies half way between the two.
    return Norm360(ship.tackHeading + Clamp01(Length(toGo) / Max(10.0, PointRun)) *
                                          Signed180(BearingOf(toGo) - ship.tackHeading));
}

double OrderedCourse(const BattleRun& run, const BMShip& ship, const BMShip& target) {
    const double bearing = Bearing(ship.st, target.st);
    const double distance = Distance(ship.st, target.st);
    switch (ship.order) {
        case MoveOrder::Close: return bearing;
        case MoveOrder::Open: return OpeningCourse(run, ship, target);
        // Steering clockwise of the target's bearing leaves him on the port side.
        case MoveOrder::ParallelPort: return Norm360(bearing + ParallelAngle(ship, distance));
        case MoveOrder::ParallelStarboard: return Norm360(bearing - ParallelAngle(ship, distance));
        case MoveOrder::Rake: return RakingCourse(ship, target);
        case MoveOrder::Tack: return TackingCourse(ship);
        case MoveOrder::Point: return PointCourse(ship);
        case MoveOrder::KeepCourse: break;
    }
    return ship.st.headingDeg;
}

struct Threat {
    const BMShip* ship;
    double seconds;
    Vec2d offset;  // Where she will lie when they meet.
};

// Between friends only the one in FreeShip gives way. FirstThreat uses this the other way round,
// to ignore a friend who will keep clear by herself; otherwise both would swerve.
bool YieldsTo(const BattleTime& tuning, const BMShip& ship, const BMShip& other) {
    return tuning.FreeYield && ship.team == other.team && tuning.FreeShip.contains(ship.id) &&
           !tuning.FreeShip.contains(other.id);
}

std::optional<Threat> FirstThreat(const BattleRun& run, const BMShip& ship) {
    std::optional<Threat> first;
    for (const BMShip& other : run.ships) {
        if (&other == &ship || !other.Alive() || YieldsTo(run.tuning, other, ship) ||
            ship.v2.noAvoidId == other.id)
            continue;
        const Vec2d offset = other.st.Position() - ship.st.Position();
        const double radius = CollM + ship.HullRad() + other.HullRad();
        if (Length(offset) > radius + WatchM) continue;
        const Vec2d drift = other.st.Velocity() - ship.st.Velocity();
        const auto seconds = TimeToContact(offset, drift, radius);
        // The offset is taken at the moment of contact, not now, so GiveWay turns from where the
        // other will be. Hulks were passed over above and are not avoided.
        if (seconds && *seconds <= CollT && (!first || *seconds < first->seconds))
            first = {&other, *seconds, offset + drift * *seconds};
    }
    return first;
}

void GiveWay(BMShip& ship, const Threat& threat, double& want, double& sailCap) {
    const double heading = ship.st.headingDeg;
    const Vec2d towards = threat.offset / (Length(threat.offset) + 1e-9);
    const double ahead = Dot(Ahead(heading), towards);
    // One who will meet her abaft the beam is left to do the avoiding, unless this ship is the one
    // that must yield.
    if (ahead < -0.2 && !YieldsTo(*ship.tuning, ship, *threat.ship)) return;
    ++ship.tuning->AvoidN;
    // Nearly dead ahead with time in hand, she only slows: 10 seconds off caps the sails at 0.5,
    // and 16 or more does not cap them at all.
    if (ahead > 0.85 && threat.seconds > 8) {
        sailCap = Clamp01((threat.seconds - 4) / 12);
        return;
    }
    // The turn grows from 20 degrees at 25 seconds to 90 at contact, and is measured from her
    // present heading, so the ordered course is dropped for this step.
    const double swerve = 20 + 70 * (1 - threat.seconds / CollT);
    const bool toStarboard = Dot(Abeam(heading), towards) > 0.001;
    want = Norm360(heading + (toStarboard ? -swerve : swerve));
    const double urgentS = 0.6 * CollT;
    if (ahead > 0.5 && threat.seconds < urgentS) sailCap = threat.seconds / urgentS;
}

}  // namespace

double Desired(const BattleRun& run, const BMShip& ship, const BMShip* target) {
    const double course = target ? OrderedCourse(run, ship, *target) : ship.st.headingDeg;
    // A tack has to pass through the wind's eye, so clamping its course would stop her at the edge
    // of the no-go zone.
    return ship.order == MoveOrder::Tack ? course : ClampNoGo(ship, course, run.geo.windFromDeg);
}

void AvoidSteer(BattleRun& run, std::span<double> want, std::span<double> sailCap) {
    for (int index = 0; index < Count(run.ships); ++index) {
        BMShip& ship = run.ships[index];
        if (!ship.Alive()) continue;
        if (const auto threat = FirstThreat(run, ship))
            GiveWay(ship, *threat, want[index], sailCap[index]);
    }
}

}  // namespace Korvane::Battle
