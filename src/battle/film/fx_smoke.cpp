// The battle's smoke: the bank each shot leaves drifting downwind, and the plumes of damaged
// ships. Every puff is recomputed each frame from the battle's time; none is stored.
#include "battle/film/battle_fx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// Kept squared so the range test needs no square root.
constexpr double Near2 = 120.0 * 120.0;
// Bounds the work when ships lie close together and a puff pushed off one lands on another.
constexpr int PushPasses = 4;

}  // namespace

// Puffs from Muzzle, SmokeBank and SmokeDaughters come through here to be moved clear of visible
// hulls before they are drawn. First an optional gentle lean away from nearby sides, then a hard
// push for a puff still inside. The caller must set smokeId and smokeAge beforehand, as they hold
// for one puff only.
void BattleFx::SmokeEmit(double x, double h, double z, double size, double r, double g, double b,
                         double a) {
    const double wx = windToX;
    const double wy = -windToZ;
    double y = -z;
    double s = size;
    // Where a point of ship i lies along her and across her, and back again; the squared
    // distance comes first, so that far ships cost no more.
    const auto local = [&](int i, double& ly, double& lat) {
        const double dx = x - pose[i].x;
        const double dy = y - pose[i].y;
        const double d2 = dx * dx + dy * dy;
        // Beyond range ly and lat are left unset, so callers must test the returned distance
        // before reading them; the order of the || conditions below does that.
        if (d2 > Near2) return d2;
        ly = dx * hdgSin[i] + dy * hdgCos[i];
        lat = dx * hdgCos[i] - dy * hdgSin[i];
        return d2;
    };
    // Exact inverse of local. On heading sine 1 and cosine 0, a point 10 along and 2 across lands
    // at x + 10, y - 2 from her, and local gives back 10 and 2.
    const auto place = [&](int i, double ly, double lat) {
        x = pose[i].x + ly * hdgSin[i] + lat * hdgCos[i];
        y = pose[i].y + ly * hdgCos[i] - lat * hdgSin[i];
    };
    // A puff right on the centreline has no side of its own, so it goes to the one the wind blows
    // towards.
    const auto side = [&](int i, double lat) {
        if (lat > 0) return 1.0;
        if (lat < 0) return -1.0;
        return wx * hdgCos[i] - wy * hdgSin[i] < 0 ? -1.0 : 1.0;
    };
    const int count = static_cast<int>(ships.size());

    if (SmokeHugSea) {
        // Smoke settles as it ages, with 0.4 standing in when no age was set. At 5 s c is about
        // 0.63, so a puff at height 11 comes down to about 6.6; it also widens and thins a little.
        const double c = smokeAge >= 0 ? 1 - std::exp(-smokeAge / 5) : 0.4;
        h = std::max(0.5, 1 + (h - 1) * (1 - 0.7 * c));
        s = size * (1 + 0.3 * c);
        a *= 1 - 0.15 * c;
        x += 0.12 * c * s * wx;
        y += 0.12 * c * s * wy;
        for (int i = 0; i < count; ++i) {
            if (!visible[i]) continue;
            const FxShip& ship = ships[i];
            double ly = 0;
            double lat = 0;
            if (local(i, ly, lat) > Near2 || ly < ship.minY - 2 || ly > ship.maxY + 2) continue;
            const double beam = HalfBeam(ship, ly) + 0.8 + 0.05 * s;
            const double fringe = 3 + 0.12 * s;
            if (std::abs(lat) >= fringe + beam) continue;
            // Full effect up to the height limit above the deck, fading to none 2 higher, so a
            // puff rising past the deck is released gradually.
            const double k = Smooth01((0.08 * s + yy[i] + ship.deckZ + 4.5 + 2 - h) / 2);
            if (k <= 0) continue;
            const double l = std::abs(lat) / (fringe + beam);
            // Squeezes the band from the centreline to beam + fringe into the fringe alone. A puff
            // on the centreline goes to the beam and one at the outer edge stays where it is, so
            // smoke drifting in meets no jump.
            const double out = std::abs(lat) + (beam + fringe * Smooth01(l) - std::abs(lat)) * k;
            place(i, ly, side(i, lat) * out);
        }
    }
    // One push per pass, then the ships are tried again from the first, since the puff may now lie
    // inside another. A pass without a push ends the loop. Four pushes would leave it 16 times as
    // large with a sixteenth of the alpha.
    for (int pass = 0; pass < PushPasses; ++pass) {
        bool pushed = false;
        for (int i = 0; i < count && !pushed; ++i) {
            if (!visible[i]) continue;
            const FxShip& ship = ships[i];
            double ly = 0;
            double lat = 0;
            if (local(i, ly, lat) > Near2 || ly < ship.minY - 1 || ly > ship.maxY + 1) continue;
            const double deck = 0.08 * s + yy[i] + ship.deckZ + 4.5;
            if (std::abs(lat) >= HalfBeam(ship, ly) + 0.8 + 0.05 * s || h >= deck) continue;
            // Doubled before the new offset is worked out, because the next pass tests with the
            // larger size. The 0.9 against the test's 0.8 then puts the puff 0.1 clear of this
            // hull.
            s *= 2;
            const double out = 0.05 * s + HalfBeam(ship, ly) + 0.9;
            h += 0.35 * (deck - h) + 0.5;
            a /= 2;
            place(i, ly, side(i, lat) * out);
            pushed = true;
        }
        if (!pushed) break;
    }
    if (ParticlesV5) {
        fxKind = 1;
        // The angle comes from the id, so a puff keeps it from frame to frame. The small addend
        // keeps it off exactly 0, the value used when there is no id.
        fxRot = smokeId >= 0 ? static_cast<float>(Hr(smokeId, 5.3) * BattleFx::Tau + 0.001) : 0.0f;
    }
    E(x, h, -y, s, r, g, b, a);
    // Put back after drawing, so that sprites sent straight to E do not inherit this puff's kind,
    // angle, id or age.
    fxKind = -1;
    fxRot = 0;
    smokeId = -1;
    smokeAge = -1;
}

