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

#include <algorithm>

namespace Korvane {
namespace {

// After the hulls and their caps.
constexpr int CappedQueue = 2008;
// Pushes the water back, so that a beach at sea level wins.
constexpr float DepthOffset = 2;
// A hull is taken as this many circles in a row.
constexpr int CirclesPerHull = 5;
// The dark beneath a hull, in multiples of its size; and how far a ray that meets it runs sideways
// for each unit of its height, at most and as ripples turn it. See Map/mirror.glsl.
constexpr float DarkReach = 1.4f;
constexpr float LongestRun = 3.3f;
constexpr float RippledRun = 0.5f;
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

// Like the patches, these are placed from the point under the eye.
struct Circle {
    Vec2 center;
    float radius;

    bool Reaches(const SeaPatch& patch) const {
        return Distance(center, patch.center) < radius + patch.reach &&
               patch.DistanceTo(center) < radius;
    }
};

bool AnyReaches(const std::vector<Circle>& circles, const SeaPatch& patch) {
    return std::ranges::any_of(circles,
                               [&](const Circle& circle) { return circle.Reaches(patch); });
}

// How far a shadow falls for each unit of height.
Vec2 ShadowRun() {
    constexpr float LowestLight = 0.35f;
    const Vec4 toLight = ShaderGlobals().GetVector("_GeoSun");
    return -Vec2(toLight) / Max(toLight.z, LowestLight);
}

// The water on which a hull shows: beneath it, in its shadow, and in its image towards the eye.
std::vector<Circle> WaterShowing(Vec4 pose, Vec4 size, Vec3 eye) {
    const float eyeHeight = Max(SeaLevelZ - eye.z, 0.01f);
    const float spacing = 2 * size.x / CirclesPerHull;
    const float radius = DarkReach * Max(size.y, spacing);
    const Vec2 shadow = ShadowRun() * size.z;
    std::vector<Circle> circles;
    for (int i = 0; i < CirclesPerHull; ++i) {
        const float ahead = (i - (CirclesPerHull - 1) / 2.0f) * spacing * DarkReach;
        const Vec2 center = Vec2(pose) - Vec2(eye) + Vec2(pose.z, pose.w) * ahead;
        const float run = Min(Length(center) / eyeHeight + RippledRun, LongestRun);
        const Vec2 image = -Normalized(center) * run * size.z;
        circles.push_back({center + shadow / 2.0f, radius + Length(shadow) / 2});
        circles.push_back({center + image / 2.0f, radius + Length(image) / 2});
    }
    return circles;
}

// Where lamps can show on the water.
std::vector<Circle> LampReflections(Vec3 eye) {
    std::vector<Circle> circles;
    for (const Vec4& lamp : Mirrored("_WLPar", "_WLPos"))
        circles.push_back({Vec2(lamp) - Vec2(eye), lamp.w * LampReach});
    return circles;
}

// Every pixel of a patch pays for each hull that it is told of, so it gets only those near it.
class HullReflections {
public:
    explicit HullReflections(Vec3 eye) {
        for (size_t i = 0; i < Min(Min(poses.size(), sizes.size()), nearPoses.size()); ++i)
            showing.push_back(WaterShowing(poses[i], sizes[i], eye));
    }

    // False when there is none.
    bool Choose(const SeaPatch& patch, ShaderValues& values) {
        size_t count = 0;
        for (size_t i = 0; i < showing.size(); ++i) {
            if (!AnyReaches(showing[i], patch)) continue;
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
    std::vector<std::vector<Circle>> showing;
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
        circles.push_back(
            {bottom.center + towardsEye - Vec2(eye), bottom.radius + Length(towardsEye)});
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

void SeaDisk::SetSeaSwitches(float relative, float farClip) {
    for (const MaterialPtr& material : {water, shipsWater}) {
        material->Set("_SeaRel", relative);
        material->Set("_SeaFar", farClip);
    }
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

void SeaDisk::Submit(const Camera& camera, const SeaPatch& patch, bool shore, Mirror mirror,
                     bool overHulls) {
    variant.SetKeyword("SHORE", shore);
    variant.SetKeyword("MIRROR", mirror != Mirror::Nothing);
    variant.SetKeyword("LAMPS", mirror == Mirror::HullsAndLamps);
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
    for (const Mirror mirror : {Mirror::Nothing, Mirror::Hulls, Mirror::HullsAndLamps}) {
        for (const bool shore : {false, true})
            Submit(camera, Patches().back(), shore, mirror, false);
        if (mirror != Mirror::Nothing) Submit(camera, Patches().back(), true, mirror, true);
    }
}

void SeaDisk::Draw(const Camera& camera) {
    const bool overHulls = SetRenderState();
    WarmUp(camera);
    const Vec3 eye = EyeOf(camera);
    const Sight sight(camera);
    const std::vector<Circle> lamps = LampReflections(eye);
    HullReflections hulls(eye);
    const std::vector<Circle> ships = WaterOverHulls(eye);
    const auto mirrorOf = [&](const SeaPatch& patch) {
        if (SeaWaves::Quality() == 0) return Mirror::Nothing;
        const bool anyHull = hulls.Choose(patch, variant);
        if (AnyReaches(lamps, patch)) return Mirror::HullsAndLamps;
        return anyHull ? Mirror::Hulls : Mirror::Nothing;
    };
    for (const SeaPatch& patch : Patches()) {
        if (!sight.Sees(patch)) continue;
        const Mirror mirror = mirrorOf(patch);
        const bool shore = CoastMap::ShoreNear(Vec2(eye) + patch.center, patch.reach);
        Submit(camera, patch, shore, mirror, false);
        if (overHulls && AnyReaches(ships, patch)) {
            Submit(camera, patch, true, std::max(mirror, Mirror::Hulls), true);
        }
    }
}

}  // namespace Korvane
