// The deck view's water: a disk round the camera, which the map shader lifts into waves and bends
// to the horizon. Each patch in view is drawn with the cheapest form of the shader that will do,
// because a software renderer pays for every branch whether it is taken or not.
#pragma once

#include "engine/render/fwd.h"
#include "engine/render/shader_values.h"
#include "engine/scene/geometry.h"
#include "map/sea/sea_patches.h"

namespace Korvane {

class Camera;

class SeaDisk {
public:
    // `map` is the map view's material.
    explicit SeaDisk(const Material& map);

    // The map material's "_SeaRel" and "_SeaFar", which its copies here do not follow.
    void SetSeaSwitches(float relative, float farClip);

    // Call it just before the camera renders.
    void Draw(const Camera& camera);

private:
    enum class Mirror { Nothing, Hulls, HullsAndLamps };

    const std::vector<SeaPatch>& Patches();
    // Says whether hulls show through the water, which takes a second pass.
    bool SetRenderState();
    void Submit(const Camera& camera, const SeaPatch& patch, bool shore, Mirror mirror,
                bool overHulls);
    void WarmUp(const Camera& camera);

    MaterialPtr water;
    MaterialPtr shipsWater;
    ShaderValues variant;
    std::vector<SeaPatch> flatPatches;
    std::vector<SeaPatch> realPatches;
    int realSegments = 0;
    int warmedFor = -1;
};

}  // namespace Korvane
