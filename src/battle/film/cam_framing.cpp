// How the director frames each kind of shot, and how it blends and smooths one into the next.
#include "battle/film/battle_fx.h"
#include "battle/film/cam_director.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

constexpr double WideAspect = 1.3;  // from here on a screen counts as wide
constexpr double MinHeight = 2.5;   // the smoothed camera never goes lower over the sea
constexpr double LostShownS = 15;   // a lost ship still counts for the centroid this long

// Half a turn is added before the reduction and taken off after it, which centres the result on
// zero. Callers read its sign as the way to turn and its size as how far.
double Wrap(double a) {
    return BattleCamDirector::Md(a + PiDouble, 2 * PiDouble) - PiDouble;
}

}  // namespace

// Picks the living ship with the largest HullMax, or -1 when none is alive. For the focus team a
// non-empty squad is the whole choice: once all of it is lost, the answer is -1 even if other
// ships of the team still sail.
int BattleCamDirector::FlagshipOf(int team, double t) const {
    int best = -1;
    double most = 0;
    const auto consider = [&](int id) {
        if (!Alive(id, t)) return;
        const double size = HullMax(id);
        // The test on best lets the first living ship in whatever its size; after that only a
        // strictly larger one replaces it, so a tie keeps the earlier ship.
        if (best < 0 || size > most) best = id, most = size;
    };
    if (team == FocusTeam && !squad.empty()) {
        for (const int id : squad)
            consider(id);
    } else {
        for (const RecShip& ship : rec->ships) {
            if (ship.team == team) consider(ship.id);
        }
    }
    return best;
}

// Measures level distance from the ship's pose at t to each living ship of another team. Returns
// -1 when no enemy is left, which callers must check before asking for a pose.
int BattleCamDirector::NearestEnemy(int id, double t) const {
    const RecPose me = Pose(id, t);
    const int team = TeamOf(id);
    int best = -1;
    double nearest = 0;
    for (const RecShip& ship : rec->ships) {
        if (ship.team == team || !Alive(ship.id, t)) continue;
        const RecPose p = Pose(ship.id, t);
        const double d = std::hypot(p.x - me.x, p.y - me.y);
        if (best < 0 || d < nearest) best = ship.id, nearest = d;
    }
    return best;
}

// Gives the mean position of the counted ships and half the longer side of the box around them.
// Ships at (0, 0) and (400, 100) give centre (200, 50) and radius 200.
BattleCamDirector::Spread BattleCamDirector::Centroid(double t) const {
    double sx = 0, sy = 0;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int n = 0;
    for (const RecShip& ship : rec->ships) {
        const double loss = lost.contains(ship.id) ? lost.at(ship.id) : -1;
        // Keeping a ship for a while after her loss stops the centre from jumping at the moment
        // she goes down. A loss of -1 means none is recorded.
        if (!Alive(ship.id, t) && !(loss >= 0 && t - loss <= LostShownS)) continue;
        const RecPose p = Pose(ship.id, t);
        // The first counted ship sets the box; starting from the zeros would stretch it to the
        // origin.
        if (n == 0) x0 = x1 = p.x, y0 = y1 = p.y;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        sx += p.x, sy += p.y;
        ++n;
    }
    if (n == 0) return {};
    return {sx / n, sy / n, 0.5 * std::max(x1 - x0, y1 - y0)};
}

// Works out the end of the flight as x, y and height. A hit is tied to the target's pose, so it
// moves with her; a miss ends at height 0, at the trajectory's own end if there is one, else at an
// offset from the target.
V3 BattleCamDirector::BallEnd(const DBall& b, double t) const {
    double te = b.t0 + b.tf;
    // Without FixedImpact the target's pose is read at the present moment until the flight ends,
    // so the end point shifts during the flight.
    if (!BattleFx::FixedImpact) te = std::min(t, te);
    const RecPose pose = Pose(b.tgt, te);
    if (b.hit) {
        const Vec2d at = LW(pose, b.lx, b.ly);
        return {at.x, at.y, b.lz};
    }
    if (!b.trj.empty()) return {b.trjEx, b.trjEy, 0};
    return {pose.x + b.offx, pose.y + b.offy, 0};
}

