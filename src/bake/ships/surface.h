// Triangles, and the few shapes that ships are built from. The shipwright's frame has x to
// starboard, y to the bow and z up from the waterline; faces wind counter-clockwise from outside.
#pragma once

#include "core/vector.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Korvane::Shipwright {

inline const Vec3 Starboard(1, 0, 0);
inline const Vec3 Ahead(0, 1, 0);
inline const Vec3 Up(0, 0, 1);

// The metres that one repeat of a timber texture covers, along and across its planks.
inline const Vec2 TimberTile(4, 2.4f);

inline Vec3 ToPort(Vec3 point) {
    return {-point.x, point.y, point.z};
}

struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec3 normal;
};

struct Bounds {
    Vec3 low{Infinity};
    Vec3 high{-Infinity};

    Vec3 Center() const { return (low + high) / 2.0f; }
    Vec3 Half() const { return (high - low) / 2.0f; }
};

class Surface {
public:
    // A smooth patch of `columns` by `rows` quads that faces `outward` on the whole. `at` takes
    // two shares of 0..1 and need not give a normal.
    Surface& Patch(int columns, int rows, Vec3 outward,
                   const std::function<Vertex(float, float)>& at);

    // A flat quad through four corners in order.
    Surface& Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);

    Surface& Box(Vec3 center, Vec3 half);

    // An open tube along a path. `radius` takes the share of the way along it.
    Surface& Tube(const std::vector<Vec3>& path, int sides,
                  const std::function<float(float)>& radius);

    // A straight timber that tapers from one radius to the other.
    Surface& Spar(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides = 6);

    Surface& Rod(Vec3 from, Vec3 to, float radius) { return Spar(from, to, radius, radius, 3); }

    // A curved moulding through `at`(0..1).
    Surface& Moulding(int steps, float radius, const std::function<Vec3(float)>& at);

    // A turned shape on a vertical axis; each point of the profile is a radius and a height.
    Surface& Turned(Vec3 foot, const std::vector<Vec2>& profile, int sides = 8);

    Surface& Add(const Surface& other);

    // Adds something built on the starboard side, and its mirror image.
    Surface& AddPair(const Surface& starboard) { return Add(starboard).Add(starboard.Mirrored()); }

    Surface Mirrored() const;
    Bounds Measure() const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

private:
    void Stitch(std::uint32_t first, int columns, int rows);
};

}  // namespace Korvane::Shipwright
