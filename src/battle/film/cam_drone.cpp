// The director's drone: rather than cutting, a camera that flies through the battle like a small
// remote aircraft, with inertia, a speed limit and banking in turns, kept out of hulls and off the
// water. It follows the most important event of the moment, and circles the battle in a lull.
#include "battle/film/cam_director.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// Steers a camera with inertia towards a mark that moves with the battle. Once a frame UpdateDrone
// asks DroneDesire for the wanted position and look point, then moves the drone there in short
// substeps, with DroneConstrain pushing it out of ships and off the water after each move. PickEvt
// chooses the event from devts, which the shot plan fills. dKey, dTEnter and dTh0 remember which
// event is being flown and where its orbit began, so they must last from frame to frame. RoomOf
// and WayOut also serve OutOfShips, which moves a given eye at once instead of gradually.
constexpr double SubStepS = 0.04;  // springs and pushes stay stable at low frame rates
constexpr double ResetGapS = 3;    // a longer pause puts the drone straight onto its mark
constexpr double LostAvoidS = 14;  // a lost hull is still avoided this long

// A vector of almost no length has no direction to keep and comes back unchanged, which avoids a
// division by zero.
V3 Scaled(const V3& v, double length) {
    const double l = v.Len();
    return l > 1e-12 ? v * (length / l) : v;
}

}  // namespace

// The window includes its start but not its end. Higher priority wins, then the earlier start. The
// result is a copy, so it stays valid when devts is rebuilt.
std::optional<DEvt> BattleCamDirector::PickEvt(double t) const {
    const DEvt* best = nullptr;
    for (const DEvt& e : devts) {
        if (e.t0 > t || t >= e.t1) continue;
        if (!best || e.pr > best->pr || (e.pr == best->pr && e.t0 < best->t0)) best = &e;
    }
    return best ? std::optional(*best) : std::nullopt;
}

// The critically damped spring step of the common smoothing approximation.
V3 BattleCamDirector::SmoothDamp(const V3& cur, const V3& target, V3& vel, double smoothT,
                                 double maxSpeed, double dt) {
    smoothT = std::max(0.0001, smoothT);
    const double omega = 2 / smoothT;
    const double x = omega * dt;
    const double e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    V3 change = cur - target;
    // A far target is treated as if it lay at most this far off, which limits the pull: 60 m/s
    // over 0.9 s gives 54 m. With an infinite speed nothing is shortened.
    const double most = maxSpeed * smoothT;
    if (change.Len() > most && change.Len() > 1e-9) change = Scaled(change, most);
    const V3 goal = cur - change;
    const V3 temp = (vel + change * omega) * dt;
    vel = (vel - temp * omega) * e;
    V3 out = goal + (change + temp) * e;
    // The step has passed the target, so it stops there with no speed left instead of swinging
    // back.
    if ((target - cur).Dot(out - target) > 0) {
        out = target;
        vel = {};
    }
    return out;
}

double BattleCamDirector::WaterAt(double x, double z) const {
    if (!SeaHeight) return 0;
    const double h = SeaHeight(x, -z);
    return std::isfinite(h) ? h : 0;
}

