// Splinters, planks, sparks, shreds of sail, rope ends and glass thrown from struck ships. Unlike
// the rest of the effects these are simulated from frame to frame: they fly with drag, fall, float
// and drift on the wind, are pushed out of hulls, and sink out of sight after a while. The sprays
// that make them are spawned once for each strike.
#include "battle/film/battle_fx.h"
#include "core/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvane::Battle::Director {
namespace {

// Counted from the landing, not the throw. DrawChips fades these pieces from 120 to 150 seconds,
// so a change here needs the same change there, or they vanish at once or linger unseen.
constexpr double FloatS = 150;
constexpr double ClothFloatS = 25;
// A squared distance from the camera. Floating pieces beyond it are not drawn but still drift and
// age.
constexpr double FarFloat2 = 900.0 * 900.0;
// Also squared. It spares InsideAnyHull the profile test for distant ships, and must stay above
// the reach of the longest hull from its position.
constexpr double Near2 = 120.0 * 120.0;
constexpr int Gone = -1;  // a chip the step has done with

// Around a unit axis a: one level vector across it, and one more across both.
void Across(Vec3d a, Vec3d& e1, Vec3d& e2) {
    const double level = std::hypot(a.x, a.y);
    // A nearly upright axis has no level direction of its own, and dividing by its tiny level
    // length would blow up, so a fixed one is taken.
    e1 = level < 1e-4 ? Vec3d(1, 0, 0) : Vec3d(-a.y / level, a.x / level, 0);
    e2 = Cross(a, e1);
}

// A direction within cone radians of a, where a, e1 and e2 are of unit length and square to each
// other. The square root spreads the pieces evenly over the cone's mouth instead of crowding them
// at its middle: r1 = 0.25 lands halfway out, with a quarter of the pieces inside it.
Vec3d InCone(Vec3d a, Vec3d e1, Vec3d e2, double cone, double r0, double r1) {
    const double th = cone * std::sqrt(r1);
    const double phi = BattleFx::Tau * r0;
    return a * std::cos(th) + std::sin(th) * (e1 * std::cos(phi) + e2 * std::sin(phi));
}

// A piece thrown from e: just off it along the axis, and never from below the sea.
Chip ChipAt(Vec3d e, Vec3d axis, double born) {
    Chip c;
    c.x = e.x + 0.15 * axis.x;
    c.y = e.y + 0.15 * axis.y;
    c.h = std::max(0.1, e.z + 0.15 * axis.z);
    c.born = born;
    return c;
}

}  // namespace

// Splits the ball's incoming line into a part against the struck surface and a part along it, and
// returns the latter with the normal on the side the ball came from. The stored normal has to be
// of unit length. On false both results are zero.
bool BattleFx::RicTangent(const DBall& b, Vec3d e, Vec3d& tangent, Vec3d& normal) {
    tangent = normal = Vec3d(0);
    if (!b.hasRn) return false;
    Vec3d in = e - Vec3d(b.px, b.py, b.pz);
    const double len = Length(in);
    if (len < 1e-6) return false;
    in /= len;
    Vec3d n(b.rnx, b.rny, b.rnz);
    // Either sign of normal is accepted. For a ball going (0.8, -0.6, 0), a normal of (0, -1, 0)
    // gives 0.6 and is turned to (0, 1, 0); the tangent is then (1, 0, 0).
    if (Dot(in, n) > 0) n = -n;
    const Vec3d t = in - Dot(in, n) * n;
    const double tl = Length(t);
    // A ball that strikes square on has no direction along the surface.
    if (tl < 1e-4) return false;
    tangent = t / tl;
    normal = n;
    return true;
}