// Scatters nBank puffs over a widening disc ahead of the gun and carries them downwind. The early
// return also keeps the base of the power below positive.
void BattleFx::SmokeBank(int bi, double a, double mx, double my, double mh, double dx, double dy,
                         double gk, int nBank) {
    Drawn("SmokeBank");
    if (a >= smokeLife) return;
    const double wx = windToX;
    const double wy = -windToZ;
    const double p = std::pow(1 - a / smokeLife, 1.4);
    const double mn = std::min(1.0, a / 40);
    const double spread = gk * (3 + 26 * (1 - std::exp(-a / 8)));
    // The bank thins as it spreads: at a spread of 18, four times the 4.5 threshold, the opacity
    // is halved.
    const double op = 0.55 * p * std::sqrt(4.5 / std::max(4.5, spread));
    const double grow = 1 - std::exp(-a / 2.5);
    const double v = std::min(1.0, a / 50);
    for (int k = 0; k < nBank; ++k) {
        const double o = Hr(bi, 3 * k + 1);
        const double q0 = Hr(bi, 3 * k + 2);
        const double q = Hr(bi, 3 * k + 3);
        const double w = Hr(bi, 3 * k + 40);
        const double along = 7 + 1.6 * (k % 3) + grow * (2 + 4 * o);
        const double angle = BattleFx::Tau * q0 + 0.01 * a * (o - 0.5);
        // The square root spreads the puffs evenly over the disc's area; q alone would crowd them
        // at the centre.
        const double radial = spread * std::sqrt(q);
        // Puffs drift at between two thirds and the whole of the wind factor, so the bank strings
        // out downwind.
        const double drift = wsF * (2.0 / 3 + o / 3) * a;
        const double x = mx + along * dx + radial * std::cos(angle) + drift * wx;
        const double y = my + along * dy - radial * std::sin(angle) + drift * wy;
        const double h =
            mh + 0.8 + 0.2 * std::min(0.1 * a * (o + 1), 9.0) + 0.12 * spread * (w - 0.3);
        const double alpha = (0.6 + 0.4 * q0) * op * std::min(1.0, 2 * a);
        if (!PolishFxV3) {
            smokeId = 97.0 * bi + 20 + k;
            smokeAge = a;
            SmokeEmit(x, h, -y, gk * (11 + 7 * o + 0.25 * std::min(a, 60.0)), 0.92 - 0.2 * mn,
                      0.9 - 0.2 * mn, 0.88 - 0.17 * mn, alpha);
            continue;
        }
        // The richer bank: rising, darker at first, splitting into daughters as it ages.
        const double rise = (o + 0.5) * std::min(0.07 * a, 5.0);
        const double size = gk * (11 + 7 * o + 0.32 * std::min(a, 60.0));
        const double r = 0.6 + 0.31 * v;
        const double g = 0.56 + 0.35 * v;
        const double b = 0.52 + 0.4 * v;
        // A puff that has split fades into its daughters, and is gone once they have it all.
        double left = 1;
        // Each puff splits at its own moment, between 38% and 45% of smokeLife, so the bank does
        // not break up all at once.
        const double ts = (0.38 + 0.07 * q) * smokeLife;
        if (SmokeSplitOn && SmokeSplitDepth > 0 && a > ts) {
            // The daughters receive the full alpha, not what is left of the parent. They fade in
            // over 4 s while she fades out over 6, so the cover does not dip sharply.
            SmokeDaughters(bi, k, a, ts, x, h + rise, -y, size, alpha, r, g, b);
            left = 1 - Smooth01((a - ts) / 6);
        }
        if (left > 0.003) {
            smokeId = 97.0 * bi + 40 + k;
            smokeAge = a;
            SmokeEmit(x, h + rise, -y, size, r, g, b, alpha * left);
        }
        // Every other puff has a smaller, fainter companion above it in its first 45 s. It goes
        // straight to E, so it is neither settled nor pushed off hulls.
        if (a < 45 && k % 2 == 0) {
            E(x + 1.5 * wx + 3 * (q - 0.5), 1.5 * w + h + 1.6 * rise + 0.8,
              -(y + 1.5 * wy - 3 * (o - 0.5)), 0.62 * size, 0.04 + 0.93 * r, 0.04 + 0.93 * g,
              0.04 + 0.93 * b, 0.55 * alpha);
        }
    }
}