// Takes the ball's own trajectory where Phys supplies one, else a straight line with a parabola on
// top. The term 4 * arc * u * (1 - u) is zero at both ends and equals arc halfway: from height 3
// to 1 with arc 10, the ball is at 12 when u is 0.5.
BP BattleCamDirector::BallPos(const DBall& b, double t) const {
    const double u = Clamp((t - b.t0) / b.tf, 0, 1);
    const V3 end = BallEnd(b, t);
    BP out{.u = u, .ex = end.x, .ey = end.y, .ez = end.z};
    if (b.Phys(u, out.x, out.y, out.z)) return out;
    out.x = b.px + (end.x - b.px) * u;
    out.y = b.py + (end.y - b.py) * u;
    out.z = b.pz + u * (end.z - b.pz) + 4 * b.arc * u * (1 - u);
    return out;
}

// Returns the eye first, then the point looked at. Here y is up, and a yaw of 0 puts the eye on
// the positive z side of the target. ToOrb is the inverse.
DP6 BattleCamDirector::FromOrbit(double tx, double ty, double tz, double yaw, double pitch,
                                 double dist) {
    return {tx + std::sin(yaw) * std::cos(pitch) * dist,
            ty + std::sin(pitch) * dist,
            tz + std::cos(yaw) * std::cos(pitch) * dist,
            tx,
            ty,
            tz};
}

DOrb BattleCamDirector::ToOrb(const DP6& p) {
    const double dx = p.px - p.tx, dy = p.py - p.ty, dz = p.pz - p.tz;
    return {p.tx,
            p.ty,
            p.tz,
            std::atan2(dx, dz),
            std::atan2(dy, std::hypot(dx, dz)),
            std::sqrt(dx * dx + dy * dy + dz * dz)};
}

// Chooses which way round to swing. A sense of 0 takes the shorter way, so a delta of 3.5 becomes
// about -2.78, while a sense of 1 keeps it at 3.5. The slack of 0.6 lets a small turn against the
// sense, such as -0.3, stay small instead of becoming nearly a full circle.
double BattleCamDirector::TurnBy(double delta, int sense) {
    if (sense == 0) return Md(delta + PiDouble, 2 * PiDouble) - PiDouble;
    if (sense > 0) return Md(delta + 0.6, 2 * PiDouble) - 0.6;
    return -(Md(0.6 - delta, 2 * PiDouble) - 0.6);
}

// Blends two framings as orbits, so the eye swings round the target instead of cutting straight
// through. The poses a and b may move from frame to frame; a0 and b0 must stay fixed for the whole
// blend, because they decide the direction, which could otherwise flip halfway.
DP6 BattleCamDirector::MixP(const DP6& a, const DP6& b, double e, const DP6& a0, const DP6& b0) {
    const DOrb oa = ToOrb(a), ob = ToOrb(b);
    const double lean = Wrap(ToOrb(b0).yaw - ToOrb(a0).yaw);
    const int sense = std::abs(lean) <= 0.2 ? 0 : lean > 0 ? 1 : -1;
    return FromOrbit(LerpUnclamped(oa.tx, ob.tx, e), LerpUnclamped(oa.ty, ob.ty, e),
                     LerpUnclamped(oa.tz, ob.tz, e), oa.yaw + e * TurnBy(ob.yaw - oa.yaw, sense),
                     LerpUnclamped(oa.pitch, ob.pitch, e), LerpUnclamped(oa.dist, ob.dist, e));
}

// On the gun deck, behind the guns that fire, looking out along the fire.
DP6 BattleCamDirector::PDeck(const DShot& s, double t) const {
    const RecPose pose = Pose(s.a, t);
    double mx = 0, my = 0, off = 0;
    for (const DBall& g : s.grp) {
        // Averages each gun's offset from the lead gun's angle, not the angles themselves: 350 and
        // 10 degrees would average to 180, the opposite way.
        mx += g.mx, my += g.my, off += D180(g.mdeg - s.ball.mdeg);
    }
    // The floor of 1 keeps the divisions valid for an empty group, where the lead ball's own
    // muzzle stands in on the next line.
    const double n = std::max<size_t>(1, s.grp.size());
    if (s.grp.empty()) mx = s.ball.mx, my = s.ball.my;
    const Vec2d muzzle = LW(pose, mx / n, my / n);
    const double bearing = (pose.hdg + s.ball.mdeg + off / n) * DegToRadDouble;
    const Vec2d f{std::sin(bearing), std::cos(bearing)};
    const Vec2d r{std::cos(bearing), -std::sin(bearing)};
    // Runs from 0 at the start of the shot to 1 at 0.9 s after firing. Meanwhile the eye creeps
    // forward, from 13 to 8 behind the guns on a broadside and from 26 to 18 for a chaser.
    const double d = Clamp((t - s.t0) / (s.tFire + 0.9 - s.t0), 0, 1);
    const bool chaser = s.kind == "bow" || s.kind == "stern";
    const double height = chaser ? 13.5 : 10.5, side = chaser ? 6 : 3.2;
    const double pull = chaser ? 8 : 5, back = chaser ? 26 : 13;
    const Vec2d eye = muzzle - (back - d * pull) * f + side * s.dir * r;
    const Vec2d look = muzzle + 70.0 * f;
    // The sea plane's y becomes negative z and height becomes y; every framing here must make the
    // same change of axes.
    return {eye.x, height, -eye.y, look.x, 2.5, -look.y};
}

