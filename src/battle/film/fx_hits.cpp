// Where a ball strikes a ship: a short flash, sparks, dust and smoke at the point, and the sprays
// of splinters, planks, cloth, rope and sparks it throws. What is drawn follows what was struck
// (hull or rigging), what the ball did (went through, stuck, glanced off) and how heavy and fast
// it was. The sprites are functions of the seconds since the strike; the sprays are thrown once.
#include "battle/film/battle_fx.h"

#include "core/maths.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

bool Has(const std::string& s, std::string_view word) {
    return s.find(word) != std::string::npos;
}

}  // namespace

// Speed falls off exponentially with the distance flown: 256.5 at the muzzle, about 156 at 260 and
// about 94 at 520. PenMargin squares it, and HitFxV4 scales its sizes and counts by it.
double BattleFx::ImpactSpeed(const DBall& b) {
    return 256.5 * std::exp(-b.dist / 520);
}

// Divides the ball's kinetic energy by its face area times 1.1e8 to get a depth, then by the
// length of wood in its way. Above 1 the depth exceeds the wood. With diam 0.15, dist 0, thick 0
// and a square strike, the mass is about 12.7, the depth about 0.215, and the margin 0.215 / 0.25,
// about 0.86.
double BattleFx::PenMargin(const DBall& b, double cosI) {
    const double mass = PiDouble / 6 * 7200 * b.diam * b.diam * b.diam;
    const double v = ImpactSpeed(b);
    const double area = PiDouble * b.diam * b.diam / 4;
    // A thickness of zero or less counts as unknown and takes 0.25; otherwise thick is a hundred
    // times the unit used here.
    const double plank = b.thick > 0 ? b.thick / 100 : 0.25;
    // A slanting ball meets more wood: cosI 0.5 doubles the path. The floor of 0.25 stops a
    // grazing strike at four times the plank and avoids dividing by zero.
    const double path = std::max(0.02, plank / std::max(0.25, cosI));
    return 0.5 * mass * v * v / (area * 1.1e8) / path;
}

// Matches lower-cased fragments, so "Mainsail" and "foremast" both count, while "jib" must be the
// whole name. An empty part is not rigging and takes HitFxV4's hull branch.
bool BattleFx::IsRigPart(std::string_view part) {
    if (part.empty()) return false;
    const std::string p = ToLower(std::string(part));
    return Has(p, "sail") || Has(p, "lateen") || Has(p, "mast") || Has(p, "yard") ||
           Has(p, "shroud") || Has(p, "stay") || Has(p, "bowsprit") || p == "jib";
}

