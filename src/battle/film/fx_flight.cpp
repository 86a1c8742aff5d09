// Balls in the air: a dark iron ball with a highlight, a warm halo and a glowing tail, then a
// short trail of smoke; chain shot as two balls spinning on their bar, grape as a spreading cloud
// of pellets. Sizes and brightness follow the shot's weight and what is left of its speed.
#include "battle/film/battle_fx.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {}  // namespace

// Uses the ball's own physics when Phys gives a point, otherwise a straight line with a parabola
// on top. That peaks at arcH / 4, which is why callers pass 4 * b.arc: an arc of 6 rises 6 at
// mid-flight and 4.5 at a quarter.
Vec3d BattleFx::Pt(const DBall& b, double u, Vec3d start, Vec3d end, double arcH) {
    double x, y, h;
    if (b.Phys(u, x, y, h)) return {x, y, h};
    Vec3d p = start + (end - start) * u;
    p.z += (1 - u) * u * arcH;
    return p;
}

// Diameter grows with the cube root of weight, so a ball of an eighth the reference weight is
// drawn at half size.
double BattleFx::SizeF(const DBall& b) {
    return std::clamp(std::cbrt(std::max(0.1, ShotLb(b)) / BallRefLb), 0.5, 1.5);
}

double BattleFx::SpeedF(double v) {
    return std::clamp(v / BallRefSpeed, 0.08, 1.25);
}

// Speed falls exponentially with distance, to about 37% after one BallDragLen. Every shot starts
// from BallRefSpeed.
double BattleFx::FlightSpeed(double s) {
    return BallRefSpeed * std::exp(-s / BallDragLen);
}

double BattleFx::ChainSpan(const DBall& b) {
    return std::clamp(7 * b.diam, 0.55, 1.5);
}

// Gives the direction of flight and two unit axes across it, e1 being horizontal. No movement
// gives the x, y and z axes in turn; vertical flight has no horizontal normal, so e1 falls back to
// x.
void BattleFx::Basis(Vec3d v, Vec3d& d, Vec3d& e1, Vec3d& e2) {
    const double len = Length(v);
    d = len < 1e-9 ? Vec3d(1, 0, 0) : v / len;
    e1 = {-d.y, d.x, 0};
    const double l1 = Length(e1);
    e1 = l1 < 1e-6 ? Vec3d(1, 0, 0) : e1 / l1;
    e2 = {-e1.y * d.z, e1.x * d.z, d.x * e1.y - d.y * e1.x};
}

// The camera is in scene coordinates, so its height is converted to the film's before measuring.
double BattleFx::CamDist(Vec3d p) const {
    return Length(p - Vec3d(camPos.x, camPos.y, SeaZ - camPos.z));
}

double BattleFx::BallSize(const DBall& b, double k, Vec3d p) const {
    const double body = CaliberFxV2 ? 0.55 * k : 0.35 + 0.55 * b.cf;
    // The distance term keeps a far ball visible; it stops growing at 550 away.
    return (std::min(0.22, 0.0004 * CamDist(p)) + body) * BallVisScale;
}

Vec3d BattleFx::IronCol() const {
    const double l = 0.8 * nightK;
    // Nearly black by day; at full night it glows dull red, about (0.49, 0.17, 0.05).
    return {0.06 + 0.54 * l, 0.055 + 0.145 * l, 0.05 - 0.005 * l};
}

// Night pulls the colour up to halfway towards a warm orange and strengthens the alpha, capped at
// 0.85. A TrailVisK below 1 does not dim it.
Vec4 BattleFx::TrailCol(double r, double g, double b, double a) const {
    const double d = 0.5 * nightK;
    return Vec4(static_cast<float>(r + (0.95 - r) * d), static_cast<float>(g + (0.62 - g) * d),
                static_cast<float>(b + (0.38 - b) * d),
                static_cast<float>(std::min(
                    0.85, a * (1 + 0.6 * nightK) * std::max(1.0, static_cast<double>(TrailVisK)))));
}