// Riding behind the lead ball, looking on to where it will land.
DP6 BattleCamDirector::PRide(const DShot& s, double t) const {
    const BP p = BallPos(s.ball, t);
    Vec2d g{p.ex - s.ball.px, p.ey - s.ball.py};
    const double len = std::hypot(g.x, g.y);
    // A flight of no length keeps a zero direction instead of dividing by zero.
    g /= len < 1e-9 ? 1 : len;
    const double back = 19 - 7 * p.u;
    const Vec2d eye = Vec2d(p.x, p.y) - back * g + 3.5 * s.dir * Vec2d(-g.y, g.x);
    // Looks at most 150 ahead and only 85 percent of the way left, so the view point stays short
    // of the landing point and closes on it as the ball comes down.
    const double ahead = std::min(0.85 * std::hypot(p.ex - p.x, p.ey - p.y), 150.0);
    const Vec2d look = Vec2d(p.x, p.y) + ahead * g;
    return {eye.x,  p.z + 7.5 - 3.5 * p.u, -eye.y, look.x, std::max(1.5, p.z + 0.6 * (p.ez - p.z)),
            -look.y};
}

// Orbiting the impact, drawing back as the hit settles.
DP6 BattleCamDirector::PHit(const DShot& s, double t) const {
    // The end is taken at the hit time, not at t, so the centre of the orbit stays still while the
    // target sails on.
    const V3 end = BallEnd(s.ball, s.tHit);
    // Volley shots begin blending to this view before the hit, so the time since it is held at
    // zero until then.
    const double k = std::max(0.0, t - s.tHit);
    const RecPose shooter = Pose(s.a, t);
    // The yaw points from the shooter to the impact, which sets the eye on the far side, looking
    // back towards her. It starts 0.7 radians off that line and drifts by 0.1 a second.
    const double yaw =
        std::atan2(end.x - shooter.x, -(end.y - shooter.y)) + s.dir * (0.7 + 0.1 * k);
    return FromOrbit(end.x, end.z + 2.5, -end.y, yaw, 0.2, 30 + 12 * Clamp(k / 5, 0, 1));
}

// The target of the ship's first order in the turn under way; -1 when it has none.
int BattleCamDirector::OrderTarget(int id, double t) const {
    if (rec->turns.empty()) return -1;
    const double each = rec->turnSeconds > 0 ? rec->turnSeconds : 30;
    // The small step back leaves a moment exactly on a boundary in the turn just ended: with turns
    // of 30 s, t = 30 still gives turn 0. The clamp covers t = 0 and times past the last turn.
    const int turn = static_cast<int>(
        Clamp(std::floor((t - 0.001) / each), 0, static_cast<double>(rec->turns.size() - 1)));
    for (const RecOrder& order : rec->turns[turn].orders) {
        if (order.shipId == id) return order.targetId;
    }
    return -1;
}