// Splits first on rigging or hull, then on Outcome. The sprites are worked out afresh from ia at
// each call, while the sprays go out on the first call that finds chipsDone unset. E takes height
// second and the negated y third, hence the -e.y throughout.
void BattleFx::HitFxV4(DBall& b, int bi, double ia, Vec3d e, double ux, double uy, double calK,
                       double calC) {
    Drawn("HitFxV4");
    // Size follows the square root of the speed factor and count follows the factor itself, so a
    // slow ball loses pieces faster than size: a factor of 0.49 gives 0.7 and 0.49. The clamps
    // keep a spent ball visible.
    if (ScaleByBallPhys) {
        const double s = SpeedF(ImpactSpeed(b));
        calK *= std::clamp(std::sqrt(s), 0.5, 1.1);
        calC *= std::clamp(s, 0.45, 1.1);
    }
    const double wx = windToX;
    const double wz = windToZ;
    // A sprite at the point, lifted by `up` and carried `w` times the age down the wind.
    const auto at = [&](double up, double w, double size, double r, double g, double bl, double a) {
        E(e.x + w * ia * wx, e.z + up, -e.y + w * ia * wz, size, r, g, bl, a);
    };

    if (IsRigPart(b.part)) {
        // q runs from 1 to 0 over the window and scales both size and alpha, so the flash has
        // vanished before the test cuts it off. At 0.1 s it is half as large and half as strong.
        if (ia < 0.2) {
            const double q = 1 - ia / 0.2;
            at(0, 0, 2.5 * q * calK, 1, 0.85, 0.55, 0.6 * q);
        }
        if (ia < 3)
            at(0.8 * ia, 1.2, (1.4 * ia + 1.6) * calK, 0.6, 0.53, 0.42, 0.35 * (1 - ia / 3));
        // The latch is what makes a spray happen once; without it each frame would throw another.
        // HitFxV2 and HitFxOld use the same flag, so whichever runs first for a ball does the
        // throwing.
        if (!b.chipsDone) {
            b.chipsDone = true;
            RigCut(b, bi, e, true);
        }
        return;
    }

    // Line of flight, from the ball's (px, py, pz) to the strike. If the two coincide the divisor
    // becomes 1, leaving a near-zero D instead of NaN.
    Vec3d D = e - Vec3d(b.px, b.py, b.pz);
    const double dl = Length(D);
    D /= dl < 1e-6 ? 1 : dl;
    // The hn normal is preferred, then rn, then the level direction passed in. Should the chosen
    // one have no length, the reversed flight line stands in for it.
    Vec3d N = b.hasHn   ? Vec3d(b.hnx, b.hny, b.hnz)
              : b.hasRn ? Vec3d(b.rnx, b.rny, b.rnz)
                        : Vec3d(ux, uy, 0);
    const double nl = Length(N);
    N = nl < 1e-6 ? -D : N / nl;
    // Turns the normal to face the incoming ball, so r is zero or negative and cosI lies between 0
    // (grazing) and 1 (square). The reflection and the cone angles below rely on that sign.
    if (Dot(D, N) > 0) N = -N;
    const double r = Dot(D, N);
    const double cosI = std::min(1.0, -r);

    switch (Outcome(b)) {
        case 0: {
            if (ia < 0.35) {
                const double q = 1 - ia / 0.35;
                const double u = 0.7 * q;
                at(0, 0, 5 * (u + 0.3) * calK, 1, 0.78, 0.42, u);
                at(0, 0, 2.2 * q * calK, 1, 0.95, 0.8, 0.9 * q);
            }
            if (ia < 3) {
                const double ease = std::exp(-ia / 0.35);
                // Six puffs driven on along the flight line, 3 to 12 times calK far, with 63% of
                // the way covered in the first 0.35 s. Offsets of 0, 10 and 20 from i give each
                // puff three draws of its own, the same in each frame.
                for (int i = 620; i <= 625; ++i) {
                    const double d = calK * (1 - ease) * (9 * Hr(bi, i - 20) + 3);
                    E(e.x + d * D.x + 1.5 * (Hr(bi, i - 10) - 0.5), e.z + d * D.z + 0.4 * ia,
                      -(e.y + d * D.y + 1.5 * (Hr(bi, i) - 0.5)), (2.4 * ia + 1.5) * calK, 0.52,
                      0.44, 0.33, 0.45 * (1 - ia / 3));
                }
            }
            if (ia < 8) {
                // Three dark puffs roll back out along the normal, towards the side the ball came
                // from. Each starts 0.7 higher and is a little larger than the one before, so they
                // stack into a column.
                for (int j = 0; j < 3; ++j) {
                    const int i = 370 + j;
                    E(e.x + 0.8 * ia * N.x + 2 * calK * (Hr(bi, i - 10) - 0.5) + 1.5 * ia * wx,
                      e.z + 1.6 * ia + 0.7 * j,
                      -(e.y + 0.8 * ia * N.y) + 2 * calK * (Hr(bi, i) - 0.5) + 1.5 * ia * wz,
                      (3.2 * ia + 4) * calK * (0.8 + 0.25 * j), 0.24, 0.2, 0.16,
                      0.6 * (1 - ia / 8));
                }
            }
            if (!b.chipsDone) {
                b.chipsDone = true;
                SpawnChips(b, bi, 1, e, D, false);
                const double margin = PenMargin(b, cosI);
                // A ball that barely gets through tears out more wood than one with energy to
                // spare: margin 1 gives 1.7, margin 2 gives 1.4, and from about 4.3 upwards it
                // stays at 0.7.
                const double u = std::clamp(1.7 - 0.3 * (margin - 1), 0.7, 1.7);
                // The pieces fly faster as the margin grows: 13 at margin 1, 20 at margin 4, and
                // no more than 22.
                const double speed =
                    std::clamp(7 * std::sqrt(std::max(0.2, margin)) + 6, 7.0, 22.0);
                // The spray opens from 22 degrees for a square strike to 44 for a grazing one.
                const double cone = (22 + 22 * (1 - cosI)) * DegToRadDouble;
                const double w = 0.8 + 0.5 * calK;
                Burst(bi, 4, e, D, 0, CountK(16 * u, calC, 6, 40), cone, speed, 0.3 * w, 1.4 * w,
                      true, 0, 0);
                Burst(bi, 5, e, D, 1, CountK(4 * u, calC, 2, 12), cone * 0.8, speed * 0.75, 0.9,
                      2.3, true, 0, 0);
            }
            break;
        }
        // HitFxV2 receives calK and calC already scaled by speed. The latch is still untouched
        // here, so HitFxV2 throws the chips for this case itself.
        case 1: HitFxV2(b, bi, ia, e, ux, uy, calK, calC); break;
        default: {
            if (ia < 0.12) {
                const double q = 1 - ia / 0.12;
                at(0, 0, (1.2 + 2.6 * (1 - q)) * calK, 1, 0.95, 0.75, q);
                at(0, 0, 4.5 * q * calK, 1, 0.6, 0.2, 0.55 * q);
            }
            if (ia < 2.5)
                at(0.8 * ia, 1.2, (1.2 * ia + 1.4) * calK, 0.6, 0.6, 0.58, 0.28 * (1 - ia / 2.5));
            if (!b.chipsDone) {
                b.chipsDone = true;
                // D - 2rN mirrors the flight line in the struck surface: D (0.6, -0.8, 0) on N (0,
                // 1, 0) has r -0.8 and leaves as (0.6, 0.8, 0). A grazing strike gives more,
                // faster and tighter sparks: at cosI 0 the base count is 42, the speed 38 and the
                // cone 20 degrees, against 18, 24 and 50 at cosI 1.
                Burst(bi, 3, e, D - 2 * r * N, 2,
                      CountK(30 * (0.6 + 0.8 * (1 - cosI)), std::sqrt(calC), 14, 56),
                      (20 + 30 * cosI) * DegToRadDouble, 10 + 28 * (1 - 0.5 * cosI), 0.1, 0.3,
                      false, 0.35, 0.95);
                SpawnChips(b, bi, 1, e, D, false);
            }
        }
    }
}