// Throws one spray from the point e, onwards along dir or back against it. Everything random comes
// from bi and salt, so the same strike gives the same spray, and two sprays of one ball need
// different salts.
void BattleFx::SpawnChips(const DBall& b, int bi, int salt, Vec3d e, Vec3d dir, bool forward) {
    Drawn("SpawnChips");
    Vec3d axis = forward ? dir : -dir;
    int count = 0;
    double lenK = 1;
    double cone = 0;
    double mult = 1;
    double S = 0.7 + 0.3 * std::sqrt(b.cf);
    if (CaliberFxV2) {
        const double c = CalK(b);
        const double k = CalCountK(b);
        S = 0.75 + 0.25 * c;
        const double w = 0.8 + 0.5 * c;
        // The onward spray does not depend on the outcome; the spray thrown back takes its count,
        // length, cone and speed from it.
        if (forward) {
            count = CountK(18, k, 4, 40), lenK = w, cone = 30, mult = 1;
        } else {
            switch (Outcome(b)) {
                case 1:
                    count = CountK(4.94, k, 2, 10), lenK = 0.5 + 0.25 * c, cone = 30, mult = 0.65;
                    break;
                case 2:
                    count = CountK(2.21, k, 1, 4), lenK = 0.45 + 0.15 * c, cone = 22, mult = 1.1;
                    break;
                default: count = CountK(13, k, 5, 26), lenK = w, cone = 42, mult = 1.15;
            }
        }
        Vec3d tangent, normal;
        if (!forward && b.ric && RicTangent(b, e, tangent, normal)) {
            // Leans the spray off the surface, by about 22 degrees since 0.4 is the tangent of
            // that angle. Without the normal's share half the cone would point into the hull.
            const Vec3d bent = tangent + 0.4 * normal;
            if (Length(bent) > 1e-6) axis = bent / Length(bent);
        }
    } else {
        // A ball that goes through throws less back than one that stays, and a ricochet 0.4 of
        // either. With cf = 1 a ricochet that did not pierce gives 26 * 0.4 = 10.4, so 10 pieces.
        count = static_cast<int>(std::nearbyint((forward    ? 30
                                                 : b.pierce ? 12
                                                            : 26) *
                                                b.cf * (b.ric ? 0.4 : 1)));
        cone = forward ? 30 : 42;
    }
    if (count < 1) return;
    cone *= DegToRadDouble;
    Vec3d e1, e2;
    Across(axis, e1, e2);
    const double seed = bi * 0.37 + salt * 1.13;
    // The time of the last StepChips, or 0 before the first, since no time is passed in.
    const double born = std::isnan(lastT) ? 0 : lastT;
    const double range = forward ? 24 : 11;
    const double base = forward ? 5 : 3;
    for (int j = 0; j < count && static_cast<int>(chips.size()) < MaxChips; ++j) {
        // Each piece uses five draws, f - 4 to f, so the first takes 1 to 5 and the next 6 to 10.
        // A further draw needs a wider step.
        const int f = 5 + 5 * j;
        const Vec3d d = InCone(axis, e1, e2, cone, Hr(seed, f - 4), Hr(seed, f - 3));
        const double m = Hr(seed, f - 2);
        const double o = Hr(seed, f - 1);
        Chip c = ChipAt(e, axis, born);
        // Squaring m makes most pieces slow and a few fast. Going onwards with m = 0.5 it is 24 *
        // 0.25 + 5 = 11, before mult and S.
        const double speed = mult * S * (range * m * m + base);
        c.vx = d.x * speed, c.vy = d.y * speed, c.vh = d.z * speed;
        c.len = lenK * (1.1 * o * o + 0.35);
        c.shade = static_cast<float>(0.8 + 0.4 * Hr(seed, f));
        chips.push_back(c);
    }
}

// The general spray: any kind, with speeds from 0.4 to 1.2 of spd and lengths weighted to lenLo.
// The axis may have any length but 0, and cone is in radians. The life range matters to kinds 2
// and 5, which StepChips ends by it; the others last by landing and floating.
void BattleFx::Burst(double bi, int salt, Vec3d e, Vec3d axis, int kind, int cnt, double cone,
                     double spd, double lenLo, double lenHi, bool inner, double lifeLo,
                     double lifeHi) {
    const double len = Length(axis);
    if (len < 1e-6 || cnt < 1) return;
    axis /= len;
    Vec3d e1, e2;
    Across(axis, e1, e2);
    const double seed = bi * 0.37 + salt * 1.13;
    const double born = std::isnan(lastT) ? 0 : lastT;
    for (int j = 0; j < cnt && static_cast<int>(chips.size()) < MaxChips; ++j) {
        // Six draws a piece out of a step of seven, so pieces do not share any.
        const int d = 6 + 7 * j;
        const Vec3d dir = InCone(axis, e1, e2, cone, Hr(seed, d - 5), Hr(seed, d - 4));
        const double speed = spd * (0.4 + 0.8 * Hr(seed, d - 3));
        const double l = Hr(seed, d - 2);
        Chip c = ChipAt(e, axis, born);
        c.vx = dir.x * speed, c.vy = dir.y * speed, c.vh = dir.z * speed;
        c.len = lenLo + (lenHi - lenLo) * l * l;
        c.shade = static_cast<float>(0.8 + 0.4 * Hr(seed, d - 1));
        c.life = lifeLo + (lifeHi - lifeLo) * Hr(seed, d);
        c.kind = kind;
        c.inner = inner;
        chips.push_back(c);
    }
}

