// A ship blowing up or breaking apart: a glow at her openings, a fireball, a shock ring running
// over the water, a rising column of flame, a dark mushroom, a column of smoke that stands for
// more than a minute, burning debris with smoke trails, and splashes where the debris falls. A
// magazine going up is bigger still, with a towering fireball and a ring of spray at the base.
// Every sprite is a function of the blast's age and of draws seeded by its start time.
#include "battle/film/battle_fx.h"

#include "core/maths.h"
#include "core/text.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Battle::Director {
namespace {

// Counted from the start of the blast; at this age it is erased whatever is still drawn. The last
// smoke puff starts at 0.8 + 59 * 0.9 = 53.9 seconds, which leaves the column about 21 seconds to
// thin after it, so a change to the puff count or spacing shifts that margin.
constexpr double BlastLife = 75;
constexpr double SmokeEvery = 0.9;
constexpr int SmokePuffs = 60;
constexpr double SmokePuffLife = 45;

}  // namespace

// Fixes what must not change during the blast, its scale, origin and splashes, and leaves the rest
// to DrawBlasts, which works it out again from the age. The centre comes in the film's frame with
// z down and is stored as a height over the sea. Two blasts with the same start time get the same
// draws.
void BattleFx::AddBlast(double t, Vec3 center, const std::vector<Handle<SceneObject>>& glowAt,
                        float k, bool magazine, double hullH) {
    Drawn("AddBlast");
    Blast bl;
    if (magazine && MagBlastOn) {
        // The floor under the scale is itself held to 0.4 and applies before the multiplier: a k
        // of 0.2 with MagBlastMinK at 0.6 gives 0.4 * MagBlastScale, while a k of 1 gives
        // MagBlastScale.
        k = static_cast<float>(std::max<double>(k, std::min(MagBlastMinK, 0.4)) * MagBlastScale);
        // Separate from mag, which is set for a magazine even with MagBlastOn off: epic brings
        // EpicBlast, the splitting smoke and the most debris, while mag alone gives slower
        // thinning smoke and more debris than a plain blast.
        bl.epic = true;
    }
    bl.t0 = t;
    bl.x = center.x;
    bl.y = center.y;
    // At least 1 above the sea, so that a centre at or under the water still burns above it.
    bl.h = std::max(1.0, SeaZ - center.z);
    bl.k = k;
    bl.mag = magazine;
    bl.hullH = std::max(5.0, hullH);
    bl.glow = glowAt;
    const int n = magazine ? 12 : 7;
    for (int i = 0; i < n; ++i) {
        // The four salts lie 40 apart, more than the 12 splashes at most, so no two of these draws
        // share a salt.
        const double a = Hr(t, i);
        const double b = Hr(t, i + 40);
        const double c = Hr(t, i + 80);
        const double d = Hr(t, i + 120);
        SplashEv ev;
        ev.t = 0.12 + 0.25 * d;
        // One splash to each equal sector, moved by up to half a sector so that the ring looks
        // uneven without gaps or heaps. With 12 splashes, i = 3 and a = 0.5 give 3.25 / 12 of a
        // turn, or 97.5 degrees.
        const double angle = (i + 0.5 * a) / n * Tau;
        ev.dx = std::cos(angle);
        ev.dy = std::sin(angle);
        const double out = (9 + 9 * b) * k;
        ev.x = bl.x + out * ev.dx;
        ev.y = bl.y + out * ev.dy;
        ev.H = (5 + 6 * c) * k;
        ev.W = 0.4 * ev.H;
        ev.sn = 1;
        ev.cal = ev.calC = 1.5;
        bl.sp.push_back(ev);
    }
    blasts.push_back(std::move(bl));
}

