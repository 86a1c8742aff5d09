// Boxes and rays in the world's left-handed frame (x east, y north, z down).
#pragma once

#include "core/vector.h"

#include <optional>
#include <span>

namespace Korvane {

inline constexpr Vec3 SkyDirection{0, 0, -1};

// As Compose, but in double, so that it stays exact far from the origin.
Mat4d Placement(Vec3d position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1));

// An axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    static Bounds Around(Vec3 center, Vec3 size) {
        return {center - size / 2.0f, center + size / 2.0f};
    }
    static Bounds Of(std::span<const Vec3> points);

    Vec3 Center() const { return (min + max) / 2.0f; }
    Vec3 Size() const { return max - min; }
    Vec3 HalfSize() const { return Size() / 2.0f; }

    void Include(Vec3 point);
    void Include(const Bounds& other);
    // The box around this one's corners after the transform.
    Bounds Transformed(const Mat4d& transform) const;
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};

    Vec3 At(float distance) const { return origin + direction * distance; }

    // Each gives the distance to the hit in lengths of `direction`; nothing behind the origin is
    // hit.
    std::optional<float> HitPlane(Vec3 point, Vec3 normal) const;
    // 0 from inside the box.
    std::optional<float> HitBox(const Bounds& box) const;
    // From either side.
    std::optional<float> HitTriangle(Vec3 a, Vec3 b, Vec3 c) const;
};

}  // namespace Korvane