void BattleFx::Shatter(Vec3 pos, Vec3 dir, int kind, float k) {
    Drawn("Shatter");
    // With no ball to number the spray, the place does it, so the same spot breaks the same way.
    // For x = 100 and y = 200 the sum is 2850, which leaves 856.
    const double bi = std::floor(std::fmod(std::abs(13.1 * pos.x + 7.7 * pos.y), 997.0));
    const Vec3d at(pos.x, pos.y, SeaZ - pos.z);
    // The direction has z down while chips count height upwards, hence the minus; the constant
    // adds a lift. Any kind but 5 gives pieces of kind 0, which need no life.
    if (kind == 5)
        Burst(bi, 90, at, {dir.x, dir.y, 0.4 - dir.z}, 5, CountK(18, k, 8, 30), 65 * DegToRadDouble,
              7, 0.05, 0.1, false, 0.8, 2.2);
    else
        Burst(bi, 91, at, {dir.x, dir.y, 0.5 - dir.z}, 0, CountK(10, k, 4, 20), 50 * DegToRadDouble,
              9, 0.3, 1.2, false, 0, 0);
}

// Tests against an ellipse round the hull, 0.8 wider than it on each side and centred s.cy ahead
// of the ship's position. On true, nx and ny give the way out; on false they are the point itself.
bool BattleFx::InsideShip(const RecPose& p, const FxShip& s, double x, double y, double& nx,
                          double& ny) const {
    const double th = p.hdg * DegToRadDouble;
    const double C = std::cos(th);
    const double S = std::sin(th);
    const double B = s.hb + 0.8;
    const double L = (s.maxY - s.minY) / 2 + 0.8;
    const double u = (C * (x - p.x) - S * (y - p.y)) / B;
    const double w = (S * (x - p.x) + C * (y - p.y) - s.cy) / L;
    nx = x;
    ny = y;
    if (u * u + w * w >= 1) return false;
    const double g = std::sqrt(u * u + w * w) + 1e-6;
    // Carries the point out along its ray from the centre to the edge. With B = 5 and a point 2.5
    // to starboard, u and g are 0.5 and a becomes 5. The tiny addend prevents a division by 0 at
    // the very centre, where the point stays put.
    const double a = B * u / g;
    const double b = L * w / g + s.cy;
    nx = p.x + C * a + S * b;
    ny = p.y - S * a + C * b;
    return true;
}

// A closer test than InsideShip: it takes the half beam at that very station, with 5 percent to
// spare, instead of an ellipse. Ships the recording does not hold are passed over.
bool BattleFx::InsideAnyHull(double x, double y, double t) {
    for (FxShip& s : ships) {
        ProfileOf(s);
        if (std::ranges::find(rec->ships, s.id, &RecShip::id) == rec->ships.end()) continue;
        const RecPose p = rec->PoseAt(s.id, t);
        const double dx = x - p.x;
        const double dy = y - p.y;
        if (dx * dx + dy * dy > Near2) continue;
        const double th = p.hdg * DegToRadDouble;
        const double along = dx * std::sin(th) + dy * std::cos(th);
        if (along >= s.minY && along <= s.maxY &&
            std::abs(dx * std::cos(th) - dy * std::sin(th)) < 1.05 * HalfBeam(s, along))
            return true;
    }
    return false;
}