// Draws each blast at time t from its age alone, so frames may be skipped without harm. A blast
// that lies ahead of t is kept and waits; one past its life is dropped and does not come back for
// an earlier t unless it is added again.
void BattleFx::DrawBlasts(double t) {
    // Runs from the back so that an erase moves only blasts already drawn. The erase also ends the
    // use of bl, which is why it is followed at once by the next round.
    for (size_t c = blasts.size(); c-- > 0;) {
        const Blast& bl = blasts[c];
        const double a = t - bl.t0;
        if (a < 0) continue;
        if (a > BlastLife) {
            blasts.erase(blasts.begin() + static_cast<std::ptrdiff_t>(c));
            continue;
        }
        const double k = bl.k;
        const double x = bl.x;
        const double y = bl.y;
        const double h = bl.h;
        // The same blast and salt give the same value in each frame, which is what holds a sprite
        // on its course. Changing a salt sends the sprite somewhere else for the whole blast.
        const auto draw = [&](int salt) { return Hr(bl.t0, salt); };

        if (a < 0.9) {
            // Full after 0.08 seconds, then down to 0 at 0.9, where the window closes. At a = 0.49
            // it is 0.5 to the power 1.5, about 0.35.
            const double g = a < 0.08 ? a / 0.08 : std::pow((0.9 - a) / 0.82, 1.5);
            for (size_t j = 0; j < bl.glow.size(); ++j) {
                if (!bl.glow[j]) continue;
                // Read anew in each frame, so the glow follows its opening as the ship moves. E
                // takes x, height and minus y, which is why the film's z is taken from SeaZ and y
                // changes sign here and below.
                const Vec3 P = bl.glow[j]->Position();
                E(P.x, SeaZ - P.z, -P.y, std::sqrt(k) * (1.6 * g + 1.4), 1, 0.8, 0.45,
                  0.95 * g * (0.7 + 0.3 * std::sin(60 * a + 1.7 * static_cast<double>(j))));
                // A hatch, found by its name in any case of letters, also sends up a growing flame
                // that climbs 4 a second.
                if (ToLower(bl.glow[j]->name).find("hatch") != std::string::npos)
                    E(P.x, SeaZ - P.z + 1.5 + 4 * a, -P.y, (4 * a + 2) * k, 1, 0.7, 0.3, 0.8 * g);
            }
        }
        if (a > 0.12 && a < 2.6) {
            const double s = a - 0.12;
            // Fast at first and then slowing towards 95 * k: after 0.55 seconds the ring has
            // covered 63 percent of it, about 60 * k.
            const double R = (1 - std::exp(-s / 0.55)) * 95 * k;
            // The 2.48 is the length of the window, 2.6 less 0.12. The base thus stays above 0; a
            // longer window with the same divisor would raise a negative number to a fraction and
            // give NaN.
            const double p = std::pow(1 - s / 2.48, 1.3);
            for (int i = 0; i < 56; ++i) {
                const double angle = (0.3 * draw(200 + i) + i) / 56 * Tau;
                E(x + R * std::cos(angle), 0.25, -(y + R * std::sin(angle)), 2.5 * s * k + 1.5,
                  0.92, 0.95, 0.97, 0.55 * p);
                if (i % 2 == 0)
                    E(x + 0.72 * R * std::cos(angle), 0.15, -(y + 0.72 * R * std::sin(angle)),
                      3.5 * s * k + 2.5, 0.55, 0.62, 0.66, 0.22 * p);
            }
        }
        if (bl.epic) EpicBlast(bl, a);
        // The step of 31 is more than a blast's 12 splashes at most, so the first argument differs
        // between all splashes of all blasts. The last is the splash's own age, negative until its
        // delay has passed.
        for (size_t i = 0; i < bl.sp.size(); ++i)
            Splash(9000.0 + 31.0 * static_cast<double>(c) + static_cast<double>(i), bl.sp[i],
                   a - bl.sp[i].t);
        if (a > 0.1 && a < 1) {
            const double l = (a - 0.1) / 0.9;
            // The square root makes the fireball swell early: a quarter of the way through it is
            // already 8.5 * k, against 14 * k at the end.
            const double m = (11 * std::sqrt(l) + 3) * k;
            for (int i = 0; i < 6; ++i) {
                const double angle = 1.047 * i + draw(300 + i);
                E(x + 0.45 * m * std::cos(angle), h + 2 + 0.4 * m + 0.27 * m * std::sin(angle),
                  -(y + 0.45 * m * std::sin(angle)), 1.1 * m, 1, 0.95, 0.72, 0.95 * (1 - l * l));
            }
        }
        if (a > 0.3 && a < 3.6) {
            const double q = (a - 0.3) / 3.3;
            const double f = Clamp01((a - 0.3) / 0.15);
            // Sixteen flames, with u drawn from salts 400 to 415 and v from 420 to 435. More than
            // 20 of them would make the two ranges meet and tie one flame's height to another's
            // bearing.
            for (int i = 420; i <= 435; ++i) {
                const double u = draw(i - 20);
                const double v = draw(i);
                const double rho = std::sqrt(q) * (10 * v + 6) * k;
                E(x + rho * std::cos(Tau * u), h + 3 + 12 * k * q * q + q * (9 * v + 4) * k,
                  -(y + rho * std::sin(Tau * u)), (10 * q + 6) * k * (0.8 + 0.4 * u), 1,
                  0.62 - 0.35 * q, 0.2 - 0.15 * q, 0.85 * (1 - q) * f);
            }
        }
        if (a > 1.5 && a < 8) {
            const double s = a - 1.5;
            const double m = s / 6.5;
            // Colour runs at twice the pace of the growth, so the fire has turned to dark smoke
            // after 3.25 of the 6.5 seconds.
            const double c2 = std::min(1.0, 2 * m);
            for (int i = 0; i < 10; ++i) {
                const double u = draw(500 + i);
                const double rho = (0.6 + 0.6 * m) * (8 * u + 5) * k;
                E(x + rho * std::cos(Tau * u) + 0.3 * s * wsF * windToX, h + 10 * k + 18 * k * m,
                  -(y + rho * std::sin(Tau * u)) + 0.3 * s * wsF * windToZ, (10 * m + 9) * k,
                  0.55 - 0.47 * c2, 0.16 - 0.09 * c2, 0.06, 0.75 * (1 - m));
            }
        }
        if (a > 0.8) {
            // The puffs begun so far, one each 0.9 seconds. At a = 5 that is int(4.67) + 1 = 5,
            // the fifth having started at 4.4.
            const int puffs = std::min(SmokePuffs, static_cast<int>((a - 0.8) / SmokeEvery) + 1);
            const bool split = bl.epic && SmokeSplitOn && SmokeSplitDepth > 0;
            for (int i = 0; i < puffs; ++i) {
                const double e = 0.8 + SmokeEvery * i;
                const double s = a - e;
                // Puffs that start later are thinner, as the fire below dies down; a magazine
                // feeds its column for longer.
                const double U = std::exp(-e / (bl.mag ? 40 : 25));
                if (s < 0 || s > SmokePuffLife || U < 0.05) continue;
                const double v = draw(600 + i);
                // Climbs ever more slowly up to a ceiling of 90 * k. With k = 1 a puff is at about
                // 34 after 10 seconds, passes 60 after 22 and stops at 90 after 39. From 60 * k
                // upwards w grows from 0 to 1 and pushes the puffs outwards, which forms the
                // spread head of the column.
                const double rise = std::min(4.5 * k * std::pow(s, 0.8) + 6, 90 * k);
                const double w = Clamp01((rise - 60 * k) / (30 * k));
                const double A = 0.5 * s + 3 + 18 * k * w;
                const double alpha = 0.65 * U * (1 - s / SmokePuffLife);
                const double X = x + v * A * std::cos(Tau * v) + 0.5 * s * wsF * windToX;
                const double Z = -(y + v * A * std::sin(Tau * v)) + 0.5 * s * wsF * windToZ;
                const double S = (1.2 * s + 8) * k;
                // The age at which this puff splits, 17.1 seconds plus up to about 3 more by its
                // own draw, so that the column does not break up all at once.
                const double B = SmokePuffLife * (0.38 + 0.07 * v);
                if (!split || s <= B) {
                    E(X, h + rise, Z, S, 0.07, 0.065, 0.06, alpha);
                    continue;
                }
                const double C = s - B;
                // The parent takes 6 seconds to fade while its daughters come up in 4, so the
                // smoke never thins out between them.
                E(X, h + rise, Z, S, 0.07, 0.065, 0.06, alpha * (1 - Smooth01(C / 6)));
                // The daughters split in turn 12 seconds after they appeared, provided the depth
                // allows a second round. They fade over 5 seconds as their own pairs come up over
                // 4.
                const double W = s - B - 12;
                const bool again = W > 0 && SmokeSplitDepth > 1;
                const int daughters = v > 0.5 ? 3 : 2;
                for (int j = 0; j < daughters && n < SmokeSplitCap; ++j) {
                    // At most three daughters use each step of 4, so neighbouring puffs do not
                    // share this draw.
                    const double I = draw(800 + 4 * i + j);
                    const double off = (1 - std::exp(-C / 10)) * std::min(2.0, k) * (22 * I + 6);
                    const double dx = X + off * std::cos(Tau * I) + 0.3 * C * windToX;
                    const double dz = Z + off * std::sin(Tau * I) + 0.3 * C * windToZ;
                    // Split smoke sinks as it spreads, down to 55 percent of the parent's rise
                    // after 12 seconds.
                    const double dh = h + rise * (1 - 0.45 * Smooth01(C / 12));
                    const double ds = S * (1.4 + 0.4 * I);
                    const double da = Smooth01(C / 4) * alpha * SmokeSplitAlphaMul;
                    E(dx, dh, dz, ds, 0.1, 0.095, 0.09, again ? da * (1 - Smooth01(W / 5)) : da);
                    if (!again) continue;
                    for (int g = 0; g < 2; ++g) {
                        const double p = draw(8 * i + 2 * j + 880 + g);
                        const double q = draw(8 * i + 2 * j + 900 + g);
                        const double go = (1 - std::exp(-W / 8)) * (14 * q + 8);
                        E(dx + go * std::cos(Tau * p), dh - 0.15 * rise * Smooth01(W / 10),
                          dz + go * std::sin(Tau * p), 1.4 * ds, 0.12, 0.115, 0.11,
                          da * 0.8 * SmokeSplitAlphaMul * 1.6 * Smooth01(W / 4));
                    }
                }
            }
        }
        // No piece lives longer than 1.8 + 2.2 = 4 seconds, so this test skips the loop once all
        // are gone; longer lives need a later limit too.
        if (a < 4) {
            const int pieces = bl.epic ? 56 : bl.mag ? 34 : 18;
            const double F = std::exp(-a / 1.6);
            for (int i = 0; i < pieces; ++i) {
                const double L = 1.8 + 2.2 * draw(700 + i);
                if (a > L) continue;
                const double az = Tau * draw(720 + i);
                const double el = draw(740 + i) + 0.35;
                const double o = std::sqrt(k) * (15 + 30 * draw(760 + i));
                // The distance flown under drag: the speed o * F summed over time gives 1.6 * o *
                // (1 - F). The 1.6 must stay equal to the one in F, or the streaks, which take F *
                // o as their speed, would no longer lie along the path. Gravity is added without
                // drag, as 4.9 * a * a here and 9.8 * a there.
                const double r = 1.6 * o * (1 - F);
                const double u = h + 2 + r * std::sin(el) - 4.9 * a * a;
                // Below the sea a piece is no longer drawn, even if its life is not over.
                if (u <= 0) continue;
                const double cx = std::cos(az);
                const double cy = std::sin(az);
                const double px = x + r * std::cos(el) * cx;
                const double py = y + r * std::cos(el) * cy;
                const double level = F * o * std::cos(el);
                const double B = a / L;
                Streak(px, py, u, level * cx, level * cy, F * o * std::sin(el) - 9.8 * a, 0.6, 0.18,
                       1, 0.7 - 0.4 * B, 0.25 - 0.2 * B, 1 - B * B);
                if (bl.epic)
                    E(px, u, -py, 2.4 * (1 - 0.6 * B), 1, 0.62 - 0.3 * B, 0.2, 0.8 * (1 - B));
                if (i % 4 == 0) {
                    const double back = 1.5 * std::cos(el);
                    E(px - back * cx, u + 0.5, -(py - back * cy), a + 1.2, 0.15, 0.13, 0.12,
                      0.4 * (1 - B));
                }
            }
        }
    }
}