void BattleCamDirector::DroneDesire(double t, double ds, double hs, bool fresh, V3& wp, V3& wl) {
    const std::optional<DEvt> e = PickEvt(t);
    // Names the event by its content, as in "sink7_-1_940" for a window opening at 94, so the same
    // event is recognised after devts has been rebuilt and its orbit goes on.
    const std::string key = e ? e->type + std::to_string(e->a) + "_" + std::to_string(e->b) + "_" +
                                    std::to_string(static_cast<long long>(10 * e->t0))
                              : "lull";
    // Eased progress through the window, 0 to 1; the 0.1 guards against a window of no length.
    const double q = e ? Sm5(Clamp((t - e->t0) / std::max(0.1, e->t1 - e->t0), 0, 1)) : 0;

    if (e && e->type == "volley") {
        // Sweeps the shooter's length, out on the side she fires to.
        if (key != dKey) dKey = key, dTEnter = t;
        const RecPose s = Pose(e->a, t), target = Pose(e->b, t);
        const double h = Radians(s.hdg);
        const Vec2d f{std::sin(h), std::cos(h)}, r{std::cos(h), -std::sin(h)};
        const Vec2d toward{target.x - s.x, target.y - s.y};
        // The sign of the target's starboard component: +1 to starboard, or dead ahead or astern,
        // and -1 to port.
        const double sigma = r.x * toward.x + r.y * toward.y >= 0 ? 1 : -1;
        // Runs from 60 m ahead to 80 m astern for dir -1, and the other way for +1.
        const double along = e->dir < 1 ? 60 - 140 * q : 140 * q - 80;
        const double off = (54 - 12 * q) * ds;
        const Vec2d p = Vec2d(s.x, s.y) + along * f + sigma * off * r;
        const Vec2d l = Vec2d(s.x, s.y) + (0.35 + 0.15 * q) * toward;
        wp = {p.x, (13 - 4 * q) * hs, -p.y};
        wl = {l.x, 5, -l.y};
    } else {
        Vec2d c;
        double lookH = 3, rate = 0.07, radius = 0, height = 0;
        double sense = 1;
        V3 look;
        if (e) {
            const int focus = e->type == "victim" ? e->b : e->a;
            const RecPose p = Pose(focus, t);
            c = {p.x, p.y};
            sense = e->dir;
            if (e->type == "victim") {
                const RecPose shooter = Pose(e->a, t);
                const Vec2d at = c + 0.12 * (Vec2d(shooter.x, shooter.y) - c);
                look = {at.x, 5, -at.y};
                rate = 0.26, height = (20 - 8 * q) * hs, radius = 80 - 24 * q;
            } else {
                lookH = e->type == "blast" ? 12 : 5;
                look = {c.x, lookH, -c.y};
                rate = 0.3, radius = 90 - 30 * q;
                height = (28 - 13 * q) * hs * (e->type == "blast" ? 1.1 : 1);
            }
        } else {
            const Spread spread = Centroid(t);
            c = {spread.cx, spread.cy};
            look = {c.x, 3, -c.y};
            // A spread of 200 m gives a circle of 280 m. At 0.07 rad/s one round takes about 90 s.
            radius = std::max(150.0, 1.2 * spread.cr + 40);
            height = (95 + 25 * (0.5 + 0.5 * std::sin(0.12 * t))) * hs;
        }
        // A new event starts its orbit from where the drone is, so it never jumps.
        if (key != dKey) {
            dKey = key;
            dTEnter = t;
            // The angle is measured as theta is used below, from +z towards +x, so the orbit
            // starts on the drone's own bearing; the springs take up the difference in radius and
            // height. A fresh start has no usable position and takes a fixed angle from the ship's
            // id.
            dTh0 = !dInit || fresh ? (e ? e->a * 1.7 + 0.9 : 0.9)
                                   : std::atan2(dPos.x - c.x, dPos.z - -c.y);
        }
        const double theta = dTh0 + rate * sense * (t - dTEnter);
        wp = {c.x + radius * ds * std::sin(theta), height, -c.y + radius * ds * std::cos(theta)};
        wl = look;
    }
    // Comes last because the waves are sampled under the final position.
    wp.y = std::max(wp.y, WaterAt(wp.x, wp.z) + DroneMinAlt);
}

std::optional<BattleCamDirector::Room> BattleCamDirector::RoomOf(const RecShip& ship,
                                                                 double t) const {
    const double loss = lost.contains(ship.id) ? lost.at(ship.id) : -1;
    if (!Alive(ship.id, t) && !(loss >= 0 && t - loss < LostAvoidS)) return std::nullopt;
    const RecPose p = Pose(ship.id, t);
    // The room grows with the hull within limits: hullMax 500 gives g = 20, so a half length of 14
    // m, a radius of 15.6 m and a top 35 m over the sea.
    const double g = Clamp(9 + 0.022 * ship.hullMax, 11, 24);
    const double hd = Radians(p.hdg);
    return Room{.at = {p.x, p.y},
                .fwd = {std::sin(hd), std::cos(hd)},
                .stb = {std::cos(hd), -std::sin(hd)},
                .half = 0.7 * g,
                .radius = 0.48 * g + 6,
                .top = std::min(1.55 * g, 38.0) + 4 + WaterAt(p.x, -p.y)};
}

// `away` and `lift` are set only when the eye is inside, so a caller must look at the result
// before using them.
V3 BattleCamDirector::WayOut(const Room& room, const V3& eye, V3& away, bool& lift) {
    if (eye.y >= room.top) return {};
    const Vec2d rel{eye.x - room.at.x, -eye.z - room.at.y};
    // Clamping to the axis finds its nearest point, which rounds the ends of the capsule.
    const double along = Clamp(rel.x * room.fwd.x + rel.y * room.fwd.y, -room.half, room.half);
    const Vec2d off = rel - along * room.fwd;
    const double in = std::hypot(off.x, off.y);
    if (in >= room.radius) return {};
    // On the axis itself no side is nearer, so starboard is taken.
    const Vec2d side = in > 1e-6 ? off / in : room.stb;
    away = {side.x, 0, -side.y};
    // Going up is preferred only when clearly shorter: with 10 m to go sideways, the top must be
    // less than 8 m above.
    lift = room.top - eye.y < 0.8 * (room.radius - in);
    return lift ? V3{0, room.top - eye.y, 0} : away * (room.radius - in);
}

V3 BattleCamDirector::OutOfShips(const V3& eye, double t) const {
    V3 out = eye;
    for (const RecShip& ship : rec->ships) {
        const std::optional<Room> room = RoomOf(ship, t);
        if (!room) continue;
        V3 away;
        bool lift = false;
        // Tests the position already moved by the ships before, so the pushes add up.
        out = out + WayOut(*room, out, away, lift);
    }
    return out;
}