// The flash, the single throw of chips and the optional white burst come first; then outcomes 2
// and 1 draw their own sprites and return, so the last two blocks belong to a ball that went
// through. HitFxV4 also calls this for outcome 1.
void BattleFx::HitFxV2(DBall& b, int bi, double ia, Vec3d e, double ux, double uy, double calK,
                       double calC) {
    Drawn("HitFxV2");
    const int outcome = Outcome(b);
    const double dur = outcome == 0 ? 1.0 : outcome == 1 ? 0.6 : 0.35;
    const double f = outcome == 0 ? 1 : outcome == 1 ? 0.5 : 0.28;
    const double glow = outcome == 2 ? 0.6 : 0.95;
    if (ia < dur) {
        const double q = 1 - ia / dur;
        E(e.x, e.z, -e.y, 9 * f * calK * (0.85 * q + 0.15), 1, 0.82, 0.4, glow * q);
        E(e.x, e.z, -e.y, 3.6 * f * calK * q, 1, 1, 0.9, q);
    }
    if (!b.chipsDone) {
        b.chipsDone = true;
        Vec3d D = e - Vec3d(b.px, b.py, b.pz);
        const double dl = Length(D);
        SpawnChips(b, bi, 1, e, D / (dl < 1e-6 ? 1 : dl), false);
    }
    // Half of gravity times time squared, the fall shared by the spark loops below: about 1.2
    // after half a second.
    const double drop = 4.9 * ia * ia;
    const double wx = windToX;
    const double wz = windToZ;
    if (PolishFxV3 && outcome != 2 && ia < 0.5) {
        const double p = 1 - 2 * ia;
        E(e.x, e.z, -e.y, (2.2 + 4 * (1 - p)) * calK, 1, 1, 0.92, p * p);
        const int count = CountK(7, std::sqrt(calC), 4, 11);
        for (int i = 0; i < count; ++i) {
            const double a = Hr(bi, 560 + i);
            const double c = Hr(bi, 580 + i);
            E(e.x + ia * (9 * ux + 16 * (a - 0.5)), e.z + ia * (7 * c + 2) - drop,
              -(e.y + ia * (9 * uy + 16 * (c - 0.5))), 0.28 + 0.1 * calK, 1, 0.85, 0.35, p);
        }
    }
    if (outcome == 2) {
        double k = 1;
        Vec3d tangent, normal;
        // When a tangent is found it replaces the passed direction, and its rise sets the sparks'
        // upward speed. Otherwise ux and uy stand and k stays 1. Both are by-value parameters, so
        // the caller's copies do not change.
        if (RicTangent(b, e, tangent, normal)) {
            ux = tangent.x, uy = tangent.y;
            k = 1 + 26 * tangent.z;
        }
        if (ia < 1.2) {
            const int count = CountK(12, std::sqrt(calC), 6, 18);
            for (int i = 0; i < count; ++i) {
                const double a = Hr(bi, 500 + i);
                const double c = Hr(bi, 530 + i);
                E(e.x + ia * (26 * ux + 12 * (a - 0.5)), e.z + ia * (k + 6 * c) - drop,
                  -(e.y + ia * (26 * uy + 12 * (c - 0.5))), 0.35 + 0.15 * calK, 1, 0.88, 0.45,
                  1 - ia / 1.2);
            }
        }
        if (ia < 2.5)
            E(e.x + 1.2 * ia * wx, e.z + 0.8 * ia, -e.y + 1.2 * ia * wz, (1.2 * ia + 1.4) * calK,
              0.6, 0.6, 0.58, 0.28 * (1 - ia / 2.5));
        return;
    }
    if (outcome == 1) {
        // The alpha factor 1 - 0.25 * ia reaches zero exactly at the 4 s limit, so the dust fades
        // out instead of popping.
        if (ia < 4)
            E(e.x + 1.2 * ia * wx, e.z + ia, -e.y + 1.2 * ia * wz, (1.5 * ia + 2.2) * calK, 0.56,
              0.5, 0.4, 0.4 * (1 - 0.25 * ia));
        return;
    }
    if (ia < 0.9) {
        const int count = CountK(14, calC, 7, 24);
        for (int i = 0; i < count; ++i) {
            const double a = Hr(bi, 300 + i);
            const double c = Hr(bi, 330 + i);
            E(e.x + ia * (14 * ux + 10 * (a - 0.5)), e.z + ia * (6 * c + 4) - drop,
              -(e.y + ia * (14 * uy + 10 * (c - 0.5))), 0.5 + 0.3 * calK, 1, 0.7, 0.25,
              1 - ia / 0.9);
        }
    }
    if (ia < 8) {
        for (int j = 0; j < 3; ++j) {
            const int i = 370 + j;
            E(e.x + 2 * calK * (Hr(bi, i - 10) - 0.5) + 1.5 * ia * wx, e.z + 1.6 * ia + 0.7 * j,
              -e.y + 2 * calK * (Hr(bi, i) - 0.5) + 1.5 * ia * wz,
              (3.5 * ia + 5) * calK * (0.8 + 0.25 * j), 0.22, 0.18, 0.15, 0.7 * (1 - ia / 8));
        }
    }
}

