/*
 * Builds indexed triangles for the ship's parts, appending to one vertex list and one index list.
 * Flat and curved sheets go through Patch, which works out their normals and turns them to face
 * the wanted way. Round timbers are rings of vertices whose order already makes them face outward.
 * Both kinds are joined by Stitch, whose indices count from the first vertex of the new piece, so
 * that number must be taken before any vertex is added.
 */
#include "bake/ships/surface.h"

#include <algorithm>

namespace Korvane::Shipwright {
namespace {

// A ring of vertices round `center`; its last one repeats the first with the texture wrapped.
void AddRing(std::vector<Vertex>& vertices, Vec3 center, Vec3 axis, Vec3 side, float radius,
             int sides, float along) {
    // Axis and side must be unit vectors at right angles, or the ring comes out squashed and its
    // normals are not unit length.
    const Vec3 across = Cross(axis, side);
    for (int corner = 0; corner <= sides; ++corner) {
        const float turn = static_cast<float>(corner) / sides;
        const Vec3 outward = side * std::cos(turn * TwoPi) + across * std::sin(turn * TwoPi);
        vertices.push_back({center + outward * radius, Vec2(along, turn) / TimberTile, outward});
    }
}

}  // namespace

// Joins a lattice of vertices that starts at `first` and is stored row after row.
void Surface::Stitch(std::uint32_t first, int columns, int rows) {
    // A row of quads has one more vertex than it has columns. With two columns the stride is 3,
    // and the first quad becomes triangles 0, 1, 4 and 0, 4, 3.
    const std::uint32_t stride = columns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t corner = first + row * stride + column;
            indices.insert(indices.end(), {corner, corner + 1, corner + stride + 1, corner,
                                           corner + stride + 1, corner + stride});
        }
    }
}

Surface& Surface::Patch(int columns, int rows, Vec3 outward,
                        const std::function<Vertex(float, float)>& at) {
    // Built apart, so that turning it round leaves what the surface already holds alone.
    Surface patch;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            patch.vertices.push_back(
                at(static_cast<float>(column) / columns, static_cast<float>(row) / rows));
        }
    }
    patch.Stitch(0, columns, rows);

    Vec3 facing;
    for (size_t i = 0; i < patch.indices.size(); i += 3) {
        const auto corner = [&](int k) -> Vertex& { return patch.vertices[patch.indices[i + k]]; };
        // The cross product is as long as twice the triangle's area, so large triangles weigh more
        // in the smoothed normals and in the vote on which way the patch faces.
        const Vec3 area =
            Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        for (int k = 0; k < 3; ++k)
            corner(k).normal += area;
        facing += area;
    }
    const bool inward = Dot(facing, outward) < 0;
    // Reversing the whole list reverses each triple too, which turns every triangle over. Callers
    // may therefore give their points in either direction.
    if (inward) std::ranges::reverse(patch.indices);
    for (Vertex& vertex : patch.vertices) {
        const Vec3 normal = Normalized(inward ? -vertex.normal : vertex.normal);
        // Where a sail's edges meet in a point, the triangles can have no area and so no normal;
        // such a vertex takes the general direction.
        vertex.normal = normal == Vec3() ? Normalized(outward) : normal;
    }
    return Add(patch);
}

Surface& Surface::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // The texture is scaled by the sides a-b and a-d, so a quad of 4 by 2.4 m shows one repeat.
    // Planks run from a to b.
    const Vec2 size(Distance(a, b), Distance(a, d));
    return Patch(1, 1, outward, [&](float u, float v) {
        return Vertex{Lerp(Lerp(a, b, u), Lerp(d, c, u), v), Vec2(u, v) * size / TimberTile};
    });
}