// The extra layers of a magazine blast at age a: a column of fire with a flash at its foot, then a
// ring of spray. It keeps no state and draws from salts of 1000 and up with the blast's start
// time.
void BattleFx::EpicBlast(const Blast& bl, double a) {
    // The lower limit keeps the divisions by D below sound when the setting is 0 or negative.
    const double D = std::max(0.6, MagBlastDur);
    const double k = bl.k;
    const double x = bl.x;
    const double y = bl.y;
    const double h = bl.h;
    if (a > 0.04 && a < D + 0.9) {
        // The top climbs to the larger of 2.5 hull heights and 12 * k, so a small scale cannot
        // leave the fire hidden behind a tall hull. It gets there in 55 percent of D.
        const double rise = std::max(2.5 * bl.hullH, 12 * k) * Smooth01(a / (0.55 * D));
        const double g = a < 0.1 ? a / 0.1 : 1 - Smooth01((a - 0.5 * D) / (0.6 * D + 0.9));
        const double nd = a / D;
        const double R = std::max(0.9 * bl.hullH, 4 * k) * (0.55 + 0.45 * std::min(1.0, 1.5 * nd));
        const double G = 1 + 0.5 * Smooth01(nd);
        for (int m = 0; m < 16; ++m) {
            const double c = m / 15.0;
            const double tt = Hr(bl.t0, 1000 + m);
            const double u = Hr(bl.t0, 1020 + m);
            const double w = std::sin(38 * a + 2.1 * m);
            // The heat, highest at the foot and early on. At the foot at the start it is 1, a pale
            // yellow; at the top it reaches 0 once nd is 0.4, leaving a deep orange.
            const double e = std::max(0.0, 1 - 0.8 * c - 0.5 * nd);
            E(x + 0.8 * (c + 0.5) * R * (tt - 0.5) + 0.15 * c * a * wsF * windToX, h + 2 + rise * c,
              -(y + 0.7 * R * (u - 0.5)), R * (1.15 - 0.55 * c + 0.25 * tt) * G, 1, 0.45 + 0.5 * e,
              0.12 + 0.55 * e * e, (1 - 0.35 * c) * 0.9 * g * (0.8 + 0.2 * w));
        }
        // The brightness reaches 0 at exactly half a second, so the flash ends without a jump.
        if (a < 0.5) E(x, h + 3, -y, 3.2 * R, 1, 0.95, 0.75, 0.9 * (1 - 2 * a));
    }
    const double s = a - 0.08;
    const double span = 1.5 * D + 0.6;
    if (s > 0 && s < span) {
        const double f = std::exp(-s / 0.7);
        // As with the shock ring, the test against span keeps the base above 0 for the power.
        const double p = std::pow(1 - s / span, 1.2);
        const double g = 2 * k * std::min(1.0, s) + 2.2;
        const double Q = 80 * k * (1 - f);
        for (int i = 0; i < 72; ++i) {
            const double phi = (i + 0.5 * Hr(bl.t0, 1100 + i)) / 72 * Tau;
            const double c = std::cos(phi);
            const double sn = std::sin(phi);
            E(x + Q * c, 0.18, -(y + Q * sn), g, 0.97, 0.98, 1, 0.85 * p);
            if (i % 2 == 0) {
                const double r = Q - 1.2 * g;
                E(x + r * c, 0.12, -(y + r * sn), 1.5 * g, 0.8, 0.88, 0.92, 0.35 * p);
            }
            if (i % 4 == 0)
                E(x + 0.55 * Q * c, 0.12, -(y + 0.55 * Q * sn), 2.2 * g, 0.75, 0.82, 0.86,
                  0.22 * p);
        }
    }
}