// Reads the ric and pierce flags in place of Outcome, and sizes its flash by cf alone. The flags
// are tested separately, so a ball with both set gets both sets of sparks.
void BattleFx::HitFxOld(DBall& b, int bi, double ia, Vec3d e, double ux, double uy) {
    Drawn("HitFxOld");
    const double cf = b.cf;
    if (ia < 1) {
        E(e.x, e.z, -e.y, (1 - 0.9 * ia) * 10 * cf, 1, 0.82, 0.4, 0.95 * (1 - ia));
        E(e.x, e.z, -e.y, (1 - ia) * 4 * cf, 1, 1, 0.9, 1 - ia);
    }
    if (!b.chipsDone) {
        b.chipsDone = true;
        SpawnChips(b, bi, 1, e, Normalized(e - Vec3d(b.px, b.py, b.pz)), false);
    }
    const double drop = 4.9 * ia * ia;
    if (b.ric && ia < 1.2) {
        // Draws 500 to 521 and 530 to 551 do not overlap, so a spark's two spreads are
        // independent. The piercing loop does the same with 300 to 313 and 320 to 333.
        for (int j = 500; j <= 521; ++j) {
            const double p = Hr(bi, j);
            const double q = Hr(bi, j + 30);
            E(e.x + ia * (26 * ux + 16 * (p - 0.5)), e.z + ia * (10 * q + 3) - drop,
              -(e.y + ia * (26 * uy + 16 * (q - 0.5))), 0.5, 1, 0.88, 0.45, 1 - ia / 1.2);
        }
    }
    if (b.pierce && ia < 0.9) {
        for (int j = 300; j <= 313; ++j) {
            const double p = Hr(bi, j);
            const double q = Hr(bi, j + 20);
            E(e.x + ia * (14 * ux + 10 * (p - 0.5)), e.z + ia * (6 * q + 4) - drop,
              -(e.y + ia * (14 * uy + 10 * (q - 0.5))), 0.7, 1, 0.7, 0.25, 1 - ia / 0.9);
        }
    }
    if (ia < 8) {
        const double x = e.x + 1.5 * ia * windToX;
        const double z = -e.y + 1.5 * ia * windToZ;
        if (b.pierce)
            E(x, e.z + 1.6 * ia, z, 5 + 3.5 * ia, 0.35, 0.3, 0.27, 0.8 * (1 - ia / 8));
        else
            E(x, e.z + 1.6 * ia, z, 3 + 2 * ia, 0.5, 0.45, 0.27, 0.5 * (1 - ia / 8));
    }
}

