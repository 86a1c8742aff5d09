// A ball goes on past the end point the recording gives it: a miss skips over the sea in shallow
// hops or plunges, a ball through a hull flies out of her far side much slower, a glancing ball
// leaves in a new direction, one through a sail flies on, and grape scatters into the water and
// the planking. The plan of that flight is worked out once, on the first frame past the end
// point, kept on the ball and replayed from then on, so a film played back and forth shows the
// same splashes. Inside each arc the ball's own clock runs Slow times slower than the battle's.
#include "battle/film/battle_fx.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// The fourth arc can't skip, because both skip rules in MakePlan refuse it, so a plan that fills
// every arc still ends in a plunge.
constexpr int MaxArcs = 4;

// A vector shorter than 1e-6 comes back undivided, so a zero vector stays zero instead of turning
// into NaN.
Vec3d UnitOr(Vec3d v) {
    const double len = Length(v);
    return v / (len < 1e-6 ? 1 : len);
}

// The arc in force at plan time tau, and whether the ball is still on it.
const Seg& SegAt(const FlightPlan& plan, double tau, bool& live) {
    // Each arc owns its start but not its end, so at the instant of a skip the next arc is already
    // in force. An arc with t0 equal to t1 is never live.
    for (const Seg& s : plan.segs) {
        if (s.t0 <= tau && tau < s.t1) {
            live = true;
            return s;
        }
    }
    // With no live arc the caller still gets one to extrapolate from: the first for a time before
    // the plan, the last one begun for a time after it. front() needs at least one arc, which
    // MakePlan always pushes.
    live = false;
    const Seg* last = &plan.segs.front();
    for (const Seg& s : plan.segs)
        if (s.t0 <= tau) last = &s;
    return *last;
}

}  // namespace