void BattleCamDirector::DroneConstrain(double t, double h) {
    // The share left after the step. At h = 0.04 it is about 0.67, so a third of the way out is
    // covered; as an exponential it adds up the same for other step lengths.
    const double k = std::exp(-10 * h);
    for (const RecShip& ship : rec->ships) {
        const std::optional<Room> room = RoomOf(ship, t);
        if (!room) continue;
        V3 away;
        bool lift = false;
        const V3 way = WayOut(*room, dPos, away, lift);
        if (way.Len() <= 0) continue;
        dPos = dPos + way * (1 - k);
        if (lift) {
            if (dVel.y < 0) dVel.y *= k;
        } else {
            const double inward = dVel.x * away.x + dVel.z * away.z;
            // Takes away speed towards the hull but leaves the part along it, so the drone slides
            // past.
            if (inward < 0) dVel = dVel - away * ((1 - k) * inward);
        }
    }
    // Water comes after the ships, so their pushes cannot leave the drone below the hard floor.
    const double sea = WaterAt(dPos.x, dPos.z);
    const double hard = std::max(1.2, 0.55 * DroneMinAlt);
    if (dPos.y < sea + DroneMinAlt) {
        dPos.y += (1 - std::exp(-14 * h)) * (sea + DroneMinAlt - dPos.y);
        if (dVel.y < 0) dVel.y *= k;
    }
    // The push above is soft and a steep wave may outrun it; this floor, 2.2 m at the default
    // altitude, holds at once.
    if (dPos.y < sea + hard) {
        dPos.y = sea + hard;
        if (dVel.y < 0) dVel.y = 0;
    }
}

DCam BattleCamDirector::UpdateDrone(double t) {
    const double dt = dInit ? t - dT : 0;
    dT = t;
    const double b = Clamp(Aspect / 1.3, 0, 1);
    const double smoothT = std::max(0.15, DroneSmoothT);
    const double maxSpeed = std::max(5.0, DroneMaxSpeed);
    // A jump back in time counts as fresh too, since the springs cannot run backwards.
    const bool fresh = !dInit || dt > ResetGapS || dt < -1e-6;
    // Wider and a little higher on narrow screens.
    const double ds = 0.72 + 0.28 * b, hs = 1.15 - 0.15 * b, fov = 72 - 30 * b;
    V3 wp, wl;
    // Must run before the reset below, while dInit still tells whether dPos holds a real position.
    DroneDesire(t, ds, hs, fresh, wp, wl);
    if (fresh) {
        dCar = dPos = wp;
        dLook = wl;
        dVel = dCarV = dLookV = {};
        dRoll = dYaw = 0;
        dHeadOk = false;
        dFov = fov;
        dInit = true;
        DroneConstrain(t, SubStepS);
    } else if (dt > 1e-6) {
        // A frame of 0.1 s becomes three equal steps. A frame without elapsed time skips this
        // branch, which would divide by zero, and repeats the last camera.
        const int n = static_cast<int>(std::ceil(dt / SubStepS));
        const double h = dt / n;
        for (int i = 0; i < n; ++i) {
            // Two springs in series: dCar chases the mark and the drone chases dCar, so a sudden
            // change of mark reaches the drone softened.
            dCar = SmoothDamp(dCar, wp, dCarV, 0.6 * smoothT, INFINITY, h);
            dPos = SmoothDamp(dPos, dCar, dVel, smoothT, maxSpeed, h);
            if (dVel.Len() > maxSpeed) dVel = Scaled(dVel, maxSpeed);
            DroneConstrain(t, h);
            dLook = SmoothDamp(dLook, wl, dLookV, 0.55 * smoothT, INFINITY, h);
        }
        const double v = std::hypot(dVel.x, dVel.z);
        const double gain = 1 - std::exp(-4 * dt);
        double bank = 0;
        // At a crawl the direction of travel is too unsteady to give a turn rate.
        if (v > 2.5) {
            const double heading = std::atan2(dVel.x, -dVel.z);
            if (dHeadOk) {
                // Wraps the change to the short way round: from 350 to 10 degrees is +20, not
                // -340.
                const double turn = Md(heading - dHead + PiDouble, 2 * PiDouble) - PiDouble;
                dYaw += gain * (turn / std::max(dt, 0.005) - dYaw);
            }
            dHead = heading;
            dHeadOk = true;
            // tanh keeps the bank within DroneBankDeg: 20 m/s turning at 0.3 rad/s gives about 7.6
            // of 10 degrees.
            bank = DroneBankDeg * std::tanh(v * dYaw / 6);
        } else {
            dHeadOk = false;
            dYaw += gain * (0 - dYaw);
        }
        dRoll += (1 - std::exp(-3 * dt)) * (bank - dRoll);
        dFov += (1 - std::exp(-1.5 * dt)) * (fov - dFov);
    }
    V3 look = dLook;
    // A look point almost on the camera gives no direction, so this frame looks along the
    // recording's +y, slightly down.
    if ((dLook - dPos).Len() < 0.5) look = dPos + V3{0, -0.2, -1};
    return {dPos.x, dPos.y, dPos.z, look.x, look.y, look.z, dFov, dRoll};
}

}  // namespace Korvane::Battle::Director
