// The solids that a ray can meet. A distance is along a unit direction; a miss is NoHit.
#pragma once

#include "core/vector.h"

#include <array>

namespace Korvane::Battle {

constexpr double NoHit = -1;

struct Ray {
    Vec3d origin;
    Vec3d direction;

    Vec3d At(double distance) const { return origin + direction * distance; }
};

// A stretch of a ray.
struct Passage {
    double entry = 0;
    double exit = 0;

    // Narrows it to where one coordinate lies within low..high; false when nothing is left. A ray
    // that moves less than `still` along that axis counts as not moving.
    bool Clip(double origin, double direction, double low, double high, double still);
};

// An upright box round a solid, to rule it out cheaply.
struct Extent {
    Vec3d low{1e18};
    Vec3d high{-1e18};

    void Include(const Vec3d& point, double margin = 0);

    bool Overlaps(const Extent& other) const {
        return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
               other.low.y <= high.y && low.z <= other.high.z && other.low.z <= high.z;
    }
};

struct OrientedBox {
    Vec3d center;
    std::array<Vec3d, 3> axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Vec3d half;

    // From inside, the distance to where the ray leaves.
    double Meet(const Ray& ray) const;
    Vec3d NormalAt(const Vec3d& point) const;
    Extent Bounds() const;
    Vec3d Center() const { return center; }
    double FaceArea() const;  // Of its largest face.
};

struct Capsule {
    Vec3d a;
    Vec3d b;
    double radius = 0;

    double Meet(const Ray& ray) const;
    Vec3d NormalAt(const Vec3d& point) const;
    Extent Bounds() const;
    Vec3d Center() const { return (a + b) / 2.0; }
    double FaceArea() const { return Distance(a, b) * 2 * radius; }
};

// Met only from the side that its normal points to.
struct Triangle {
    std::array<Vec3d, 3> corners;
    Vec3d normal;

    double Meet(const Ray& ray) const;
    Extent Bounds() const;
};

}  // namespace Korvane::Battle