// Splits one bank puff into two or three, and with a depth above 1 splits each of those into two
// more. The positions build on the parent's current place, so her drift carries over. The cap is
// tested on entry and again before each second split.
void BattleFx::SmokeDaughters(int bi, int k, double a, double ts, double x, double h, double z,
                              double size, double alpha, double r, double g, double b) {
    if (a <= ts || n >= SmokeSplitCap) return;
    const double wx = windToX;
    const double wy = -windToZ;
    const double y = -z;
    const double f = a - ts;
    const double ramp = Smooth01(f / 4);
    const int count = Hr(bi, k + 900) > 0.5 ? 3 : 2;
    // The second split comes after 45% of the remaining life, but at least 8 s after the first:
    // with smokeLife 100 and ts 40, at 67.
    const double t2 = ts + std::max(8.0, 0.45 * (smokeLife - ts));
    const double f2 = a - t2;
    const bool late = SmokeSplitDepth > 1 && a > t2;
    // The daughters sink towards 0.9 from the parent's height. At f = 0 they start exactly level
    // with her.
    const double hd = 0.9 + (h - 0.9) * std::exp(-f / 7);
    const double gs = 1 + 0.25 * (1 - std::exp(-f / 10));
    const double sp = 1 - std::exp(-f / 9);
    const double s1 = 13.0 * bi + k;
    for (int j = 0; j < count; ++j) {
        const double theta = BattleFx::Tau * Hr(s1, j + 910);
        const double e = Hr(s1, j + 930);
        const double wob1 = std::sin(0.31 * f + 3 * theta);
        const double wob2 = std::cos(0.27 * f + 2 * theta);
        const double radial = sp * (3 + 9 * e);
        // Relative to the parent, so a daughter with e below 0.3 falls behind her and the others
        // run ahead.
        const double drift = 0.25 * f * (e - 0.3);
        const double xd = x + radial * std::cos(theta) + 1.3 * wob1 + drift * wx;
        const double yd = y - radial * std::sin(theta) - 1.3 * wob2 + drift * wy;
        const double sd = gs * (1.35 + 0.4 * e) * size;
        const double ad = ramp * SmokeSplitAlphaMul * alpha;
        // Steps of 4 per puff hold up to three daughters, and the steps of 8 further down hold
        // their six offspring, so ids within one generation of a shot stay distinct.
        smokeId = 97.0 * bi + 200 + 4 * k + j;
        smokeAge = a;
        SmokeEmit(xd, hd, -yd, sd, r + 0.03, g + 0.03, b + 0.03,
                  late ? ad * (1 - Smooth01(f2 / 5)) : ad);
        if (!late || n >= SmokeSplitCap) continue;
        const double s2 = 17.0 * bi + 3 * k + j;
        for (int m = 0; m < 2; ++m) {
            const double phi0 = Hr(s2, m + 950);
            const double phi = BattleFx::Tau * phi0;
            const double e2 = Hr(s2, m + 960);
            const double rad = (1 - std::exp(-f2 / 8)) * (4 + 10 * e2);
            smokeId = 97.0 * bi + 300 + 8 * k + 2 * j + m;
            smokeAge = a;
            // The second generation takes its alpha from ad, not from the daughter's faded value,
            // so it gains strength while she disappears over 5 s.
            SmokeEmit(
                xd + rad * std::cos(phi) + 0.3 * f2 * wx, 0.7 + (hd - 0.7) * std::exp(-f2 / 5),
                -(yd - rad * std::sin(phi) + 0.3 * f2 * wy), sd * (1.4 + 0.3 * phi0), r + 0.06,
                g + 0.06, b + 0.06, Smooth01(f2 / 4) * 1.6 * SmokeSplitAlphaMul * ad);
        }
    }
}

