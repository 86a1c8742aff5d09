// The trees round the fleet in the deck view. They are planted a few squares a frame, the nearest
// first, and dropped again behind the fleet. Those in view are drawn as instances: in full near the
// camera, and plainer and ever fewer farther off, where the painted woods stand in for them.
#pragma once

#include "map/terrain/groves.h"

#include <array>
#include <map>

namespace Korvane {

namespace Geo {
inline int TreeMax = 16000;   // the farthest are left out
inline float TreeThinR = 55;  // from the camera, beyond which they thin out
}  // namespace Geo

class GeoForest {
public:
    GeoForest();

    // Draws the trees for this frame.
    void Tick(Vec2 ship, const Camera& camera);

    int TreesShown() const { return shown_; }

private:
    struct Chunk {
        Vec2 centre{0.0f};
        std::vector<Tree> trees;
        int tilesVersion = 0;
    };

    struct Batch {
        MeshPtr mesh;
        std::vector<Mat4> trees;
    };

    void PlantNear(Vec2 ship);
    void Gather(const Chunk& chunk, Vec2 ship, Vec2 eye);

    MaterialPtr material_;
    std::vector<Vec2i> spiral_;  // the chunks round the fleet's own, nearest first
    std::map<std::pair<int, int>, Chunk> chunks_;
    std::array<Batch, TreeKindCount> full_;
    std::array<Batch, TreeKindCount> low_;
    int shown_ = 0;
};

}  // namespace Korvane
