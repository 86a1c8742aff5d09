/*
 * Moves a ship one time step, bringing her speed and rate of turn gradually towards what sail or
 * stroke and helm ask for. Move turns a living ship before it settles her speed, because that
 * depends on the new heading and on how hard she swings. Hulk takes the place of both for a dead
 * one. The speed helpers for planning use the same formula as Move.
 */
#include "battle/engine/maneuver/motion.h"

#include "battle/engine/maneuver/maneuver.h"
#include "battle/engine/maneuver/ship_queries.h"
#include "battle/engine/ship_condition.h"

namespace Korvane::Battle {
namespace {

constexpr double TiredStroke = 0.6;
constexpr double RestingStroke = 0.5;
constexpr double TurnSpeedLoss = 0.15;

// The share of her top speed under full sail. Within the no-go angle it fades to nothing.
double Drive(const ManeuverV2& v2, const BMShip& ship, double heading) {
    const double offWind = Diff180(heading, v2.WindFrom());
    // With a no-go angle of 60 and IronsFrac at 0.5, the fade below is 0 at 30 degrees off the
    // wind, 0.5 at 45 and 1 from 60.
    const double noGo = NoGo(ship);
    const double filled =
        Clamp01((offWind - noGo * v2.IronsFrac) / Max(noGo * (1 - v2.IronsFrac), 1e-6));
    return PolarMul(Max(offWind, noGo), ship.spec->lateen) * Smooth01(filled) *
           WindDrive(v2.WindStrength());
}

// 1 with the wind dead ahead, and 0 from the beam aft.
double HeadWind(const ManeuverV2& v2, double heading) {
    return Max(std::cos(Radians(heading - v2.WindFrom())), 0);
}

double OarDrive(const ManeuverV2& v2, const BMShip& ship, double heading, double stroke) {
    // Wind up to OarWindFree costs nothing: if that is 0.2, a strength of 0.6 counts as 0.5. The
    // floor of 0.05 prevents a division by zero.
    const double wind =
        Max((v2.WindStrength() - v2.OarWindFree) / Max(1 - v2.OarWindFree, 0.05), 0);
    if (ship.v2.oarStam < v2.OarTired) stroke = Min(stroke, TiredStroke);
    return stroke * (1 - wind * HeadWind(v2, heading) * v2.OarHeadLoss);
}

// The speed that she makes for under this much sail, or at this stroke.
double SpeedAt(const ManeuverV2& v2, const BMShip& ship, double heading, double stroke) {
    return ship.st.maxSpeed * (ship.spec->oared ? OarDrive(v2, ship, heading, stroke)
                                                : stroke * Drive(v2, ship, heading));
}

void OarStamina(const ManeuverV2& v2, BMShip& ship, double stroke, double dt) {
    const double toil =
        1 / v2.OarDrainS + HeadWind(v2, ship.st.headingDeg) * v2.WindStrength() / v2.OarDrainWindS;
    // The cost grows with the square of the stroke, so half stroke tires her a quarter as fast as
    // full. A stroke of exactly 0.5 still drains; she recovers only below it.
    const double drain = (ship.oarDash ? 2 : 1) * Square(stroke) * toil;
    ship.v2.oarStam =
        Clamp01(ship.v2.oarStam + (stroke < RestingStroke ? 1 / v2.OarRecS : -drain) * dt);
}

double StrokeOf(const ManeuverV2& v2, const BMShip& ship) {
    if (!ship.spec->oared) return ship.sail;
    if (v2.maneuver) return ship.v2.sail;
    return ship.oarDash ? 1 : ship.oarPace;
}

// The rudder needs way on; without it she turns only by her sails or oars.
double TurnRateLimit(const ManeuverV2& v2, const BMShip& ship) {
    const double sailPivot = ship.v2.turnKind == TurnKind::Tack ? v2.TackPivot : v2.SailPivot;
    const double pivot = ship.spec->oared ? v2.OarPivot * Max(ship.CrewFrac(), 0.3)
                                          : sailPivot * (0.3 + 0.7 * ship.RigRatio());
    const double way = Min(ship.st.speed / Max(ship.st.maxSpeed / 2, 0.1), 1);
    return ship.st.turnRateDegS * std::lerp(pivot, 1.0, way);
}

// Her swing builds up, and is eased so that she stops on the heading.
void Turn(const ManeuverV2& v2, BMShip& ship, double wantDeg, double dt) {
    const double limit = TurnRateLimit(v2, ship);
    // How much her rate of turn may change in a second. A wrecked rudder halves it, so she takes
    // twice as long to build up or check a swing.
    const double swing =
        ship.st.turnRateDegS / Max(v2.RudderTauS, 0.5) * (1 - Min(ship.rudderDmg, 1) / 2);
    const double toGo = Signed180(wantDeg - ship.st.headingDeg);
    // The root is the fastest swing that can still be checked in the angle left: with swing 2 and
    // 9 degrees to go it is 6 degrees a second. The middle term lands her on the heading in one
    // step, and needs dt above zero.
    const double wantedRate = std::copysign(
        std::min({limit, std::abs(toGo) / dt, std::sqrt(2 * swing * std::abs(toGo))}), toGo);

    double& omega = ship.v2.omega;
    omega = Clamp(omega + Clamp(wantedRate - omega, -swing * dt, swing * dt), -limit, limit);
    double turn = omega * dt;
    // A step that would pass the heading ends on it and keeps half the swing. A swing away from
    // the heading has the opposite sign and runs on until the rate is reversed.
    if (turn * toGo >= 0 && std::abs(turn) > std::abs(toGo)) {
        turn = toGo;
        omega /= 2;
    }
    ship.st.headingDeg = Norm360(ship.st.headingDeg + turn);
}

void GatherWay(const ManeuverV2& v2, BMShip& ship, double stroke, double dt) {
    ShipState& state = ship.st;
    const double turning = std::abs(ship.v2.omega) / Max(state.turnRateDegS, 1e-6);
    // At her full rate of turn, with turnLossMul at 1, she aims for 85 percent of her straight
    // speed.
    const double wanted = SpeedAt(v2, ship, state.headingDeg, stroke) *
                          (1 - TurnSpeedLoss * state.turnLossMul * turning);
    const double braking = state.accel * (stroke < SteerageSail ? v2.HeaveDecel : v2.CoastDecel);
    state.speed =
        Max(state.speed + Clamp(wanted - state.speed, -braking * dt, state.accel * dt), 0);
}

}  // namespace

double VCap(const ManeuverV2& v2, const BMShip& ship, double heading) {
    return SpeedAt(v2, ship, heading, 1);
}

std::optional<double> SlowestSpeed(const ManeuverV2& v2, const ShipList& ships, double heading) {
    if (ships.empty()) return std::nullopt;
    double slowest = Infinity;
    for (const BMShip* ship : ships)
        slowest = Min(slowest, VCap(v2, *ship, heading));
    return slowest;
}

double SailFor(const ManeuverV2& v2, const BMShip& ship, double heading, double speed,
               double leastSail) {
    const double best = VCap(v2, ship, heading);
    // If she can make 8 and 6 is wanted, this gives 0.75. leastSail must not exceed 1, the upper
    // bound.
    return best < NoWayV ? 1 : Clamp(speed / best, leastSail, 1);
}

void SetOarDash(BMShip& ship, bool dash) {
    if (!ship.spec->oared || ship.oarDash == dash) return;
    ship.oarDash = dash;
    UpdateKinematics(ship);
}

void Move(const ManeuverV2& v2, BMShip& ship, double wantDeg, double cap, double dt) {
    if (Grappled(ship)) return;
    const double stroke = Clamp01(Min(StrokeOf(v2, ship), cap));
    Turn(v2, ship, wantDeg, dt);
    GatherWay(v2, ship, stroke, dt);
    if (ship.spec->oared) OarStamina(v2, ship, stroke, dt);
    ship.st.MoveBy(ship.st.Velocity() * dt);
    ship.v2.wake.Push({ship.st.Position(), ship.st.headingDeg});
}

void Hulk(const ManeuverV2& v2, BMShip& ship, double dt) {
    MV2Ship& record = ship.v2;
    record.omega = 0;
    if (ship.structure <= 0) {
        // A negative sinkT0 means that she has not begun to sink. The first step without structure
        // stamps the time, and later steps must leave it alone or SinkS would never run out.
        if (record.sinkT0 < 0) record.sinkT0 = v2.Now();
        if (v2.Now() - record.sinkT0 >= v2.SinkS) record.sunk = true;
    }
    ship.st.speed = Max(ship.st.speed - ship.st.accel * v2.CoastDecel * dt, 0);
    ship.st.MoveBy(ship.st.Velocity() * dt);
}

}  // namespace Korvane::Battle
