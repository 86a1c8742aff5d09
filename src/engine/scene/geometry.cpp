#include "engine/scene/geometry.h"

#include <algorithm>
#include <cmath>

namespace Korvane {

Mat4d Placement(Vec3d position, Quat rotation, Vec3 scale) {
    const Mat3 axes = glm::mat3_cast(rotation);
    return Mat4d(glm::dvec4(axes[0] * scale.x, 0), glm::dvec4(axes[1] * scale.y, 0),
                 glm::dvec4(axes[2] * scale.z, 0), glm::dvec4(position, 1));
}

Bounds Bounds::Of(std::span<const Vec3> points) {
    if (points.empty()) return {};
    Bounds bounds{points.front(), points.front()};
    for (const Vec3& point : points)
        bounds.Include(point);
    return bounds;
}

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
    Include(other.min);
    Include(other.max);
}

Bounds Bounds::Transformed(const Mat4d& transform) const {
    const Vec3 size = Size();
    Vec3 newSize(0);
    for (int axis = 0; axis < 3; ++axis)
        newSize += glm::abs(Vec3(transform[axis])) * size[axis];
    return Around(Vec3(transform * glm::dvec4(Center(), 1)), newSize);
}

std::optional<float> Ray::HitPlane(Vec3 point, Vec3 normal) const {
    const float distance = glm::dot(point - origin, normal) / glm::dot(direction, normal);
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    return distance;
}

std::optional<float> Ray::HitBox(const Bounds& box) const {
    float enter = 0;
    float leave = Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = box.min[axis] - origin[axis];
        const float toMax = box.max[axis] - origin[axis];
        if (direction[axis] == 0) {
            if (toMin > 0 || toMax < 0) return std::nullopt;
            continue;
        }
        const float atMin = toMin / direction[axis];
        const float atMax = toMax / direction[axis];
        enter = std::max(enter, std::min(atMin, atMax));
        leave = std::min(leave, std::max(atMin, atMax));
    }
    if (enter > leave) return std::nullopt;
    return enter;
}

// Möller and Trumbore's test. A parallel ray divides by zero, and fails the comparisons.
std::optional<float> Ray::HitTriangle(Vec3 a, Vec3 b, Vec3 c) const {
    const Vec3 toB = b - a;
    const Vec3 toC = c - a;
    const Vec3 toOrigin = origin - a;
    const Vec3 acrossC = glm::cross(direction, toC);
    const Vec3 acrossB = glm::cross(toOrigin, toB);
    const float determinant = glm::dot(toB, acrossC);
    const float shareOfB = glm::dot(toOrigin, acrossC) / determinant;
    const float shareOfC = glm::dot(direction, acrossB) / determinant;
    const float distance = glm::dot(toC, acrossB) / determinant;
    if (shareOfB >= 0 && shareOfC >= 0 && shareOfB + shareOfC <= 1 && distance >= 0) {
        return distance;
    }
    return std::nullopt;
}

}  // namespace Korvane
