// The first seconds of a shot: flash, flame tongue, glow, sparks thrown forward, a smoke ring
// across the line of fire, and the puffs pushed out of the barrel.
#include "battle/film/battle_fx.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {

// The flame comes either from MuzzleV4 or from the older block here, but the puffs and wisps below
// follow in both cases. The sprites depend only on the shot's number, its age a and the arguments
// and settings, so a frame can be redrawn at any time.
void BattleFx::Muzzle(const DBall& b, int bi, double a, double mx, double my, double mh, double dx,
                      double dy, double gk, double br, double cc, double ft, int nFlame,
                      int nPuff) {
    Drawn("Muzzle");
    const double wx = windToX;
    // Ground y runs opposite to E's third coordinate, so the wind's z part is negated here and y
    // is negated again on drawing.
    const double wy = -windToZ;
    const double sx = -dy;  // the side of the shot
    const double sy = dx;
    if (BallisticsV4) {
        MuzzleV4(b, bi, a, mx, my, mh, dx, dy, gk, br, cc);
    } else if (a < ft) {
        const double c = 1 - a / ft;
        // The tongue reaches its full length at about 0.29 s, while c fades it over the whole of
        // ft.
        const double in = std::min(1.0, 3.5 * a);
        // The caps on i keep a long tongue from shrinking or fading below zero: from sprite 11 the
        // size factor stays at 1.3, and from sprite 15 the alpha factor stays at 0.25.
        for (int i = 0; i < nFlame; ++i) {
            const double p = Hr(bi, 200 + i);
            const double q = Hr(bi, 220 + i);
            const double along = 0.2 + 0.65 * i * in;
            const double across = 1.6 * in * (p - 0.5);
            E(mx + along * dx + across * sx, mh + 1.2 * in * (q - 0.5),
              -(my + along * dy + across * sy),
              (0.55 + 0.45 * c) * gk * (4.6 - 0.3 * std::min(i, 11)), 1,
              std::max(0.3, 0.97 - 0.06 * i), std::max(0.08, 0.6 - 0.05 * i),
              0.95 * c * br * (1 - 0.05 * std::min(i, 15)));
        }
        E(mx + 0.3 * dx, mh, -(my + 0.3 * dy), gk * (2 + 7 * c), 1, 1, 0.85, 0.85 * c * br);
        E(mx + 1.5 * dx, mh, -(my + 1.5 * dy), gk * (1 + 5 * c), 1, 0.8, 0.4, 0.5 * c * br);
        if (PolishFxV3) {
            // Two overlapping stages: j grows and k fades the white flash over 0.16 s, while l
            // brings in the red glow over 0.07 s and m then takes it away over 0.9 of ft.
            const double j = std::min(1.0, a / 0.16);
            const double k = std::clamp(1 - a / 0.16, 0.0, 1.0);
            const double l = std::clamp(a / 0.07, 0.0, 1.0);
            const double m = std::clamp(1 - (a - 0.07) / (0.9 * ft), 0.0, 1.0);
            const double w = std::min(1.0, 2 * a);
            if (k > 0) {
                E(mx + 0.6 * dx, mh, -(my + 0.6 * dy), gk * (3 + 12 * j), 1, 0.97, 0.78,
                  0.9 * k * br);
                E(mx + 1.2 * dx, mh, -(my + 1.2 * dy), gk * (1.6 + 6 * j), 1, 1, 0.95, 0.95 * k);
            }
            if (l * m > 0) {
                E(mx + 2 * dx, mh, -(my + 2 * dy), gk * (6 + 9 * w), 1, 0.36, 0.1,
                  0.45 * l * m * br);
                E(mx + 3.2 * dx, mh + 0.2, -(my + 3.2 * dy), gk * (4 + 7 * w), 0.85, 0.22, 0.06,
                  0.3 * l * m * br);
            }
        }
    }

    // The puffs appear once the flash is well under way. The ramp brings them in over 0.6 s and 1
    // - a / 9 takes them to nothing at the upper limit, so neither end shows a jump.
    if (a > 0.25 && a < 9) {
        const double ramp = std::clamp((a - 0.25) / 0.6, 0.0, 1.0);
        for (int i = 0; i < nPuff; ++i) {
            const double q = Hr(bi, 240 + i);
            const double jit = 1.5 * (q - 0.5);
            const double along = 0.6 + 0.8 * a + i;
            // The id and age must be set anew before each SmokeEmit, which clears both when it is
            // done. Offsets from 97 * bi keep a shot's kinds of smoke apart: 1 upwards here, 80
            // for the wisps, 20 or 40 for the bank, 200 and 300 for split puffs.
            smokeId = 97.0 * bi + i + 1;
            smokeAge = a;
            SmokeEmit(mx + along * dx + jit + 0.3 * wsF * a * wx, mh + 0.3 + 0.25 * a * (q + 0.5),
                      -(my + along * dy - jit + 0.3 * wsF * a * wy), gk * (3.2 + 1.1 * a + 0.3 * i),
                      0.8, 0.79, 0.77, 0.55 * (1 - a / 9) * ramp * (0.6 + 0.4 * q));
        }
    }
    if (DamageFxV5 && ParticlesV5 && a > 0.8 && a < 3.9) {
        for (int k = 0; k < 3; ++k) {
            // Three wisps start 0.45 s apart and live 2 s each, so the last ends at 3.7 s, inside
            // the 3.9 s window. The sine makes alpha zero at birth and death and 0.17 halfway,
            // which for the third wisp is at 2.7 s.
            const double j = (a - 0.8 - 0.45 * k) / 2;
            if (j <= 0 || j >= 1) continue;
            const double along = 0.6 + 1.6 * j;
            smokeId = 97.0 * bi + 80 + k;
            smokeAge = a;
            SmokeEmit(mx + along * dx + 0.5 * wsF * j * wx, mh + 0.2 + 1.8 * j,
                      -(my + along * dy + 0.5 * wsF * j * wy), gk * (0.9 + 2 * j), 0.78, 0.78, 0.77,
                      0.17 * std::sin(PiDouble * j));
        }
    }
}

