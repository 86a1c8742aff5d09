// A lamp: a glow that faces the camera. Ships, towns, harbours and lightning all draw theirs as
// quads of one material.
#pragma once

#include "core/color.h"
#include "core/vector.h"
#include "engine/render/fwd.h"

#include <cstdint>

namespace Korvane {

struct MeshData;

namespace NightLights {

enum class Kind {
    Stern,
    Window,
    Binnacle,
    Gangway,
    TownWindow,
    TavernWindow,
    Door,
    Torch,
    Brazier,
    TowerFire,
    Lighthouse,
    Paper,
    Clay,
    YardFire,
    PierLantern,
    TownFar,
    TownGlow,
};

struct Lamp {
    Vec3 p{0};
    Color c{};       // its alpha is the strength
    float r = 0;     // the glow's radius in scene units
    float px = 0;    // and its least radius in pixels
    float ph = 0;    // the flicker's phase, 0 to 1
    float fl = 0;    // its depth; negative for a broad haze without a flame
    float th = 0;    // lit once the night factor is above this
    float need = 0;  // and, unless 0, while the share of lit windows is above this
};

// The seed decides how it flickers and how early it is lit. `strK` and `radK` scale the kind's
// strength and size.
Lamp Make(Kind kind, Vec3 point, float scale, std::uint32_t seed, float need = 0, float strK = 1,
          float radK = 1);
float KindRadius(Kind kind);

std::uint32_t Hash(std::uint32_t bits);

// Null without the shader.
const MaterialPtr& Mat();
// Appends the lamp's quad.
void Put(const Lamp& lamp, MeshData& quads);

// The lamps of one frame, drawn as one mesh.
class GlowBatch {
public:
    GlowBatch(const char* name, int maxQuads);

    void Clear();
    void Limit(int maxQuads) { capacity = maxQuads; }
    // False when it is full.
    bool Add(const Lamp& lamp);
    int Quads() const;
    void Draw(const Camera& camera, const ShaderValues* overrides = nullptr) const;

private:
    MeshPtr mesh;
    int capacity;
};

}  // namespace NightLights
}  // namespace Korvane
