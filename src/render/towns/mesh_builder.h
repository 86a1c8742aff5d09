// Builds the low, flat-coloured meshes of towns, trees and scenery. They have positions and colours
// and no normals, and their windings are mixed, so a material must draw both sides, unless the
// builder is made for culling (see `ForCulling`). Points on the ground are (x, y), a height h lies
// at z = -h, and angles are radians counter-clockwise.
#pragma once

#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace Korvane {

class MB {
public:
    // A level cut through a round shape.
    struct Tier {
        float radius = 0;
        float height = 0;
    };

    enum class Roof { Flat, Gable, Pyramid };
    // The alpha of a colour that tells the town shader a face is a roof.
    static constexpr float RoofTag = 0.7f;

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

    // For a material that culls back faces. Every triangle is then given both windings, but for
    // those of a shape's shell (while a `Solid` lives), which face away from a point inside it.
    // From where the shell's open sides do not show, its faces that look inwards are hidden by
    // its others, and the driver drops them before it sets them up; the caller draws with such
    // a material only from there. Without it, triangles are wound as they are given.
    void ForCulling(bool on) { culling_ = on; }
    bool ForCulling() const { return culling_; }

    // While one lives, the builder's triangles are the shell of a shape round `inside`: a point
    // within that no face's plane passes through (a convex shape's middle). A face whose plane
    // does is given both windings. Nested ones hold the innermost point.
    class Solid {
    public:
        Solid(MB& mb, Vec3 inside) : mb_(mb), before_(std::exchange(mb.inside_, inside)) {}
        ~Solid() { mb_.inside_ = before_; }
        Solid(const Solid&) = delete;
        Solid& operator=(const Solid&) = delete;

    private:
        MB& mb_;
        std::optional<Vec3> before_;
    };

    // While one lives, triangles are given both windings, in a `Solid` too: for a closed part whose
    // inside shows through a gap that the shape leaves, as between a band and what it rings.
    class Open {
    public:
        explicit Open(MB& mb) : mb_(mb), before_(std::exchange(mb.open_, true)) {}
        ~Open() { mb_.open_ = before_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        MB& mb_;
        bool before_;
    };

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
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddRoof(const HouseShape& house, const std::array<Vec3, 4>& eaves);

    MeshData data_;
    bool culling_ = false;
    bool open_ = false;
    std::optional<Vec3> inside_;
};

}  // namespace Korvane
