#include "map/sea/sea_disk.h"

#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/coast_map.h"
#include "map/fleet/ship_marker.h"
#include "map/map_plane.h"
#include "map/sea/sea_quality.h"
#include "map/sea/sea_shading.h"
#include "map/sea/sea_waves.h"
#include "stage/ship_water.h"

namespace Korvane {
namespace {

// After the hulls and their caps.
constexpr int CappedQueue = 2008;
// Pushes the water back, so that a beach at sea level wins.
constexpr float DepthOffset = 2;
// Surf reaches this far out, with a margin for the coarseness of the coast field.
constexpr float SurfReach = 18;
// In multiples of a hull's half length: its shadow and its mirror image.
constexpr float HullReach = 3;
// From a ship's middle to its ends, at most, in metres.
constexpr float ShipReachM = 50;

Vec3 EyeOf(const Camera& camera) {
    return camera.Object().Position();
}

// Which patches a camera can see.
class Sight {
public:
    explicit Sight(const Camera& camera)
        : toClip(camera.Projection() * camera.ViewRotation()),
          eye(EyeOf(camera)),
          swell(SeaWaves::Height() + 0.1f) {}

    bool Sees(const SeaPatch& patch) const {
        const Vec2 nearEdge = Vec2(eye) + Vec2(0, patch.innerRadius);
        // The extra height is for the eye's: it is never taken to be less than 1.
        if (FleetCamera::BelowHorizon(nearEdge, swell + 1)) return false;
        return !OutsideFrustum(patch);
    }

private:
    float DropAt(float radius) const {
        return FleetCamera::Bent({eye.x, eye.y + radius, SeaLevelZ}).z - eye.z;
    }

    bool OutsideFrustum(const SeaPatch& patch) const {
        const std::array depths{DropAt(patch.innerRadius) - swell,
                                DropAt(patch.outerRadius) + swell};
        unsigned sidesMissed = ~0u;
        for (const Vec2& corner : patch.corners) {
            for (const float depth : depths) {
                const Vec4 clip = toClip * Vec4(corner, depth, 1);
                sidesMissed &= (clip.x < -clip.w) | (clip.x > clip.w) << 1 |
                               (clip.y < -clip.w) << 2 | (clip.y > clip.w) << 3;
            }
        }
        return sidesMissed != 0;
    }

    Mat4 toClip;
    Vec3 eye;
    float swell;
};

// Whether any of the hulls or lamps that the water is told to mirror can show in the circle.
bool MirrorsAnything(Vec2 center, float radius) {
    const ShaderValues& globals = ShaderGlobals();
    const auto anyWithin = [&](UniformId count, UniformId places, UniformId sizes, int sizeAt,
                               float scale) {
        const std::span<const float> place = globals.GetFloats(places);
        const std::span<const float> size = globals.GetFloats(sizes);
        const int known = Min(Count(place), Count(size)) / 4;
        for (int i = 0; i < Min(known, TruncToInt(globals.GetVector(count).x)); ++i) {
            const float reach = radius + scale * size[4 * i + sizeAt];
            if (Distance(center, Vec2(place[4 * i], place[4 * i + 1])) < reach) return true;
        }
        return false;
    };
    return anyWithin("_WHullPar", "_WHullA", "_WHullB", 0, HullReach) ||
           anyWithin("_WLPar", "_WLPos", "_WLPos", 3, HullReach);
}

bool HasShip(Vec2 center, float radius) {
    const float reach = radius + ShipReachM * ShipScale::WorldModelK;
    return std::ranges::any_of(ShipMarker::All(), [&](const ShipMarker* marker) {
        return marker->Shown() && Distance(center, marker->ShownPosition()) < reach;
    });
}

bool FineRipples() {
    return SeaWaves::Quality() > 1 && SeaWaves::ThreeLayerOn;
}

}  // namespace

SeaDisk::SeaDisk(const Material& map) : water(map.Copy()) {
    water->SetKeyword("DISK", true);
    water->state.depthWrite = true;
    water->state.cull = Cull::Back;
    water->state.depthOffsetSlope = DepthOffset;
    water->state.depthOffsetSteps = DepthOffset;
    shipsWater = water->Copy();
    shipsWater->name = "LandSea_ShipsWater";
    shipsWater->state.queue = CappedQueue;
    shipsWater->state.source = Blend::SourceAlpha;
    shipsWater->state.target = Blend::OneMinusSourceAlpha;
}

const std::vector<SeaPatch>& SeaDisk::Patches() {
    if (!SeaWaves::RealOn()) {
        if (flatPatches.empty()) flatPatches = CutIntoPatches(SeaWaves::FlatGrid());
        return flatPatches;
    }
    if (std::exchange(realSegments, SeaWaves::GridSegments()) != SeaWaves::GridSegments()) {
        realPatches = CutIntoPatches(SeaWaves::RealGrid());
    }
    return realPatches;
}

bool SeaDisk::SetRenderState() {
    using namespace ShipWater;
    const bool capped = WaterCap && SeaWaves::RealOn();
    const bool overHulls = capped && WaterAlpha < 0.999f;
    const uint8_t hulls = overHulls ? HullStencil : 0;
    const uint8_t caps = capped && WaterCapStencil ? CapStencil : 0;
    const uint8_t marks = hulls | caps;

    water->state.queue = capped ? CappedQueue : Queue::Opaque;
    water->state.stencil = {.test = Compare::Equal, .reference = 0, .readMask = marks};
    shipsWater->state.stencil = {
        .test = Compare::Equal, .reference = HullStencil, .readMask = marks};
    shipsWater->Set("_WaterA", Clamp01(WaterAlpha));
    shipsWater->Set("_WaterFar", Vec4(WaterAlphaFar0, WaterAlphaFar1, 0, 0));
    return overHulls;
}

void SeaDisk::Submit(const Camera& camera, const SeaPatch& patch, bool shore, bool mirror,
                     bool overHulls) {
    variant.SetKeyword("SHORE", shore);
    variant.SetKeyword("MIRROR", mirror);
    variant.SetKeyword("FINE", FineRipples());
    const Mat4d underEye = Placement({Vec2d(camera.Object().ExactPosition()), SeaLevelZ});
    DrawMesh(patch.mesh, overHulls ? shipsWater : water, underEye,
             {.camera = &camera, .overrides = &variant});
}

// A form of the shader is compiled when it is first drawn. Better now than as a coast heaves in
// sight: the outermost patch is lost in the haze, whichever draws it.
void SeaDisk::WarmUp(const Camera& camera) {
    const int settings = FineRipples() | SeaWaves::RealOn() << 1;
    if (std::exchange(warmedFor, settings) == settings) return;
    for (const bool shore : {false, true}) {
        for (const bool mirror : {false, true})
            Submit(camera, Patches().back(), shore, mirror, false);
    }
    Submit(camera, Patches().back(), true, true, true);
}

void SeaDisk::Draw(const Camera& camera) {
    const bool overHulls = SetRenderState();
    WarmUp(camera);
    const Sight sight(camera);
    for (const SeaPatch& patch : Patches()) {
        if (!sight.Sees(patch)) continue;
        const Vec2 center = Vec2(EyeOf(camera)) + patch.center;
        const bool shore = CoastMap::Inland(center) > -(patch.reach + SurfReach);
        const bool mirror = SeaWaves::Quality() > 0 && MirrorsAnything(center, patch.reach);
        Submit(camera, patch, shore, mirror, false);
        if (overHulls && HasShip(center, patch.reach)) Submit(camera, patch, true, true, true);
    }
}

}  // namespace Korvane
