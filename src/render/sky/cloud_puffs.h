// The simpler clouds: each layer is a mesh of quads that face the camera. They lie in nested rings
// round the viewer, each twice as wide as the last and with larger puffs, out to the horizon.
#pragma once

#include "core/tasks.h"
#include "engine/assets/image.h"
#include "engine/render/shader_values.h"
#include "render/sky/cloud_layers.h"

namespace Korvane::WeatherView {

inline bool CumulusClouds = true;  // off, a puff is a plain blob
inline bool CuBillow = true;       // read when the cumulus shapes are first needed
inline bool PhysClouds = true;     // puffs grow, lean with the wind and fade
inline float PhysLean = 0.22f;     // 0 to 0.6
inline float PhysCycleS = 90;      // 10 at least
inline float SkyCamFadeK = 0;      // in layer heights: a layer fades as the camera nears it
inline float SkyDistK = 0.45f;     // the sky lies this share of the far plane away, 10 at least

inline Vec3 LayerSize0{260, 380, 260};  // of a puff on the flat field
inline Vec3 SkySize0{5, 9, 8};          // and in the sky
inline Vec3 LayerAlpha{0.85f, 0.7f, 0.45f};
inline float SkyNearShare = 0.2f;  // of the puffs, on the innermost ring
inline float SkyRingGrow = 2.3f;   // 0.1 at least
inline float SkyCross = 0.75f;     // how far out in a ring the next takes over, 0.3 to 0.95
inline float SkyFlat = 0.45f;      // 0.1 to 1
inline float SkyDenseWide = 0.6f;

// A position holds a corner and, in z, the ring. uv0 and the colour are a puff's own dice.
MeshData BuildPuffs(int count, int seed, int rings, float nearShare);

// What the puff shader is told of the cumulus shapes.
Vec4 CuVec(bool ready);

// How far the wind has carried each layer.
struct CloudDrift {
    void Advance(WindSample wind, float distanceScale);

    std::array<Vec2, LayerCount> of{};
};

class CloudPuffs {
public:
    CloudPuffs();

    // False without its shader.
    bool Usable() const { return layers[0].material != nullptr; }
    void Draw(const CloudScene& scene, const CloudDrift& drift);

private:
    struct Layer {
        MaterialPtr material;
        MeshPtr mesh;
        std::pair<int, int> builtFor;  // puffs and rings
    };

    bool CumulusReady();
    void SetShared(const CloudScene& scene);
    void SetBattle(const CloudScene& scene);
    void DrawLayer(const CloudScene& scene, int index, Vec2 drift);

    std::array<Layer, LayerCount> layers;
    Task<Image> atlasWork;
    TexturePtr atlas;
    ShaderValues values;
};

}  // namespace Korvane::WeatherView
