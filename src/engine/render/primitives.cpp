/*
 * Builds each simple mesh at its first request and hands out the same one from then on. Flat faces
 * come from AddFace and round shapes from Lathe, which turns an outline into rings of vertices and
 * joins them with quads. The meshes are shared, so an edit to one shows wherever it is used.
 */
#include "engine/render/primitives.h"

#include "engine/render/mesh.h"

#include <span>

namespace Korvane::Primitives {
namespace {

constexpr float Radius = 0.5f;
constexpr uint32_t Segments = 20;
constexpr int SphereRings = 12;

// A point of an outline: x away from the y axis, y along it.
struct OutlinePoint {
    Vec2 position;
    Vec2 normal;
};

void AddVertex(MeshData& data, Vec3 position, Vec3 normal, Vec2 uv) {
    data.positions.push_back(position);
    data.normals.push_back(normal);
    data.uv0.emplace_back(uv, 0, 0);
}

// A unit square. Seen from its front, u runs along `right` and v along `up`.
void AddFace(MeshData& data, Vec3 center, Vec3 right, Vec3 up) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        // With `right` along +x and `up` along +y, the normal Cross(up, right) is -z, the side
        // that the quad faces.
        AddVertex(data, center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), Cross(up, right), uv);
    }
    data.AddQuad(first, first + 1, first + 2, first + 3);
}

// Turns an outline, given from bottom to top, about the y axis.
MeshData Lathe(std::span<const OutlinePoint> outline) {
    // v follows height, not the way along the outline, so each flat cap of the cylinder has a
    // single v: 0 below, 1 above.
    const float bottom = outline.front().position.y;
    const float top = outline.back().position.y;
    MeshData data;
    for (const OutlinePoint& point : outline) {
        // The last column repeats the first one's place with u = 1 instead of 0. Sharing one
        // column would squeeze the whole texture backwards into the last segment.
        for (uint32_t segment = 0; segment <= Segments; ++segment) {
            const float u = static_cast<float>(segment) / Segments;
            const auto turned = [angle = u * TwoPi](Vec2 flat) {
                return Vec3(flat.x * std::cos(angle), flat.y, flat.x * std::sin(angle));
            };
            AddVertex(data, turned(point.position), turned(point.normal),
                      {u, InverseLerp(bottom, top, point.position.y)});
        }
    }
    // Adding Row to a vertex number leads to the same column one ring up. The sphere's 13 outline
    // points make 13 * 21 = 273 vertices and 12 * 20 = 240 quads.
    constexpr uint32_t Row = Segments + 1;
    for (uint32_t ring = 0; ring + 1 < outline.size(); ++ring) {
        // A point that is repeated with another normal is a sharp edge, with nothing between.
        if (outline[ring].position == outline[ring + 1].position) continue;
        for (uint32_t corner = ring * Row; corner < ring * Row + Segments; ++corner) {
            data.AddQuad(corner, corner + Row, corner + Row + 1, corner + 1);
        }
    }
    return data;
}

MeshData QuadData() {
    MeshData data;
    AddFace(data, Vec3(0), {1, 0, 0}, {0, 1, 0});
    return data;
}

MeshData CubeData() {
    MeshData data;
    for (const Vec3& axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        // `up` must not be parallel to the axis, or the cross product below would be zero. For the
        // normal +x, right is x cross y = z, and AddFace's Cross(up, right) gives y cross z = x,
        // the normal again.
        const Vec3 up = axis.y == 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
        for (const Vec3& normal : {axis, -axis})
            AddFace(data, normal * Radius, Cross(normal, up), up);
    }
    return data;
}

MeshData SphereData() {
    std::vector<OutlinePoint> outline;
    for (int ring = 0; ring <= SphereRings; ++ring) {
        // Runs from the bottom pole to the top: ring 0 gives (0, -1), and ring 6 at a quarter turn
        // gives (1, 0), the equator.
        const float angle = Pi * ring / SphereRings;
        const Vec2 normal(std::sin(angle), -std::cos(angle));
        outline.push_back({normal * Radius, normal});
    }
    return Lathe(outline);
}

MeshData CylinderData() {
    // Each rim stands twice, once with the cap's normal and once with the side's. Of the five gaps
    // between six points Lathe skips those two, which leaves the bottom, the side and the top.
    const OutlinePoint outline[] = {{{0, -1}, {0, -1}},     {{Radius, -1}, {0, -1}},
                                    {{Radius, -1}, {1, 0}}, {{Radius, 1}, {1, 0}},
                                    {{Radius, 1}, {0, 1}},  {{0, 1}, {0, 1}}};
    return Lathe(outline);
}

}  // namespace

const MeshPtr& Quad() {
    static const MeshPtr mesh = Mesh::Create(QuadData(), "Quad");
    return mesh;
}

const MeshPtr& Cube() {
    static const MeshPtr mesh = Mesh::Create(CubeData(), "Cube");
    return mesh;
}

const MeshPtr& Sphere() {
    static const MeshPtr mesh = Mesh::Create(SphereData(), "Sphere");
    return mesh;
}

const MeshPtr& Cylinder() {
    static const MeshPtr mesh = Mesh::Create(CylinderData(), "Cylinder");
    return mesh;
}

const MeshPtr& Primer() {
    static const MeshPtr mesh = [] {
        MeshPtr made = Mesh::Create(
            {.positions = {Vec3(0), Vec3(0), Vec3(0)}, .indices = {0, 1, 2}}, "Primer");
        // Measured bounds would be a single point at the origin. Fixed ones also keep GetBounds
        // from measuring.
        made->SetBounds(Bounds::Around(Vec3(0), Vec3(1e7f)));
        return made;
    }();
    return mesh;
}

}  // namespace Korvane::Primitives