// The flagship in the foreground, her opponent beyond; or the whole battle from above.
BattleCamDirector::Placed BattleCamDirector::TwoShot(const DShot& s, double t, double m) const {
    int flag = FlagshipOf(s.team, t);
    if (flag < 0) flag = FlagshipOf(1 - s.team, t);
    int foe = -1;
    if (flag >= 0) {
        const int ordered = OrderTarget(flag, t);
        // An ordered target counts only if she is known and still alive; otherwise the nearest
        // enemy takes her place.
        foe = ordered >= 0 && byId.contains(ordered) && Alive(ordered, t) ? ordered
                                                                          : NearestEnemy(flag, t);
    }
    // With no pair to frame, the camera circles the centroid slowly, 1.6 radii away and never
    // nearer than 150.
    if (flag < 0 || foe < 0) {
        const Spread c = Centroid(t);
        const double w = (t - s.t0) * s.dir * 0.04;
        return {FromOrbit(c.cx, 4, -c.cy, w + s.yaw0, 0.3, std::max(150.0, 1.6 * c.cr)), 45};
    }
    const RecPose f = Pose(flag, t), o = Pose(foe, t);
    double d = std::hypot(o.x - f.x, o.y - f.y);
    if (d < 1e-9) d = 1;
    const Vec2d j{(o.x - f.x) / d, (o.y - f.y) / d};
    const Vec2d n{j.y, -j.x};
    const double back = Clamp(24 + 0.1 * d, 30, 58);
    const double wide = Clamp(Aspect / WideAspect, 0, 1);
    // Narrow screens bring the eye closer to the line between the ships, to keep both in view. At
    // a distance of 200, back is 44 and side is about 15 on a wide screen.
    const double side = Clamp(0.34 * back, 11, 19) * (0.35 + 0.65 * wide);
    const double k = (1 - 0.15 * m) * s.dir;
    const Vec2d eye = Vec2d(f.x, f.y) - back * j + k * side * n;
    // The horizontal view stays near 48 degrees on narrow screens.
    const double fov =
        wide >= 1
            ? 34
            : Clamp(2 * std::atan(std::tan(24 * DegToRadDouble) / Aspect) / DegToRadDouble, 34, 68);
    return {{eye.x, 9 + 3 * m + 6 * (1 - wide), -eye.y, o.x, 4, -o.y}, fov};
}

// Picks the framing by shot type; anything other than sink, victim or volley falls through to the
// two-ship view. The result is the wanted pose only, which Update then blends and smooths.
BattleCamDirector::Placed BattleCamDirector::Frame(const DShot& s, double t) const {
    const double m = Clamp((t - s.t0) / std::max(0.1, s.t1 - s.t0), 0, 1);
    const double w = (t - s.t0) * s.dir * 0.04;
    if (s.type == "sink") {
        const RecPose p = Pose(s.a, t);
        // Each ship's index shifts the starting angle, so sinkings of different ships are not all
        // seen from the same side.
        const double turn = idxOf.contains(s.a) ? idxOf.at(s.a) * 1.7 : 0;
        if (!HoldPolish) return {FromOrbit(p.x, 3, -p.y, w + turn, 0.2, 120 - 35 * m), 45};
        if (s.kind == "blast")
            return {FromOrbit(p.x, 6, -p.y, 2 * w + turn, 0.24, 115 - 37 * Sm5(m)), 45};
        return {FromOrbit(p.x, 3, -p.y, 2 * w + turn, 0.2, 120 - 35 * Sm5(m)), 45};
    }
    if (s.type == "victim") {
        const RecPose v = Pose(s.b, t), sh = Pose(s.a, t);
        // Here the yaw points from the victim to the shooter, so the eye stands on the shooter's
        // side of her.
        const double yaw = 0.5 * w + std::atan2(sh.x - v.x, -(sh.y - v.y)) + s.dir * 0.55;
        return {FromOrbit(v.x, 5, -v.y, yaw, 0.15, 92 - 40 * Smooth01(m)), 45};
    }
    if (s.type == "volley") {
        const double tF = s.tFire + 0.3, tH = s.tHit - 0.7;
        DP6 p = PDeck(s, t);
        const double ride = Sm5((t - tF) / 1.3);
        // The last two poses are taken at the fixed time tF, which holds the swing's direction
        // steady through the blend; the hit blend does the same with tH.
        if (ride > 0) p = MixP(p, PRide(s, t), ride, PDeck(s, tF), PRide(s, tF));
        const double hit = Sm5((t - tH) / 1.7);
        if (hit > 0) p = MixP(p, PHit(s, t), hit, PRide(s, tH), PHit(s, tH));
        return {p, 45};
    }
    return TwoShot(s, t, m);
}

