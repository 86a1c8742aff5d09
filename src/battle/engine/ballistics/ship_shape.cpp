/*
 * Builds the geometry that rays are tested against from a ship's parsed description. The
 * constructor turns the mesh into faces and points their normals outwards, then adds a part and a
 * solid for each hit box, then a part for each mesh group, and at last links gun ports to boxes.
 * That order fixes the indices: a hit box has the same one in parts and in boxes, and mesh group g
 * is the part at Count(boxes) + g.
 */
#include "battle/engine/ballistics/ship_shape.h"

#include <algorithm>

namespace Korvane::Battle {
namespace {

bool CrewCarrier(std::string_view part) {
    return part.starts_with("gunport") || part == "deck" || part == "quarterdeck" ||
           part == "poop_deck" || part == "forecastle" || part == "stern_gallery";
}

HitPart BoxPart(const HitboxDef& box) {
    const std::string& part = box.part.empty() ? box.name : box.part;
    const int mast = MastIndexOfPart(part);
    return {.name = box.name,
            .part = part,
            .mast = mast == NoMast ? MastIndexOfPart(box.name) : mast,
            .isOar = part.starts_with("oars"),
            .isHull = part.starts_with("hull_") && box.shape != "capsule",
            .isSail = IsSailPart(part),
            .carriesCrew = CrewCarrier(part)};
}

ShipShape::Box BoxSolid(const HitboxDef& definition) {
    if (definition.shape == "capsule") {
        const Capsule capsule{definition.p0, definition.p1, definition.radius};
        return {capsule.Bounds(), capsule};
    }
    OrientedBox box{.center = definition.center, .half = definition.half};
    // Nine numbers are three axes one after another, so entry 5 is the z of the second axis. With
    // any other count the box keeps the ship's axes.
    if (definition.axes.size() == 9) {
        for (int i = 0; i < 9; ++i)
            box.axes[i / 3][i % 3] = definition.axes[i];
    }
    return {box.Bounds(), box};
}

// Twice the area, along the normal that the winding gives.
Vec3d AreaVector(const Triangle& triangle) {
    const auto& [a, b, c] = triangle.corners;
    return Cross(b - a, c - a);
}

// The bounds of every vertex, whether a triangle uses it or not.
Extent MeshBounds(const HullMeshDef& mesh) {
    Extent bounds;
    for (int at = 0; at + 2 < Count(mesh.verts); at += 3)
        bounds.Include({mesh.verts[at], mesh.verts[at + 1], mesh.verts[at + 2]});
    return bounds;
}

void BuildMesh(ShipShape& shape) {
    const HullMeshDef& mesh = shape.data.hullmesh;
    shape.meshBounds = MeshBounds(mesh);
    shape.hullExtent.Include(shape.meshBounds.low, 0.01);
    shape.hullExtent.Include(shape.meshBounds.high, 0.01);
    for (int index = 0; index < Count(mesh.tris) / 3; ++index) {
        Triangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            const float* vertex = &mesh.verts[3 * mesh.tris[3 * index + corner]];
            triangle.corners[corner] = {vertex[0], vertex[1], vertex[2]};
        }
        const Vec3d area = AreaVector(triangle);
        // A triangle with almost no area keeps its tiny vector, since dividing by a zero length
        // would give NaN. Triangle::Meet turns such a triangle down by its determinant.
        triangle.normal = Length(area) < 1e-12 ? area : area / Length(area);
        shape.faces.push_back({triangle.Bounds(), triangle,
                               HasIndex(mesh.tri_group, index) ? mesh.tri_group[index] : 0});
    }
    if (mesh.deck_z > 0) shape.deckZ = mesh.deck_z;
}

// Each group is judged as a whole: its triangles vote, by area and by how squarely they face away
// from the mesh's centre, and a negative sum turns all the group's normals. A few inward faces are
// thus not turned on their own.
void OrientMesh(ShipShape& shape) {
    const Extent& bounds = shape.meshBounds;
    const Vec3d center = (bounds.low + bounds.high) / 2.0;
    const double halfLength = Max((bounds.high.y - bounds.low.y) / 2, 0.001);
    std::vector<double> outwardness(shape.data.hullmesh.groups.size());
    for (const ShipShape::Face& face : shape.faces) {
        const auto& [a, b, c] = face.triangle.corners;
        Vec3d outward = (a + b + c) / 3.0 - center;
        if (std::abs(outward.y) < 0.6 * halfLength) outward.y = 0;  // Amidships, out is sideways.
        const double reach = Length(outward);
        if (reach < 1e-9) continue;
        outwardness[face.group] += Dot(AreaVector(face.triangle), outward / reach);
    }
    for (ShipShape::Face& face : shape.faces) {
        // Only the normal turns. The corners keep their winding, which Triangle::Meet allows
        // because it takes the side from the normal.
        if (outwardness[face.group] < 0) face.triangle.normal = -face.triangle.normal;
    }
    shape.MeshFlippedGroups = static_cast<int>(
        std::ranges::count_if(outwardness, [](double score) { return score < 0; }));
}

void LinkPorts(ShipShape& shape) {
    for (const GunPortDef& port : shape.data.gunports) {
        // The search runs backwards, so the last box with the port's id wins. It starts from the
        // boxes' count because the parts after them are mesh groups. A port without a box still
        // gets its -1, which keeps portBox in step with gunports.
        int box = Count(shape.boxes) - 1;
        while (box >= 0 && shape.parts[box].name != port.id)
            --box;
        if (box >= 0) shape.parts[box].port = Count(shape.portBox);
        shape.portBox.push_back(box);
    }
}

}  // namespace

ShipShape::ShipShape(ShipGeoData description) : data(std::move(description)) {
    if (!data.hullmesh.verts.empty() && !data.hullmesh.tris.empty()) {
        BuildMesh(*this);
        OrientMesh(*this);
    }
    // Without a mesh this is still the inverted, empty extent, and the boxes alone make it up.
    extent = hullExtent;
    for (const HitboxDef& box : data.hitboxes) {
        parts.push_back(BoxPart(box));
        boxes.push_back(BoxSolid(box));
        extent.Include(boxes.back().extent.low);
        extent.Include(boxes.back().extent.high);
    }
    for (const std::string& group : data.hullmesh.groups) {
        parts.push_back({.name = group,
                         .part = group,
                         .isHull = group.starts_with("hull_"),
                         .carriesCrew = true});
    }
    LinkPorts(*this);
}

}  // namespace Korvane::Battle