// Draws smoke once a ship is below 45% of her hull, adding glow below 30% and flame below 22%. The
// puffs are placed from t alone, so no plume state is kept between frames.
void BattleFx::ShipPlumes(int i, double t) {
    Drawn("ShipPlumes");
    const FxShip& ship = ships[i];
    if (!visible[i]) return;
    // The floor on hullMax avoids a division by zero.
    const double hf = pose[i].hull / std::max(1e-9, ship.hullMax);
    if (hf >= 0.45) return;
    const double wx = windToX;
    const double wy = -windToZ;
    const double l = std::clamp((0.45 - hf) / 0.35, 0.0, 1.0);
    // From 5 puffs at the threshold to 14 at a tenth of the hull or less; at 30% it is 9.
    const int count = static_cast<int>(std::nearbyint(9 * l + 5));
    const int stored =
        DamageFxV5 && i < static_cast<int>(heavyC.size()) ? std::min(heavyC[i], 3) : 0;
    // Starts ships at different points of the cycle. Adding 7 before the second modulo keeps the
    // result between 0 and 6 even for a negative id.
    const double phase0 = ((31 * ship.id) % 7 + 7) % 7 * 0.13;
    for (int j = 0; j < count; ++j) {
        // The fraction m is a puff's age within a cycle of about 9 s, and j / count spaces the
        // puffs evenly through it. When m wraps, the puff starts again at its base.
        double m = phase0 + 0.11 * t + static_cast<double>(j) / count;
        m -= std::floor(m);
        Vec3 base;
        double baseH = 3;
        double r = 0.08;
        double g = 0.08;
        if (stored == 0) {
            // With no recorded hits the bases are scattered by arithmetic on j, within 1.8 one way
            // and 7.2 the other, and stay put between frames. For j = 1 the offsets are 0 and -6.
            base = LW(pose[i], 0.9 * ((37 * j) % 5 - 2), 1.2 * ((53 * j) % 13 - 6));
        } else {
            // The ((j mod M) + 1)-th most recent of her last piercing hits.
            const int back = j % stored;
            // The three slots are used in rotation: with heavyC at 5 the newest hit is in slot 1,
            // the one before in 0 and the oldest in 2.
            const int slot = ((heavyC[i] - 1 - back) % 3 + 3) % 3;
            const Vec3 hit = heavy[i][slot];
            base = LW(pose[i], hit.x + 0.9 * (Hr(31.0 * ship.id, 3 * j + 1) - 0.5),
                      hit.y + 1.2 * (Hr(31.0 * ship.id, 3 * j + 2) - 0.5));
            baseH = std::clamp<double>(hit.z, 1, 6);
            if (hf < 0.3 && m < 0.3) {
                // A flicker between 0.3 and 1 that fades to zero at m = 0.3, so the reddish tint
                // leaves the smoke without a step.
                const double glow = (0.65 + 0.35 * std::sin(23 * t + 1.9 * j)) * (1 - m / 0.3);
                r = 0.08 + 0.3 * glow;
                g = 0.08 + 0.11 * glow;
            }
        }
        const double px = base.x + 40 * m * wx;
        const double py = base.y + 40 * m * wy;
        // Over one cycle a puff goes 40 downwind and 38 up while growing. Alpha reaches zero at m
        // = 1, which hides the jump back to the base.
        E(px, 38 * m + baseH + yy[i], -py, 6 + 26 * m, r, g, 0.08, (1 - m) * (0.1 + 0.55 * l));
        // The flame stays over the base while the smoke drifts off. Ending at m = 0.25 keeps 1 - 3
        // * m positive.
        if (hf < 0.22 && m < 0.25) {
            E(base.x, 6 * m + baseH + 0.4 + yy[i], -base.y, 3.5 * (1 - 2 * m), 1, 0.55 + m, 0.12,
              0.8 * (1 - 3 * m));
        }
    }
}

}  // namespace Korvane::Battle::Director