// Asks for one burning piece in the coming DrawBurns, which empties the queue, so a piece that
// goes on burning must be asked for again in each frame. Requests past MaxBurns are dropped. The
// scale travels in the x of the third vector.
void BattleFx::BurnAt(Vec3 pos, Vec3 vel, float k) {
    Drawn("BurnAt");
    if (static_cast<int>(burnQ.size()) >= MaxBurns) return;
    burnQ.push_back({pos, vel, Vec3(k, 0, 0)});
}

// Queues a source for one DrawSinkFx. The second vector carries kind, scale and clock, the third
// the seed; DrawSinkFx unpacks them in that order, so both must change together.
void BattleFx::SinkAt(int kind, Vec3 pos, float k, float clk, float seed) {
    Drawn("SinkAt");
    if (static_cast<int>(sinkQ.size()) >= MaxSinks) return;
    sinkQ.push_back({pos, Vec3(static_cast<float>(kind), k, clk), Vec3(seed, 0, 0)});
}

void BattleFx::DrawBurns() {
    // The time of the last StepChips, or 0 before the first one. It drives the flicker alone.
    const double T = std::isnan(lastT) ? 0 : lastT;
    for (size_t i = 0; i < burnQ.size(); ++i) {
        const Vec3 P = burnQ[i][0];
        const Vec3 V = burnQ[i][1];
        const double k = burnQ[i][2].x;
        const double q = 0.75 + 0.25 * std::sin(31 * T + 2.3 * static_cast<double>(i));
        const double hb = SeaZ - P.z;
        E(P.x, hb + 0.2, -P.y, (0.9 + 0.5 * q) * k, 1, 0.62 + 0.2 * q, 0.2, 0.9);
        E(P.x, hb + 0.5, -P.y, 0.5 * k, 1, 0.95, 0.7, 0.8 * q);
        for (int j = 1; j <= 5; ++j) {
            const double u = 0.05 * j;
            // Where the piece was u seconds ago, up to 0.25, so the smoke trails behind it. Its
            // velocity has z down, hence the plus sign on the height; the wind and a lift of 0.25
            // a puff are added.
            E(P.x - u * V.x + 4 * u * windToX, hb + u * V.z + 0.25 * j,
              -P.y + u * V.y + 4 * u * windToZ, (0.6 + 0.35 * j) * k, 0.12, 0.11, 0.1,
              0.45 * (1 - j / 6.0));
        }
    }
    burnQ.clear();
}

