// Places the props of the land round a point: mountains and hills where the ground itself has none,
// dunes, and plain trees where no forest is drawn. They follow the relief and climate grids, or the
// biome map while those are off.
#pragma once

#include "core/vector.h"
#include "render/towns/mesh_builder.h"

#include <map>

namespace Korvane {

struct Chart;

namespace Geo {
inline bool WorldGrid = true;     // a place always has the same props; off, they change each time
inline bool OldConifers = false;  // plain trees stand in for forests that are off
}  // namespace Geo

struct SceneryProps {
    static constexpr float BlockSide = 128;

    // By the column and row of a square of the map, so that each can be culled. The sea is at z =
    // 0.
    std::map<std::pair<int, int>, MB> blocks;
    int mountains = 0;
    int dunes = 0;
    int trees = 0;
};

class CellRandom;

// `random` is drawn from only where `WorldGrid` is off; else each cell seeds its own.
SceneryProps PlaceProps(Vec2 centre, const Chart& chart, CellRandom& random);
SceneryProps PlaceProps(Vec2 centre, const Chart& chart);

}  // namespace Korvane
