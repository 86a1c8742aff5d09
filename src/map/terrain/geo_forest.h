// The trees round the fleet in the deck view. The land is planted in squares, a few a frame, the
// nearest first, and dropped again behind the fleet. The trees of all the squares are drawn as
// instances, those of the squares nearest the fleet first and no more than a budget: in full near
// the camera, and plainer farther off.
#pragma once

#include "engine/scene/component.h"
#include "map/terrain/groves.h"

#include <array>
#include <cstdint>
#include <map>

namespace Korvane {

namespace Geo {
inline int TreeMax = 16000;  // the farthest are left out
}  // namespace Geo

class GeoForest final : public Component {
public:
    // On an object of its own. Null, with a warning, when there is no shader for the trees.
    static GeoForest* Make();

    // Plants and drops squares round the fleet, and draws the trees for this frame. `eye` is the
    // camera's place on the map.
    void Tick(bool show, Vec2 ship, Vec2 eye);

    // Those drawn in each frame.
    int TreesShown() const;

private:
    // One square of the land, with its trees by kind.
    struct Chunk {
        std::array<std::vector<Mat4>, TreeKindCount> trees;
        Vec2 centre{0.0f};
        int count = 0;
        int version = 0;  // of the tiles, when it was planted
    };

    using Instances = std::vector<Mat4>;  // no more than one draw takes
    using Batches = std::array<std::vector<Instances>, TreeKindCount>;

    void OnDestroy() override;

    bool DropFar(Vec2 ship);
    bool PlantNear(Vec2 ship);
    static Chunk Build(int column, int row);
    void Batch(Vec2 eye, Vec2 ship);
    Instances Pop();

    std::map<std::uint64_t, Chunk> chunks_;
    std::array<MeshPtr, TreeKindCount> full_;
    std::array<MeshPtr, TreeKindCount> low_;
    MaterialPtr material_;
    Batches batchFull_;
    Batches batchLow_;
    Vec2 lastSort_{1e9f};
    std::vector<Instances> pool_;
};

}  // namespace Korvane
