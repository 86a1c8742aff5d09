// The flat frame in which a battle is fought: metres, seconds and compass degrees, with x east,
// y north and z up. A ship's own frame has x to starboard and y to the bow.
#pragma once

#include "core/maths.h"
#include "core/vector.h"

namespace Korvane::Battle {

// Into [0, 360).
inline double Norm360(double degrees) {
    const double rest = std::fmod(degrees, 360);
    return rest < 0 ? rest + 360 : rest;
}

// The unsigned difference of two headings, 0..180.
inline double Diff180(double a, double b) {
    const double turn = Norm360(a - b);
    return turn <= 180 ? turn : 360 - turn;
}

// Into (-180, 180]: a turn to starboard is positive.
inline double Signed180(double degrees) {
    const double rest = std::fmod(degrees, 360);
    if (rest > 180) return rest - 360;
    return rest <= -180 ? rest + 360 : rest;
}

// The unit vector along a heading, and the one to starboard of it.
inline Vec2d Ahead(double headingDeg) {
    return {std::sin(Radians(headingDeg)), std::cos(Radians(headingDeg))};
}
inline Vec2d Abeam(double headingDeg) {
    const Vec2d ahead = Ahead(headingDeg);
    return {ahead.y, -ahead.x};
}

inline double BearingOf(const Vec2d& offset) {
    return Norm360(Degrees(std::atan2(offset.x, offset.y)));
}

// How far a point lies to windward of the origin.
inline double Windward(const Vec2d& point, double windFromDeg) {
    return Dot(point, Ahead(windFromDeg));
}

struct Pose {
    double x = 0;
    double y = 0;
    double z = 0;
    double headingDeg = 0;

    // A direction or velocity of the battle frame as the ship sees it, and back.
    Vec3d TurnToLocal(const Vec3d& world) const { return Turned(world, Radians(headingDeg)); }
    Vec3d TurnToWorld(const Vec3d& local) const { return Turned(local, -Radians(headingDeg)); }

    Vec3d ToLocal(const Vec3d& world) const { return TurnToLocal(world - Vec3d(x, y, z)); }
    Vec3d ToWorld(const Vec3d& local) const { return Vec3d(x, y, z) + TurnToWorld(local); }

private:
    static Vec3d Turned(const Vec3d& v, double radians) {
        const double sine = std::sin(radians);
        const double cosine = std::cos(radians);
        return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
    }
};

}  // namespace Korvane::Battle