// Works in x, y and height above the sea. Velocities are per second of the ball's own clock, while
// the times stored in the plan are battle seconds counted from the end point. A hit sets out from
// the strike, a miss from the sea's surface, and each pass of the loop adds one arc and the splash
// that ends it.
FlightPlan BattleFx::MakePlan(const DBall& b, double ex, double ey, double eh) {
    Vec3d v;
    double c = 0;
    if (b.hit) {
        // This is the tangent at the end of a parabola that rises arc above its chord at the
        // middle: the chord's drop less 4 * arc. The ball so leaves on the line it came in on.
        Vec3d u = UnitOr({ex - b.px, ey - b.py, eh - b.pz - 4 * b.arc});
        // Each further strike in extra costs the ball another 28 percent: 270 becomes 194.4 with
        // none and about 140 with one. ExitDamp then slows it again unless it glanced.
        double speed = b.sail ? 243 : 270 * std::pow(0.72, static_cast<double>(b.extra.size()) + 1);
        c = std::max(eh, 0.3);
        if (b.ric) {
            if (b.hasRn) {
                Vec3d n(b.rnx, b.rny, b.rnz);
                if (Dot(u, n) > 0) n = -n;
                // Turns round the part of the direction along the normal and keeps the rest: (0.8,
                // -0.6, 0) against (0, 1, 0) leaves as (0.8, 0.6, 0). The normal must have unit
                // length.
                u -= 2 * Dot(u, n) * n;
            }
            // The scatter is seeded from the firing time, so the same ball glances the same way
            // each time its plan is built. The height term takes off 0.3 where the level ones take
            // off 0.5, which tips the scatter upwards.
            const double seed = 7.1 * b.t0;
            u = UnitOr(u + 0.25 * Vec3d(Hr(seed, 3) - 0.5, Hr(seed, 4) - 0.5, Hr(seed, 5) - 0.3));
            speed = 90;
        } else {
            speed *= ExitDamp;
        }
        v = speed * u;
    } else {
        // A miss arrives slower the farther it has flown, and f is the sine of its angle of
        // descent. At 200 the speed is about 175 and f about 0.042, some 2.4 degrees; the clamp
        // stops at 30 degrees.
        const double s = 256.5 * std::exp(-b.dist / 520);
        const double f =
            std::clamp(9.8 * b.dist / (2 * s * s) + 2 / std::max(b.dist, 30.0), 0.02, 0.5);
        const double g = std::sqrt(1 - f * f);
        v = {s * g * b.dirx, s * g * b.diry, -f * s};
    }

    FlightPlan plan;
    Vec3d p(ex, ey, c);
    double tau = 0;
    const double calK = CalK(b);
    const double mass = 7200 * PiDouble / 6 * b.diam * b.diam * b.diam;
    for (int i = 0; i < MaxArcs; ++i) {
        // The later root of z + v*t - 4.9*t*t = 0, at most 60 seconds. A miss starts at height 0
        // going down, so its first fall is 0: the first arc has no length, and the loop goes
        // straight to the splash and the skip test at the end point.
        const double fall =
            std::min(60.0, (v.z + std::sqrt(std::max(0.0, v.z * v.z + 19.6 * p.z))) / 9.8);
        plan.segs.push_back({tau, tau + fall * Slow, p.x, p.y, p.z, v.x, v.y, v.z});
        const double level = std::hypot(v.x, v.y);
        const double w = v.z - 9.8 * fall;
        const double speed = std::hypot(level, w);
        const double q = std::abs(w) / std::max(speed, 1e-6);
        const double angle = std::asin(std::min(1.0, q));

        bool skip = false;
        if (BallisticsV4 && WaterSkipV4) {
            // The critical angle varies with the hash by ball and by touch, so balls that come in
            // alike need not all skip.
            skip = speed > 60 && i < std::min(MaxSkips, 3) &&
                   angle < Radians(SkipCritDeg + 3 * (Hr(13.7 * b.t0 + i, 6) - 0.5));
        } else if (SkipChance > 0) {
            // The older rule lets only the first touch skip, with a chance that grows as the entry
            // flattens: q of 0.03 gives half of SkipChance, 0.01 or less the whole of it.
            skip = i == 0 && q < 0.05 && speed > 80 &&
                   Hr(13.7 * b.t0 + i, 5) < std::clamp((0.05 - q) / 0.04, 0.0, 1.0) * SkipChance;
        }

        SplashEv ev;
        ev.sn = std::sin(std::min(PiDouble / 2, angle + WaterTiltRad));
        // The height follows the energy at impact and the steepness of entry. A ball of 8.2 at
        // speed 200 carries about 163000, which with sn at 0.1 gives roughly 2.4.
        const double h0 = std::clamp(
            0.7 + 7.5 * (0.35 + 0.65 * ev.sn) * std::pow(0.5 * mass * speed * speed / 400000, 0.7),
            0.6, 9.5);
        ev.H = skip ? 0.4 * h0 : h0;
        if (CaliberFxV2) ev.H = std::clamp(ev.H * std::pow(calK, 0.45), 0.6, 10.5);
        ev.t = plan.segs.back().t1;
        ev.x = p.x + fall * v.x;
        ev.y = p.y + fall * v.y;
        ev.W = 0.28 * ev.H * std::sqrt(calK);
        ev.dx = v.x / std::max(level, 1e-6);
        ev.dy = v.y / std::max(level, 1e-6);
        ev.cal = calK;
        ev.calC = CalCountK(b);
        // The hulls are tested at the battle time of the splash, not of the strike, since ships
        // move on meanwhile. An inside splash stays in the plan with its flag, because the index
        // of a splash is part of the seed it is drawn with.
        ev.inside = InsideAnyHull(ev.x, ev.y, b.t0 + b.tf + ev.t);
        ev.skip = skip && BallisticsV4;
        // Written while planning, so building a second plan for the same ball would log its
        // splashes twice. Fly avoids this by keeping the first one.
        if (!ev.inside) SplashLog.push_back({b.t0 + b.tf + ev.t, ev.x, ev.y, ev.H});
        plan.sp.push_back(ev);
        plan.quiet = std::max(plan.quiet, ev.t + SplashDur(ev));
        if (!skip) break;

        p = {ev.x, ev.y, 0};
        tau = ev.t;
        if (BallisticsV4 && WaterSkipV4) {
            // A skip keeps a share r of the level speed and less of the vertical. With r at 0.6, a
            // ball that comes down at 5 goes up at 2.4 and touches again after about 0.49 seconds
            // of its own clock.
            const double r = 0.6 + 0.12 * Hr(5.3 * b.t0 + i, 7);
            v = {r * v.x, r * v.y, 0.8 * r * std::abs(w)};
        } else {
            v = {0.55 * v.x, 0.55 * v.y, 0.3 * std::abs(w)};
        }
    }
    plan.quiet = std::max(plan.quiet, plan.segs.back().t1);
    return plan;
}

