// Builds the low, flat-coloured meshes of towns, trees and scenery. They have positions and colours
// and no normals, and their windings are mixed, so a material must draw both sides. Points on the
// ground are (x, y), a height h lies at z = -h, and angles are radians counter-clockwise.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"

#include <array>
#include <string>

namespace Korvane {

class MB {
public:
    // A level cut through a round shape.
    struct Tier {
        float radius = 0;
        float height = 0;
    };

    enum class Roof { Flat, Gable, Pyramid };

    struct HouseShape {
        Vec2 centre{0.0f};
        float width = 0;  // along the ridge
        float depth = 0;
        float height = 0;  // of the walls
        float rotation = 0;
        Color wall;
        Color roof;
        Roof roofKind = Roof::Flat;
        float roofHeight = 0;
        float lift = 0;      // of the walls' foot above the ground
        float overhang = 0;  // of a gable's ridge at each end
    };

    static Color Col(float r, float g, float b) { return {Clamp01(r), Clamp01(g), Clamp01(b)}; }

    // Brighter or darker by up to half of `amount`. It always draws exactly once.
    template <class Generator>
    static Color Jit(Color color, Generator& random, float amount) {
        const auto draw = static_cast<float>(random.NextDouble());
        return color.Shaded((draw - 0.5f) * amount + 1).WithAlpha(1);
    }

    static Vec3 P(Vec2 ground, float height) { return {ground, -height}; }

    // These two share no vertices, so that each triangle keeps its own colour.
    void Tri(Vec3 a, Vec3 b, Vec3 c, Color color);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);

    // A colour to each corner.
    void QuadC(const std::array<Vec3, 4>& corners, const std::array<Color, 4>& colors);

    // A tapered prism with a lid and no floor, or a cone when the top has no radius.
    void Frustum(Vec2 centre, int sides, Tier bottom, Tier top, float rotation, Color color);
    void House(const HouseShape& house);
    void Dome(Vec2 centre, float radius, float baseHeight, Color color, int sides);

    // Appends the triangles of another builder, each of its points moved by `move`.
    template <class Move>
    void Append(const MB& part, Move move) {
        const auto first = static_cast<std::uint32_t>(data_.positions.size());
        for (const Vec3& point : part.data_.positions)
            data_.positions.push_back(move(point));
        data_.colors.insert(data_.colors.end(), part.data_.colors.begin(), part.data_.colors.end());
        for (const std::uint32_t index : part.data_.indices)
            data_.indices.push_back(first + index);
    }

    const MeshData& Data() const { return data_; }
    bool Empty() const { return data_.positions.empty(); }
    MeshPtr ToMesh(std::string name) const;

private:
    std::uint32_t AddVertex(Vec3 position, Color color);
    void AddRoof(const HouseShape& house, const std::array<Vec3, 4>& eaves);

    MeshData data_;
};

}  // namespace Korvane
