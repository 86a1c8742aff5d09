/*
 * Lays out rings by stepping outwards from the centre, with spacing that follows the radius.
 */
#include "map/sea/sea_grid.h"

#include "core/maths.h"
#include "engine/render/gpu.h"

namespace Korvane::SeaWaves {
namespace {

constexpr int FewestSegments = 16;
constexpr int MostSegments = 1024;
constexpr int MostRings = 4000;

}  // namespace

int GridSegments() {
    return Clamp(Gpu::InSoftware() ? GridSeg / 2 : GridSeg, FewestSegments, MostSegments);
}

float GridStep(float radius) {
    // With 256 segments the least spacing holds to a radius of about 8; beyond that, cells start
    // out roughly square.
    const float segmentLength = Max(GridS0, radius * TwoPi / GridSegments());
    return segmentLength * (1 + GridGrow * SmoothEdge(GridR1, GridR2, radius));
}

PolarGrid RealGrid() {
    PolarGrid grid{{0}, GridSegments()};
    while (grid.radii.back() < GridRMax && Count(grid.radii) < MostRings) {
        grid.radii.push_back(grid.radii.back() + GridStep(grid.radii.back()));
    }
    return grid;
}

PolarGrid FlatGrid() {
    constexpr int Rings = 81;
    constexpr float Growth = 1.1f;
    PolarGrid grid{{0, 2.5f}, 72};
    // Growing 2.5 by a tenth 79 times ends near 4655, just past GridRMax.
    while (Count(grid.radii) < Rings)
        grid.radii.push_back(grid.radii.back() * Growth);
    return grid;
}

}  // namespace Korvane::SeaWaves
