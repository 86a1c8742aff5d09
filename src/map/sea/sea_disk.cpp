#include "map/sea/sea_disk.h"

#include "engine/render/camera.h"
#include "engine/render/draw.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "map/camera/earth_curve.h"
#include "map/coast_map.h"
#include "map/map_plane.h"
#include "map/sea/sea_quality.h"
#include "map/sea/sea_shading.h"
#include "map/sea/sea_waves.h"
#include "stage/ship_water.h"

#include <glm/gtc/type_ptr.hpp>

namespace Korvane {
namespace {

// After the hulls and their caps.
constexpr int CappedQueue = 2008;
// Pushes the water back, so that a beach at sea level wins.
constexpr float DepthOffset = 2;
// In multiples of a hull's half length: its shadow and its mirror image.
constexpr float HullReach = 2.5f;
// In multiples of a lamp's own reach, as Map/mirror.glsl has it.
constexpr float LampReach = 3;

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

// The entries of one of the arrays that tell the water what to mirror.
std::vector<Vec4> Mirrored(UniformId count, UniformId array) {
    const std::span<const float> floats = ShaderGlobals().GetFloats(array);
    std::vector<Vec4> entries(
        Clamp(TruncToInt(ShaderGlobals().GetVector(count).x), 0, Count(floats) / 4));
    for (int i = 0; i < Count(entries); ++i)
        entries[i] = glm::make_vec4(&floats[4 * i]);
    return entries;
}

struct Circle {
    Vec2 center;
    float radius;

    bool Reaches(const Circle& other) const {
        return Distance(center, other.center) < radius + other.radius;
    }
};

bool AnyReaches(const std::vector<Circle>& circles, const Circle& area) {
    return std::ranges::any_of(circles, [&](const Circle& circle) { return circle.Reaches(area); });
}

// Where lamps can show on the water.
std::vector<Circle> LampReflections() {
    std::vector<Circle> circles;
    for (const Vec4& lamp : Mirrored("_WLPar", "_WLPos"))
        circles.push_back({lamp, lamp.w * LampReach});
    return circles;
}

// Every pixel of a patch pays for each hull that it is told of, so it gets only those near it.
class HullReflections {
public:
    // False when there is none.
    bool Choose(const Circle& area, ShaderValues& values) {
        size_t count = 0;
        for (size_t i = 0; i < Min(Min(poses.size(), sizes.size()), nearPoses.size()); ++i) {
            if (!area.Reaches({poses[i], sizes[i].x * HullReach})) continue;
            nearPoses[count] = poses[i];
            nearSizes[count++] = sizes[i];
        }
        strengths.x = count;
        values.Set("_WHullPar", strengths);
        values.Set("_WHullA", std::span<const Vec4>(nearPoses));
        values.Set("_WHullB", std::span<const Vec4>(nearSizes));
        return count > 0;
    }

private:
    std::vector<Vec4> poses = Mirrored("_WHullPar", "_WHullA");
    std::vector<Vec4> sizes = Mirrored("_WHullPar", "_WHullB");
    Vec4 strengths = ShaderGlobals().GetVector("_WHullPar");
    std::array<Vec4, 8> nearPoses{};
    std::array<Vec4, 8> nearSizes{};
};

// The water through which the eye sees the ships' bottoms.
std::vector<Circle> WaterOverHulls(Vec3 eye) {
    std::vector<Circle> circles;
    const float height = Max(SeaLevelZ - eye.z - SeaWaves::Height(), 0.01f);
    for (const ShipWater::Bottom& bottom : ShipWater::Bottoms()) {
        const float depth = bottom.draught + SeaWaves::Height();
        const Vec2 towardsEye = (Vec2(eye) - bottom.center) * (depth / (depth + height) / 2);
        circles.push_back({bottom.center + towardsEye, bottom.radius + Length(towardsEye)});
    }
    return circles;
}

bool FineRipples() {
    return SeaWaves::Quality() > 1 && SeaWaves::ThreeLayerOn;
}

}  // namespace

SeaDisk::SeaDisk(const Material& map) : water(map.Copy()) {
    water->SetKeyword("DISK", true);
    water->state.depthWrite = true;
    // At the horizon the offset pushes water to the very back, where the sky would be added to it.
    water->state.depthTest = Compare::Less;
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
    const std::vector<Circle> lamps = LampReflections();
    HullReflections hulls;
    const std::vector<Circle> ships = WaterOverHulls(EyeOf(camera));
    for (const SeaPatch& patch : Patches()) {
        if (!sight.Sees(patch)) continue;
        const Circle area{Vec2(EyeOf(camera)) + patch.center, patch.reach};
        const bool mirror =
            SeaWaves::Quality() > 0 && (hulls.Choose(area, variant) || AnyReaches(lamps, area));
        Submit(camera, patch, CoastMap::ShoreNear(area.center, area.radius), mirror, false);
        if (overHulls && AnyReaches(ships, area)) Submit(camera, patch, true, true, true);
    }
}

}  // namespace Korvane
