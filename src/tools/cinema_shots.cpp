/*
 * Turns a shot number, a time and the ship's frame into one camera pose: position, rotation and
 * field of view. ShotPose picks the formula and most shots pass an eye and a target point to
 * Looking, while the deck view builds its own rotation. Distances scale with the ship's length,
 * and no state is kept between calls.
 */
#include "map/map_plane.h"
#include "tools/trailer_director.h"

#include <algorithm>
#include <cmath>

namespace Korvane::TrailerDirector {
namespace {

// Up is negative z, so a higher point has a smaller z and heights are subtracted from SeaLevelZ.
constexpr Vec3 WorldUp{0, 0, -1};

Vec3 Flat(Vec2 v, float z) {
    return {v.x, v.y, z};
}

// A positive angle about an up axis turns north toward east.
Vec3 TurnAbout(Vec3 v, Vec3 up, float degrees) {
    return AngleAxis(degrees, up) * v;
}

Pose Looking(Vec3 from, Vec3 at, float fov) {
    return {from, LookRotation(at - from, WorldUp), fov};
}

}  // namespace

Pose ShotPose(int shot, float t, const ShipFrame& ship, float aspect, float side, SeaBelow seaBelow,
              float shotLen) {
    const Vec2 S = ship.pos;
    const Vec2 F = ship.fwd;
    const Vec2 R(F.y, -F.x);
    const float L = ship.length;
    // Held to 0..1, so a camera that follows v stops at the end of its path; the floor of 1 rules
    // out a division by zero.
    const float u = Clamp(t / std::max(shotLen, 1.0f), 0, 1);
    const float v = Smooth01(u);
    const auto aboveSea = [&](Vec2 at, float k) { return SeaLevelZ - seaBelow(at) - k * L; };
    const auto above = [&](float k) { return SeaLevelZ - k * L; };

    switch (shot) {
        case Deck: {
            const Vec3 base = ship.deck ? ship.eye : Vec3(S, SeaLevelZ) + Vec3(0, 0, -0.28f * L);
            const Vec3 D = ship.deck ? ship.deckFwd : Flat(F, 0);
            const Vec3 U = ship.deck ? ship.deckUp : WorldUp;
            const float theta = 4 * std::sin(0.25f * t) - 14 * side;
            const Vec3 d1 = TurnAbout(Flat(F, 0), WorldUp, theta);
            const Vec3 d2 = TurnAbout(D, U, theta);
            const Quat q1 = LookRotation(d1 - 0.08f * WorldUp, WorldUp);
            const Quat q2 = LookRotation(d2 - 0.08f * U, U);
            const Vec3 at = base + Flat(R * (0.25f * side * L) - F * (0.18f * L), 0);
            // The view takes 42% of the deck's tilt, so the horizon rocks less than the ship;
            // without a deck q1 and q2 are equal.
            return {at, Slerp(q1, q2, 0.42f), aspect < 1 ? 75.0f : 66.0f};
        }
        case Skimmer: {
            const float a = 1.35f - 1.6f * v;
            // Narrow screens push the camera further out sideways: aspect 1 gives 1.78, aspect 0.5
            // gives 3.56 cut to 3.2, and 1.78 or wider gives 1.
            const float A = Clamp(1.78f / std::max(aspect, 0.3f), 1, 3.2f);
            const Vec2 at = S + F * (a * L) + R * (L * side * A * (1.05f - 0.15f * v));
            return Looking(Flat(at, aboveSea(at, 0.14f)), Flat(S + F * (0.15f * L), above(0.18f)),
                           50);
        }
        case Bowsprit: {
            const Vec2 at = S + F * (0.58f * L) + R * (0.45f * L * side);
            return Looking(Flat(at, aboveSea(at, 0.22f)), Flat(S + F * (0.1f * L), above(0.15f)),
                           52);
        }
        case Crane: {
            const float n = -2.1f + 2.55f * v;
            // Runs from -0.6 to 1.85 ship lengths, so the camera crosses the ship's line during
            // the shot.
            const float swing = 2.45f * v - 0.6f + 0.35f * std::sin(2 * Pi * v);
            const Vec2 at = S + F * (n * L) + R * (L * side * swing);
            const float z = std::lerp(above(1.15f), above(0.42f), v);
            return Looking(Flat(at, z), Flat(S + F * (L * (0.45f * v - 0.2f)), above(0.15f)), 55);
        }
        default: {
            // Uses t itself, so the orbit turns 2.5 degrees a second whatever shotLen is; an angle
            // of 0 is straight astern.
            const float a = (2.5f * t + 35 * side) * DegToRad;
            const Vec2 at = S + (R * std::sin(a) - F * std::cos(a)) * (3.2f * L);
            return Looking(Flat(at, above(1.15f)), Flat(S - F * (0.4f * L), above(0.45f)), 50);
        }
    }
}

}  // namespace Korvane::TrailerDirector