// Tells whether the ball has nothing left to show, ia seconds after its end point. A ball still
// waiting to throw its chips or play its extra strikes is kept however late it is, and so is one
// that may yet fly but has no plan.
bool BattleFx::Spent(const DBall& b, double ia) {
    constexpr double StrikeS = 8;  // the longest smoke of a strike
    if (ia <= StrikeS || (b.hit && !b.chipsDone) || b.extraDone < static_cast<int>(b.extra.size()))
        return false;
    if (b.grape) return ia > b.grape->quiet;
    if (b.plan) return ia > b.plan->quiet;
    return b.hit && !b.sail && Outcome(b) == 1;  // stuck in her side: it never flies on
}

// Fills p even when it returns false: before the plan it runs the first arc backwards, after it
// the last arc goes on below the sea. Callers must check the result or the height.
bool BattleFx::PosAt(const FlightPlan& plan, double tau, Vec3d& p) {
    bool live = false;
    const Seg& s = SegAt(plan, tau, live);
    const double c = (tau - s.t0) / Slow;
    p = {s.x + c * s.vx, s.y + c * s.vy, s.h + c * s.vh - 4.9 * c * c};
    return live;
}

double BattleFx::SpeedAt(const FlightPlan& plan, double tau) {
    bool live = false;
    const Seg& s = SegAt(plan, tau, live);
    // Held at the start of the arc, so a time before the plan gives the first arc's launch speed,
    // where PosAt would extrapolate.
    const double c = std::max(0.0, (tau - s.t0) / Slow);
    return std::sqrt(s.vx * s.vx + s.vy * s.vy + (s.vh - 9.8 * c) * (s.vh - 9.8 * c));
}

void BattleFx::Fly(DBall& b, int bi, double ia, Vec3d e) {
    Drawn("Fly");
    // Only the first call's end point counts; later calls replay the stored plan whatever e they
    // bring.
    if (!b.plan) b.plan = std::make_shared<const FlightPlan>(MakePlan(b, e.x, e.y, e.z));
    const FlightPlan& plan = *b.plan;
    Vec3d p;
    if (PosAt(plan, ia, p) && p.z > 0.02) {
        const double k = CalK(b);
        const double cs = BallSize(b, k, p);
        if (BallisticsV4) {
            Vec3d before;
            PosAt(plan, std::max(0.0, ia - 0.01), before);
            Projectile(b, bi, p, p - before, cs, b.t0 + b.tf + ia, b.dist, SpeedAt(plan, ia));
        } else {
            Ep(p, 1.35 * cs, {1, 0.72, 0.35}, 0.1);
            Ep(p, cs, {0.05, 0.045, 0.045}, 1);
        }
        const int count = CaliberFxV2 ? CountK(6, k, 4, 9) : 6;
        const double base = CaliberFxV2 ? std::clamp(0.3 + 0.12 * k, 0.33, 0.52) : 0.42;
        // The trail samples the path at steps of 0.02 seconds back. Just after the end point ti is
        // negative, and PosAt's backward run of the first arc carries the trail into the air the
        // ball came through. Samples at or below the sea are passed over.
        for (int i = 1; i <= count; ++i) {
            const double ti = ia - 0.02 * i;
            Vec3d q;
            PosAt(plan, ti, q);
            if (q.z <= 0) continue;
            double f = 1;
            double g = 1;
            if (ScaleByBallPhys) {
                const double sF = SizeF(b);
                const double X = SpeedF(SpeedAt(plan, ti));
                f = (0.35 + 0.65 * X) * std::clamp(sF, 0.6, 1.2);
                g = (0.6 + 0.4 * X) * std::clamp(sF, 0.55, 1.3);
            }
            const Vec4 c = TrailCol(0.55, 0.55, 0.55, (1 - i / (count + 1.0)) * base * f);
            Ep(q, cs * g * std::max(0.15, 0.85 - 0.07 * i), {c.x, c.y, c.z}, c.w);
        }
    }
    // A plan holds at most four splashes, so seeds 8 apart keep one ball's splashes from sharing a
    // seed with the next ball's.
    for (size_t j = 0; j < plan.sp.size(); ++j)
        if (!plan.sp[j].inside) Splash(8.0 * bi + j, plan.sp[j], ia - plan.sp[j].t);
}

