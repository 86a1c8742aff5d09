/*
 * Works out where a ray meets a box, a capsule or a triangle, which way a box or capsule faces
 * there, and the upright bounds that let a solid be ruled out early. The distances hold only for a
 * ray direction of unit length. A box narrows one stretch of the ray axis by axis, while a capsule
 * tries its side first and falls back on the spheres at its ends.
 */
#include "battle/engine/ballistics/solids.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

constexpr double Tiny = 1e-12;
constexpr double Far = 1e18;

// Bounds are this much too large, so that rounding never rules out a true hit.
constexpr double BoundsMargin = 0.01;

Vec3d Unit(const Vec3d& v) {
    const double length = Length(v);
    return length > Tiny ? v / length : v;
}

// The nearer crossing counts when it is ahead. From inside the sphere it lies behind, and the
// farther one is returned; a sphere wholly behind gives NoHit.
double MeetSphere(const Ray& ray, const Vec3d& center, double radius) {
    const Vec3d offset = ray.origin - center;
    const double along = Dot(offset, ray.direction);
    const double discriminant = Square(along) - (LengthSquared(offset) - Square(radius));
    if (discriminant < 0) return NoHit;
    const double root = std::sqrt(discriminant);
    if (-along - root > 0) return -along - root;
    return root - along > 0 ? root - along : NoHit;
}

}  // namespace

bool Passage::Clip(double origin, double direction, double low, double high, double still) {
    // A ray that hardly moves along the axis would divide by nearly zero. It lies between the
    // limits all the way, which leaves the stretch as it was, or not at all.
    if (std::abs(direction) < still) return origin >= low && origin <= high;
    const double first = (low - origin) / direction;
    const double second = (high - origin) / direction;
    entry = Max(entry, Min(first, second));
    exit = Min(exit, Max(first, second));
    return entry <= exit;
}

void Extent::Include(const Vec3d& point, double margin) {
    low = glm::min(low, point - margin);
    high = glm::max(high, point + margin);
}

double OrientedBox::Meet(const Ray& ray) const {
    // The stretch begins far behind the origin, so a negative entry with an exit ahead tells that
    // the ray starts inside.
    Passage inside{-Far, Far};
    for (int axis = 0; axis < 3; ++axis) {
        const double start = Dot(axes[axis], ray.origin - center);
        if (!inside.Clip(start, Dot(axes[axis], ray.direction), -half[axis], half[axis], Tiny))
            return NoHit;
    }
    if (inside.exit < 0) return NoHit;
    return inside.entry > 0 ? inside.entry : inside.exit;
}

Vec3d OrientedBox::NormalAt(const Vec3d& point) const {
    Vec3d normal;
    double nearestToFace = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const double offset = Dot(axes[axis], point - center);
        // Offsets are compared as shares of the half size. With half sizes 10, 2 and 1, a point at
        // 9.9, 2 and 0 gives 0.99, 1 and 0, so the second axis is the normal.
        const double toFace = std::abs(offset) / Max(half[axis], 1e-6);
        if (toFace > nearestToFace) {
            nearestToFace = toFace;
            normal = offset < 0 ? -axes[axis] : axes[axis];
        }
    }
    return Unit(normal);
}

Extent OrientedBox::Bounds() const {
    Vec3d reach;
    for (int axis = 0; axis < 3; ++axis)
        reach += glm::abs(axes[axis] * half[axis]);
    return {center - reach - BoundsMargin, center + reach + BoundsMargin};
}

double OrientedBox::FaceArea() const {
    return half.x * half.y * half.z / std::max(1e-6, std::min({half.x, half.y, half.z})) * 4;
}

double Capsule::Meet(const Ray& ray) const {
    const Vec3d axis = b - a;
    const Vec3d offset = ray.origin - a;
    const double length2 = LengthSquared(axis);
    const double slope = Dot(axis, ray.direction);
    const double across = length2 - Square(slope);
    // The ray runs along the axis, or the capsule has no length. The side's equation would divide
    // by about zero, so the end spheres decide; Max picks the one that is hit when the other is
    // missed.
    if (across <= length2 * 1e-9) {
        const double atA = MeetSphere(ray, a, radius);
        const double atB = MeetSphere(ray, b, radius);
        return atA < 0 || atB < 0 ? Max(atA, atB) : Min(atA, atB);
    }

    const double start = Dot(axis, offset);
    const double linear = length2 * Dot(offset, ray.direction) - start * slope;
    const double constant =
        length2 * LengthSquared(offset) - Square(start) - Square(radius) * length2;
    const double discriminant = Square(linear) - across * constant;
    if (discriminant < 0) return NoHit;
    const double distance = (-linear - std::sqrt(discriminant)) / across;
    // The axis is not scaled to unit length, so this runs from 0 at a to length2 at b. Beyond
    // either end the side does not count, and the sphere at that end is tried instead.
    const double along = start + slope * distance;
    if (along > 0 && along < length2 && distance > 0) return distance;
    return MeetSphere(ray, along <= 0 ? a : b, radius);
}

Vec3d Capsule::NormalAt(const Vec3d& point) const {
    const double length2 = LengthSquared(b - a);
    // The nearest point of the axis segment gives the normal; a capsule without length is treated
    // as a sphere round a.
    const double share = length2 > Tiny ? Clamp01(Dot(point - a, b - a) / length2) : 0;
    return Unit(point - (a + (b - a) * share));
}

Extent Capsule::Bounds() const {
    Extent extent;
    extent.Include(a, radius + BoundsMargin);
    extent.Include(b, radius + BoundsMargin);
    return extent;
}

// The Möller-Trumbore test.
double Triangle::Meet(const Ray& ray) const {
    if (Dot(normal, ray.direction) >= 0) return NoHit;
    const Vec3d edge1 = corners[1] - corners[0];
    const Vec3d edge2 = corners[2] - corners[0];
    const Vec3d p = Cross(ray.direction, edge2);
    const double determinant = Dot(edge1, p);
    if (std::abs(determinant) < Tiny) return NoHit;

    const Vec3d offset = ray.origin - corners[0];
    const Vec3d q = Cross(offset, edge1);
    const double u = Dot(offset, p) / determinant;
    const double v = Dot(ray.direction, q) / determinant;
    const double distance = Dot(edge2, q) / determinant;
    // The least distance keeps a ray that starts on the triangle from meeting it again.
    return u >= 0 && v >= 0 && u + v <= 1 && distance > 1e-6 ? distance : NoHit;
}

Extent Triangle::Bounds() const {
    Extent extent;
    for (const Vec3d& corner : corners)
        extent.Include(corner, BoundsMargin);
    return extent;
}

}  // namespace Korvane::Battle
