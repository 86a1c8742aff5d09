// The trees round the fleet in the deck view. They are planted a few squares a frame, the nearest
// first, dropped again behind the fleet, and drawn as instances: in full near the camera.
#pragma once

#include "map/terrain/groves.h"

#include <array>
#include <map>

namespace Korvane {

namespace Geo {
inline int TreeMax = 16000;  // the farthest are left out
}

class GeoForest {
public:
    GeoForest();

    // Draws the trees for this frame.
    void Tick(Vec2 ship, Vec2 eye);

    int TreesShown() const;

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

    bool PlantNear(Vec2 ship);
    void Rebatch(Vec2 ship, Vec2 eye);

    MaterialPtr material_;
    std::vector<Vec2i> spiral_;  // the chunks round the fleet's own, nearest first
    std::map<std::pair<int, int>, Chunk> chunks_;
    std::array<Batch, TreeKindCount> full_;
    std::array<Batch, TreeKindCount> low_;
    Vec2 batchedEye_{Infinity};
};

}  // namespace Korvane
