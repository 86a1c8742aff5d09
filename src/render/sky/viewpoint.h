// From where the sky is seen, and what its parts share in drawing themselves round that place.
#pragma once

#include "core/vector.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/fwd.h"
#include "engine/scene/scene_object.h"

#include <array>
#include <optional>
#include <string>

namespace Korvane {

class Random;

// The sky's components update after the ships and the camera have taken their places.
inline constexpr int SkyUpdateOrder = 2'000'000;

// Gives a component an object of its own for the whole run, unless `only` is already one.
template <class T>
void BootOnce(Handle<T>& only, const char* name) {
    if (only) return;
    SceneObject& object = SceneObject::Create(name);
    object.persistent = true;
    only = object.Add<T>();
}

// A camera, and the layer on which to draw for it.
struct SkyView {
    const Camera& camera;
    int layer = 0;

    // For a mesh that its shader places.
    void Draw(const MeshPtr& mesh, const MaterialPtr& material,
              const ShaderValues* overrides = nullptr) const;
};

Vec2 PlaceOf(const Camera& camera);
// None without a player.
std::optional<Vec2> PlayerPlace();
// The same as his marker shows it.
std::optional<Vec2> FleetPlace();

// Pixels to a pixel of a 160 dpi screen, 1 to 3.
float DpiScale();

inline constexpr std::array<Vec2, 4> QuadCorners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// Joins the last four vertices.
void CloseQuad(MeshData& mesh);
// Appends a quad of those corners whose vertices share six random numbers, in uv0 and the colour.
void AddRandomQuad(MeshData& mesh, Random& random, float z = 0);
// Directions from the horizon to the zenith, and if `closed` below the horizon too. The rings lie
// closest low down, where the sky changes fastest.
MeshData BuildDome(int rings, int segments, bool closed);
// A mesh that is never culled.
MeshPtr BoundlessMesh(MeshData data, std::string name);

}  // namespace Korvane
