// The land of the deck view: nested square height meshes round the camera. Each ring is twice as
// coarse as the one inside it, has a hole where that one lies, and follows the camera in steps of
// two of its squares.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"

#include <span>
#include <vector>

namespace Korvane {

namespace Geo {
inline int TerrainQ = 1;       // 0, 1 or 2: a ring has 32, 48 or 64 squares along a side
inline float TerrainStep = 1;  // the side of the innermost ring's squares
inline int TerrainRings = 7;
}  // namespace Geo

class TerrainRing {
public:
    // A side has 2 * `half` squares. The skirt hides the cracks along a coarser ring.
    TerrainRing(float step, int half, bool skirt);

    float Reach() const { return step_ * static_cast<float>(half_); }
    Vec2 Centre() const { return centre_; }
    float Top() const { return top_; }

    // Round its centre, with the sea at z = 0. It leaves out what lies well under water.
    const MeshPtr& GetMesh() const { return mesh_; }

    void MarkStale() { stale_ = true; }

    // Measures the land anew if the eye has moved far enough or the land has changed.
    bool Follow(Vec2 eye);

    // Lays the triangles, leaving a hole for the inner ring if there is one.
    void CutRound(const TerrainRing* inner);

private:
    std::uint32_t VertexAt(int column, int row) const { return row * (2 * half_ + 1) + column; }
    std::vector<std::uint32_t> Perimeter() const;
    void BuildVertices();

    float step_;
    int half_;
    bool skirt_;
    Vec2 centre_{0.0f};
    bool stale_ = true;
    float top_ = 0;
    std::vector<float> heights_;  // with a border of one sample, for the normals
    MeshPtr mesh_;
};

class GeoTerrain {
public:
    GeoTerrain();

    // Moves at most two rings, and draws them all for this frame.
    void Tick(Vec2 eye);

    // Innermost first.
    std::span<const TerrainRing> Rings() const { return rings_; }

private:
    struct Settings {
        int quality = 0;
        float step = 0;
        int rings = 0;

        bool operator==(const Settings&) const = default;
    };

    void MakeRings(const Settings& settings);
    void Follow(Vec2 eye);
    void Draw(Vec2 eye) const;

    MaterialPtr material_;
    std::vector<TerrainRing> rings_;
    Settings built_;
    int tilesVersion_ = 0;
};

}  // namespace Korvane
