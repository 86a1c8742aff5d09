/*
 * Holds the meshes of one set of props and draws the blocks that rise above the horizon. Tick
 * first checks whether the set still suits the fleet's place and the settings, and if not, Rebuild
 * replaces all blocks at once.
 */
#include "map/terrain/scenery.h"

#include "core/log.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/time.h"
#include "map/camera/earth_curve.h"
#include "map/geo/geo_settings.h"
#include "map/map_plane.h"
#include "map/terrain/scenery_props.h"

namespace Korvane {
namespace {

constexpr float RebuildDistance = 150;

}  // namespace

Scenery::Scenery() : material_(Material::Create("Game/Town")) {}

void Scenery::Tick(Vec2 ship, Vec2 eye, const Chart& chart) {
    const int frame = Time::FrameCount();
    const int previous = std::exchange(lastFrame_, frame);
    // An infinite distance forces the rebuild below. A second call within one frame does not count
    // as a gap.
    if (previous != frame && previous != frame - 1) builtAt_ = Vec2(Infinity);
    if (Distance(ship, builtAt_) > RebuildDistance || builtWithGeo_ != Geo::On ||
        builtWithForests_ != Geo::ForestsOn()) {
        Rebuild(ship, chart);
    }
    for (const MeshPtr& block : blocks_) {
        const Bounds& bounds = block->GetBounds();
        // The block's point nearest the eye is tested with its greatest height, which is -min.z
        // because up is negative z.
        const Vec2 nearest = glm::clamp(eye, Vec2(bounds.min), Vec2(bounds.max));
        if (FleetCamera::BelowHorizon(nearest, -bounds.min.z)) continue;
        DrawMesh(block, material_, Placement({0, 0, SeaLevelZ}));
    }
}

void Scenery::Rebuild(Vec2 ship, const Chart& chart) {
    builtAt_ = ship;
    builtWithGeo_ = Geo::On;
    builtWithForests_ = Geo::ForestsOn();
    // The generator is passed on and advanced, so a later rebuild may continue from where this one
    // stopped.
    const SceneryProps props = PlaceProps(ship, chart, random_);
    blocks_.clear();
    for (const auto& [place, builder] : props.blocks)
        blocks_.push_back(builder.ToMesh("scenery"));
    Log::Info("[Terrain] mountains {0}, dunes {1}, trees {2}", props.mountains, props.dunes,
              props.trees);
}

}  // namespace Korvane