// Needs a positive b.tf. The direction comes from a point 1% of the flight earlier; at the very
// start both points coincide and Basis falls back to x.
void BattleFx::InFlight(const DBall& b, int bi, double a, double t, Vec3d end, double k) {
    Drawn("InFlight");
    const Vec3d start(b.px, b.py, b.pz);
    const double u = a / b.tf;
    const Vec3d p = Pt(b, u, start, end, 4 * b.arc);
    const Vec3d before = Pt(b, std::max(0.0, u - 0.01), start, end, 4 * b.arc);
    const double travelled = u * b.dist;
    Projectile(b, bi, p, p - before, BallSize(b, k, p), t, travelled, FlightSpeed(travelled));
}

void BattleFx::Projectile(const DBall& b, int bi, Vec3d p, Vec3d v, double cs, double tAbs,
                          double sTravel, double speed) {
    // Kept in members because CometTailFx and NightHalo read them; they must be set before either
    // is called.
    ballSF = ScaleByBallPhys ? SizeF(b) : 1;
    ballVF = ScaleByBallPhys ? SpeedF(speed) : 1;
    Vec3d d, e1, e2;
    Basis(v, d, e1, e2);
    const Vec3d iron = IronCol();

    if (b.ammo == 2) {
        const int count = CountK(9, CalCountK(b), 6, 14);
        const double pellet = 0.45 * cs;
        // The cloud widens with distance: after 200 its radius is 9. Pellets are placed by ball
        // and pellet number, not by time, so that each holds its place as the cloud opens.
        const double cloud = 0.045 * sTravel;
        for (int i = 0; i < count; ++i) {
            const double r = std::sqrt(Hr(bi, 940 + i)) * cloud;
            const double th = Tau * Hr(bi, 960 + i);
            const double lag = 0.02 * sTravel * (Hr(bi, 980 + i) - 0.5);
            const Vec3d q = p + r * (std::cos(th) * e1 + std::sin(th) * e2) - lag * d;
            Ep(q, pellet, iron, 1);
            NightHalo(q, pellet, 0.45);
            for (int g = 1; g <= 3; ++g)
                Ep(q - 1.2 * g * d, pellet * (1.1 - 0.2 * g), {0.6, 0.6, 0.58},
                   0.18 * (1 - 0.25 * g));
        }
        CometTailFx(p, d, 0.6 * cs);
        return;
    }
    if (b.ammo == 1) {
        const double s = ChainSpan(b) / 2;
        // TrailV4 repeats this phase and spin rate so that its smoke follows the balls; change
        // both together.
        const double phi = Tau * Hr(bi, 900) + Tau * ChainSpinHz * tAbs;
        const Vec3d w = s * (std::cos(phi) * e1 + std::sin(phi) * e2);
        Streak(p.x, p.y, p.z, w.x, w.y, w.z, 2 * s, std::max(0.035, 0.25 * b.diam), 0.12, 0.11, 0.1,
               0.95);
        Ep(p + w, 0.85 * cs, iron, 1);
        Ep(p - w, 0.85 * cs, iron, 1);
        NightHalo(p + w, 0.85 * cs, 0.8);
        NightHalo(p - w, 0.85 * cs, 0.8);
        CometTailFx(p, d, 0.7 * cs);
        // A faint disc as wide as the sweep suggests the blur of the spin, and fades at night.
        Ep(p, 2.3 * s, {0.7, 0.7, 0.68}, 0.06 * (1 - 0.7 * nightK));
        return;
    }
    Ep(p, cs, iron, 1);
    Ep(p - 0.12 * cs * e1 + Vec3d(0, 0, 0.18 * cs), 0.4 * cs, {0.34, 0.32, 0.3},
       0.5 * (1 - 0.8 * nightK));
    NightHalo(p, cs, 1);
    CometTailFx(p, d, 0.9 * cs);
}