// Scatters the shot once into a plan kept on the ball, then draws it by age. The hashes are seeded
// with bi, so the same ball must keep the same bi for its splashes and chips to stay put.
void BattleFx::GrapeAfter(DBall& b, int bi, double ia, Vec3d e, double k, double cc) {
    Drawn("GrapeAfter");
    if (!b.grape) {
        auto plan = std::make_shared<GrapePlan>();
        const int count = CountK(9, cc, 6, 14);
        const Vec3d start(b.px, b.py, b.pz);
        Vec3d d, e1, e2;
        Basis(e - start, d, e1, e2);
        double gx = e.x - b.px;
        double gy = e.y - b.py;
        const double len = std::hypot(gx, gy);
        gx /= len < 1e-6 ? 1 : len;
        gy /= len < 1e-6 ? 1 : len;
        for (int i = 0; i < count; ++i) {
            // The square root spreads the shot evenly over the disc instead of crowding its
            // middle. The factor on dist is 0.045, so at 200 the disc's radius is 9.
            const double r = std::sqrt(Hr(bi, 940 + i)) * 0.045 * b.dist;
            const double th = Tau * Hr(bi, 960 + i);
            const double J = Hr(bi, 1000 + i);
            const double K = Hr(bi, 1020 + i);
            const Vec3d o = r * (std::cos(th) * e1 + std::sin(th) * e2);
            // On a hit, a shot whose hash is under 0.55 stays in the planking, if it lies more
            // than 0.4 above the sea. The others go on to the water.
            if (b.hit && Hr(bi, 1040 + i) < 0.55 && e.z + o.z > 0.4) {
                plan->hp.push_back(
                    {e.x + o.x, e.y + o.y, e.z + o.z, 0.06 * (Hr(bi, 1060 + i) - 0.5)});
                // The 2.5 is the life of the dust drawn at the end of this method; the two must
                // change together, or Spent could drop the ball while dust still hangs.
                plan->quiet = std::max(plan->quiet, plan->hp.back()[3] + 2.5);
                continue;
            }
            // On a hit the shot carries 6 to 24 past the ship, on a miss it falls up to 6 short or
            // beyond. A short one gets no travel time below zero, so no splash comes before the
            // end point.
            const double reach = b.hit ? 6 + 18 * J : 12 * (J - 0.5);
            SplashEv ev;
            ev.x = e.x + 1.3 * o.x + reach * gx;
            ev.y = e.y + 1.3 * o.y + reach * gy;
            ev.t = std::max(0.0, reach) / 150 + 0.08 * J;
            ev.H = 1 + 1.6 * k * (0.5 + 0.5 * K);
            ev.W = 0.32 * ev.H;
            ev.sn = 0.6;
            ev.dx = gx;
            ev.dy = gy;
            ev.cal = k;
            ev.calC = cc;
            ev.inside = InsideAnyHull(ev.x, ev.y, b.t0 + b.tf + ev.t);
            if (!ev.inside) SplashLog.push_back({b.t0 + b.tf + ev.t, ev.x, ev.y, ev.H});
            plan->quiet = std::max(plan->quiet, ev.t + SplashDur(ev));
            plan->sp.push_back(ev);
        }
        b.grape = std::move(plan);
    }
    const GrapePlan& plan = *b.grape;
    for (size_t j = 0; j < plan.sp.size(); ++j)
        if (!plan.sp[j].inside) Splash(8.0 * bi + 3 + 13.0 * j, plan.sp[j], ia - plan.sp[j].t);

    // The bursts are thrown once, not redrawn by age like the rest, and the flag also lets Spent
    // retire a hit. One burst heads back towards the gun, the other onwards along the shot's path.
    if (!b.chipsDone) {
        b.chipsDone = true;
        for (size_t j = 0; j < plan.hp.size(); ++j) {
            const Vec3d q(plan.hp[j][0], plan.hp[j][1], plan.hp[j][2]);
            const int salt = static_cast<int>(j);
            Burst(bi, salt + 30, q, {b.px - q.x, b.py - q.y, 0.3}, 0,
                  CountK(3, std::sqrt(cc), 2, 5), 0.8727, 6, 0.15, 0.6, false, 0, 0);
            Burst(bi, salt + 60, q, {q.x - b.px, q.y - b.py, 0.2}, 0, 2, 0.6981, 7, 0.15, 0.5, true,
                  0, 0);
        }
    }
    // Heights aside, the effects' y runs against the scene's z, hence the minus sign here and the
    // -y handed to E in Splash.
    const double wx = windToX;
    const double wy = -windToZ;
    for (const auto& hit : plan.hp) {
        const double s = ia - hit[3];
        if (s < 0 || s > 2.5) continue;
        const Vec3d q(hit[0], hit[1], hit[2]);
        if (s < 0.08) Ep(q, 0.9 * k, {1, 0.85, 0.55}, 0.7);
        Ep(q + Vec3d(s * wx, s * wy, 0.6 * s), k * (0.7 + 1.2 * s), {0.55, 0.48, 0.38},
           0.4 * (1 - s / 2.5));
    }
}

