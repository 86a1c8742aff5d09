/*
 * Gathers flat-coloured triangles into position, colour and index arrays and hands them to a mesh.
 * The larger shapes break down into quads and triangles: a dome is a stack of frusta, a house four
 * walls and a roof. Every triangle made here ends in `AddTriangle`, which settles its winding from
 * the culling flag and from the point and flag that a living `Solid` or `Open` sets. Those must
 * therefore be in place before a shape is drawn, as nothing is rewound later.
 */
#include "render/towns/mesh_builder.h"

#include "engine/render/mesh.h"

namespace Korvane {
namespace {

constexpr float ConeRadius = 0.001f;  // a top no wider than this is a point

// In radii, from the base up.
constexpr std::array<MB::Tier, 4> DomeProfile{{{1, 0}, {0.86f, 0.38f}, {0.45f, 0.8f}, {0, 1.15f}}};
constexpr float DomeRotation = 0.2f;

// A point of the house's own plan, at a height above the ground.
Vec3 OnHouse(const MB::HouseShape& house, Vec2 local, float height) {
    return MB::P(house.centre + Rotated(local, house.rotation * RadToDeg), height);
}

// The corners go round in one order, so foot and eaves pair up by index; the edges 0-1 and 2-3 run
// along the width, as the ridge does.
std::array<Vec3, 4> CornersOf(const MB::HouseShape& house, float height) {
    const float x = house.width / 2;
    const float y = house.depth / 2;
    return {OnHouse(house, {-x, -y}, height), OnHouse(house, {x, -y}, height),
            OnHouse(house, {x, y}, height), OnHouse(house, {-x, y}, height)};
}

}  // namespace

std::uint32_t MB::AddVertex(Vec3 position, Color color) {
    data_.positions.push_back(position);
    data_.colors.push_back(color);
    return static_cast<std::uint32_t>(data_.positions.size() - 1);
}

void MB::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (!culling_) {
        data_.indices.insert(data_.indices.end(), {a, b, c});
        return;
    }
    const Vec3& pa = data_.positions[a];
    const Vec3& pb = data_.positions[b];
    const Vec3& pc = data_.positions[c];
    const Vec3 front = Cross(pb - pa, pc - pa);
    float away = 0;
    if (inside_ && !open_) {
        const Vec3 out = (pa + pb + pc) / 3.0f - *inside_;
        // Further from the plane than rounding could put it.
        const float side = Dot(front, out);
        if (std::abs(side) > 1e-4f * Length(front) * Length(out)) away = side;
    }
    // `away` is positive if the given winding already faces away from the inside point and
    // negative if it must be turned. Left at zero, it passes both tests and the triangle is stored
    // twice, once each way.
    if (away >= 0) data_.indices.insert(data_.indices.end(), {a, b, c});
    if (away <= 0) data_.indices.insert(data_.indices.end(), {a, c, b});
}

void MB::Tri(Vec3 a, Vec3 b, Vec3 c, Color color) {
    const std::uint32_t first = AddVertex(a, color);
    AddVertex(b, color);
    AddVertex(c, color);
    AddTriangle(first, first + 1, first + 2);
}

void MB::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    Tri(a, b, c, color);
    Tri(a, c, d, color);
}

void MB::QuadC(const std::array<Vec3, 4>& corners, const std::array<Color, 4>& colors) {
    // Taken before the corners are added, since both triangles index the same four vertices and
    // the colours blend across them.
    const auto first = static_cast<std::uint32_t>(data_.positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        AddVertex(corners[i], colors[i]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void MB::Frustum(Vec2 centre, int sides, Tier bottom, Tier top, float rotation, Color color) {
    const auto rim = [&](Tier tier, int corner) {
        const float angle =
            static_cast<float>(corner) * TwoPi / static_cast<float>(sides) + rotation;
        return P(centre + tier.radius * Vec2(std::cos(angle), std::sin(angle)), tier.height);
    };
    const bool cone = top.radius <= ConeRadius;
    for (int i = 0; !cone && i < sides; ++i)
        Quad(rim(bottom, i), rim(bottom, i + 1), rim(top, i + 1), rim(top, i), color);

    // On a cone this fan is the sloping side, from the bottom rim to the apex; otherwise it is the
    // flat lid, its rim and centre at the same height.
    const Tier underApex = cone ? bottom : top;
    for (int i = 0; i < sides; ++i)
        Tri(rim(underApex, i), rim(underApex, i + 1), P(centre, top.height), color);
}

void MB::House(const HouseShape& house) {
    const std::array<Vec3, 4> foot = CornersOf(house, house.lift);
    const std::array<Vec3, 4> eaves = CornersOf(house, house.lift + house.height);
    for (std::size_t side = 0; side < foot.size(); ++side) {
        const std::size_t next = (side + 1) % foot.size();
        Quad(foot[side], foot[next], eaves[next], eaves[side], house.wall);
    }
    AddRoof(house, eaves);
}

void MB::AddRoof(const HouseShape& house, const std::array<Vec3, 4>& eaves) {
    const auto& [a, b, c, d] = eaves;
    const float ridge = house.lift + house.height + house.roofHeight;
    if (house.roofKind == Roof::Flat) {
        Quad(a, b, c, d, house.roof);
    } else if (house.roofKind == Roof::Gable) {
        // Only the ridge reaches past the walls, so the gable ends lean outwards: a width of 1 and
        // an overhang of 0.1 put its ends at 0.6 and the eaves at 0.5.
        const float reach = house.width / 2 + house.overhang;
        const Vec3 left = OnHouse(house, {-reach, 0}, ridge);
        const Vec3 right = OnHouse(house, {reach, 0}, ridge);
        Quad(a, b, right, left, house.roof);
        Quad(d, c, right, left, house.roof);
        Tri(a, d, left, house.wall);
        Tri(b, c, right, house.wall);
    } else {
        for (std::size_t side = 0; side < eaves.size(); ++side)
            Tri(eaves[side], eaves[(side + 1) % eaves.size()], P(house.centre, ridge), house.roof);
    }
}

void MB::Dome(Vec2 centre, float radius, float baseHeight, Color color, int sides) {
    const auto tier = [&](std::size_t level) {
        return Tier{DomeProfile[level].radius * radius,
                    baseHeight + DomeProfile[level].height * radius};
    };
    // With radius 2 on a base of 1 the rims are 2, 1.72, 0.9 and 0 wide at heights 1, 1.76, 2.6
    // and 3.3. The last radius of 0 makes the top tier a cone, which closes the dome.
    for (std::size_t level = 1; level < DomeProfile.size(); ++level)
        Frustum(centre, sides, tier(level - 1), tier(level), DomeRotation, color);
}

MeshPtr MB::ToMesh(std::string name) const {
    return Mesh::Create(data_, std::move(name));
}

}  // namespace Korvane