void BattleFx::CometTailFx(Vec3d p, Vec3d d, double size) {
    const double tv = std::max(1.0, static_cast<double>(TrailVisK));
    // By day the tail is normally off; a TrailVisK above 1 raises the night factor to at least
    // 0.55 so that it shows then too.
    const double nk = tv > 1 ? std::max(nightK, 0.55) : nightK;
    if (!CometTail || nk <= 0.01) return;
    double len = 2.5 + 1.5 * nk;
    double sf = 1;
    double pw = 1;
    double cb = 1;
    if (ScaleByBallPhys) {
        len = TailLenRef * ballSF * ballVF;
        // A slow or small ball has too short a tail to draw.
        if (len < 0.35) return;
        sf = std::clamp(ballSF, 0.55, 1.3) * (0.7 + 0.3 * ballVF);
        pw = std::pow(std::clamp(ballVF, 0.05, 1.0), 0.8) *
             (0.6 + 0.4 * std::clamp(ballSF, 0.6, 1.0));
        cb = 0.7 + 0.3 * Clamp01(ballVF);
    }
    // fxKind applies to the Ep calls that follow, so it must return to -1 before other effects are
    // drawn.
    fxKind = 0;
    for (int c = 1; c <= 4; ++c) {
        const double f = c / 4.0;
        Ep(p - (0.5 + 0.5 * tv) * len * f * d, std::max(0.05, sf * size * (1 - 0.6 * f)),
           {1, cb * (0.62 - 0.22 * f), 0.18 - 0.08 * f},
           std::min(0.9, 0.38 * nk * tv * pw * (1 - f) * (1 - 0.4 * f)));
    }
    fxKind = -1;
}

void BattleFx::NightHalo(Vec3d p, double size, double k) {
    if (k <= 0 || nightK <= 0.01) return;
    double m = 1;
    if (ScaleByBallPhys) {
        k *= std::clamp(0.35 + 0.65 * ballVF, 0.25, 1.1) * std::clamp(ballSF, 0.6, 1.25);
        m = (0.65 + 0.35 * ballVF) * std::sqrt(std::clamp(ballSF, 0.6, 1.3));
    }
    // Far away the halo keeps a minimum radius that grows with distance up to 2.2, so a distant
    // ball still shows as a glow.
    const double r = std::max(2.3 * size, std::min(0.004 * CamDist(p), 2.2));
    fxKind = 0;
    Ep(p, m * r, {1, 0.5, 0.14}, 0.22 * k * nightK);
    Ep(p, 0.45 * m * r, {1, 0.72, 0.3}, 0.34 * k * nightK);
    fxKind = -1;
}

