// Small 3D models of gear and costumes, put together from cubes, cylinders and spheres, for the
// viewer that also shows ships.
#pragma once

#include "core/color.h"
#include "engine/render/fwd.h"

#include <functional>
#include <string_view>

namespace Korvane {

class SceneObject;

namespace ItemModels {

// The viewer's material for a plain colour.
using FlatMaterial = std::function<MaterialPtr(const Color&)>;

// A new model under `parent`, about two units across, its top towards the sky. An unknown item is
// a leather cube.
SceneObject& Make(std::string_view id, SceneObject& parent, const FlatMaterial& flat);

}  // namespace ItemModels
}  // namespace Korvane