// The stages overlap by age: a flash to 0.07 s, the tongue for about a third of a second, a
// fireball from 0.05 to 0.4 s, sparks for up to about a second and a smoke ring to 6 s.
void BattleFx::MuzzleV4(const DBall&, int bi, double a, double mx, double my, double mh, double dx,
                        double dy, double gk, double br, double cc) {
    Drawn("MuzzleV4");
    if (a > 6.5) return;
    const double wx = windToX;
    const double wy = -windToZ;
    const double sx = -dy;
    const double sy = dx;
    const auto at = [&](double along, double across, double h, double size, double r, double g,
                        double b, double alpha) {
        E(mx + along * dx + across * sx, h, -(my + along * dy + across * sy), size, r, g, b, alpha);
    };

    if (a < 0.07) {
        const double f = 1 - a / 0.07;
        at(0.4, 0, mh, gk * (2.2 + 3.2 * (1 - f)), 1, 0.98, 0.86, 0.98 * f * br);
        at(0.9, 0, mh, 1.5 * gk, 1, 1, 1, f);
    }
    // Heavier guns burn longer: gk 1 gives 0.35 s and gk 2 gives 0.455 s.
    const double life = 0.35 * (0.7 + 0.3 * gk);
    if (a < life) {
        const double g = std::min(1.0, 14 * a);
        const int count = CountK(9, std::sqrt(cc), 6, 13);
        for (int i = 0; i < count; ++i) {
            const double p = Hr(bi, 800 + i);
            const double q = Hr(bi, 820 + i);
            // The tongue is fully out after about 0.07 s. Dividing by count + 2 leaves the
            // farthest sprite some alpha, and the cast matters because the integer quotient would
            // be 0 throughout.
            at(gk * (0.3 + 0.55 * i * g), 0.9 * g * (p - 0.5), mh + 0.7 * g * (q - 0.5),
               (0.5 + 0.5 * (1 - a / life)) * gk * (3.2 - 0.2 * i), 1,
               std::max(0.35, 0.92 - 0.06 * i), std::max(0.08, 0.5 - 0.04 * i),
               0.9 * (1 - a / life) * br * (1 - static_cast<double>(i) / (count + 2)));
        }
    }
    if (a > 0.05 && a < 0.4) {
        const double d = (a - 0.05) / 0.35;
        // The square root brings the peak forward to a quarter of the span, about 0.14 s, so the
        // fireball swells quickly and dies slowly.
        const double f = std::sin(PiDouble * std::sqrt(d));
        const double r = gk * (2.6 + 2.2 * d);
        at(r, 0, mh + 0.3 * d, gk * (3.5 + 5.5 * d), 1, 0.55 + 0.2 * (1 - d), 0.16, 0.75 * f * br);
        at(0.8 * r, 0, mh, gk * (2 + 3 * d), 1, 0.86, 0.5, 0.6 * f * br);
    }
    const int sparks = CountK(16, std::sqrt(cc), 8, 26);
    for (int i = 0; i < sparks; ++i) {
        // Each spark takes its life, speed, drag time and two slants from its own draws, so it
        // keeps to one path from frame to frame.
        const double life2 = 0.35 + 0.65 * Hr(bi, 700 + i);
        if (a >= life2) continue;
        const double w = (0.8 + 0.2 * gk) * (35 + 55 * Hr(bi, 720 + i));
        const double tau = 0.16 + 0.12 * Hr(bi, 740 + i);
        const double l = 0.5 * (Hr(bi, 760 + i) - 0.5);
        const double k = 0.35 * (Hr(bi, 780 + i) - 0.35);
        // Turns the shot's direction by the sideways slant l and brings it back to unit length, so
        // the slant does not add speed.
        double ux = dx - l * dy;
        double uy = dy + l * dx;
        double len = std::hypot(ux, uy);
        if (len < 1e-6) len = 1;
        ux /= len;
        uy /= len;
        // Drag decays the speed as exp(-a / tau), and s is the integral of that speed. With w 60
        // and tau 0.2, after 0.2 s the spark has slowed to about 22 and gone about 7.6.
        const double r = std::exp(-a / tau);
        const double v = r * w;
        const double s = (1 - r) * tau * w;
        // Streak is given y as it is, without the sign change E needs, along with the velocity.
        // Green and blue fall with age, so the spark reddens as it dies.
        Streak(mx + ux * s, my + uy * s, mh + k * s - 2.9 * a * a, v * ux, v * uy, k * v - 5.9 * a,
               std::max(0.15, 0.03 * v), 0.06 + 0.04 * gk, 1, 0.88 - 0.5 * a / life2,
               0.42 - 0.36 * a / life2, 0.95 * (1 - a / life2));
    }
    if (a > 0.04 && a < 6) {
        const double f = std::exp(-a / 0.45);
        const double g = std::exp(-a / 1.3);
        // The a < 6 test also protects the power: a negative base with exponent 1.5 would give
        // NaN.
        const double fade = std::clamp(a / 0.12, 0.0, 1.0) * std::pow(1 - a / 6, 1.5);
        const double cx = mx + 7 * gk * (1 - f) * dx + 0.55 * wsF * a * wx;
        const double cy = my + 7 * gk * (1 - f) * dy + 0.55 * wsF * a * wy;
        const double ch = mh + 0.25 * a;
        const double radius = gk * (0.5 + 2.6 * (1 - g));
        // Fourteen sprites on an upright circle square to the line of fire, turning slowly with
        // age. The centre runs ahead 7 * gk and stops while the radius grows from 0.5 to 3.1 times
        // gk. They go straight to E, so ships do not push the ring aside.
        for (int j = 0; j < 14; ++j) {
            const double th = 0.4 * a + Tau * j / 14;
            const double across = radius * std::cos(th);
            E(cx + across * dy, ch + radius * std::sin(th), -(cy - across * dx),
              gk * (0.9 + 0.55 * a), 0.86, 0.85, 0.83, 0.5 * fade);
        }
    }
}

}  // namespace Korvane::Battle::Director