void BattleFx::StepChips(double t) {
    // No time passes on the first call or when t goes back, and a long gap counts as 0.2 seconds,
    // so a jump cannot fling pieces away. Ages still use t itself: a jump of 10 seconds moves a
    // piece by 0.2 but ages it by 10.
    const double dt = std::isnan(lastT) ? 0 : std::clamp(t - lastT, 0.0, 0.2);
    // Set before the early return, because new sprays and DrawBurns read it even when no chip
    // exists yet.
    lastT = t;
    if (chips.empty()) return;
    chipPoses.resize(ships.size());
    for (size_t i = 0; i < ships.size(); ++i) {
        ProfileOf(ships[i]);
        chipPoses[i] = PoseOrZero(*rec, ships[i].id, t);
    }
    const double drift = 0.1 * (7 * windStr + 2);
    const double wx = windToX * drift;
    // The scene's z is minus y, so the wind's share changes sign here.
    const double wy = -windToZ * drift;
    // A circle round each hull's outline, so that far ships cost one subtraction.
    std::vector<double> reach2(ships.size());
    for (size_t i = 0; i < ships.size(); ++i) {
        const FxShip& s = ships[i];
        // The circle is centred on the ship's position and the ellipse is not, so its offset is
        // added to the half length.
        const double r = std::max(s.hb + 0.8, (s.maxY - s.minY) / 2 + 0.8 + std::abs(s.cy));
        reach2[i] = r * r;
    }
    const auto near = [&](size_t i, const Chip& c) {
        const double dx = c.x - chipPoses[i].x;
        const double dy = c.y - chipPoses[i].y;
        return dx * dx + dy * dy < reach2[i];
    };
    const auto inAnyShip = [&](const Chip& c) {
        double nx, ny;
        for (size_t i = 0; i < ships.size(); ++i)
            if (near(i, c) && InsideShip(chipPoses[i], ships[i], c.x, c.y, nx, ny)) return true;
        return false;
    };

    for (size_t i = chips.size(); i-- > 0;) {
        Chip& c = chips[i];
        // These two kinds fly under drag and gravity and end at the water or with their life; they
        // neither float nor meet a hull.
        if (c.kind == 2 || c.kind == 5) {
            const double g = std::exp(-(c.kind == 2 ? 1.6 : 0.9) * dt);
            c.vx *= g, c.vy *= g;
            c.vh = g * c.vh - 9.8 * dt;
            c.x += c.vx * dt, c.y += c.vy * dt, c.h += c.vh * dt;
            if (c.h <= 0.04 || t - c.born > c.life) c.kind = Gone;
            continue;
        }
        if (c.floating) {
            c.x += wx * dt, c.y += wy * dt;
            if (t - c.born > (c.kind == 3 ? ClothFloatS : FloatS)) {
                c.kind = Gone;
                continue;
            }
        } else {
            if (c.kind == 3) {
                // Cloth eases towards a fall of 1.3 a second and five times the floating drift,
                // closing 13 percent of the gap in a step of 0.05 seconds.
                const double a = std::min(1.0, 2.6 * dt);
                c.vh += a * (-1.3 - c.vh);
                c.vx += a * (5 * wx - c.vx);
                c.vy += a * (5 * wy - c.vy);
            } else {
                // Longer pieces keep their speed better: a length of 0.1 loses it at a rate of 1 a
                // second, one of 1.6 at 0.25. The exponential gives the same slowing however the
                // time is cut into frames.
                const double l = std::exp(-0.5 * dt / (c.len + 0.4));
                c.vx *= l, c.vy *= l;
                c.vh = l * c.vh - 9.8 * dt;
            }
            c.x += c.vx * dt, c.y += c.vy * dt, c.h += c.vh * dt;
            // An inner piece falling onto a deck comes to rest there.
            if (c.inner && c.h < 2.6 && c.vh < 0 && inAnyShip(c)) {
                c.kind = Gone;
                continue;
            }
            // Pieces still in the air stop here, so the push out of hulls below touches only those
            // afloat, including any that land in this step.
            if (c.h > 0.06) continue;
            c.vx = c.vy = c.vh = 0;
            c.floating = true;
            // From here on the age counts from the landing, which both the floating limit and the
            // fades in DrawChips rely on.
            c.born = t;
            c.h = 0.06;
        }
        for (size_t s = 0; s < ships.size(); ++s) {
            double nx, ny;
            // Ships are taken in turn, so one later in the list sees the place the piece was
            // already pushed to.
            if (near(s, c) && InsideShip(chipPoses[s], ships[s], c.x, c.y, nx, ny))
                c.x = nx, c.y = ny;
        }
    }
    // Pieces were only marked in the loop and go in one pass here, which keeps the rest in order
    // of throwing. The trim below depends on that order to drop the oldest first.
    std::erase_if(chips, [](const Chip& c) { return c.kind == Gone; });
    if (chips.size() > MaxChips)
        chips.erase(chips.begin(),
                    chips.begin() + static_cast<std::ptrdiff_t>(chips.size() - MaxChips));
}