Surface& Surface::Box(Vec3 center, Vec3 half) {
    const Mat3 reach(half.x * Starboard, half.y * Ahead, half.z * Up);
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes span each face. Planks run fore and aft, except on the bow and stern
        // faces, where they run athwart. Patch settles the winding, so opposite faces can share
        // one corner order.
        const Vec3 along = reach[axis == 1 ? 0 : 1];
        const Vec3 across = reach[axis == 2 ? 0 : 2];
        for (const Vec3& outward : {reach[axis], -reach[axis]}) {
            const Vec3 face = center + outward;
            Quad(face - along - across, face + along - across, face + along + across,
                 face - along + across, outward);
        }
    }
    return *this;
}

// The path needs two points or more, since the first two give the starting direction and the
// shares are divided by the number of steps.
Surface& Surface::Tube(const std::vector<Vec3>& path, int sides,
                       const std::function<float(float)>& radius) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const int last = Count(path) - 1;
    // Up cannot serve as the side of a nearly upright tube, as too little of it would be left
    // square to the axis; Starboard takes over within about 26 degrees of vertical.
    Vec3 side = std::abs(Normalized(path[1] - path[0]).z) < 0.9f ? Up : Starboard;
    float along = 0;
    for (int i = 0; i <= last; ++i) {
        // An inner point takes its direction from both neighbours, so its ring splits the bend
        // evenly. An end has just one segment to follow.
        const Vec3 axis = Normalized(path[Min(i + 1, last)] - path[Max(i - 1, 0)]);
        side = Normalized(side - axis * Dot(side, axis));  // Carried along, so it cannot twist.
        along += Distance(path[Max(i - 1, 0)], path[i]);
        AddRing(vertices, path[i], axis, side, radius(static_cast<float>(i) / last), sides, along);
    }
    Stitch(first, sides, last);
    return *this;
}

Surface& Surface::Spar(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides) {
    return Tube({from, to}, sides, [&](float t) { return Lerp(fromRadius, toRadius, t); });
}

Surface& Surface::Moulding(int steps, float radius, const std::function<Vec3(float)>& at) {
    std::vector<Vec3> path;
    for (int step = 0; step <= steps; ++step)
        path.push_back(at(static_cast<float>(step) / steps));
    return Tube(path, 3, [radius](float) { return radius; });
}

Surface& Surface::Turned(Vec3 foot, const std::vector<Vec2>& profile, int sides) {
    // Each band gets two rings of its own instead of sharing them with its neighbour, which keeps
    // the edges between bands crisp.
    for (int i = 0; i + 1 < Count(profile); ++i) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        for (const Vec2& point : {profile[i], profile[i + 1]}) {
            AddRing(vertices, foot + Up * point.y, Up, Starboard, point.x, sides, point.y);
        }
        const Vec2 slope = Normalized(profile[i + 1] - profile[i]);
        for (size_t k = first; k < vertices.size(); ++k) {
            // Tilts the normal square to the profile. From {0.2, 0.12} to {0.33, 0.7} the slope is
            // about (0.22, 0.98), so the widening side faces slightly down. The profile must climb
            // the outside from the foot, or the faces turn inward.
            vertices[k].normal = vertices[k].normal * slope.y - Up * slope.x;
        }
        Stitch(first, sides, 1);
    }
    return *this;
}

Surface& Surface::Add(const Surface& other) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint32_t index : other.indices)
        indices.push_back(first + index);
    return *this;
}

Surface Surface::Mirrored() const {
    Surface mirrored = *this;
    for (Vertex& vertex : mirrored.vertices) {
        vertex.position = ToPort(vertex.position);
        vertex.normal = ToPort(vertex.normal);
    }
    // A mirror image winds the other way, so the order is reversed to keep the faces outward.
    std::ranges::reverse(mirrored.indices);
    return mirrored;
}

// An empty surface gives low above high, both infinite.
Bounds Surface::Measure() const {
    Bounds bounds;
    for (const Vertex& vertex : vertices) {
        bounds.low = glm::min(bounds.low, vertex.position);
        bounds.high = glm::max(bounds.high, vertex.position);
    }
    return bounds;
}

}  // namespace Korvane::Shipwright