// Throws up to three bursts, with chain shot (ammo 1) asking for more pieces than other shot. The
// burst numbers 6 to 8 differ from the 3 to 5 used for hull strikes in HitFxV4.
void BattleFx::RigCut(const DBall& b, int bi, Vec3d e, bool spar) {
    Drawn("RigCut");
    const Vec3d axis = e - Vec3d(b.px, b.py, b.pz);
    const bool chain = b.ammo == 1;
    const double k = CalCountK(b);
    const std::string p = ToLower(b.part);
    // Without a spar the cloth is thrown whatever the part; with one, the part must name a sail.
    // HitFxV4 passes true, so there a mast gives rope and splinters but no cloth.
    if (!spar || Has(p, "sail") || Has(p, "lateen") || p == "jib")
        Burst(bi, 6, e, axis, 3,
              CountK(chain ? 16 : 4, std::sqrt(k), chain ? 8 : 2, chain ? 26 : 8),
              70 * DegToRadDouble, chain ? 7 : 4, 0.25, chain ? 0.9 : 0.5, false, 0, 0);
    Burst(bi, 7, e, axis, 4, chain ? CountK(6, std::sqrt(k), 3, 10) : 1, 60 * DegToRadDouble, 5,
          0.4, 1.2, false, 0, 0);
    if (spar)
        Burst(bi, 8, e, axis, 0, CountK(chain ? 10 : 7, k, 4, 18), 45 * DegToRadDouble, 9, 0.3, 1.3,
              false, 0, 0);
}

}  // namespace Korvane::Battle::Director