// Draws the pieces where StepChips left them; t itself adds tumbling, twinkling and fades, so it
// should be the time of that step.
void BattleFx::DrawChips(double t) {
    for (const Chip& c : chips) {
        const double v = std::sqrt(c.vx * c.vx + c.vy * c.vy + c.vh * c.vh);
        const double sh = c.shade;
        fxKind = ParticlesV5 && !c.floating && (c.kind == 0 || c.kind == 1) ? 3 : -1;
        // Floating splinters become flat dots just over the water, as they have no velocity left
        // to stretch a streak. Cloth afloat goes on to its own case.
        if (c.floating && (c.kind == 0 || c.kind == 1 || c.kind == 4)) {
            const double dx = c.x - camPos.x;
            const double dy = c.y - camPos.y;
            if (dx * dx + dy * dy > FarFloat2) continue;
            const double age = t - c.born;
            const double fade = age < 120 ? 1 : std::max(0.0, 1 - (age - 120) / 30);
            E(c.x, 0.08, -c.y, 0.3 + 0.35 * c.len, sh * 0.36, sh * 0.25, sh * 0.14, 0.9 * fade);
            continue;
        }
        switch (c.kind) {
            case 0:
                if (PolishFxV3) {
                    // A tumbling phase that differs from piece to piece through its length and
                    // shade. It varies length, width and brightness together, as if the piece
                    // turned its broad side to the eye.
                    const double q = 0.5 * std::sin(9 * c.len + 15 * t + 40 * sh) + 0.5;
                    Streak(c.x, c.y, c.h, c.vx, c.vy, c.vh,
                           std::max(0.25, std::min(1.2 * c.len * (0.6 * q + 0.7), 0.05 * v)),
                           (0.45 + 0.55 * q) * (0.12 * c.len + 0.12), sh * (0.34 + 0.26 * q),
                           sh * (0.22 + 0.19 * q), sh * (0.12 + 0.11 * q), 1);
                } else {
                    Streak(c.x, c.y, c.h, c.vx, c.vy, c.vh,
                           std::max(0.25, std::min(1.2 * c.len, 0.05 * v)), 0.12 * c.len + 0.12,
                           sh * 0.62, sh * 0.43, sh * 0.24, 1);
                }
                break;
            case 1: {
                const double q = 0.5 * std::sin(5 * c.len + 9 * t + 30 * sh) + 0.5;
                // Swings the drawn direction round the true one, a turn in about 0.9 seconds,
                // without touching the flight itself.
                const double a = 7 * t + c.len;
                Streak(c.x, c.y, c.h, c.vx + 0.6 * v * std::cos(a), c.vy + 0.6 * v * std::sin(a),
                       c.vh, (0.25 + 0.75 * q) * c.len, 0.03 * c.len + 0.16, sh * (0.4 + 0.28 * q),
                       sh * (0.27 + 0.2 * q), sh * (0.14 + 0.12 * q), 1);
                break;
            }
            case 2: {
                // Share of the life used up, turning the colour from pale yellow to red. The lower
                // limit avoids a division by a life of 0.
                const double m = std::clamp((t - c.born) / std::max(0.05, c.life), 0.0, 1.0);
                Streak(c.x, c.y, c.h, c.vx, c.vy, c.vh, std::max(0.12, 0.035 * v), 0.05 + 0.03 * sh,
                       1, 0.95 - 0.55 * m, 0.62 - 0.56 * m, 1 - 0.85 * m * m);
                break;
            }
            case 3: {
                const double r = std::sin(7 * c.len + (2 * sh + 3) * t);
                // Cloth turns with time rather than along its velocity, which is zero once it
                // floats. It fades only while afloat, when its age counts from the landing.
                const double a = 2.1 * t + 9 * sh;
                const double fade =
                    c.floating ? std::clamp(1 - (t - c.born) / ClothFloatS, 0.0, 1.0) : 1;
                Streak(c.x, c.y, std::max(0.07, c.h), std::cos(a), std::sin(a), 0,
                       (0.35 + 0.65 * std::abs(r)) * c.len, 0.55 * c.len, sh * 0.88, sh * 0.85,
                       sh * 0.76, 0.9 * fade);
                break;
            }
            case 4:
                Streak(c.x, c.y, c.h, c.vx, c.vy, c.vh, std::max(0.3, std::min(c.len, 0.06 * v)),
                       0.05, sh * 0.32, sh * 0.26, sh * 0.16, 1);
                break;
            case 5: {
                const double j = std::clamp((t - c.born) / std::max(0.05, c.life), 0.0, 1.0);
                const double q = 0.5 * std::sin(37 * t + 50 * sh) + 0.5;
                E(c.x, c.h, -c.y, 0.08 + 0.1 * q, 0.85 + 0.15 * q, 0.92 + 0.08 * q, 1,
                  (1 - j) * (0.35 + 0.65 * q));
                break;
            }
            default: break;
        }
    }
    // The loop can leave 3 behind after its last piece, so the value is set back for whatever is
    // drawn next.
    fxKind = -1;
}

}  // namespace Korvane::Battle::Director