void BattleFx::DrawSinkFx() {
    // Each source sets these two for its own sprites, and they are put back after it so that later
    // effects draw as before.
    const int keptKind = fxKind;
    const float keptRot = fxRot;
    for (const auto& source : sinkQ) {
        const Vec3 P = source[0];
        const int kind = static_cast<int>(source[1].x);
        const double k = source[1].y;
        const double c = source[1].z;
        const double s = source[2].x;
        const double hb = SeaZ - P.z;
        if (kind == 3) {
            fxKind = 0;
            const double f =
                0.62 + 0.38 * std::sin(23 * c + 5.1 * s) * std::sin(9.7 * c + 2.3 * s + 1);
            E(P.x, hb, -P.y, 1.5 * k, 1, 0.45, 0.12, 0.42 * f);
            E(P.x, hb, -P.y, 0.65 * k, 1, 0.78, 0.36, 0.55 * f);
        } else if (kind >= 0 && kind <= 2) {
            fxKind = 1;
            const int n = kind == 0 ? 12 : kind == 1 ? 8 : 5;
            const double T = kind == 0 ? 11 : kind == 1 ? 5 : 4;
            const double o = Hr(s, 3.3);
            for (int j = 0; j < n; ++j) {
                const double turn = Tau * Hr(s + j, 1.7);
                fxRot = static_cast<float>(turn + 0.001);
                const double r = Hr(s + j, 5.9);
                // Each puff runs round an endless cycle of T seconds, spaced 1 / n apart, with an
                // offset by seed so that sources do not pulse together. For kind 0, c = 22, j = 3
                // and o = 0.2 give 2.45, so G is 0.45 and the puff is 4.95 seconds old.
                const double cyc = c / T + static_cast<double>(j) / n + o;
                const double G = cyc - std::floor(cyc);
                const double H = T * G;
                double rho, up, size, cr, cg, cb, alpha, drift = 0;
                if (kind == 0) {
                    const double m = std::min(1.0, 3 * G);
                    rho = (6 * G + 1) * k * r;
                    drift = 0.5 * H * wsF;
                    up = 1.2 * k + (2 + 11 * G + 13 * G * G) * k;
                    size = (2 + 8.5 * G) * k;
                    cr = 0.14 - 0.09 * m, cg = 0.105 - 0.055 * m, cb = 0.08 - 0.03 * m;
                    // Alpha is 0 at both ends of the cycle, here and for the other two kinds,
                    // which hides the jump when G falls from 1 back to 0.
                    alpha = 0.8 * std::pow(1 - G, 1.1) * Clamp01(8 * G);
                } else if (kind == 1) {
                    rho = (0.6 + 1.8 * G) * k * r;
                    drift = 0.45 * H * wsF;
                    up = (0.8 + 8 * G) * k + 0.2;
                    size = (2.4 + 6.5 * G) * k;
                    cr = 0.94, cg = 0.955, cb = 0.965;
                    alpha = 0.62 * std::pow(1 - G, 1.3) * Clamp01(10 * G);
                } else {
                    rho = (0.8 + 2.2 * G) * k * r;
                    // This kind stays low and gets no wind: at k = 1 it rises to 0.67 at most
                    // while spreading outwards.
                    up = 0.5 * (0.2 + 0.9 * G) * k + 0.12;
                    size = (2 + 4.5 * G) * k;
                    cr = 0.96, cg = 0.98, cb = 1;
                    alpha = 0.58 * (1 - G) * Clamp01(10 * G);
                }
                E(P.x + rho * std::cos(turn) + drift * windToX, hb + up,
                  -P.y + rho * std::sin(turn) + drift * windToZ, size, cr, cg, cb, alpha);
            }
        }
        fxKind = keptKind;
        fxRot = keptRot;
    }
    sinkQ.clear();
}

}  // namespace Korvane::Battle::Director