// Call once per frame with the film time. It frames the current shot, starts a transition when the
// shot changes, and moves the stored camera towards the result. That stored state carries over
// from call to call, so the answer depends on the earlier ones.
DCam BattleCamDirector::Update(double t) {
    if (FpvDroneMode && FpvDroneOn) return UpdateDrone(t);
    const double dt = hasCamT ? t - camT : 0;
    const bool first = !hasCamT;
    hasCamT = true;
    camT = t;
    // A step back or a jump of more than 5 s counts as no time, so a seek does not advance a
    // transition. Smoothing then uses 0.04 s, so the camera still settles while the clock stands.
    const double o = dt >= 0 && dt <= 5 ? dt : 0;
    const double r = o > 0 ? o : 0.04;

    const DShot& s = ShotAt(t);
    Placed want = Frame(s, t);
    if (!first && s.serial != lastShot) {
        const DP6 now{sPx, sPy, sPz, sTx, sTy, sTz};
        // The transition leaves from the smoothed camera as last shown, not from the old shot's
        // ideal pose, so there is no jump even if another transition was still running.
        xfO = ToOrb(now);
        const double delta = Wrap(ToOrb(want.p).yaw - xfO.yaw);
        xfSign = std::abs(delta) > 0.35 ? (delta > 0 ? 1 : -1) : 0;
        const double moved =
            std::sqrt(Square(want.p.px - sPx) + Square(want.p.py - sPy) + Square(want.p.pz - sPz));
        // A move of 240 takes 4 s; up to 120 takes 3 and from 360 on takes 5.
        xfDur = Clamp(2 + moved / 120, 3, 5);
        xfFov = sFov;
        xfW = 0;
        xfOn = true;
        // onDeck still describes the previous shot here; it must be read before it is updated
        // below.
        xfFromDeck = onDeck;
    }
    lastShot = s.serial;
    onDeck = s.type == "volley";

    // Kept apart from xfOn, which is cleared on the transition's last step, since that step must
    // still be followed exactly.
    const bool fading = xfOn;
    if (xfOn) {
        xfW += o / xfDur;
        const double e = Sm5(Clamp(xfW, 0, 1));
        // The goal is read afresh each frame, so the transition ends on the shot's moving pose and
        // not on where it stood at the start.
        const DOrb d = ToOrb(want.p);
        want.p =
            FromOrbit(LerpUnclamped(xfO.tx, d.tx, e), LerpUnclamped(xfO.ty, d.ty, e),
                      LerpUnclamped(xfO.tz, d.tz, e), xfO.yaw + e * TurnBy(d.yaw - xfO.yaw, xfSign),
                      LerpUnclamped(xfO.pitch, d.pitch, e), LerpUnclamped(xfO.dist, d.dist, e));
        want.fov = xfFov + e * (want.fov - xfFov);
        if (xfW >= 1) xfOn = false;
    }

    // A gain of 1 takes the wanted pose outright, on the first frame and during a transition,
    // which is eased already.
    double g = 1;
    if (!first && !fading) {
        const double k = s.type == "volley" ? 16 : s.tEvt >= 0 && HoldPolish ? 1.8 : 2.6;
        // The exponential makes the pace independent of the frame rate. Over 0.04 s a rate of 2.6
        // covers about 10 percent of the gap, and the volley's 16 about 47, enough to keep up with
        // a ball.
        g = 1 - std::exp(-k * r);
    }
    sPx += (want.p.px - sPx) * g;
    sPy += (want.p.py - sPy) * g;
    sPz += (want.p.pz - sPz) * g;
    sTx += (want.p.tx - sTx) * g;
    sTy += (want.p.ty - sTy) * g;
    sTz += (want.p.tz - sTz) * g;
    sPy = std::max(sPy, MinHeight);
    // The deck view stands aboard a ship on purpose, so the camera is not pushed clear of hulls in
    // a volley shot, nor while a transition leaves one.
    if (!onDeck && !(fading && xfFromDeck)) {
        const V3 clear = OutOfShips({sPx, sPy, sPz}, t);
        sPx = clear.x, sPy = clear.y, sPz = clear.z;
    }
    const double gf = first || fading ? 1 : 1 - std::exp(-3 * r);
    sFov += (want.fov - sFov) * gf;
    return {sPx, sPy, sPz, sTx, sTy, sTz, sFov, 0};
}

}  // namespace Korvane::Battle::Director
