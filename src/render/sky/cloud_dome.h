// All three layers of cloud, painted by one shader on a dome round the camera.
#pragma once

#include "core/tasks.h"
#include "engine/assets/image.h"
#include "engine/render/shader_values.h"
#include "render/sky/cloud_layers.h"
#include "render/sky/coarse_layer.h"

namespace Korvane::WeatherView {

inline bool CloudsV2 = true;  // off, the clouds are puffs
inline float CloudEvolve = 1;
inline float CloudLightK = 1;
inline float CloudHorizonFade = 0.55f;
inline float V2CycleS = 150;  // seconds of a unit of evolution, 10 at least
// In heights of the layer.
inline Vec3 V2ReachH{94, 73, 55};
inline Vec3 V2PeriodH{5.6f, 5.7f, 6};
inline Vec3 V2Alpha{0.95f, 0.8f, 0.5f};

// From 35 degrees below the horizon to the zenith, in even steps, with up as -z.
MeshData BuildCloudDome();

class CloudDome {
public:
    // Starts to make its pattern in the background, on `pool`.
    explicit CloudDome(TaskPool& pool = TaskPool::Shared());

    // Its shader is there and its pattern painted. Until then, or for good when either failed,
    // the puffs stand in; a frame never waits for the painting.
    bool Ready();
    void Draw(const CloudScene& scene);

private:
    void Evolve(const CloudScene& scene, Vec3 heights);
    void SetValues(const CloudScene& scene, Vec3 heights);

    MaterialPtr material;
    MeshPtr mesh;
    CoarseLayer picture;
    Task<Image> pattern;
    bool painted = false;
    ShaderValues values;
    std::array<Vec2, LayerCount> drift{};  // in periods of the pattern
    float evolution = 0;
};

}  // namespace Korvane::WeatherView
