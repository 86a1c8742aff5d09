// Shows the props of the land (scenery_props.h) in the deck view, and places them anew when the
// fleet has sailed on.
#pragma once

#include "core/vector.h"
#include "engine/render/fwd.h"
#include "map/terrain/cell_random.h"

#include <vector>

namespace Korvane {

struct Chart;

class Scenery {
public:
    Scenery();

    // Draws for this frame. After a frame without it, the props are placed anew.
    void Tick(Vec2 ship, Vec2 eye, const Chart& chart);

private:
    void Rebuild(Vec2 ship, const Chart& chart);

    MaterialPtr material_;
    std::vector<MeshPtr> blocks_;
    Vec2 builtAt_{Infinity};
    bool builtWithGeo_ = false;
    bool builtWithForests_ = false;
    int lastFrame_ = -1;
    CellRandom random_{7};  // for a grid that is not fixed to the world; it runs on from here
};

}  // namespace Korvane