void BattleFx::TrailV4(const DBall& b, int bi, double a, double t, Vec3d end) {
    Drawn("TrailV4");
    const Vec3d start(b.px, b.py, b.pz);
    const double tf = std::max(b.tf, 0.001);
    // Held at 1 after impact, while `a` runs on, so that the smoke stays along the path and ages.
    const double u = std::min(1.0, a / tf);
    const double arcH = 4 * b.arc;
    const double k = CalK(b);
    const double f = ScaleByBallPhys ? SizeF(b) : 1;
    const double sz = ScaleByBallPhys ? std::clamp(f, 0.55, 1.3) : 1;
    const double g = 1 + 0.5 * (std::max(1.0, static_cast<double>(TrailVisK)) - 1);
    const double la = std::clamp(f, 0.6, 1.2);
    const double o = sz * g;
    const double wx = windToX;
    const double wy = -windToZ;

    if (b.ammo == 0) {
        // Round shot smokes over the last TrailLife seconds of its path, sampled at 13 points. The
        // newest 0.03 s is left out to keep smoke off the ball.
        const double r0 = std::max(0.0, u - TrailLife / tf);
        for (int j = 0; j <= 12; ++j) {
            const double uj = r0 + j * (u - r0) / 12;
            const double ago = a - uj * b.tf;
            if (ago < 0.03 || ago > TrailLife) continue;
            const Vec3d q = Pt(b, uj, start, end, arcH);
            double Q = 1;
            double R = 1;
            if (ScaleByBallPhys) {
                const double X = SpeedF(FlightSpeed(uj * b.dist));
                Q = (0.35 + 0.65 * X) * la;
                R = (0.6 + 0.4 * X) * o;
            }
            // Squared below, so that smoke halfway through its life has a quarter of its strength.
            const double fade = 1 - ago / TrailLife;
            const Vec4 c = TrailCol(0.8, 0.8, 0.78, 0.3 * Q * (0.7 + 0.3 * k) * fade * fade);
            Ep(q + Vec3d(0.6 * ago * wx, 0.6 * ago * wy, 0.15 * ago),
               R * (0.25 + 0.15 * k + 0.9 * ago), {c.x, c.y, c.z}, c.w);
        }
        return;
    }
    // The chain's smoke ends with the flight, unlike that of round shot.
    if (a >= b.tf) return;
    for (int i = 1; i <= 16; ++i) {
        // Sixteen steps of 12 ms, so the spiral reaches back 0.192 s, or to the start of the
        // flight if that is nearer.
        const double lagT = 0.012 * i;
        const double uj = u - lagT / tf;
        if (uj <= 0) break;
        const Vec3d q = Pt(b, uj, start, end, arcH);
        const Vec3d q0 = Pt(b, std::max(0.0, uj - 0.01), start, end, arcH);
        Vec3d d, e1, e2;
        Basis(q - q0, d, e1, e2);
        // The spin is wound back by the same lag, which puts each pair of puffs where the two
        // balls were at that moment.
        const double phi = Tau * Hr(bi, 900) + Tau * ChainSpinHz * (t - lagT);
        const Vec3d w = ChainSpan(b) / 2 * (std::cos(phi) * e1 + std::sin(phi) * e2);
        double A = 0.3 * (1 - i / 17.0);
        double S = 0.16 + 0.03 * i;
        if (ScaleByBallPhys) {
            const double W = SpeedF(FlightSpeed(uj * b.dist));
            A *= la * (0.35 + 0.65 * W);
            S *= o * (0.6 + 0.4 * W);
        }
        const Vec4 c = TrailCol(0.86, 0.88, 0.9, A);
        Ep(q + w, S, {c.x, c.y, c.z}, c.w);
        Ep(q - w, S, {c.x, c.y, c.z}, c.w);
    }
}

void BattleFx::OldFlight(const DBall& b, double a, Vec3d end, double k) {
    Drawn("OldFlight");
    const Vec3d start(b.px, b.py, b.pz);
    const double u = a / b.tf;
    const Vec3d p = Pt(b, u, start, end, 4 * b.arc);
    const double cs = BallSize(b, k, p);
    Ep(p, 1.35 * cs, {1, 0.72, 0.35}, 0.1);
    Ep(p, cs, {0.05, 0.045, 0.045}, 1);
    // Spaces the puffs about 3.5 apart whatever the range: over 350 that is 0.01 of the flight.
    // The limits take over on very short or very long shots.
    const double step = std::clamp(3.5 / std::max(b.dist, 1.0), 0.002, 0.05);
    const int count = CaliberFxV2 ? CountK(7, k, 4, 10) : 7;
    const double base = CaliberFxV2 ? std::clamp(0.3 + 0.12 * k, 0.33, 0.52) : 0.42;
    for (int i = 1; i <= count; ++i) {
        if (u - step * i < 0) break;
        Ep(Pt(b, u - step * i, start, end, 4 * b.arc), cs * std::max(0.15, 0.85 - 0.07 * i),
           {0.55, 0.55, 0.55}, base * (1 - i / (count + 1.0)));
    }
}

}  // namespace Korvane::Battle::Director