// Draws the splash from its age a alone and keeps nothing between frames, so it looks the same at
// a given moment whichever way the film runs.
void BattleFx::Splash(double seed, const SplashEv& ev, double a) {
    Drawn("Splash");
    if (a < 0) return;
    const double dur = SplashDur(ev);
    if (a > dur) return;
    const double rise = ev.skip ? 0.2 : 0.35;
    // Climbs evenly to 1 during rise, then sinks evenly to 0 at dur.
    const double env = a < rise ? a / rise : std::max(0.0, 1 - (a - rise) / (dur - rise));
    const double lean = ev.skip ? 1.5 * ev.H : 0.5 * ev.H * (1 - ev.sn);

    // fxKind is a member that holds until it is set again. The method puts it back to -1 at the
    // end, so a return added in between would leave it set for whatever is drawn next.
    fxKind = 4;
    const int n = PolishFxV3 ? 7 : 5;
    for (int i = 0; i < n; ++i) {
        const double m = (i + 0.5) / n;
        // Squaring m leaves the foot of the column in place and bends its top along the ball's
        // course.
        const double x = ev.x + m * m * lean * ev.dx;
        const double y = ev.y + m * m * lean * ev.dy;
        const double h = m * env * ev.H + 0.2;
        if (PolishFxV3)
            E(x, h, -y, (0.6 + 0.4 * env) * (0.5 + 0.45 * m) * ev.W, 0.97, 0.99, 1,
              0.85 * env * (1 - 0.45 * m));
        else
            E(x, h, -y, (0.6 + 0.4 * env) * (0.55 + 0.5 * m) * ev.W, 0.92, 0.96, 1,
              0.72 * env * (1 - 0.5 * m));
    }
    if (PolishFxV3) {
        for (int k = 0; k < 8; ++k) {
            const double angle = (0.4 * Hr(seed, 210 + k) + k) * (Tau / 8);
            const double r = (1.8 * a + 0.5) * ev.W;
            E(ev.x + r * std::cos(angle), 0.12, -(ev.y + r * std::sin(angle)), 0.35 * ev.W + 0.5,
              0.94, 0.98, 1,
              0.42 * std::max(0.0, 1 - a / (1.15 * dur)) * std::clamp(a / 0.08, 0.0, 1.0));
        }
    }

    fxKind = 0;
    const int drops = CaliberFxV2
                          ? static_cast<int>(std::clamp((ev.H + 6) * std::sqrt(ev.calC), 5.0, 32.0))
                          : static_cast<int>(ev.H) + 6;
    for (int i = 0; i < drops; ++i) {
        const double r = Hr(seed, 120 + i);
        const double s = Hr(seed, 150 + i);
        const double u = Hr(seed, 180 + i);
        // A drop with r at 1 rises exactly to ev.H: for a height of 2.5 it starts at 7 and is back
        // at the sea after 1.43 seconds. With r at 0 it reaches about a fifth of that.
        const double hd = (0.45 + 0.55 * r) * std::sqrt(19.6 * ev.H) * a - 4.9 * a * a;
        if (hd <= 0) continue;
        const double rho = (0.5 + 2.5 * s) * (0.5 + 0.125 * ev.H);
        E(ev.x + std::cos(Tau * u) * rho * a + 0.5 * lean * ev.dx * a, hd + 0.2,
          -(ev.y + std::sin(Tau * u) * rho * a + 0.5 * lean * ev.dy * a), 0.4 + 0.25 * r, 0.92,
          0.97, 1, 0.9 * std::clamp(1 - a / dur, 0.0, 1.0));
    }
    E(ev.x, 0.15, -ev.y, (0.8 + 1.6 * a) * ev.W, 0.85, 0.93, 0.97,
      0.45 * std::max(0.0, 1 - a / dur));
    fxKind = -1;
}

}  // namespace Korvane::Battle::Director
